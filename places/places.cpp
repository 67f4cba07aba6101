/*
 * Builds the drive list's labels from a place's parts, picks the storage mount points out of the
 * kernel's mounts text, and converts between UTF-8 text and paths. LabelOf gives a game's folder a
 * translated message with the launcher and game inserted as they are. Every other place gets its
 * drive followed by Inner's text in brackets. StorageMounts splits the text into lines and each
 * line into blank-separated fields. It keeps the lines whose device and type IsStorage accepts,
 * then unescapes their mount points.
 */
#include "places/places.h"

#include <algorithm>

#include "core/messages.h"
#include "core/utf8.h"

namespace pelko::places {

Message LabelOf(const Place& place) {
    if (place.kind == Place::Kind::GameFolder) {
        return {text::kGameFolder, {Verbatim(place.launcher), Verbatim(place.game)}};
    }
    // For example, "c:" with "Steam" and "Cultures" gives "c: (Steam: Cultures)", "c:" with "Wine"
    // alone gives "c: (Wine)", and a bare "/" stays "/".
    const std::string inner = Inner(place);
    return {kValueAlone,
            {Verbatim(inner.empty() ? place.drive : place.drive + " (" + inner + ")")}};
}

std::string Inner(const Place& place) {
    // A game's name without a launcher is not shown at all.
    if (place.launcher.empty()) {
        return {};
    }
    return place.game.empty() ? place.launcher : place.launcher + ": " + place.game;
}

Place DrivePlace(std::string drive, std::filesystem::path path, std::string launcher) {
    // The game is empty for every drive; only the label is derived.
    Place place{"", std::move(path), Place::Kind::Drive, std::move(drive), std::move(launcher), ""};
    place.label = German(LabelOf(place));
    return place;
}

namespace {

// One field of a mounts line: the kernel writes a blank, tab, line end or backslash in a name
// as three octal digits after a backslash ("/media/USB\040Stick").
std::string Unescaped(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            // For "USB\040Stick" the digits give 0*64 + 4*8 + 0 = 32, a blank; skipping three
            // characters here and one in the loop steps past the whole escape.
            text.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                             (field[i + 3] - '0')));
            i += 3;
        } else {
            text.push_back(field[i]);
        }
    }
    return text;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    // Runs of blanks and tabs separate fields; blanks at either end yield no empty field, and a
    // blank line yields none at all.
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        fields.push_back(line.substr(start, end - start));
        pos = end;
    }
    return fields;
}

bool IsStorage(std::string_view device, std::string_view type) {
    if (type == "squashfs") {
        return false;  // a read-only image of a program, on a loop device
    }
    // A device file under /dev/ marks a disk; the other tests accept network shares and fuseblk by
    // their type.
    return device.starts_with("/dev/") || type.starts_with("nfs") || type == "cifs" ||
           type == "smb3" || type == "fuseblk";
}

}  // namespace

std::vector<std::string> StorageMounts(std::string_view mounts) {
    std::vector<std::string> found;
    while (!mounts.empty()) {
        const std::size_t end = std::min(mounts.find('\n'), mounts.size());
        const std::vector<std::string_view> fields = Fields(mounts.substr(0, end));
        // The min lets the last line end without a line break.
        mounts.remove_prefix(std::min(end + 1, mounts.size()));
        // The fields are device, mount point and type; a line with fewer than three is skipped.
        if (fields.size() < 3 || !IsStorage(fields[0], fields[2])) {
            continue;
        }
        std::string point = Unescaped(fields[1]);
        // Only absolute mount points other than the root are kept.
        if (point != "/" && point.starts_with('/')) {
            found.push_back(std::move(point));
        }
    }
    return found;
}

// Through the core's one codec: paths hold UTF-8 bytes on Linux and UTF-16 on Windows.
std::filesystem::path PathFromUtf8(std::string_view text) {
    using Native = std::filesystem::path::string_type;
    if constexpr (sizeof(Native::value_type) == 1) {
        // With one-byte paths the UTF-8 bytes are copied unchanged.
        return Native(text.begin(), text.end());
    } else {
        const auto wide = Utf8ToUtf16(text);
        // Text that does not convert to UTF-16 gives the empty path.
        return wide ? Native(wide->begin(), wide->end()) : Native();
    }
}

std::string Utf8Of(const std::filesystem::path& path) {
    const auto& native = path.native();
    // The reverse of PathFromUtf8: bytes as they are, or UTF-16 converted to UTF-8.
    if constexpr (sizeof(native[0]) == 1) {
        return std::string(native.begin(), native.end());
    } else {
        return Utf16ToUtf8(std::u16string(native.begin(), native.end()));
    }
}

}  // namespace pelko::places
