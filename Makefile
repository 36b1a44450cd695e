# make run   - set up, build, and run the host shell for qor on the shipped defaults (--dump)
# make test  - set up, build, and run every test
# Each checks its tier of packages first (scripts/setup.sh run or test): as root it installs
# what is missing, otherwise it names it and stops.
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
# The presets with test settings of their own (asan's sanitizer options, tsan's threaded tests);
# the others run every test with the same output options.
TEST_PRESETS = default clang asan tsan
TIER = test

.PHONY: run test setup build

run: TIER = run
run: build
	$(BUILD)/bin/khostshell --app qor --dump

test: build
ifneq ($(filter $(PRESET),$(TEST_PRESETS)),)
	ctest --preset $(PRESET) --test-dir $(BUILD) -j$(JOBS)
else
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j$(JOBS)
endif

setup:
	@bash scripts/setup.sh $(TIER)

build: setup
	cmake --preset $(PRESET) -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j$(JOBS)
