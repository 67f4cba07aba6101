// Steam's key-value text: the shapes Steam writes, and broken files that must count as absent.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sysinfo/key_values.h"

namespace pelko::sysinfo {
namespace {

// The entries in one line: key=value for a text, key{...} for a block, each followed by ";".
std::string Render(const std::vector<KeyValue>& entries) {
    std::string out;
    for (const KeyValue& entry : entries) {
        out += entry.key;
        out += entry.isBlock ? "{" + Render(entry.block) + "}" : "=" + entry.value;
        out += ";";
    }
    return out;
}

// `depth` blocks inside each other, the innermost holding one text; and how it renders.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "\"a\" {";
    }
    return text + "\"k\" \"v\"" + std::string(static_cast<std::size_t>(depth), '}');
}
std::string NestedRendered(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "a{";
    }
    text += "k=v;";
    for (int i = 0; i < depth; ++i) {
        text += "};";
    }
    return text;
}

TEST(KeyValues, ReadsWhatSteamWritesAndRefusesBrokenText) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> entries;  // nullopt: malformed
    };
    const Case cases[] = {
        {"libraryfolders, newer",
         "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/ute/.local/share/Steam\"\n"
         "\t\t\"label\"\t\t\"\"\n\t\t\"contentid\"\t\t\"7459204853487342\"\n"
         "\t\t\"apps\"\n\t\t{\n\t\t\t\"2260\"\t\t\"311473612\"\n\t\t}\n\t}\n"
         "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/Spiele/SteamLibrary\"\n\t}\n}\n",
         "libraryfolders{0{path=/home/ute/.local/share/Steam;label=;contentid=7459204853487342;"
         "apps{2260=311473612;};};1{path=/mnt/Spiele/SteamLibrary;};};"},
        {"LibraryFolders, older",
         "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
         "\t\"ContentStatsID\"\t\t\"-4711\"\n\t\"1\"\t\t\"/mnt/Spiele/SteamLibrary\"\n}\n",
         "LibraryFolders{TimeNextStatsReport=1700000000;ContentStatsID=-4711;"
         "1=/mnt/Spiele/SteamLibrary;};"},
        {"appmanifest",
         "\"AppState\"\n{\n\t\"appid\"\t\t\"2260\"\n\t\"name\"\t\t\"Cultures: Die Entdeckung\"\n"
         "\t\"UserConfig\"\n\t{\n\t\t\"language\"\t\t\"german\"\n\t}\n}\n",
         "AppState{appid=2260;name=Cultures: Die Entdeckung;UserConfig{language=german;};};"},
        {"Windows line ends and a byte order mark",
         "\xEF\xBB\xBF\"a\"\r\n{\r\n\t\"b\"\t\"c\"\r\n}\r\n", "a{b=c;};"},
        {"comments", "// made by hand\n\"a\" // the key\n{ // opens\n\"b\" \"c\" // x \" {\n}\n//",
         "a{b=c;};"},
        {"escapes", R"("path" "C:\\Program Files (x86)\\Steam" "q" "say \"hi\"\n\tnow\x")",
         "path=C:\\Program Files (x86)\\Steam;q=say \"hi\"\n\tnow\\x;"},
        {"unquoted words and conditions", "a { b c [$WIN32] d \"e f\" [!$OSX] }", "a{b=c;d=e f;};"},
        {"value over lines, braces and slashes inside quotes", "\"a\" \"x\ny { } // z\"",
         "a=x\ny { } // z;"},
        {"nothing but blanks", " \n\t ", ""},
        {"empty", "", ""},
        {"deep but allowed", Nested(kMaxKeyValueDepth - 1), NestedRendered(kMaxKeyValueDepth - 1)},
        {"quote never closed", "\"AppState\"\n{\n\t\"name\"\t\t\"Halb", std::nullopt},
        {"brace never closed", "\"a\"\n{\n\t\"b\" \"c\"\n", std::nullopt},
        {"a brace too many", "\"a\" { } }", std::nullopt},
        {"block without key", "{ \"a\" \"b\" }", std::nullopt},
        {"key without value at the end", "\"a\" \"b\" \"c\"", std::nullopt},
        {"key without value before a brace", "\"a\" { \"b\" }", std::nullopt},
        {"condition never closed", "\"a\" \"b\" [$WIN32", std::nullopt},
        {"nested too deep", Nested(kMaxKeyValueDepth), std::nullopt},
        {"a backslash at the very end", "\"a\" \"b\\", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entries = ReadKeyValues(c.text);
        if (!c.entries) {
            EXPECT_FALSE(entries) << Render(*entries);
        } else {
            ASSERT_TRUE(entries);
            EXPECT_EQ(Render(*entries), *c.entries);
        }
    }
}

TEST(KeyValues, FindsKeysRegardlessOfCase) {
    const auto entries = ReadKeyValues("\"AppState\" { \"Name\" \"Cultures\" \"apps\" { } }");
    ASSERT_TRUE(entries);
    const KeyValue* top = FindKeyValue(*entries, "appstate");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->text("name"), nullptr);
    EXPECT_EQ(*top->text("NAME"), "Cultures");
    EXPECT_NE(top->find("Apps"), nullptr);
    EXPECT_EQ(top->text("apps"), nullptr);  // a block, not a text
    EXPECT_EQ(top->find("appid"), nullptr);
    EXPECT_EQ(FindKeyValue(*entries, "AppStat"), nullptr);
}

}  // namespace
}  // namespace pelko::sysinfo
