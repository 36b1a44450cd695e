# make run   - set up, build, and run the host shell for qor on the shipped defaults (--dump)
# make test  - set up, build, and run every test
BUILD ?= build
CMAKE_ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test setup build

run: build
	$(BUILD)/bin/khostshell --app qor --dump

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

setup:
	@bash scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j$(JOBS)
