// Steam's key-value text and its binary format: the shapes Steam writes, and broken files that
// must count as absent.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "places/binary_key_values.h"
#include "places/key_values.h"

namespace pelko::places {
namespace {

// The entries in one line: key=value for a text, key{...} for a block, each followed by ";".
std::string Render(const std::vector<KeyValue>& entries) {
    std::string out;
    for (const KeyValue& entry : entries) {
        out += entry.key;
        // Blocks recurse, and both blocks and texts end with ";". For example, a block "a" holding
        // the text b=c renders as "a{b=c;};".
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
    // Nested(2) gives `"a" {"a" {"k" "v"}}`. All the opening braces come first, then the single
    // text, then every closing brace at once.
    return text + "\"k\" \"v\"" + std::string(static_cast<std::size_t>(depth), '}');
}
// The rendering of Nested(depth), and of NestedBinary(depth) too. NestedRendered(2) is
// "a{a{k=v;};};", because each closed block adds its own "};".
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
        // A failure names the case it came from. Without the trace, every case would report the
        // same loop line.
        SCOPED_TRACE(c.name);
        const auto entries = ReadKeyValues(c.text);
        if (!c.entries) {
            // gtest evaluates a streamed message only when the expectation fails. So Render
            // dereferences entries only when it holds a value, and it shows what was wrongly
            // accepted.
            EXPECT_FALSE(entries) << Render(*entries);
        } else {
            // An assertion failure returns from the whole test. Any cases after it in the array
            // then go unchecked.
            ASSERT_TRUE(entries);
            EXPECT_EQ(Render(*entries), *c.entries);
        }
    }
}

TEST(KeyValues, FindsKeysRegardlessOfCase) {
    const auto entries = ReadKeyValues("\"AppState\" { \"Name\" \"Cultures\" \"apps\" { } }");
    ASSERT_TRUE(entries);
    // Lookups ignore letter case at the top level and inside a block. The last check shows that
    // "AppStat" does not match "AppState", so a key must match in full, not as a prefix.
    const KeyValue* top = FindKeyValue(*entries, "appstate");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->text("name"), nullptr);
    EXPECT_EQ(*top->text("NAME"), "Cultures");
    EXPECT_NE(top->find("Apps"), nullptr);
    // text() answers only for text entries. A key that names a block is found by find() but gives
    // nullptr here.
    EXPECT_EQ(top->text("apps"), nullptr);  // a block, not a text
    EXPECT_EQ(top->find("appid"), nullptr);
    EXPECT_EQ(FindKeyValue(*entries, "AppStat"), nullptr);
}

// The binary format's pieces: a type byte, the key up to a zero byte, the value.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
    // Taking unsigned char lets bytes like 0xFF be written without narrowing errors before they
    // are stored as char.
    return std::string(bytes.begin(), bytes.end());
}
std::string Key(char type, const std::string& key) {
    // std::string(1, type) keeps a zero type byte, which a string literal would end at. The key is
    // then closed by a zero byte.
    return std::string(1, type) + key + '\0';
}
std::string Text(const std::string& key, const std::string& value) {
    // Type 1 is a text. Its value is closed by a zero byte, just as its key is.
    return Key('\x01', key) + value + '\0';
}
std::string Int32(const std::string& key, std::uint32_t value) {
    std::string bytes = Key('\x02', key);
    // Type 2 stores four bytes with the lowest byte first. For example, 0x01020304 becomes 04 03
    // 02 01.
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return bytes;
}
std::string Block(const std::string& key, const std::string& body) {
    // Type 0 opens a block. Its entries follow, and byte 0x08 closes it.
    return Key('\x00', key) + body + '\x08';
}
// The file: its entries and the end mark.
std::string File(const std::string& body) {
    // File("") is the lone byte 0x08. The "nothing but the end mark" case reads it as no entries.
    return body + '\x08';
}
// NestedBinary builds from the inside out: depth 2 wraps Text k=v in two blocks "a". It renders
// exactly like NestedRendered(2), so the text format's expectations serve here too.
std::string NestedBinary(int depth) {
    std::string bytes = Text("k", "v");
    for (int i = 0; i < depth; ++i) {
        bytes = Block("a", bytes);
    }
    return File(bytes);
}

TEST(BinaryKeyValues, ReadsWhatSteamWritesAndRefusesBrokenBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> entries;  // nullopt: malformed
    };
    // This is one entry shaped like Steam's shortcuts.vdf. The expected appid of 3455134028 for
    // 0xCDF1294C shows that type 2 numbers are read as unsigned.
    const std::string shortcut =
        Block("0", Int32("appid", 0xCDF1294C) + Text("AppName", "Cultures (GOG)") +
                       Text("Exe", "\"/home/ute/Spiele/Cultures/Cultures.exe\"") +
                       Text("StartDir", "\"/home/ute/Spiele/Cultures/\"") + Int32("IsHidden", 0) +
                       Block("tags", Text("0", "Aufbau")));
    // Unlike the text format, empty input counts as malformed here, because the file needs its end
    // mark. Bytes after that mark count as malformed as well.
    const Case cases[] = {
        {"shortcuts.vdf", File(Block("shortcuts", shortcut)),
         "shortcuts{0{appid=3455134028;AppName=Cultures (GOG);"
         "Exe=\"/home/ute/Spiele/Cultures/Cultures.exe\";StartDir=\"/home/ute/Spiele/Cultures/\";"
         "IsHidden=0;tags{0=Aufbau;};};};"},
        {"no shortcuts", File(Block("shortcuts", "")), "shortcuts{};"},
        {"nothing but the end mark", File(""), ""},
        {"every kind of number",
         File(Key('\x03', "float") + Bytes({0x00, 0x00, 0xC0, 0x3F}) + Key('\x04', "pointer") +
              Bytes({5, 0, 0, 0}) + Key('\x06', "colour") + Bytes({1, 2, 3, 4}) +
              Key('\x07', "uint64") + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) +
              Key('\x0A', "int64") + Bytes({0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})),
         "float=1.5;pointer=5;colour=67305985;uint64=18446744073709551615;int64=-5;"},
        {"UTF-16 text",
         File(Key('\x05', "wide") + Bytes({'G', 0, 0xFC, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0})),
         "wide=G\xC3\xBC\xF0\x9F\x98\x80;"},
        {"empty key and value", File(Text("", "")), "=;"},
        {"deep but allowed", NestedBinary(kMaxKeyValueDepth - 1),
         NestedRendered(kMaxKeyValueDepth - 1)},
        {"empty", "", std::nullopt},
        {"end mark missing", Block("shortcuts", shortcut), std::nullopt},
        {"block never closed", File(Key('\x00', "shortcuts") + shortcut), std::nullopt},
        {"bytes after the end mark", File(Block("shortcuts", "")) + "x", std::nullopt},
        {"key cut off", File("") + Key('\x01', "appid").substr(0, 3), std::nullopt},
        {"text cut off", Key('\x01', "AppName") + "Cultu", std::nullopt},
        {"number cut off", Key('\x02', "appid") + Bytes({0x4C, 0x29}), std::nullopt},
        {"UTF-16 text cut off", Key('\x05', "wide") + Bytes({'G', 0, 'u'}), std::nullopt},
        {"unknown type", File(Key('\x09', "x") + Bytes({1, 2, 3, 4})), std::nullopt},
        {"nested too deep", NestedBinary(kMaxKeyValueDepth), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Same check as the text test, with the same lazy message: Render runs only when a
        // malformed case was accepted.
        const auto entries = ReadBinaryKeyValues(c.bytes);
        if (!c.entries) {
            EXPECT_FALSE(entries) << Render(*entries);
        } else {
            ASSERT_TRUE(entries);
            EXPECT_EQ(Render(*entries), *c.entries);
        }
    }
}

// Steam writes "AppName" in newer files and "appname" in older ones.
TEST(BinaryKeyValues, FindsKeysRegardlessOfCase) {
    const auto entries =
        ReadBinaryKeyValues(File(Block("Shortcuts", Block("0", Text("appname", "Cultures")))));
    ASSERT_TRUE(entries);
    const KeyValue* top = FindKeyValue(*entries, "shortcuts");
    ASSERT_NE(top, nullptr);
    // The block's entries sit in order in block, so the single shortcut is block[0].
    ASSERT_EQ(top->block.size(), 1u);
    ASSERT_NE(top->block[0].text("AppName"), nullptr);
    EXPECT_EQ(*top->block[0].text("AppName"), "Cultures");
}

}  // namespace
}  // namespace pelko::places
