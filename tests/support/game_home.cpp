/*
 * Builds a home folder in a temporary directory, laid out as game launchers lay theirs out, and
 * lists what the drive list is expected to find there. Write creates each text file after making
 * its parent folders. Manifest and Library spell out Steam's text files, and BinaryText,
 * BinaryNumber and BinaryBlock assemble its binary shortcuts.vdf. The constructor lays everything
 * out once. steamCultures and expected only build paths without touching the disk, so expected has
 * to be kept in step with the constructor by hand.
 */
#include "support/game_home.h"

#include <cstdint>
#include <fstream>

namespace pelko::testing {
namespace fs = std::filesystem;
namespace {

// Missing parent folders are made first, so callers can name any depth; binary mode writes the
// text byte for byte, with no newline translation.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Uses `name` for both name and installdir, so installdir "Cultures" leads to common/Cultures; the
// depot key is the appid with a 1 appended, so for 2260 it reads 22601.
std::string Manifest(const std::string& appid, const std::string& name) {
    return "\"AppState\"\n{\n\t\"appid\"\t\t\"" + appid +
           "\"\n\t\"Universe\"\t\t\"1\"\n\t\"name\"\t\t\"" + name +
           "\"\n\t\"StateFlags\"\t\t\"4\"\n\t\"installdir\"\t\t\"" + name +
           "\"\n\t\"InstalledDepots\"\n\t{\n\t\t\"" + appid +
           "1\"\n\t\t{\n\t\t\t\"manifest\"\t\t\"1234\"\n\t\t}\n\t}\n}\n";
}

// The pieces of Steam's binary key-value format (shortcuts.vdf).
std::string BinaryText(const std::string& key, const std::string& value) {
    // A text entry: byte 1, the key, a NUL, the value, a NUL; adding '\0' as a char keeps the NUL
    // inside the string.
    return '\x01' + key + '\0' + value + '\0';
}
// A number entry: byte 2, the key, a NUL, then the value in four bytes, lowest first, so
// 0x01020304 comes out as 04 03 02 01.
std::string BinaryNumber(const std::string& key, std::uint32_t value) {
    std::string bytes = '\x02' + key + '\0';
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return bytes;
}
// A nested block: byte 0, the key, a NUL, the entries, then byte 8 to close it.
std::string BinaryBlock(const std::string& key, const std::string& body) {
    return '\x00' + key + '\0' + body + '\x08';
}

// One library's entry in libraryfolders.vdf, as Steam writes it.
std::string Library(const std::string& number, const fs::path& path, const std::string& appid) {
    // `number` is the entry's key in the list, and `apps` names only `appid`, so each library
    // carries just one game.
    return "\t\"" + number + "\"\n\t{\n\t\t\"path\"\t\t\"" + path.string() +
           "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"contentid\"\t\t\"7459204853487342\"\n"
           "\t\t\"apps\"\n\t\t{\n\t\t\t\"" +
           appid + "\"\t\t\"311473612\"\n\t\t}\n\t}\n";
}

const char* const kSteam = ".local/share/Steam";
const char* const kSteamFlatpak = ".var/app/com.valvesoftware.Steam/.local/share/Steam";

}  // namespace

GameHome::GameHome() {
    const fs::path home = dir_.path();
    const fs::path steamapps = home / kSteam / "steamapps";
    const fs::path library2 = home / "Spiele-SSD" / "SteamLibrary";
    Write(steamapps / "libraryfolders.vdf", "\"libraryfolders\"\n{\n" +
                                                Library("0", home / kSteam, "2260") +
                                                Library("1", library2, "4040") + "}\n");
    // Game 2260 has installdir Cultures, so its game folder is the common/Cultures made below and
    // its prefix is steamCultures().
    Write(steamapps / "appmanifest_2260.acf", Manifest("2260", "Cultures"));
    fs::create_directories(steamCultures() / "users/steamuser/Documents/Cultures/Save");
    fs::create_directories(steamapps / "compatdata/9090/pfx/drive_c");  // no manifest
    fs::create_directories(steamapps / "compatdata/228980");         // Steam's own, never a prefix
    fs::create_directories(steamapps / "compatdata/0/pfx/drive_c");  // Steam's placeholder
    fs::create_directories(steamapps / "common/Cultures/Save");
    // A manifest whose installdir would lead out of steamapps/common.
    Write(steamapps / "appmanifest_6060.acf",
          "\"AppState\" { \"name\" \"Ausbruch\" \"installdir\" \"..\" }");

    // Two non-Steam games: one from GOG with its prefix and folder, one whose folder is gone;
    // another user's shortcuts.vdf is broken. Keys as Steam writes them, or in lower case.
    const fs::path gog = home / "Spiele" / "Cultures GOG";
    fs::create_directories(gog);
    // The shortcut's appid 3455134028 still fits BinaryNumber's four bytes, being below
    // 4294967295, and names this compatdata folder.
    fs::create_directories(steamapps / "compatdata/3455134028/pfx/drive_c");
    // Entry 0 writes Exe and StartDir in quotes, StartDir with a trailing slash, yet expected()
    // wants the plain gog path as its game folder; entry 1 points at home/weg, which is never
    // created, and has no compatdata folder.
    Write(
        home / kSteam / "userdata/12345678/config/shortcuts.vdf",
        BinaryBlock(
            "shortcuts",
            BinaryBlock("0", BinaryNumber("appid", 3455134028u) +
                                 BinaryText("AppName", "Cultures (GOG)") +
                                 BinaryText("Exe", "\"" + (gog / "Cultures.exe").string() + "\"") +
                                 BinaryText("StartDir", "\"" + gog.string() + "/\"")) +
                BinaryBlock("1", BinaryNumber("appid", 17) + BinaryText("appname", "Verschollen") +
                                     BinaryText("startdir", (home / "weg").string()))) +
            '\x08');
    // Unlike the file above, it lacks the extra closing byte 8 after the outer block, and its one
    // entry carries nothing but an appid.
    Write(home / kSteam / "userdata/87654321/config/shortcuts.vdf",
          BinaryBlock("shortcuts", BinaryBlock("0", BinaryNumber("appid", 99))));
    // A prefix with a file in it but only a cut-off manifest; expected() labels it by its number,
    // as it does 9090.
    Write(steamapps / "compatdata/7070/pfx/drive_c/x.txt", "");
    Write(steamapps / "appmanifest_7070.acf", "\"AppState\"\n{\n\t\"name\"\t\t\"Halb");  // broken

    Write(library2 / "steamapps/appmanifest_4040.acf", Manifest("4040", "Cultures 2"));
    fs::create_directories(library2 / "steamapps/compatdata/4040/pfx/drive_c");
    fs::create_directories(library2 / "steamapps/common/Cultures 2");

    // The Flatpak's libraryfolders.vdf is broken; its own prefixes still count.
    const fs::path flatpak = home / kSteamFlatpak / "steamapps";
    // Cut off in the middle of the first path.
    Write(flatpak / "libraryfolders.vdf", "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\"");
    Write(flatpak / "appmanifest_5050.acf", Manifest("5050", "Northland"));
    fs::create_directories(flatpak / "compatdata/5050/pfx/drive_c");

    // ~/.steam/steam leads to the same Steam folder, as Steam itself sets it up.
    fs::create_directories(home / ".steam");
    fs::create_directory_symlink(home / kSteam, home / ".steam/steam");

    fs::create_directories(home / "Games/cultures/drive_c");
    fs::create_directories(home / "Games/nur-ein-ordner");  // no drive_c
    // A second way into the Steam Cultures prefix; expected() lists that prefix once, under Steam.
    fs::create_directory_symlink(steamCultures().parent_path(), home / "Games/cultures-steam");
    fs::create_directories(home / ".local/share/bottles/bottles/Kulturen/drive_c");
    fs::create_directories(home /
                           ".var/app/com.usebottles.bottles/data/bottles/bottles/Wikinger/drive_c");
    // Heroic prefixes: one with drive_c directly inside, one with Proton's pfx/drive_c, and Leer
    // with neither, which expected() leaves out.
    fs::create_directories(home / "Games/Heroic/Prefixes/default/Nordland/drive_c");
    fs::create_directories(home / "Games/Heroic/Prefixes/default/Proton-Spiel/pfx/drive_c");
    fs::create_directories(home / "Games/Heroic/Prefixes/default/Leer");
    fs::create_directories(home / "Games/Heroic/Cultures");
    fs::create_directories(home / ".PlayOnLinux/wineprefix/Cultures/drive_c");
    // A prefix whose drive_c is gone, and one whose drive_c is a file.
    fs::create_directories(home / ".local/share/bottles/bottles/Verschwunden");
    // This drive_c is a symbolic link to a folder that is never created.
    fs::create_directory_symlink(home / "gibt-es-nicht",
                                 home / ".local/share/bottles/bottles/Verschwunden/drive_c");
    Write(home / ".PlayOnLinux/wineprefix/Datei/drive_c", "");
}

fs::path GameHome::steamCultures() const {
    return dir_.path() / kSteam / "steamapps/compatdata/2260/pfx/drive_c";
}

// Labels are in ascending byte order, so every c: entry comes before the Spielordner ones. A
// prefix is labelled by the name from its manifest or shortcut, or by its compatdata number where
// none can be read. 6060, 0, 228980, Leer, nur-ein-ordner, Verschwunden, Datei and the shortcut
// Verschollen have no entry.
std::vector<GameHome::Expected> GameHome::expected() const {
    const fs::path home = dir_.path();
    const fs::path steamapps = home / kSteam / "steamapps";
    return {
        {"c: (Bottles: Kulturen)", home / ".local/share/bottles/bottles/Kulturen/drive_c"},
        {"c: (Bottles: Wikinger)",
         home / ".var/app/com.usebottles.bottles/data/bottles/bottles/Wikinger/drive_c"},
        {"c: (Heroic: Nordland)", home / "Games/Heroic/Prefixes/default/Nordland/drive_c"},
        {"c: (Heroic: Proton-Spiel)",
         home / "Games/Heroic/Prefixes/default/Proton-Spiel/pfx/drive_c"},
        {"c: (Lutris: cultures)", home / "Games/cultures/drive_c"},
        {"c: (PlayOnLinux: Cultures)", home / ".PlayOnLinux/wineprefix/Cultures/drive_c"},
        {"c: (Steam: 7070)", steamapps / "compatdata/7070/pfx/drive_c"},
        {"c: (Steam: 9090)", steamapps / "compatdata/9090/pfx/drive_c"},
        {"c: (Steam: Cultures)", steamCultures()},
        {"c: (Steam: Cultures (GOG))", steamapps / "compatdata/3455134028/pfx/drive_c"},
        {"c: (Steam: Cultures 2)",
         home / "Spiele-SSD/SteamLibrary/steamapps/compatdata/4040/pfx/drive_c"},
        {"c: (Steam: Northland)", home / kSteamFlatpak / "steamapps/compatdata/5050/pfx/drive_c"},
        {"Spielordner (Heroic: Cultures)", home / "Games/Heroic/Cultures"},
        {"Spielordner (Steam: Cultures)", steamapps / "common/Cultures"},
        {"Spielordner (Steam: Cultures (GOG))", home / "Spiele/Cultures GOG"},
        {"Spielordner (Steam: Cultures 2)",
         home / "Spiele-SSD/SteamLibrary/steamapps/common/Cultures 2"},
    };
}

}  // namespace pelko::testing
