// GetKeyValue and StartSysInfo on the real calls of Windows (advapi32's registry, the program
// start, the file search), run under Wine. registry_keys.sh has written the values that
// GetKeyValue reads with Wine's reg tool; each StartSysInfo case sets the two keys of the
// system information program itself, with the same tool.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

#include "reg_tool.h"
#include "support/files.h"
#include "sysinfo/launcher.h"
#include "sysinfo/native_sysinfo.h"
#include "sysinfo/win32_sysinfo.h"

namespace pelko::sysinfo {
namespace {

namespace fs = std::filesystem;
using pelko::testing::TempDir;

constexpr const char* kTestKey = "SOFTWARE\\Pelko Test";

TEST(Win32Registry, GetKeyValueReadsWhatRegWrote) {
    const struct {
        const char* name;
        const char* key;
        const char* value;
        bool found;
        std::string before;
        std::string after;
    } cases[] = {
        {"text", kTestKey, "Text", true, "", "C:\\Programme\\Pelko Test\\info.exe"},
        {"number", kTestKey, "Number", true, "", "&h12345678"},
        {"number_ending_in_a_zero_byte", kTestKey, "One", true, "", "&h001"},
        {"text_that_just_fits", kTestKey, "Fits", true, "", std::string(1023, '0')},
        {"text_longer_than_the_buffer", kTestKey, "TooLong", false, "alt", ""},
        {"other_type", kTestKey, "Bytes", true, "alt", "alt"},
        {"missing_value", kTestKey, "Fehlt", false, "alt", ""},
        {"missing_key", "SOFTWARE\\Pelko Test\\Fehlt", "Text", false, "alt", ""},
    };
    Win32Registry registry;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string keyVal = c.before;
        EXPECT_EQ(GetKeyValue(registry, kHKeyLocalMachine, c.key, c.value, keyVal), c.found);
        EXPECT_EQ(keyVal, c.after);
    }
}

TEST(Win32Registry, ValueOfNoBytesEndsTheLookup) {
    Win32Registry registry;
    std::string keyVal;
    EXPECT_THROW(GetKeyValue(registry, kHKeyLocalMachine, kTestKey, "NoBytes", keyVal),
                 std::out_of_range);
}

using pelko::testing::Reg;
using pelko::testing::Wide;

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Names and text beyond Latin-1 (Greek, Polish, Japanese, and one character that takes two
// UTF-16 units), which the system's code page cannot hold: they come through as UTF-8, whole.
TEST(Win32Registry, NamesAndTextOutsideLatin1ArriveWhole) {
    const std::string kKey = "SOFTWARE\\Pelko Test \u03a9";
    const std::string kWide = "\u03a9 \u0141\u00f3d\u017a \u65e5\u672c \U0001d11e";
    const struct {
        const char* name;
        std::string key;
        std::string value;
        std::string data;
        bool found;
    } cases[] = {
        {"text", kKey, "Text", "C:\\Spiele\\" + kWide + "\\info.exe", true},
        {"key_name", kKey + "\\" + kWide, "Text", "da", true},
        {"value_name", kKey, "Wert " + kWide, "da", true},
        // The buffer holds 1023 bytes of UTF-8 and the closing zero: 341 characters of three
        // bytes each, although 342 would fit as UTF-16.
        {"text_that_just_fits_as_utf8", kKey, "Fits", Repeated("\u65e5", 341), true},
        {"text_too_long_as_utf8", kKey, "TooLong", Repeated("\u65e5", 342), false},
    };
    Reg(L"delete \"HKLM\\" + Wide(kKey) + L"\" /f", false);
    Win32Registry registry;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reg(L"add \"HKLM\\" + Wide(c.key) + L"\" /v \"" + Wide(c.value) + L"\" /t REG_SZ /d \"" +
            Wide(c.data) + L"\" /f");
        std::string keyVal = "alt";
        EXPECT_EQ(GetKeyValue(registry, kHKeyLocalMachine, c.key, c.value, keyVal), c.found);
        EXPECT_EQ(keyVal, c.found ? c.data : "");
    }
    Reg(L"delete \"HKLM\\" + Wide(kKey) + L"\" /f");
}

const std::wstring kPathKey = L"\"HKLM\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\"";
const std::wstring kLocationKey = L"\"HKLM\\SOFTWARE\\Microsoft\\Shared Tools Location\"";

// The program's two values as given: a text, "" for none, or nothing for an empty binary.
void SetKeys(const std::optional<std::string>& path, const std::string& location) {
    Reg(L"delete " + kPathKey + L" /v PATH /f", false);
    Reg(L"delete " + kLocationKey + L" /v MSINFO /f", false);
    if (!path) {
        Reg(L"add " + kPathKey + L" /v PATH /t REG_BINARY /f");
    } else if (!path->empty()) {
        Reg(L"add " + kPathKey + L" /v PATH /t REG_SZ /d \"" + Wide(*path) + L"\" /f");
    }
    if (!location.empty()) {
        Reg(L"add " + kLocationKey + L" /v MSINFO /t REG_SZ /d \"" + Wide(location) + L"\" /f");
    }
}

// Passes every start on to the real one and remembers the paths.
class RecordingStarter final : public ProgramStarter {
public:
    bool start(const std::string& path, int windowStyle) override {
        paths.push_back(path);
        return real_.start(path, windowStyle);
    }

    std::vector<std::string> paths;

private:
    Win32ProgramStarter real_;
};

fs::path StandIn() {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
    return fs::path(self).parent_path() / "stand_in_sysinfo.exe";
}

// What the stand-in wrote when it ran, once it has. The report has its name as soon as the
// rename is done, but the stand-in still holds it for deletion until that rename's handle is
// closed: in that moment an open without FILE_SHARE_DELETE, as the C library's, is refused.
std::string Report(const std::string& program) {
    const fs::path report = pelko::testing::Utf8Path(program + ".started");
    std::string line;
    for (int wait = 0; wait < 600; ++wait) {
        std::ifstream in(report);
        if (in && std::getline(in, line)) {
            return line;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return line;
}

class StartSysInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path folder = dir_.path() / "Info Programm";
        fs::create_directories(folder);
        fs::create_directories(dir_.path() / "Leer");
        fs::copy_file(StandIn(), folder / "info.exe");
        fs::copy_file(StandIn(), folder / "MSINFO32.EXE");
        named_ = dir_.file("Info Programm\\info.exe");
        folder_ = dir_.file("Info Programm");
    }

    void TearDown() override { SetKeys("", ""); }

    // Runs StartSysInfo, with %SystemRoot% as `systemRoot`; returns the messages it showed.
    std::vector<std::string> launch(const std::string& systemRoot = {}) {
        Win32Registry registry;
        Win32FileSearch files;
        std::vector<std::string> messages;
        StartSysInfo({registry, files, starter_,
                      [&](std::string_view text) { messages.emplace_back(text); }, systemRoot});
        return messages;
    }

    TempDir dir_;
    std::string named_;
    std::string folder_;
    RecordingStarter starter_;
};

const std::vector<std::string> kNoMessage;
const std::vector<std::string> kMessage = {std::string(kNotAvailable)};

TEST_F(StartSysInfoTest, StartsTheProgramThatThePathValueNames) {
    SetKeys(named_, folder_);
    EXPECT_EQ(launch(), kNoMessage);
    EXPECT_EQ(starter_.paths, std::vector<std::string>{named_});
    EXPECT_EQ(Report(named_), "style 1");
}

TEST_F(StartSysInfoTest, ElseStartsTheProgramInTheFolderThatTheLocationValueNames) {
    SetKeys("", folder_);
    EXPECT_EQ(launch(), kNoMessage);
    const std::string program = folder_ + "\\MSINFO32.EXE";
    EXPECT_EQ(starter_.paths, std::vector<std::string>{program});
    EXPECT_EQ(Report(program), "style 1");
}

// The registry names no program: the one in the system folder below %SystemRoot%, found by
// Windows' own file search.
TEST_F(StartSysInfoTest, ElseStartsTheProgramInTheSystemFolder) {
    const std::string root = dir_.file("Windows");
    fs::create_directories(pelko::testing::Utf8Path(root + "\\System32"));
    const std::string program = root + "\\System32\\msinfo32.exe";
    fs::copy_file(StandIn(), pelko::testing::Utf8Path(program));
    for (const std::string& location : {std::string(), dir_.file("Leer")}) {
        SCOPED_TRACE(location);
        SetKeys("", location);
        starter_.paths.clear();
        EXPECT_EQ(launch(root), kNoMessage);
        EXPECT_EQ(starter_.paths, std::vector<std::string>{program});
        EXPECT_EQ(Report(program), "style 1");
    }
}

// What the About dialog's button uses: %SystemRoot% of this Windows, whose system folder holds
// the program even where the registry names none (a fresh Wine prefix).
TEST(NativeSysInfo, LooksInTheSystemFolderOfThisWindows) {
    NativeSysInfo native;
    const SysInfoServices services = native.services([](std::string_view) {});
    ASSERT_FALSE(services.systemRoot.empty());
    EXPECT_FALSE(Win32FileSearch().find(services.systemRoot + "\\System32\\msinfo32.exe").empty());
}

// Both ways to the program, through a folder whose name the system's code page cannot hold.
TEST_F(StartSysInfoTest, StartsTheProgramInAFolderNamedOutsideLatin1) {
    const std::string folder = dir_.file("\u03a9 \u0141\u00f3d\u017a \u65e5\u672c");
    fs::create_directories(pelko::testing::Utf8Path(folder));
    fs::copy_file(StandIn(), pelko::testing::Utf8Path(folder + "\\\u65e5\u672c.exe"));
    fs::copy_file(StandIn(), pelko::testing::Utf8Path(folder + "\\MSINFO32.EXE"));
    const struct {
        const char* name;
        std::string path;
        std::string location;
        std::string started;
    } cases[] = {
        {"path_value", folder + "\\\u65e5\u672c.exe", "", folder + "\\\u65e5\u672c.exe"},
        {"location_value", "", folder, folder + "\\MSINFO32.EXE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetKeys(c.path, c.location);
        starter_.paths.clear();
        EXPECT_EQ(launch(), kNoMessage);
        EXPECT_EQ(starter_.paths, std::vector<std::string>{c.started});
        EXPECT_EQ(Report(c.started), "style 1");
    }
}

TEST_F(StartSysInfoTest, ShowsTheMessageWhenNothingCanBeStarted) {
    const struct {
        const char* name;
        std::optional<std::string> path;
        std::string location;
        std::vector<std::string> tried;
    } cases[] = {
        {"neither_value", "", "", {}},
        {"folder_without_the_program", "", dir_.file("Leer"), {}},
        // The path is taken as it stands, and the folder is not tried after it.
        {"path_to_no_program", dir_.file("fehlt.exe"), folder_, {dir_.file("fehlt.exe")}},
        {"path_of_no_bytes", std::nullopt, folder_, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetKeys(c.path, c.location);
        starter_.paths.clear();
        EXPECT_EQ(launch(), kMessage);
        EXPECT_EQ(starter_.paths, c.tried);
    }
}

}  // namespace
}  // namespace pelko::sysinfo
