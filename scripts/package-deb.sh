#!/usr/bin/env bash
# Builds the Debian package dist/pelko_VERSION-1_amd64.deb in build-deb/ with Debian's own build
# flags (hardening included), then checks it with lintian: errors fail, warnings are shown.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh
scripts/install-missing.sh dpkg-dev file lintian  # dpkg-shlibdeps and file compute the dependencies

cmake --preset deb \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-deb
(cd build-deb && cpack -G DEB)

mkdir -p dist
deb=$(cd build-deb && ls pelko_*.deb)
mv "build-deb/$deb" dist/
echo "dist/$deb: $(du -k "dist/$deb" | cut -f1) KiB"
dpkg-deb --field "dist/$deb" Depends
lintian --fail-on error --info "dist/$deb"
