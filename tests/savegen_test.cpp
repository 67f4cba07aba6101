// pelko-savegen: its command line, and savegames of exactly the size asked for.

#include <gtest/gtest.h>

#include <sstream>

#include "core/record.h"
#include "core/title.h"
#include "savegen.h"
#include "savegen_cli.h"
#include "support/files.h"

namespace pelko::testing {
namespace {

// What one run leaves behind: its exit status and everything it wrote to each stream.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command line in-process, with string streams standing in for standard output and error.
Outcome RunSavegen(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.status = savegen::RunCommandLine(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(SavegenSize, IsExactlyWhatWasAsked) {
    const std::uint64_t minimum = savegen::MinimumSize(savegen::SampleOptions());
    // Sizes at the minimum and one or two bytes above it catch an off-by-one in the padding; the
    // larger sizes check growth far beyond it.
    for (const std::uint64_t size : {minimum, minimum + 1, minimum + 2, std::uint64_t{2000},
                                     std::uint64_t{98304}, std::uint64_t{1} << 20}) {
        for (const int sections : {0, 1, 3}) {
            auto options = savegen::SampleOptions();
            options.size = size;
            options.stockSections = sections;
            // The minimum depends on the options, so a size that is enough for the sample options
            // can be too small once the stock sections change; such pairs are skipped rather than
            // failed.
            if (size < savegen::MinimumSize(options)) {
                continue;
            }
            EXPECT_EQ(savegen::Make(options).bytes.size(), size)
                << size << " bytes, " << sections << " stock sections";
        }
    }
    auto tooSmall = savegen::SampleOptions();
    tooSmall.size = minimum - 1;
    EXPECT_THROW(savegen::Make(tooSmall), std::invalid_argument);
}

TEST(SavegenCommandLine, HelpPrintsTheUsageAndSucceeds) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--size", "2000", "-h", "spiel.sav"}}) {
        const Outcome run = RunSavegen(args);
        EXPECT_EQ(run.status, 0) << args.front();
        EXPECT_TRUE(run.out.starts_with("usage: pelko-savegen")) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// Nothing is written when the command line is wrong, and no option becomes a file name.
TEST(SavegenCommandLine, RefusesWhatItCannotDo) {
    TempDir dir;
    const std::string out = dir.file("spiel.sav");
    // Covers a missing file, an unknown option, an option without its value, sizes that are not
    // numbers, negative or below the minimum, a capacity one past 16 bits, a seed one past 32
    // bits, a title too long or not expressible in Latin-1, and two output files.
    const std::vector<std::vector<std::string>> wrong{
        {},
        {"-x"},
        {"-x", out},
        {"--size"},
        {"--size", "12abc", out},
        {"--size", "-5", out},
        {"--size", "100", out},
        {"--capacity", "65536", out},
        {"--seed", "4294967296", out},
        {"--title", "Eine Insel mit langem Namen", out},
        {"--title", "Insel \xE2\x82\xAC", out},  // the euro sign needs more than Latin-1
        {"--title", "Insel \xCE\xA9", out},      // omega: two bytes of UTF-8, yet no Latin-1
        {"--title", "Insel \xFC", out},          // not UTF-8
        {out, dir.file("zwei.sav")},
    };
    for (const auto& args : wrong) {
        const Outcome run = RunSavegen(args);
        std::string line;
        for (const auto& arg : args) {
            line += arg + ' ';
        }
        // Each refusal must give the same status and print the usage to error output.
        EXPECT_EQ(run.status, 64) << line;
        EXPECT_NE(run.err.find("usage: pelko-savegen"), std::string::npos) << line;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "spiel.sav")) << line;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "-x")) << line;
    }
}

TEST(SavegenCommandLine, WritesWhatItIsTold) {
    TempDir dir;
    // The leading '-' in the file name means only the "--" before it keeps it from being read as
    // an option.
    const std::string out = dir.file("-spiel.sav");
    const Outcome run = RunSavegen(
        {"--size", "5000", "--capacity", "77", "--title", "Fünf Dörfer", "--seed", "9", "--", out});
    ASSERT_EQ(run.status, 0) << run.err;
    const Bytes bytes = ReadBytes(out);
    EXPECT_EQ(bytes.size(), 5000u);
    // The stored title is the kTitleLength bytes starting at index kTitlePosition - 1.
    const std::string title(bytes.begin() + kTitlePosition - 1,
                            bytes.begin() + kTitlePosition - 1 + kTitleLength);
    EXPECT_EQ(TitleText(title), "Fünf Dörfer");
    auto options = savegen::SampleOptions();
    options.size = 5000;
    options.capacity = 77;
    // Options hold the title in Latin-1 bytes (ü is 0xFC, ö is 0xF6), while the command line took
    // UTF-8; equal output shows the conversion.
    options.title = "F\xFCnf D\xF6rfer";
    options.seed = 9;
    EXPECT_EQ(bytes, savegen::Make(options).bytes);

    // Overwrites the same file with only --no-storehouse given, so every other value must fall
    // back to the sample defaults.
    EXPECT_EQ(RunSavegen({"--no-storehouse", out}).status, 0);
    auto none = savegen::SampleOptions();
    none.stockSections = 0;
    EXPECT_EQ(ReadBytes(out), savegen::Make(none).bytes);
}

}  // namespace
}  // namespace pelko::testing
