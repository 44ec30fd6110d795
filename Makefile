# Orven: every target installs what is missing first, then builds into build/.
BUILD_DIR := build
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test bench clean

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
	$(BUILD_DIR)/bench/orven_control_bench

clean:
	rm -rf $(BUILD_DIR)
