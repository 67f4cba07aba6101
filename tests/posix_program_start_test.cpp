// Starting programs where there is no Windows: Windows paths through `wine`, others directly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/stand_in_program.h"
#include "sysinfo/posix_program_start.h"

namespace pelko::sysinfo {
namespace {

namespace fs = std::filesystem;
using pelko::testing::StandInProgram;
using pelko::testing::TempDir;

// Tests PosixProgramStarter and FindProgram against a temporary bin folder, used as the search
// path, and an empty prefix folder. A Windows path must reach a recording program named wine found
// on that path, whose record is compared with the prefix and the Windows path. Native paths and
// bare names run directly with nothing passed. Anything that cannot start must make start return
// false, and FindProgram must return the first match in folder order.
class PosixProgramStartTest : public ::testing::Test {
protected:
    PosixProgramStartTest() {
        fs::create_directory(bin_);
        fs::create_directory(prefix_);
    }

    // dir_ is declared before bin_ and prefix_ because their initializers call dir_.path(), and
    // members are built in declaration order.
    TempDir dir_;
    fs::path bin_ = dir_.path() / "bin";
    fs::path prefix_ = dir_.path() / "prefix";
};

TEST_F(PosixProgramStartTest, WindowsPathRunsThroughWineInThePrefix) {
    const StandInProgram wine(bin_, "wine");
    // The missing first folder must be passed over and not end the search for wine.
    PosixProgramStarter starter(prefix_, "/nonexistent:" + bin_.string());

    ASSERT_TRUE(starter.start("C:\\Program Files\\Info\\MSINFO32.EXE", 1));
    EXPECT_EQ(wine.record(), (std::vector<std::string>{prefix_.string(),
                                                       "C:\\Program Files\\Info\\MSINFO32.EXE"}));
}

TEST_F(PosixProgramStartTest, NativePathAndBareNameRunDirectly) {
    const StandInProgram tool(bin_, "tool");
    PosixProgramStarter starter(prefix_, bin_.string());

    ASSERT_TRUE(starter.start(tool.path().string(), 1));
    EXPECT_EQ(tool.record(), std::vector<std::string>{""}) << "no prefix, no arguments";
    // The bare name is found through bin_, the search path given to the starter.
    ASSERT_TRUE(starter.start("tool", 1));
    EXPECT_EQ(tool.record(), std::vector<std::string>{""});
}

TEST_F(PosixProgramStartTest, ReportsWhatCannotBeStarted) {
    // not_executable lacks the execute bit; no_interpreter has it, but its #! line names a missing
    // interpreter.
    std::ofstream(bin_ / "not_executable") << "#!/bin/sh\n";
    fs::permissions(bin_ / "not_executable", fs::perms::owner_read | fs::perms::owner_write);
    std::ofstream(bin_ / "no_interpreter") << "#!/nonexistent/shell\n";
    fs::permissions(bin_ / "no_interpreter", fs::perms::owner_all);
    PosixProgramStarter starter(prefix_, bin_.string());  // no wine there

    // The cases are an empty path, one with an embedded NUL, a Windows path with no wine on the
    // search path, a missing file, the two broken scripts, a folder, two bare names that do not
    // resolve, and an &h text.
    for (const std::string& path :
         {std::string(), std::string("a\0b", 3), std::string("C:\\windows\\notepad.exe"),
          (bin_ / "missing").string(), (bin_ / "not_executable").string(),
          (bin_ / "no_interpreter").string(), bin_.string(), std::string("not_executable"),
          std::string("missing"), std::string("&h12345678")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(starter.start(path, 1));
    }
}

TEST(FindProgram, SearchesTheFoldersInOrder) {
    TempDir dir;
    for (const char* folder : {"a", "b"}) {
        fs::create_directory(dir.path() / folder);
        std::ofstream(dir.path() / folder / "tool") << "#!/bin/sh\n";
        fs::permissions(dir.path() / folder / "tool", fs::perms::owner_all);
    }
    const std::string a = (dir.path() / "a").string();
    const std::string b = (dir.path() / "b").string();
    // Both folders hold tool, and b wins because it is listed first.
    EXPECT_EQ(FindProgram("tool", b + ":" + a), b + "/tool");
    // A missing folder and an empty entry before a do not stop the search.
    EXPECT_EQ(FindProgram("tool", "/nonexistent::" + a), a + "/tool");
    EXPECT_EQ(FindProgram("other", a + ":" + b), std::nullopt);
    // A name with a slash is not looked up in the folders, although dir/a/tool exists.
    EXPECT_EQ(FindProgram("a/tool", dir.path().string()), std::nullopt);
    EXPECT_EQ(FindProgram("tool", ""), std::nullopt);
}

}  // namespace
}  // namespace pelko::sysinfo
