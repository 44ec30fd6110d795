# Orven: every target installs what is missing first, then builds into build/.
BUILD_DIR := build
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test bench bench-xl screenshots fuzz clean deps-windows windows-configure windows test-windows package test-package

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@test -f $(BUILD_DIR)/build.ninja || cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

run: build
	cd $(BUILD_DIR)/bin && ./Orven02

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

bench: build
	test ! -x $(BUILD_DIR)/bench/orven_bench || $(BUILD_DIR)/bench/orven_bench
	$(BUILD_DIR)/bench/orven_export_bench
	$(BUILD_DIR)/bench/orven_import_bench
	$(BUILD_DIR)/bench/orven_history_bench
	$(BUILD_DIR)/bench/orven_control_bench
	$(BUILD_DIR)/bench/orven_compliance_bench
	$(BUILD_DIR)/bench/orven_gui_bench
	$(BUILD_DIR)/bench/orven_lists_bench
	$(BUILD_DIR)/bench/orven_net_bench

# The same with the extra-large organization (50,000 persons x 60
# instructions) added to the benchmarks that take sizes; its generation
# alone takes minutes.
bench-xl:
	ORVEN_BENCH_XL=1 $(MAKE) bench

# README's and the user's guide's pictures from the real windows on the offscreen platform.
screenshots: build
	QT_QPA_PLATFORM=offscreen:configfile=tests/screens/laptop-1366x768.json $(BUILD_DIR)/tests/readme_screenshots docs resources/help/images

# libFuzzer programs for the readers of outside files, in their own tree
# (clang only); scripts/run-fuzz.sh runs them.
FUZZ_DIR := build-fuzz
fuzz: deps
	@if ! command -v clang++ >/dev/null; then \
	  echo "make fuzz: clang++ not found, no fuzzers built (apt-get install clang)"; exit 0; fi; \
	{ test -f $(FUZZ_DIR)/build.ninja || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(CMAKE_FLAGS) -DORVEN_FUZZ=ON; } \
	  && cmake --build $(FUZZ_DIR) --target fuzzers

# Windows: cross-built with MinGW-w64 against the kit in ../shared/windows
# (or ORVEN_WINSDK), tested under Wine with a Russian locale.
WIN_DIR := build-windows
WIN_BUILD_DIR := $(WIN_DIR)/build
WIN_PROGRAMS := Orven02 BaseKeep Typeset orvenctl program_folder

deps-windows:
	@scripts/install-deps-windows.sh

windows-configure: deps-windows
	@test -f $(WIN_BUILD_DIR)/build.ninja || scripts/windows-configure.sh $(WIN_BUILD_DIR)

# The program folder Orven/ and its zip in build-windows/.
windows: windows-configure
	cmake --build $(WIN_BUILD_DIR) --target $(WIN_PROGRAMS)
	scripts/windows-package.sh $(WIN_BUILD_DIR) $(WIN_DIR)

# The suites under Wine, then the zip unpacked and used as a user would.
# More than eight suites at once exhaust Wine's window resources
# (CreateWindowEx fails), so no more run side by side.
WINE_JOBS := $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
test-windows: windows
	cmake --build $(WIN_BUILD_DIR)
	scripts/windows-test.sh $(WIN_BUILD_DIR) -j $(WINE_JOBS)
	scripts/windows-smoke.sh $(WIN_DIR)/orven-$(shell sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(WIN_BUILD_DIR)/CMakeCache.txt)-windows-x64.zip

# The installers: build/orven_<version>_amd64.deb, and the Windows zip and
# per-user MSI in build-windows/.
package: build windows
	cd $(BUILD_DIR) && cpack
	scripts/windows-msi.sh $(WIN_BUILD_DIR) $(WIN_DIR)

# The .deb installed here and used by an ordinary user (needs root), the MSI
# installed, upgraded and removed under Wine.
test-package: package
	scripts/deb-test.sh $(BUILD_DIR)/orven_$(shell sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(BUILD_DIR)/CMakeCache.txt)_amd64.deb
	scripts/windows-msi-test.sh $(WIN_BUILD_DIR) $(WIN_DIR)

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(WIN_DIR)
