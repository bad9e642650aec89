#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Builds what the Windows build of the game links against, once, into a cache folder outside the tree: Qt 6 (Core,
# Gui, Widgets, the Windows platform plug-in, the Windows Vista style and the JPEG image plug-in, all static), SDL2
# and SDL2_mixer (DLLs, sound only, WAV only) and GoogleTest (static), each from Debian bookworm's source package,
# cross-compiled with MinGW-w64 and cmake/mingw-w64-x86_64.cmake.
#
#   windows-deps.sh                 builds the prefix if it is not complete yet, then prints its path
#   windows-deps.sh --print-prefix  prints the path alone, builds nothing
#
# Stdout carries the prefix path alone (PREFIX=$(scripts/windows-deps.sh)); the build's progress goes to stderr.
# The prefix is ${VORLUND_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/vorlund/windows-deps}/KEY, where KEY is made
# of the four source packages' versions and a hash of this script and the toolchain file, so that a change of either
# builds anew. A prefix is complete when its stamp file is there, written last; a run that finds it returns at once.
# Runs at the same time wait for each other on a lock file in the cache folder. A successful build removes the
# prefixes of other keys. The sources are fetched with apt from a deb-src list of the build's own (the machine's
# apt lists and setup stay as they are; apt checks the archive's signature with Debian's keyring), unpacked with
# Debian's patches applied by dpkg-source, and built in a temporary folder that is removed afterwards.
#
# Environment: VORLUND_WINDOWS_DEPS (cache folder), VORLUND_DEBIAN_MIRROR (default http://deb.debian.org/debian),
# JOBS (parallel build jobs, default the number of cores), VORLUND_WINDOWS_DEPS_KEEP_WORK=1 (keep the work folder of
# a failed build).
set -euo pipefail

QTBASE_VERSION=6.4.2+dfsg-10
SDL2_VERSION=2.26.5+dfsg-1
SDL2_MIXER_VERSION=2.6.2+dfsg-2
GOOGLETEST_VERSION=1.12.1-0.2

here=$(cd "$(dirname "$0")" && pwd)
script="$here/$(basename "$0")"
toolchain=$(cd "$here/../cmake" && pwd)/mingw-w64-x86_64.cmake

usage() {
    echo "usage: $0 [--print-prefix]" >&2
    exit 2
}
print_only=false
case $# in
    0) ;;
    1) [ "$1" = --print-prefix ] || usage; print_only=true ;;
    *) usage ;;
esac

cache=${VORLUND_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/vorlund/windows-deps}
hash=$(cat "$script" "$toolchain" | sha256sum | cut -c1-12)
key="qtbase-${QTBASE_VERSION}_sdl2-${SDL2_VERSION}_mixer-${SDL2_MIXER_VERSION}_gtest-${GOOGLETEST_VERSION}_${hash}"
prefix="$cache/$key"
stamp="$prefix/.complete"

if $print_only || [ -f "$stamp" ]; then
    echo "$prefix"
    exit 0
fi

log() { echo "windows-deps: $*" >&2; }

mkdir -p "$cache"
exec 9>"$cache/.lock"
if ! flock -n 9; then
    log "another run is building in $cache; waiting for it"
    flock 9
fi
if [ -f "$stamp" ]; then
    echo "$prefix"
    exit 0
fi

started=$(date +%s)
sh "$here/install-deps.sh" windows >&2

JOBS=${JOBS:-$(nproc)}
mirror=${VORLUND_DEBIAN_MIRROR:-http://deb.debian.org/debian}
work=$(mktemp -d "${TMPDIR:-/tmp}/vorlund-windows-deps.XXXXXX")
# VORLUND_WINDOWS_DEPS_KEEP_WORK=1 keeps the work folder after a failed build, to look into it.
trap 'status=$?; if [ $status -ne 0 ] && [ "${VORLUND_WINDOWS_DEPS_KEEP_WORK:-}" = 1 ]; then log "kept $work"; else rm -rf "$work"; fi' EXIT
rm -rf "$prefix"

# Fetching: apt reads only the list written here and keeps its own lists and cache in the work folder.
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" >"$work/apt/sources.list"
apt_options=(
    -o "Dir::Etc::sourcelist=$work/apt/sources.list" -o Dir::Etc::sourceparts=-
    -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
    -o Debug::NoLocking=true -q
)
# apt downloads as the user _apt where that user exists and apt runs as root.
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    chown -R _apt "$work/apt" "$work/src"
fi
log "fetching the source packages"
apt-get "${apt_options[@]}" update >&2
(cd "$work/src" && apt-get "${apt_options[@]}" source --download-only \
    qt6-base="$QTBASE_VERSION" libsdl2="$SDL2_VERSION" libsdl2-mixer="$SDL2_MIXER_VERSION" \
    googletest="$GOOGLETEST_VERSION" >&2) || {
    log "bookworm no longer has these versions; it has now:"
    apt-cache "${apt_options[@]}" showsrc qt6-base libsdl2 libsdl2-mixer googletest 2>/dev/null |
        sed -n 's/^Package: /  /p; s/^Version: /    /p' >&2
    exit 1
}
# dpkg-source checks each file against the checksums of the .dsc (which apt checked against the signed index) and
# applies Debian's patches. Its gpgv lines say that it cannot check the uploader's signature of the .dsc itself: that
# needs the debian-keyring package, and the archive's signature already vouches for the .dsc.
unpack() {
    local package=$1 version=$2
    dpkg-source -q -x "$work/src/${package}_${version}.dsc" "$work/$package" >&2
}
unpack qt6-base "$QTBASE_VERSION"
unpack libsdl2 "$SDL2_VERSION"
unpack libsdl2-mixer "$SDL2_MIXER_VERSION"
unpack googletest "$GOOGLETEST_VERSION"
rm -rf "$work/src" "$work/apt" "$work"/*.orig.tar.*

cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
       -DCMAKE_PREFIX_PATH="$prefix")

build() {
    local name=$1
    shift
    log "configuring $name"
    nice cmake -S "$work/$name" -B "$work/build-$name" "${cross[@]}" "$@" >"$work/$name-configure.log" 2>&1 || {
        tail -n 40 "$work/$name-configure.log" >&2
        return 1
    }
    log "building $name"
    nice cmake --build "$work/build-$name" -j "$JOBS" >&2
    cmake --install "$work/build-$name" >"$work/$name-install.log"
}

# SDL2: a DLL with the audio subsystem and its Windows back ends (WASAPI, DirectSound, winmm, plus the disk and
# dummy drivers); no rendering, OpenGL, Vulkan, joystick, haptic, HID, sensor or power code, and no test library.
# The Windows video driver stays: SDL 2.26's DLL exports functions of it (SDL_RegisterApp, SDL_DXGIGetOutputInfo...)
# and does not link without it.
build libsdl2 \
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_CCACHE=OFF \
    -DSDL_AUDIO=ON -DSDL_WASAPI=ON -DSDL_DIRECTX=ON \
    -DSDL_VIDEO=ON -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_XINPUT=OFF -DSDL_RENDER_D3D=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF \
    -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF

# SDL2_mixer: a DLL that plays WAV files only, with no codec library, no samples and no external music player.
build libsdl2-mixer \
    -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF

# GoogleTest: static gtest and gmock. Their threading is Windows' own (gtest's pthread support is for Unix).
build googletest \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON

# Qt: static Core, Gui and Widgets with the Windows platform plug-in, the Windows Vista style and the JPEG plug-in.
# Debian's Qt of the same version supplies the programs that run during the build (moc, rcc, uic, tracegen...).
# The bundled HarfBuzz, libpng, libjpeg, PCRE2, zlib and double-conversion are used; fonts come from GDI.
qt_features=(
    # Modules the game does not use.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF
    # No OpenGL, Vulkan or Direct2D: the game paints with the raster engine. Without OpenGL, the Windows plug-in
    # must also leave out its code that loads OpenGL at run time.
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_vkgen=OFF -DFEATURE_direct2d=OFF
    # Fonts through GDI's font database, Qt 6.4's default on Windows; no FreeType. Qt's DirectWrite font database
    # is compiled only with Direct2D, which is off, while the Windows plug-in still refers to it when
    # directwrite3 is on: the program would not link.
    -DFEATURE_freetype=OFF -DFEATURE_directwrite3=OFF
    # Debian's source leaves out the Wacom tablet header that tablet support on Windows needs.
    -DFEATURE_tabletevent=OFF
    # Bundled libraries only: nothing of the build machine's may be picked up.
    -DFEATURE_system_zlib=OFF -DFEATURE_zstd=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_icu=OFF -DFEATURE_cpp_winrt=OFF -DINPUT_trace=no
    # Image formats: PNG (built in) and JPEG (plug-in); no GIF or ICO plug-in, no animations (QMovie).
    -DFEATURE_jpeg=ON -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_movie=OFF
    # Gui parts the game does not use.
    -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF
    # Widgets the game does not use. The Windows Vista style uses the item views, QTextEdit, QSpinBox, QInputDialog,
    # QCommandLinkButton and QToolBar (so QMainWindow) without asking whether they are there, and Widgets' source of
    # removed functions includes QMenuBar's header: those stay.
    -DFEATURE_style_stylesheet=OFF -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF
    -DFEATURE_filedialog=OFF -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF
    -DFEATURE_wizard=OFF -DFEATURE_errormessage=OFF -DFEATURE_progressdialog=OFF
    -DFEATURE_splashscreen=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_keysequenceedit=OFF
    -DFEATURE_toolbox=OFF -DFEATURE_splitter=OFF -DFEATURE_treewidget=OFF
    -DFEATURE_listwidget=OFF -DFEATURE_tablewidget=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_columnview=OFF
    -DFEATURE_datawidgetmapper=OFF -DFEATURE_completer=OFF -DFEATURE_textbrowser=OFF -DFEATURE_syntaxhighlighter=OFF
    # Core parts the game does not use.
    -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF -DFEATURE_commandlineparser=OFF
    -DFEATURE_jalalicalendar=OFF -DFEATURE_hijricalendar=OFF -DFEATURE_mimetype=OFF -DFEATURE_xmlstream=OFF
    # The deployment tools and qmake are not built for Windows.
    -DFEATURE_androiddeployqt=OFF -DFEATURE_windeployqt=OFF -DFEATURE_macdeployqt=OFF -DFEATURE_qmake=OFF
    # Still on: accessibility, DirectWrite's font engine, the Fusion, Windows and Windows Vista styles, translations, QLibrary,
    # QProcess, QSettings, time zones, threads, PNG and JPEG.
    -DFEATURE_accessibility=ON -DFEATURE_directwrite=ON -DFEATURE_style_fusion=ON -DFEATURE_style_windows=ON
    -DFEATURE_style_windowsvista=ON -DFEATURE_translation=ON -DFEATURE_library=ON -DFEATURE_thread=ON
    -DFEATURE_png=ON -DFEATURE_imageformat_jpeg=ON -DFEATURE_imageformat_png=ON
)
build qt6-base \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DBUILD_SHARED_LIBS=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF \
    -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF -DQT_USE_CCACHE=OFF "${qt_features[@]}"

{
    echo "qt6-base $QTBASE_VERSION"
    echo "libsdl2 $SDL2_VERSION"
    echo "libsdl2-mixer $SDL2_MIXER_VERSION"
    echo "googletest $GOOGLETEST_VERSION"
    echo "compiler $(x86_64-w64-mingw32-g++-posix --version | head -n 1)"
} >"$prefix/versions.txt"
touch "$stamp"

# Other keys' prefixes are of older scripts or versions.
for old in "$cache"/qtbase-*; do
    [ "$old" = "$prefix" ] || rm -rf "$old"
done
log "built in $(( $(date +%s) - started )) s: $prefix"
echo "$prefix"
