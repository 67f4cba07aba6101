// GetKeyValue and StartSysInfo against a fake registry, file search and program start.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "sysinfo/launcher.h"

namespace pelko::sysinfo {
namespace {

using namespace std::string_literals;

// One stored registry value: its type and its raw bytes, with no closing zero added.
struct FakeValue {
    std::uint32_t type = kRegSz;
    std::string bytes;
};

// Bytes go in as given. A closing zero must come from an `s` literal, because a plain literal
// stops at its first zero.
FakeValue Text(std::string bytes) {
    return {kRegSz, std::move(bytes)};
}

// Keeps to the contract of the registry calls and checks that every opened key is closed.
class FakeRegistry final : public Registry {
public:
    // The arguments of one openKey call, kept so that tests can check the root, path, options and
    // access rights that were asked for.
    struct OpenCall {
        KeyHandle root;
        std::string path;
        std::uint32_t options;
        std::uint32_t access;
    };

    // Key path, then value name, then value. `keys[path]` alone makes a key that opens but holds
    // no values.
    std::map<std::string, std::map<std::string, FakeValue>> keys;
    std::set<std::string> refused;  // keys that exist but may not be opened with these rights
    // Logs every attempt, failed ones included, so wasOpened reports attempts, not successes.
    std::vector<OpenCall> opens;
    std::vector<std::uint32_t> capacities;  // the size each query passed in
    // Handles opened and not yet closed. Tests expect it to be empty at the end, which shows that
    // every successful open was matched by a close.
    std::set<KeyHandle> openHandles;

    // The call is logged before any check. The checks run in order: a wrong root, then a refused
    // path (error 5), then a missing path. A refused key is also in `keys`, so the refusal must be
    // tested first. Only success writes `key`.
    RegResult openKey(KeyHandle root, const std::string& path, std::uint32_t options,
                      std::uint32_t access, KeyHandle& key) override {
        opens.push_back({root, path, options, access});
        if (root != kHKeyLocalMachine) {
            return kErrorInvalidHandle;
        }
        if (refused.contains(path)) {
            return 5;  // access denied
        }
        if (!keys.contains(path)) {
            return kErrorFileNotFound;
        }
        // Handles count up from 0x40, so each opening gets a new handle, and paths_ maps it back
        // to its key.
        key = next_++;
        paths_[key] = path;
        openHandles.insert(key);
        return kErrorSuccess;
    }

    // Follows the size contract: on entry `size` is the buffer's capacity, and on return it is the
    // stored length even when the data does not fit. For example, 1025 bytes against a capacity of
    // 1024 set size to 1025 and return kErrorMoreData, with nothing copied. 1024 bytes fit
    // exactly.
    RegResult queryValue(KeyHandle key, const std::string& name, std::uint32_t& type, char* data,
                         std::uint32_t& size) override {
        // Logged before any check, so that a query of an unopened key still shows which capacity
        // was passed.
        capacities.push_back(size);
        if (!openHandles.contains(key)) {
            ADD_FAILURE() << "query of a key that is not open";
            return kErrorInvalidHandle;
        }
        // paths_ holds only paths that were in `keys` when opened, so this lookup finds the key as
        // long as a test does not erase it while it is open.
        const auto& values = keys.at(paths_.at(key));
        const auto it = values.find(name);
        if (it == values.end()) {
            return kErrorFileNotFound;
        }
        const std::string& bytes = it->second.bytes;
        const std::uint32_t capacity = size;
        size = static_cast<std::uint32_t>(bytes.size());
        type = it->second.type;
        if (bytes.size() > capacity) {
            return kErrorMoreData;
        }
        std::copy(bytes.begin(), bytes.end(), data);
        return kErrorSuccess;
    }

    // erase returns 1 only for a handle that is open now, so a second close, or a close of a
    // handle never handed out, fails the test.
    RegResult closeKey(KeyHandle key) override {
        if (openHandles.erase(key) != 1) {
            ADD_FAILURE() << "close of a key that is not open";
            return kErrorInvalidHandle;
        }
        return kErrorSuccess;
    }

    // True when any logged open named `path`, whether or not that open succeeded.
    bool wasOpened(std::string_view path) const {
        for (const OpenCall& call : opens) {
            if (call.path == path) {
                return true;
            }
        }
        return false;
    }

private:
    KeyHandle next_ = 0x40;
    std::map<KeyHandle, std::string> paths_;
};

// Logs every full name searched for. It answers with a bare file name when that name is in
// `existing`, and with an empty string otherwise.
class FakeFiles final : public FileSearch {
public:
    std::set<std::string> existing;
    std::vector<std::string> searched;

    std::string find(const std::string& fullName) override {
        searched.push_back(fullName);
        return existing.contains(fullName) ? "MSINFO32.EXE" : "";
    }
};

// Logs each path and window style. It reports success only for paths listed in `startable`.
class FakeStarter final : public ProgramStarter {
public:
    std::set<std::string> startable;
    std::vector<std::string> attempts;
    std::vector<int> styles;

    bool start(const std::string& path, int windowStyle) override {
        attempts.push_back(path);
        styles.push_back(windowStyle);
        return startable.contains(path);
    }
};

// std::string copies of the launcher's key paths, used as keys of the fake registry and compared
// with logged opens.
const std::string kPath(kPathKey);
const std::string kLocation(kLocationKey);

// ---- GetKeyValue ----

struct ValueCase {
    const char* name;
    FakeValue value;
    std::string before;  // KeyVal on entry
    bool found;
    std::string after;
};

// gtest then prints a failing case by its name instead of its bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class GetKeyValueCases : public ::testing::TestWithParam<ValueCase> {};

// Each case stores its value under Key\Value, reads it into a KeyVal that starts as `before`, and
// checks the result, the final KeyVal and that the key was closed.
TEST_P(GetKeyValueCases, ReadsTrimsAndFormats) {
    const ValueCase& c = GetParam();
    FakeRegistry registry;
    registry.keys["Key"]["Value"] = c.value;
    std::string keyVal = c.before;

    EXPECT_EQ(GetKeyValue(registry, kHKeyLocalMachine, "Key", "Value", keyVal), c.found);
    EXPECT_EQ(keyVal, c.after);
    EXPECT_TRUE(registry.openHandles.empty()) << "the key stays open";
}

// Text drops only the final zero: "a\0b\0" gives "a\0b". A value over 1024 bytes counts as not
// found and empties KeyVal. A number gives "&h", then whatever KeyVal held, then each byte from
// last to first in hex without leading zeros. Worked example: FF 00 0A 07 gives 7, A, 0, FF, so
// "&h7A0FF". Binary and expandable text return true and leave KeyVal unchanged.
INSTANTIATE_TEST_SUITE_P(
    Launcher, GetKeyValueCases,
    ::testing::Values(
        ValueCase{"text_closing_zero_dropped", Text("C:\\x.exe\0"s), "old", true, "C:\\x.exe"},
        ValueCase{"text_without_closing_zero_kept", Text("C:\\x.exe"), "", true, "C:\\x.exe"},
        ValueCase{"text_only_last_zero_dropped", Text("a\0b\0"s), "", true, "a\0b"s},
        ValueCase{"text_of_a_zero_is_empty", Text("\0"s), "old", true, ""},
        ValueCase{"text_of_1024_bytes", Text(std::string(1024, 'x')), "", true,
                  std::string(1024, 'x')},
        ValueCase{"text_of_1025_bytes_not_found", Text(std::string(1025, 'x')), "old", false, ""},
        // 0x12345678, stored low byte first
        ValueCase{
            "number_last_byte_first", {kRegDword, "\x78\x56\x34\x12"}, "", true, "&h12345678"},
        // 1: its last byte is taken for a closing zero, the other zeros give a digit each
        ValueCase{"number_closing_zero_dropped", {kRegDword, "\x01\0\0\0"s}, "", true, "&h001"},
        ValueCase{"number_digits_without_leading_zeros",
                  {kRegDword, "\xFF\x00\x0A\x07"s},
                  "",
                  true,
                  "&h7A0FF"},
        ValueCase{"number_behind_what_keyval_held",
                  {kRegDword, "\x78\x56\x34\x12"},
                  "ab",
                  true,
                  "&hab12345678"},
        ValueCase{"binary_leaves_keyval", {kRegBinary, "C:\\x.exe"}, "keep", true, "keep"},
        ValueCase{"expandable_text_leaves_keyval", {kRegExpandSz, "%x%\0"s}, "keep", true, "keep"}),
    [](const auto& test) { return std::string(test.param.name); });

// Exactly one open, with options 0 and access 0x2003F, and exactly one query with a capacity of
// 1024. That single capacity is why 1025 bytes fail instead of being read.
TEST(GetKeyValue, OpensBelowTheRootWithTheWideAccessMaskAndReadsInto1024Bytes) {
    FakeRegistry registry;
    registry.keys["A\\B"]["V"] = Text("x");
    std::string keyVal;

    ASSERT_TRUE(GetKeyValue(registry, kHKeyLocalMachine, "A\\B", "V", keyVal));
    ASSERT_EQ(registry.opens.size(), 1u);
    EXPECT_EQ(registry.opens[0].root, kHKeyLocalMachine);
    EXPECT_EQ(registry.opens[0].path, "A\\B");
    EXPECT_EQ(registry.opens[0].options, 0u);
    EXPECT_EQ(registry.opens[0].access, 0x2003Fu);
    EXPECT_EQ(registry.capacities, std::vector<std::uint32_t>{1024});
}

// "Key" exists without the value, so its handle must be closed after the failed query. "Other"
// never opens at all. Both cases must return false and leave KeyVal empty.
TEST(GetKeyValue, MissingKeyOrValueEmptiesKeyValAndLeavesNoKeyOpen) {
    FakeRegistry registry;
    registry.keys["Key"];
    // Copied by value from the const char* list, so each pass has its own std::string.
    for (const std::string key : {"Key", "Other"}) {
        SCOPED_TRACE(key);
        std::string keyVal = "old";
        EXPECT_FALSE(GetKeyValue(registry, kHKeyLocalMachine, key, "Value", keyVal));
        EXPECT_EQ(keyVal, "");
        EXPECT_TRUE(registry.openHandles.empty());
    }
}

// A value of zero bytes must raise std::out_of_range out of GetKeyValue, and the key must still be
// closed by the time the exception leaves.
TEST(GetKeyValue, SizeZeroIsARunTimeErrorThatStillClosesTheKey) {
    FakeRegistry registry;
    registry.keys["Key"]["Value"] = {kRegBinary, ""};
    std::string keyVal = "old";

    EXPECT_THROW(GetKeyValue(registry, kHKeyLocalMachine, "Key", "Value", keyVal),
                 std::out_of_range);
    EXPECT_TRUE(registry.openHandles.empty());
}

// ---- StartSysInfo ----

struct LaunchCase {
    const char* name;
    // When unset, and pathKeyOnly is false, the first key does not exist at all.
    std::optional<FakeValue> path{};      // the first key's "PATH" value
    bool pathKeyOnly = false;             // the first key exists without a "PATH" value
    std::optional<FakeValue> location{};  // the second key's "MSINFO" value
    std::set<std::string> files{};        // full names the file search finds
    std::set<std::string> startable{};
    // Each attempt is also expected to use window style 1.
    std::vector<std::string> attempts{};  // what StartSysInfo tries to start
    // True expects exactly one kNotAvailable message; false expects none.
    bool message = false;
    // Whether the second key was tried at all, whether or not it opened.
    bool secondLookup = false;
    std::string systemRoot{};  // empty: the system folder is not looked in
};

// The full name searched for, and started, when the second key names C:\Tools.
const std::string kFolderProgram = "C:\\Tools\\MSINFO32.EXE";
const std::string kWindowsProgram = "C:\\WINDOWS\\System32\\msinfo32.exe";
// The most that the 1024-byte query holds. `kLong + "y"` is one byte over.
const std::string kLong(1024, 'x');

void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.name;
}

class StartSysInfoCases : public ::testing::TestWithParam<LaunchCase> {};

// pathKeyOnly makes the first key without a PATH value. The message callback collects each text it
// is given, so both the count of messages and their wording are checked.
TEST_P(StartSysInfoCases, StartsTheFoundProgramOrShowsTheMessage) {
    const LaunchCase& c = GetParam();
    FakeRegistry registry;
    if (c.pathKeyOnly) {
        registry.keys[kPath];
    }
    if (c.path) {
        registry.keys[kPath]["PATH"] = *c.path;
    }
    if (c.location) {
        registry.keys[kLocation]["MSINFO"] = *c.location;
    }
    FakeFiles files;
    files.existing = c.files;
    FakeStarter starter;
    starter.startable = c.startable;
    std::vector<std::string> messages;

    // The brace list builds StartSysInfo's argument from the three fakes, the message callback and
    // the case's system root.
    StartSysInfo({registry, files, starter,
                  [&](std::string_view text) { messages.emplace_back(text); }, c.systemRoot});

    EXPECT_EQ(starter.attempts, c.attempts);
    EXPECT_EQ(starter.styles, std::vector<int>(c.attempts.size(), 1));
    EXPECT_EQ(messages, c.message ? std::vector<std::string>{std::string(kNotAvailable)}
                                  : std::vector<std::string>{});
    EXPECT_EQ(registry.wasOpened(kLocation), c.secondLookup);
    EXPECT_TRUE(registry.openHandles.empty());
}

// The expected order: the first key's PATH is started as read, with no file search, and if it
// fails to start, the message shows and nothing else is tried. Only a missing key, a missing value
// or one over 1024 bytes leads to the second key's folder and its MSINFO32.EXE, then to System32
// under systemRoot, with a trailing backslash not doubled. A PATH of zero bytes ends at once with
// the message. A binary PATH starts "", and a number starts its "&h" form.
INSTANTIATE_TEST_SUITE_P(
    Launcher, StartSysInfoCases,
    ::testing::Values(LaunchCase{.name = "no_keys", .message = true, .secondLookup = true},
                      LaunchCase{.name = "path_started_without_looking_for_the_file",
                                 .path = Text("C:\\Prog\\Info.exe\0"s),
                                 .location = Text("C:\\Tools\0"s),
                                 .startable = {"C:\\Prog\\Info.exe"},
                                 .attempts = {"C:\\Prog\\Info.exe"}},
                      LaunchCase{.name = "path_that_does_not_start",
                                 .path = Text("C:\\Gone.exe\0"s),
                                 .location = Text("C:\\Tools\0"s),
                                 .files = {kFolderProgram},
                                 .startable = {kFolderProgram},
                                 .attempts = {"C:\\Gone.exe"},
                                 .message = true},
                      LaunchCase{.name = "path_without_closing_zero_started_whole",
                                 .path = Text("C:\\P.exe"),
                                 .startable = {"C:\\P.exe"},
                                 .attempts = {"C:\\P.exe"}},
                      LaunchCase{.name = "path_of_1024_bytes_started",
                                 .path = Text(kLong),
                                 .startable = {kLong},
                                 .attempts = {kLong}},
                      LaunchCase{.name = "path_of_1025_bytes_counts_as_missing",
                                 .path = Text(kLong + "y"),
                                 .location = Text("C:\\Tools\0"s),
                                 .files = {kFolderProgram},
                                 .startable = {kFolderProgram},
                                 .attempts = {kFolderProgram},
                                 .secondLookup = true},
                      LaunchCase{.name = "first_key_without_value_then_folder",
                                 .pathKeyOnly = true,
                                 .location = Text("C:\\Tools\0"s),
                                 .files = {kFolderProgram},
                                 .startable = {kFolderProgram},
                                 .attempts = {kFolderProgram},
                                 .secondLookup = true},
                      LaunchCase{.name = "folder_holds_the_program",
                                 .location = Text("C:\\Tools\0"s),
                                 .files = {kFolderProgram},
                                 .startable = {kFolderProgram},
                                 .attempts = {kFolderProgram},
                                 .secondLookup = true},
                      LaunchCase{.name = "folder_without_the_program",
                                 .location = Text("C:\\Tools\0"s),
                                 .startable = {kFolderProgram},
                                 .message = true,
                                 .secondLookup = true},
                      LaunchCase{.name = "folder_program_does_not_start",
                                 .location = Text("C:\\Tools\0"s),
                                 .files = {kFolderProgram},
                                 .attempts = {kFolderProgram},
                                 .message = true,
                                 .secondLookup = true},
                      LaunchCase{.name = "path_of_other_type_starts_the_empty_path",
                                 .path = FakeValue{kRegBinary, "C:\\P.exe"},
                                 .location = Text("C:\\Tools\0"s),
                                 .files = {kFolderProgram},
                                 .startable = {kFolderProgram},
                                 .attempts = {""},
                                 .message = true},
                      LaunchCase{.name = "path_as_number_cannot_start",
                                 .path = FakeValue{kRegDword, "\x78\x56\x34\x12"},
                                 .location = Text("C:\\Tools\0"s),
                                 .files = {kFolderProgram},
                                 .startable = {kFolderProgram},
                                 .attempts = {"&h12345678"},
                                 .message = true},
                      LaunchCase{.name = "path_of_size_zero_ends_at_once",
                                 .path = Text(""),
                                 .location = Text("C:\\Tools\0"s),
                                 .files = {kFolderProgram},
                                 .startable = {kFolderProgram},
                                 .message = true},
                      LaunchCase{.name = "folder_of_size_zero",
                                 .location = Text(""),
                                 .files = {kFolderProgram},
                                 .startable = {kFolderProgram},
                                 .message = true,
                                 .secondLookup = true},
                      // The registry names no program: Windows' own in its system folder.
                      LaunchCase{.name = "no_keys_then_the_system_folder",
                                 .files = {kWindowsProgram},
                                 .startable = {kWindowsProgram},
                                 .attempts = {kWindowsProgram},
                                 .secondLookup = true,
                                 .systemRoot = "C:\\WINDOWS"},
                      LaunchCase{.name = "system_root_ending_in_a_backslash",
                                 .files = {kWindowsProgram},
                                 .startable = {kWindowsProgram},
                                 .attempts = {kWindowsProgram},
                                 .secondLookup = true,
                                 .systemRoot = "C:\\WINDOWS\\"},
                      LaunchCase{.name = "folder_without_the_program_then_the_system_folder",
                                 .location = Text("C:\\Tools\0"s),
                                 .files = {kWindowsProgram},
                                 .startable = {kWindowsProgram},
                                 .attempts = {kWindowsProgram},
                                 .secondLookup = true,
                                 .systemRoot = "C:\\WINDOWS"},
                      LaunchCase{.name = "no_program_in_the_system_folder_either",
                                 .startable = {kWindowsProgram},
                                 .message = true,
                                 .secondLookup = true,
                                 .systemRoot = "C:\\WINDOWS"},
                      // What the registry names is what starts, or the message shows.
                      LaunchCase{.name = "path_that_does_not_start_is_not_replaced",
                                 .path = Text("C:\\Gone.exe\0"s),
                                 .files = {kWindowsProgram},
                                 .startable = {kWindowsProgram},
                                 .attempts = {"C:\\Gone.exe"},
                                 .message = true,
                                 .systemRoot = "C:\\WINDOWS"},
                      LaunchCase{.name = "folder_program_that_does_not_start_is_not_replaced",
                                 .location = Text("C:\\Tools\0"s),
                                 .files = {kFolderProgram, kWindowsProgram},
                                 .startable = {kWindowsProgram},
                                 .attempts = {kFolderProgram},
                                 .message = true,
                                 .secondLookup = true,
                                 .systemRoot = "C:\\WINDOWS"},
                      LaunchCase{.name = "size_zero_still_ends_at_once",
                                 .path = Text(""),
                                 .files = {kWindowsProgram},
                                 .startable = {kWindowsProgram},
                                 .message = true,
                                 .systemRoot = "C:\\WINDOWS"}),
    [](const auto& test) { return std::string(test.param.name); });

// Opening the first key returns error 5. That is handled like a missing key: the folder from the
// second key is searched for exactly one full name, kFolderProgram is started, and no message
// shows.
TEST(StartSysInfo, FirstKeyThatMayNotBeOpenedFallsBackToTheFolder) {
    FakeRegistry registry;
    registry.keys[kPath]["PATH"] = Text("C:\\P.exe\0"s);
    registry.refused.insert(kPath);
    registry.keys[kLocation]["MSINFO"] = Text("C:\\Tools\0"s);
    FakeFiles files;
    files.existing = {kFolderProgram};
    FakeStarter starter;
    starter.startable = {kFolderProgram};
    int messages = 0;

    // The empty braces give an empty system root, so the system folder is not searched.
    StartSysInfo({registry, files, starter, [&](std::string_view) { ++messages; }, {}});

    EXPECT_EQ(starter.attempts, std::vector<std::string>{kFolderProgram});
    EXPECT_EQ(files.searched, std::vector<std::string>{kFolderProgram});
    EXPECT_EQ(messages, 0);
}

}  // namespace
}  // namespace pelko::sysinfo
