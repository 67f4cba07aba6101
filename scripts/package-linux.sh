#!/usr/bin/env bash
# Makes dist/pelko-VERSION-linux-x86_64.tar.gz: one folder, pelko-VERSION/, that runs where it
# is unpacked on any x86-64 Linux with a desktop (a Steam Deck, Arch, Fedora, ...): pelko and
# pelko-cli, the Qt libraries and plugins they need and everything those pull in, found
# through $ORIGIN run paths. Left to the system is what every desktop has and what must match
# it: the C library, OpenGL/EGL and the graphics drivers, libX11 and libxcb, fontconfig,
# FreeType and the fonts (and what they need in turn). pelko carries its window's face, as
# pelko.exe does. The folder also holds the desktop entry, the icons, the AppStream metadata,
# install-desktop-entry.sh, the manual pages (English and German), a German LIESMICH.txt and an
# English README.txt, and the licences of everything in it. What the build makes, it puts into
# the folder itself (`cmake --install`, packaging/linux-folder.cmake); this script adds what
# comes from the system.
#
#   scripts/package-linux.sh [TARBALL]   # builds in build-linux/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-missing.sh
scripts/install-missing.sh patchelf fonts-liberation2 dpkg-dev

cmake --preset linux-folder \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-linux
version="$(cat build-linux/version.txt)"
tarball="${1:-$root/dist/pelko-$version-linux-x86_64.tar.gz}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
folder="$work/pelko-$version"
# The programs (stripped) at the folder's top, install-desktop-entry.sh, the texts and Pelko's
# licence beside them; in share/ the desktop entry, the icons in the hicolor layout, the
# AppStream metadata and the manual pages, English and German, where man finds them once the
# folder is in PATH.
cmake --install build-linux --prefix "$folder" --strip >/dev/null
mkdir -p "$folder"/{lib,Lizenzen} "$folder/plugins"/{platforms,imageformats}

# What the system provides (sonames): the C library's parts, OpenGL/EGL, libX11 and libxcb,
# fontconfig and FreeType. What only they need comes with them and stays out as well. The C++
# runtime (libstdc++, libgcc_s) too: Debian 12's would ask for a newer C library (2.36) than
# Qt itself (2.35); the folder asks the system's for GCC 12's (GLIBCXX_3.4.30, printed below).
system_library='^(ld-linux-x86-64\.so\.2|lib(c|m|dl|rt|pthread|resolv|util|anl)\.so\.[0-9]+'
system_library+='|libstdc\+\+\.so\.6|libgcc_s\.so\.1'
system_library+='|lib(GL|EGL|GLX|OpenGL|GLdispatch|GLESv2)\.so\.[0-9]+'
system_library+='|libX11(-xcb)?\.so\.[0-9]+|libxcb\.so\.[0-9]+'
system_library+='|lib(fontconfig|freetype)\.so\.[0-9]+)$'

qt_plugins="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins"
# The platforms a player's desktop (X11, or XWayland) and a headless run need, and the
# readers of the window's artwork (GIF, ICO).
for plugin in platforms/libqxcb.so platforms/libqoffscreen.so imageformats/libqgif.so \
    imageformats/libqico.so; do
    cp "$qt_plugins/$plugin" "$folder/plugins/$plugin"
done
cat >"$folder/qt.conf" <<'EOF'
[Paths]
Prefix = .
Plugins = plugins
EOF

# Every library the programs and plugins need, directly or through one another, except the
# system's: copied into lib/ once, each found through the run path of what needs it.
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
declare -A bundled=()
queue=("$folder/pelko" "$folder/pelko-cli" "$folder"/plugins/*/*.so)
while [ ${#queue[@]} -gt 0 ]; do
    object=${queue[0]}
    queue=("${queue[@]:1}")
    for soname in $(needed "$object"); do
        if [[ $soname =~ $system_library ]] || [ -n "${bundled[$soname]:-}" ]; then
            continue
        fi
        path=$(ldd "$object" |
            awk -v n="$soname" '!found && $1 == n && $3 ~ /^\// { print $3; found = 1 }')
        [ -n "$path" ] || { echo "package-linux: $soname of $object not found" >&2; exit 1; }
        bundled[$soname]=$path
        cp -L "$path" "$folder/lib/$soname"
        chmod 644 "$folder/lib/$soname"
        queue+=("$folder/lib/$soname")
    done
done
patchelf --set-rpath '$ORIGIN/lib' "$folder/pelko" "$folder/pelko-cli"
for library in "$folder"/lib/*; do
    patchelf --set-rpath '$ORIGIN' "$library"
done
for plugin in "$folder"/plugins/*/*.so; do
    patchelf --set-rpath '$ORIGIN/../../lib' "$plugin"
done

# Licences: the font's, and the Debian copyright file of every library's package.
cp /usr/share/doc/fonts-liberation2/copyright "$folder/Lizenzen/Liberation-Sans-OFL-1.1.txt"
# dpkg knows a file under the path its package ships, with or without /usr (merged /usr).
package_of() {
    local real candidate
    real=$(realpath "$1")
    for candidate in "$1" "$real" "${real#/usr}" "/usr$1"; do
        dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1 && return 0
    done
    echo "package-linux: no package ships $1" >&2
    return 1
}
for path in "${bundled[@]}" "$qt_plugins/platforms/libqxcb.so"; do
    package=$(package_of "$path")
    cp "/usr/share/doc/$package/copyright" "$folder/Lizenzen/$package.txt"
done
# The copyright files name the full licence texts in Debian's common-licenses, which other
# systems lack: those texts come along.
mkdir -p "$folder/Lizenzen/common-licenses"
grep -ho '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' "$folder"/Lizenzen/*.txt |
    sort -u | while read -r text; do
        if [ -f "$text" ]; then cp "$text" "$folder/Lizenzen/common-licenses/"; fi
    done

# The oldest C library the folder runs on: the highest symbol version any file asks for.
# (objdump fails on the files that are not ELF.)
glibc=$({ find "$folder" -type f -exec objdump -T {} + 2>/dev/null || true; } |
    grep -o 'GLIBC_[0-9][0-9.]*' | sort -uV | tail -n1)
glibcxx=$({ find "$folder" -type f -exec objdump -T {} + 2>/dev/null || true; } |
    grep -o 'GLIBCXX_[0-9][0-9.]*' | sort -uV | tail -n1)

mkdir -p "$(dirname "$tarball")"
find "$folder" -exec touch -h -d '2026-01-01 00:00:00 UTC' {} +
tar --sort=name --owner=0 --group=0 --numeric-owner -C "$work" -czf "$tarball" "pelko-$version"
echo "$(basename "$tarball"): $(du -k "$tarball" | cut -f1) KiB packed," \
    "$(du -sk "$folder" | cut -f1) KiB unpacked; needs $glibc and $glibcxx or newer" \
    "(libraries: ${#bundled[@]})" >&2
echo "$tarball"
