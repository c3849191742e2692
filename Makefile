# The two commands of the README: `make run` and `make test`. Both do all
# set-up a fresh Debian 12 machine needs first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

SHELL := /bin/bash
# `$(call timed,WHAT) COMMAND` prints the wall and CPU time of COMMAND and all
# it starts, so the CI log shows early when a build grows.
timed = TIMEFORMAT='$(1): %R s wall, %U s user + %S s system CPU'; time

.PHONY: setup build run test test-native test-window test-asan bench command-client clean

setup:
	@$(call timed,set-up) bash scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@$(call timed,native build) cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/starlingoak

# The program's own tests, the desktop window under a virtual display, the unit
# tests (compiled once, under AddressSanitizer and UBSan), then the pages' unit
# and end-to-end tests.
test: build
	$(MAKE) --no-print-directory test-native test-window test-asan test-ui test-e2e

# The build with the program compiles the unit tests only on request; here it
# runs the tests of the built program.
test-native:
	@$(call timed,program tests) ctest --test-dir $(BUILD) -L program --output-on-failure -j $(JOBS)

test-window:
	@$(call timed,window tests) (timeout 120 xvfb-run -a -s "-screen 0 1400x900x24" $(BUILD)/tests/test_window && \
	  tests/window/smoke.sh $(BUILD)/starlingoak)

# The unit test programs run in parts (tests/lib/run_test_parts.sh says why);
# ctest runs the checks of the sources (label native). In the build, ctest
# still lists each test on its own for `ctest -R`.
test-asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DOAK_SANITIZE=ON -DOAK_BUILD_APP=OFF > /dev/null
	@$(call timed,sanitizer build) cmake --build $(ASAN_BUILD) -j $(JOBS)
	@$(call timed,unit tests) JOBS=$(JOBS) tests/lib/run_test_parts.sh $(ASAN_BUILD)
	@$(call timed,source checks) ctest --test-dir $(ASAN_BUILD) -L native --output-on-failure -j $(JOBS)

bench: setup
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DOAK_BUILD_BENCH=ON > /dev/null
	cmake --build build-bench -j $(JOBS) --target oak_bench
	build-bench/bench/oak_bench

# Regenerates the pages' command types from the native command table.
command-client: build
	$(BUILD)/starlingoak command-client > ui/src/api/commands.generated.ts

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench

# The pages: unit tests (Vitest, the logic project and then the pages one: run
# together on many cores the two projects were seen to stall), then end-to-end
# tests in the system Chromium
# against `starlingoak serve` (the build embeds the freshly built pages).
.PHONY: test-ui test-e2e

test-ui: setup
	@$(call timed,Vitest) (cd ui && npx vitest run --project logic && npx vitest run --project pages)

test-e2e: build
	@$(call timed,end-to-end tests) (cd ui && node e2e/run.mjs $(abspath $(BUILD))/starlingoak)
