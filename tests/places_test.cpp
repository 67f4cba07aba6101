// The drive list's places on Linux: the mounted volumes that count, and the order of the whole
// list for a home folder with games.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "places/places.h"
#include "support/environment.h"
#include "support/files.h"
#include "support/game_home.h"

namespace pelko::places {
namespace {

namespace fs = std::filesystem;
using pelko::testing::GameHome;
using pelko::testing::ScopedVariable;
using pelko::testing::TempDir;

// StorageMounts gets mount-table lines, first one case at a time and then all of them joined. It
// must return the mount points that count as storage, in line order, with octal escapes decoded.
// ListPlaces is checked for its order, with HOME and WINEPREFIX pointing at a generated games home
// and a temporary Wine prefix.
TEST(StorageMounts, DisksAndSharesButNotTheKernelsOrSystemImages) {
    const struct {
        const char* name;
        const char* line;
        std::vector<std::string> mounts;
    } cases[] = {
        {"disk", "/dev/sdb1 /media/ute/Spiele ext4 rw,nosuid 0 0", {"/media/ute/Spiele"}},
        {"blank in the name",
         "/dev/sdc1 /media/ute/USB\\040Stick vfat rw 0 0",
         {"/media/ute/USB Stick"}},
        {"tab and backslash", "/dev/sdc2 /mnt/a\\011b\\134c ntfs3 rw 0 0", {"/mnt/a\tb\\c"}},
        {"NTFS through FUSE", "/dev/sdd1 /mnt/windows fuseblk rw 0 0", {"/mnt/windows"}},
        {"NFS", "server:/export /mnt/nfs nfs4 rw 0 0", {"/mnt/nfs"}},
        {"Samba", "//server/spiele /mnt/smb cifs rw 0 0", {"/mnt/smb"}},
        {"snap", "/dev/loop3 /snap/steam/189 squashfs ro,nodev 0 0", {}},
        {"the root", "/dev/vda / ext4 rw 0 0", {}},
        {"kernel", "proc /proc proc rw 0 0", {}},
        {"memory", "tmpfs /run/user/1000 tmpfs rw 0 0", {}},
        {"a relative mount point", "/dev/sde1 relativ ext4 rw 0 0", {}},
        {"too few fields", "/dev/sdf1 /mnt/x", {}},
        {"empty", "", {}},
    };
    std::string all;
    std::vector<std::string> allMounts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StorageMounts(c.line), c.mounts);
        // Each line gets a newline, the last one too; the empty case adds a bare newline, which
        // must add no mount.
        all += std::string(c.line) + "\n";
        allMounts.insert(allMounts.end(), c.mounts.begin(), c.mounts.end());
    }
    EXPECT_EQ(StorageMounts(all), allMounts) << "in the order of the lines";
}

// The root first, then the volumes, then Wine's drive letters, then the games.
TEST(Places, TheRootFirstAndTheGamesLast) {
    const GameHome home;
    const TempDir wine;
    fs::create_directories(wine.path() / "drive_c");
    fs::create_directories(wine.path() / "dosdevices");
    // A relative link from dosdevices to drive_c, as Wine lays out drive letters; the expected
    // place is the canonical drive_c, so the link must be resolved.
    fs::create_directory_symlink("../drive_c", wine.path() / "dosdevices" / "c:");
    const ScopedVariable homeVariable("HOME", home.path().string());
    const ScopedVariable winePrefix("WINEPREFIX", wine.path().string());

    const std::vector<Place> places = ListPlaces();
    const std::vector<GameHome::Expected> games = home.expected();
    // Besides the games there must be at least the root and the Wine drive.
    ASSERT_GE(places.size(), games.size() + 2);
    EXPECT_EQ(places.front().label, "/");
    EXPECT_EQ(places.front().path, "/");
    // The games fill the last games.size() entries, so first indexes the first game and first - 1
    // the Wine drive.
    const std::size_t first = places.size() - games.size();
    EXPECT_EQ(places[first - 1].label, "c: (Wine)");
    EXPECT_EQ(places[first - 1].path, fs::canonical(wine.path() / "drive_c"));
    for (std::size_t i = 0; i < games.size(); ++i) {
        EXPECT_EQ(places[first + i].label, games[i].label);
        EXPECT_EQ(places[first + i].path, fs::canonical(games[i].driveC));
    }
    // The volumes between the root and the Wine drive depend on the machine, so only their form is
    // checked: absolute, existing folders labelled by their own path.
    for (std::size_t i = 1; i + 1 < first; ++i) {
        EXPECT_TRUE(places[i].path.is_absolute() && fs::is_directory(places[i].path))
            << places[i].label;
        EXPECT_EQ(places[i].label, places[i].path.string());
    }
}

}  // namespace
}  // namespace pelko::places
