#!/usr/bin/env bash
# Builds the Debian package of VEXA with CPack (Release, in build-package/ beside build/) and prints
# the package's path on the last line:
#
#   scripts/package.sh            ->  .../build-package/vexa_<version>_<arch>.deb
#
# Install it with `sudo apt-get install ./vexa_*.deb` (apt brings the libraries it depends on) and
# remove it with `sudo apt-get remove --purge vexa`. scripts/package-test.sh checks the package.
# VEXA_PACKAGE_BUILD names another build folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXA_PACKAGE_BUILD:-$root/build-package}"

"$root/scripts/setup.sh" --packaging --no-build

echo "== Building the package (Release) in $build"
# The package holds what `cmake --install` puts in place: the program and its documents are built
# here, and CPack's install step builds nothing else (no tests, no tools).
# Compiled with Debian's hardening flags, as every package of the distribution is.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON > /dev/null
cmake --build "$build" -j"$(nproc)" --target vexa vexa_documents
rm -f "$build"/vexa_*.deb
(cd "$build" && cpack -G DEB > cpack.log) || {
    cat "$build/cpack.log" >&2
    exit 1
}
deb="$(ls "$build"/vexa_*.deb)"
echo "== Package:"
echo "$deb"
