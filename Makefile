# Thin front end over CMake: the two everyday commands, plus the sanitizer and benchmark builds.
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
BUILD_BENCH ?= build-bench
BUILD_INSTR ?= build-instructions
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all configure build demo test test-sanitize bench bench-instructions soak fuzz clean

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

# Instructions per call under callgrind, on the library built as for `make test`.
bench-instructions:
	cmake -S . -B $(BUILD_INSTR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJT65_BUILD_TESTS=OFF -DJT65_BUILD_BENCH=ON
	cmake --build $(BUILD_INSTR) -j $(JOBS) --target rs_instructions
	bench/instructions.sh ./$(BUILD_INSTR)/bin/rs_instructions

# 10^7 seeded words through the library's and the reference decoder, on two worker processes.
soak: build
	./$(BUILD)/bin/rs_soak 10000000 2

# libFuzzer builds need clang; the replay of the committed corpus runs in every test build.
fuzz:
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DJT65_BUILD_FUZZ=ON -DJT65_SANITIZE=ON
	cmake --build build-fuzz -j $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_BENCH) $(BUILD_INSTR) build-fuzz
