# Thin front end over CMake: the two everyday commands, plus the sanitizer and benchmark builds.
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
BUILD_BENCH ?= build-bench
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all configure build demo test test-sanitize bench fuzz clean

all: build

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the programs, so that a first start does not wait for the test suites to compile.
demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target jt65demo jt65lab
	./$(BUILD)/bin/jt65demo

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DJT65_SANITIZE=ON
	cmake --build $(BUILD_SAN) -j $(JOBS)
	ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DJT65_BUILD_TESTS=OFF -DJT65_BUILD_BENCH=ON
	cmake --build $(BUILD_BENCH) -j $(JOBS)
	./$(BUILD_BENCH)/bin/rs_bench

# libFuzzer builds need clang; the replay of the committed corpus runs in every test build.
# Optimised: libFuzzer's worth is in executions per second.
fuzz:
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DJT65_BUILD_TESTS=OFF -DJT65_BUILD_FUZZ=ON -DJT65_SANITIZE=ON
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_BENCH) $(BUILD_FUZZ) $(BUILD_COVERAGE) $(BUILD_THREAD)

# Fuzzing, coverage and the thread build (clang for the first two).
FUZZ_TIME ?= 180
BUILD_FUZZ ?= build-fuzz
BUILD_COVERAGE ?= build-coverage
BUILD_THREAD ?= build-thread

.PHONY: fuzz-run coverage test-thread

fuzz-run: fuzz
	scripts/fuzz-run.sh $(BUILD_FUZZ) $(FUZZ_TIME) $(FUZZ_TARGETS)

coverage:
	cmake -S . -B $(BUILD_COVERAGE) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DJT65_COVERAGE=ON
	cmake --build $(BUILD_COVERAGE) -j $(JOBS) --target fuzz_targets
	scripts/coverage.sh $(BUILD_COVERAGE)

test-thread:
	cmake -S . -B $(BUILD_THREAD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJT65_SANITIZE_THREAD=ON
	cmake --build $(BUILD_THREAD) -j $(JOBS) --target thread_tests
	ctest --test-dir $(BUILD_THREAD) --output-on-failure -j $(JOBS) -L threads
