# Thin front end over the CMake presets (CMakePresets.json): the two everyday commands, plus the
# sanitizer, benchmark and fuzzing builds. Each first checks the Debian packages it needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Debian's interpreter, which the Python module is built for (python/CMakeLists.txt).
PYTHON ?= /usr/bin/python3

.PHONY: all deps configure build demo test test-sanitize test-release test-thread test-portable test-libcxx web web-build test-web bench bench-instructions soak fuzz fuzz-run coverage clean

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

# Everything built with clang and libc++ (the standard library of the WebAssembly build), with
# the test suite: GoogleTest is compiled from Debian's sources with the same library.
LIBCXX = -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
test-libcxx:
	@scripts/check-deps.sh libcxx
	cmake -S /usr/src/googletest -B build-libcxx/googletest -G Ninja $(LIBCXX) -DBUILD_GMOCK=OFF \
		-DCMAKE_INSTALL_PREFIX=$(CURDIR)/build-libcxx/googletest-install
	cmake --build build-libcxx/googletest -j $(JOBS) --target install
	cmake -S . -B build-libcxx/jt65 -G Ninja $(LIBCXX) -DJT65_BUILD_PYTHON=OFF \
		-DCMAKE_PREFIX_PATH=$(CURDIR)/build-libcxx/googletest-install
	cmake --build build-libcxx/jt65 -j $(JOBS)
	ctest --test-dir build-libcxx/jt65 --output-on-failure -j $(JOBS)

# The page: the libraries built to WebAssembly with emscripten, beside its HTML, CSS and script,
# in build-web/. Debian's emscripten finds its JavaScript parser among Debian's Node modules.
WEB_PORT ?= 8065
WEB_FILES = web/index.html web/style.css web/main.js
web-build:
	@scripts/check-deps.sh web
	emcmake cmake -S . -B build-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release
	NODE_PATH=/usr/share/nodejs cmake --build build-wasm -j $(JOBS)
	rm -rf build-web && mkdir build-web
	cp $(WEB_FILES) build-wasm/bin/jt65.js build-wasm/bin/jt65.wasm build-web/

# Serves the page on localhost until interrupted; the address is printed.
web: web-build
	node web/serve.mjs build-web $(WEB_PORT)

# The browser tests (headless Chromium), against the lab of the everyday build.
test-web: web-build configure
	cmake --build --preset default -j $(JOBS) --target jt65lab
	cd web && npm ci --no-audit --no-fund
	cd web && node --test tests/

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
	rm -rf build-web build-wasm build-libcxx web/node_modules
	rm -rf build build-sanitize build-release build-thread build-bench build-instructions build-fuzz build-coverage build-package
