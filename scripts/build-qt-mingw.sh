#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows (mingw-w64) from Debian's own qt6-base source package,
# once, into a cache folder outside the checkout, and prints that folder. Later runs only print
# it. The host's moc, rcc and uic (qt6-base-dev) do the code generation, so the source version
# is the one of the installed qt6-base-dev.
#
#   scripts/build-qt-mingw.sh            # builds when needed; last line of output: the prefix
#   PELKO_QT_JOBS=2 scripts/build-qt-mingw.sh
#
# Only what Pelko uses is built: Core, Gui, Widgets, Test, the windows and offscreen platform
# plugins, and the GIF and ICO readers for the artwork (PNG and BMP are part of Gui).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
source scripts/machine.sh

scripts/install-missing.sh g++-mingw-w64-x86-64 cmake ninja-build qt6-base-dev dpkg-dev xz-utils

version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"   # e.g. 6.4.2+dfsg-10
upstream="${version%%+*}"
upstream="${upstream%%-*}"

# Every option that changes what gets installed; its hash names the cache folder, so a change
# here builds afresh instead of reusing a Qt made with other options.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_pkg_config=OFF
    # Qt's own copies, not the build machine's
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
    # modules Pelko does not use
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_vulkan=OFF
    # the artwork is GIF, ICO, PNG and BMP
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=ON
    -DFEATURE_ico=ON
    # Debian's source lacks the tablet header (wintab.h) for licence reasons
    -DFEATURE_tabletevent=OFF
    # Direct2D 1.1 only adds the direct2d platform plugin, which Pelko never loads
    -DFEATURE_direct2d1_1=OFF
    # widgets, dialogs and document formats Pelko never shows or writes
    -DFEATURE_graphicsview=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_fontcombobox=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_colordialog=OFF
    # (The file system model stays: QtWidgets' module header includes it unguarded, and Qt's
    # own OpenGLWidgets precompiles that header. So does the input dialog, which the Windows
    # Vista style includes.)
    -DFEATURE_filedialog=OFF
    -DFEATURE_progressdialog=OFF
    -DFEATURE_errormessage=OFF
    -DFEATURE_wizard=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_commandlinkbutton=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_columnview=OFF
    -DFEATURE_datawidgetmapper=OFF
    -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_undocommand=OFF
    -DFEATURE_pdf=OFF
    -DFEATURE_movie=OFF
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_hijricalendar=OFF
    -DFEATURE_jalalicalendar=OFF
    -DFEATURE_process=OFF
    -DFEATURE_sharedmemory=OFF
    -DFEATURE_systemsemaphore=OFF
    -DFEATURE_commandlineparser=OFF
    # Size over speed: the zip and the installer get smaller, Pelko's work is a few fields, and
    # the compilers take a quarter less time on Core's text code (qstring.cpp: 6.6 s user at -O2,
    # 4.9 s at -Os)
    -DFEATURE_optimize_size=ON
    # OpenGL stays on (dynamic): the 6.4 windows plugin does not compile without it. Direct2D
    # stays on too: without it Gui leaves out the DirectWrite font database that the windows
    # plugin still uses, and no program links.
)
options_hash="$(printf '%s\n' "$version" "${qt_options[@]}" | sha256sum | cut -c1-12)"
cache="$(pelko_cache)"
prefix="$cache/qt-$upstream-$options_hash"

work="$cache/qt-$upstream-$options_hash.work"

# Two builds of the same Qt at once (the test command's and a developer's test-windows.sh) would
# share one build folder: the second waits for the first, then finds Qt built.
mkdir -p "$cache"
exec 9>"$prefix.lock"
flock 9
src_dir="$work/src"

# The licence notices that go into the Windows zip beside the programs: Qt's own licences and,
# for every piece of others' code that Qt builds into Core, Gui and Widgets and their plugins,
# its attribution (name, version, licence, copyright) and its licence text.
collect_licences() {
    local out="$prefix/licenses"
    rm -rf "$out.new" && mkdir -p "$out.new"
    cp "$src_dir/LICENSES/LGPL-3.0-only.txt" "$src_dir/LICENSES/GPL-3.0-only.txt" "$out.new/"
    cp "$src_dir/debian/copyright" "$out.new/debian-copyright.txt"
    local notices="$out.new/third-party.txt" dir json file
    for dir in src/3rdparty/{blake2,double-conversion,easing,freetype,harfbuzz-ng,icc,libpng} \
               src/3rdparty/{md4,md5,pcre2,pixman,rfc6234,sha1,sha3,tinycbor,zlib} \
               src/corelib/{kernel,text,tools} src/gui/{opengl,painting,text}; do
        for json in "$src_dir/$dir"/qt_attribution.json "$src_dir/$dir"/*/qt_attribution.json; do
            [ -f "$json" ] || continue
            printf '==== %s ====\n\n' "${json#"$src_dir"/}" >>"$notices"
            cat "$json" >>"$notices"
            sed -n 's/.*"LicenseFile": *"\([^"]*\)".*/\1/p' "$json" | while read -r file; do
                [ -f "$(dirname "$json")/$file" ] || continue
                printf '\n---- %s ----\n\n' "$file" >>"$notices"
                cat "$(dirname "$json")/$file" >>"$notices"
            done
            printf '\n\n' >>"$notices"
        done
    done
    rm -rf "$out" && mv "$out.new" "$out"
}

if [ -f "$prefix/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ]; then
    if [ ! -d "$prefix/licenses" ]; then
        collect_licences
        rm -rf "$work"
    fi
    echo "$prefix"
    exit 0
fi

mkdir -p "$work"

# The source package, fetched with apt's own client through a private sources list, so the
# machine's apt configuration stays as it is. The mirror is the one this machine already uses.
if [ ! -f "$src_dir/.unpacked" ]; then
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    mirror="$(debian_mirror)"
    apt_dir="$work/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial"
    echo "deb-src $mirror $codename main" >"$apt_dir/sources.list"
    apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
                 -o "Dir::Etc::SourceParts=$apt_dir/parts"
                 -o "Dir::State::Lists=$apt_dir/lists"
                 -o "Dir::Cache=$apt_dir/cache")
    apt-get "${apt_options[@]}" update -qq
    rm -rf "$work/fetch" && mkdir -p "$work/fetch"
    (cd "$work/fetch" && apt-get "${apt_options[@]}" source --download-only -qq "qt6-base=$version")
    rm -rf "$src_dir"
    (cd "$work/fetch" && dpkg-source --no-check -x ./*.dsc "$src_dir" >/dev/null)
    rm -rf "$work/fetch"
    touch "$src_dir/.unpacked"
fi

build_dir="$work/build"
if [ ! -f "$build_dir/build.ninja" ]; then
    rm -rf "$build_dir"
    cmake -S "$src_dir" -B "$build_dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-target.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        "${qt_options[@]}"
fi
cmake --build "$build_dir" -j"${PELKO_QT_JOBS:-$(nproc)}"
cmake --install "$build_dir" >/dev/null
cp "$build_dir/.ninja_log" "$prefix/build-times.ninja_log"  # what each step of Qt's build took
collect_licences
rm -rf "$work"
echo "$prefix"
