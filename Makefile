# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vorlund developers
# Wraps CMake: `make run` plays, `make test` runs every test, `make bench` prints the figures.
BUILD ?= build
ASAN_BUILD ?= build-asan
LINT_BUILD ?= build-lint
TSAN_BUILD ?= build-tsan
WINDOWS_BUILD ?= build-windows
JOBS ?= $(shell nproc)
# Most of the long tests wait on real windows, sound servers and timers rather than compute: CTest runs twice as
# many tests as there are cores.
TEST_JOBS ?= $(shell echo $$(( $$(nproc) * 2 )))
PREFIX ?= /usr/local
CMAKE_FLAGS ?=

.PHONY: all deps play-deps configure play-configure build game run test test-asan test-tsan bench screenshot install package \
	package-check fuzz lint windows-deps windows test-windows clean

all: build

# What the tests, benchmarks and package check need, on top of what playing needs.
deps:
	@sh scripts/install-deps.sh test

play-deps:
	@sh scripts/install-deps.sh play

configure: deps
	@cmake -S . -B $(BUILD) -DVORLUND_BUILD_TESTS=ON -DVORLUND_BUILD_BENCH=ON $(CMAKE_FLAGS) >/dev/null

# A new build tree is configured for playing alone (no tests, no benchmarks, so none of their packages are
# needed); a tree already configured for the tests keeps them, and only the game is built in it.
play-configure: play-deps
	@cmake -S . -B $(BUILD) $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DVORLUND_BUILD_TESTS=OFF -DVORLUND_BUILD_BENCH=OFF) \
		$(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game, its sound module, its Sys/ and fonts/ folders and its manual pages.
game: play-configure
	@cmake --build $(BUILD) -j $(JOBS) --target vorlund_game

run: game
	$(BUILD)/game/vorlund

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a build tree of their own. This tree is
# built without unity sources: a file that lacks an #include of its own fails here.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVORLUND_SANITIZE=ON -DVORLUND_BUILD_BENCH=OFF \
		-DVORLUND_UNITY_BUILD=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(TEST_JOBS) -LE no-sanitizer

# The sound back end's threads under ThreadSanitizer, in a build tree of its own: only the sound libraries and
# their tests are built (the unit tests of the SDL back end and its loader, the live driver), and only their tests
# run (label sound-backend: those unit tests, and the exits beside a frozen PulseAudio server). tests/sound/tsan.supp
# names the libraries without instrumentation whose own synchronisation ThreadSanitizer cannot see.
test-tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -DVORLUND_SANITIZE_THREAD=ON -DVORLUND_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target sound_backend_tests sound_live_driver
	cd $(TSAN_BUILD) && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/sound/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
		ctest --output-on-failure -j $(TEST_JOBS) -L sound-backend

bench: build
	@sh scripts/run-benchmarks.sh $(BUILD)

screenshot: build
	@sh scripts/screenshot.sh $(BUILD)

install: game
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack -G DEB

# Builds the package, installs it with apt, starts the installed game under Xvfb, closes it, removes it.
package-check: build
	BUILD=$(BUILD) bash scripts/package-check.sh

# The house checks, each fault named with its file and line: the format of every file, the libraries' one-way
# includes (the build checks them too), the decisions made once (texts, colours, the cell view), and clang-tidy over the game's code, each file compiled on its own in a tree
# configured without unity sources (nothing is built there).
lint: deps
	@sh scripts/check-format.sh
	@python3 scripts/check-layering.py
	@python3 scripts/check-decisions.py
	@cmake -S . -B $(LINT_BUILD) -DVORLUND_UNITY_BUILD=OFF -DVORLUND_BUILD_TESTS=OFF -DVORLUND_BUILD_BENCH=OFF >/dev/null
	@python3 scripts/run-clang-tidy.py $(LINT_BUILD) --jobs $(JOBS)

# The Windows build: the cross compiler and Wine, then Qt, SDL2, SDL2_mixer and GoogleTest built for Windows from
# Debian's source packages into a cache outside the tree (scripts/windows-deps.sh; half an hour to 50 minutes once,
# nothing after that).
windows-deps:
	@sh scripts/install-deps.sh windows
	@bash scripts/windows-deps.sh >/dev/null

# The game for 64-bit Windows in a build tree of its own, and its zip:
# $(WINDOWS_BUILD)/vorlund-<version>-windows-x64.zip.
windows: windows-deps
	@cmake -G Ninja -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_PREFIX_PATH="$$(bash scripts/windows-deps.sh --print-prefix)" -DVORLUND_BUILD_BENCH=OFF \
		-DVORLUND_LINUX_BUILD=$(CURDIR)/$(BUILD) \
		$(CMAKE_FLAGS) >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@cd $(WINDOWS_BUILD) && cpack -G ZIP >/dev/null && ls vorlund-*-windows-x64.zip

# The libraries' tests cross-built for Windows and run under Wine, and the Windows program played under Wine on Xvfb
# (beside programs of the Linux build in $(BUILD)).
test-windows: build windows
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(TEST_JOBS)

fuzz: build
	bash tests/settings/fuzz/run-ini-fuzz.sh $(BUILD)/tests/settings/fuzz-build/ini_fuzz $(BUILD)/fuzz -max_total_time=600

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(LINT_BUILD) $(WINDOWS_BUILD)
