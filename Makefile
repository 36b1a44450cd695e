# make run   - set up, build, and run the host shell for qor on the shipped defaults (--dump)
# make test  - set up, build, and run every test
# PRESET names a configure preset of CMakePresets.json (default, clang, asan, tsan, release-bench,
# fuzz); BUILD overrides its build folder, CMAKE_ARGS adds to its cache variables.
PRESET ?= default
BUILD_default = build
BUILD_clang = build-clang
BUILD_asan = build-asan
BUILD_tsan = build-tsan
BUILD_release-bench = build-rel
BUILD_fuzz = build-fuzz
BUILD ?= $(BUILD_$(PRESET))
CMAKE_ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test setup build

run: build
	$(BUILD)/bin/khostshell --app qor --dump

test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j$(JOBS)

setup:
	@bash scripts/setup.sh

build: setup
	cmake --preset $(PRESET) -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j$(JOBS)
