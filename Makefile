# Thin front end over the CMake presets (CMakePresets.json): the two everyday commands, plus the
# sanitizer, benchmark and fuzzing builds. Each first checks the Debian packages it needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Debian's interpreter, which the Python module is built for (python/CMakeLists.txt).
PYTHON ?= /usr/bin/python3

.PHONY: all deps configure build demo test test-sanitize test-release test-thread test-portable bench bench-instructions soak fuzz fuzz-run coverage clean

all: build

deps:
	@scripts/check-deps.sh

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

# Only the programs, so that a first start does not wait for the test suites to compile.
demo: configure
	cmake --build --preset programs -j $(JOBS)
	./build/bin/jt65demo

test: build
	ctest --preset default -j $(JOBS)

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The optimised build users get from a plain Release configuration, with its tests.
test-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

# The receiver without its AVX2 code, as on a processor that lacks it: its tests, and the same
# decodes as the build of `make test`.
test-portable: build
	cmake -S . -B build-portable -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DJT65_BUILD_PYTHON=OFF -DCMAKE_CXX_FLAGS=-DJT65_RECEIVER_PORTABLE
	cmake --build build-portable -j $(JOBS) --target receiver_tests jt65lab
	./build-portable/bin/receiver_tests
	scripts/same-decodes.sh ./build/bin/jt65lab ./build-portable/bin/jt65lab

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	./build-bench/bin/rs_bench
	./build-bench/bin/sim_bench
	./build-bench/bin/receiver_bench
	PYTHONPATH=build-bench/python $(PYTHON) bench/python_batch.py

# Instructions per call under callgrind, on the library built as for `make test` (RelWithDebInfo).
bench-instructions: deps
	cmake -S . -B build-instructions -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJT65_BUILD_TESTS=OFF -DJT65_BUILD_BENCH=ON
	cmake --build build-instructions -j $(JOBS) --target rs_instructions receiver_instructions
	bench/instructions.sh ./build-instructions/bin/rs_instructions
	bench/receiver_instructions.sh ./build-instructions/bin/receiver_instructions

# 10^7 seeded words through the library's and the reference decoder, on two worker processes.
soak: build
	./build/bin/rs_soak 10000000 2

# libFuzzer targets only (clang), optimised: their worth is in executions per second. The
# replay of the committed corpora runs in every test build.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# Each target for FUZZ_TIME seconds on all cores; new coverage joins the committed corpora.
FUZZ_TIME ?= 180
fuzz-run: fuzz
	scripts/fuzz-run.sh build-fuzz $(FUZZ_TIME) $(FUZZ_TARGETS)

# Line and branch coverage of the libraries from the replayed corpora (llvm-cov).
coverage: deps
	cmake --preset coverage
	cmake --build --preset coverage -j $(JOBS)
	scripts/coverage.sh build-coverage

# The suites that run threads, under ThreadSanitizer.
test-thread: deps
	cmake --preset thread
	cmake --build --preset thread -j $(JOBS)
	ctest --preset thread -j $(JOBS)

clean:
	rm -rf build build-sanitize build-release build-thread build-bench build-instructions build-fuzz build-coverage build-package
