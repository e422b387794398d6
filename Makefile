# Thin front end over the CMake presets (CMakePresets.json): the two everyday commands, plus the
# sanitizer, benchmark and fuzzing builds. Each first checks the Debian packages it needs.
# `make help` lists the targets: a comment after "##" on a target's line is its help.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Debian's interpreter, which the Python module is built for (python/CMakeLists.txt).
PYTHON ?= /usr/bin/python3

# Where `make install` puts everything.
PREFIX ?= /usr/local

.PHONY: all help deps configure build demo test test-sanitize test-release test-thread test-portable test-libcxx web web-build test-web bench bench-instructions soak fuzz fuzz-run coverage install docs pictures clean

all: build

help: ## this list
	@echo "make TARGET, where TARGET is one of:"
	@sed -n 's/^\([a-z-]*\):.*## \(.*\)/\1|\2/p' $(MAKEFILE_LIST) | \
		awk -F'|' '{printf "  %-20s %s\n", $$1, $$2}'
	@echo "Variables: JOBS (parallel jobs, default $(JOBS)), PREFIX (of install, default /usr/local),"
	@echo "PYTHON (for the Python benchmark), FUZZ_TIME and FUZZ_TARGETS (of fuzz-run)."

deps: ## check the Debian packages the build needs (installs them as root)
	@scripts/check-deps.sh

configure: deps ## configure build/ (RelWithDebInfo)
	cmake --preset default

build: configure ## build everything in build/, the tests included
	cmake --build --preset default -j $(JOBS)

# Only the programs, so that a first start does not wait for the test suites to compile.
demo: configure ## build the programs and start the interactive demo
	cmake --build --preset programs -j $(JOBS)
	./build/bin/jt65demo

test: build ## build and run every test, the docs' examples included
	ctest --preset default -j $(JOBS)

# A Release build without the tests, installed with its programs, man pages, completion, CMake
# and pkg-config packages and the Python module (Debian's layout).
install: deps ## a Release build installed under PREFIX (default /usr/local)
	cmake --preset package
	cmake --build --preset package -j $(JOBS)
	cmake --install build-package --prefix $(PREFIX)

# The API reference from the public headers; a warning fails it.
docs: ## the C++ API reference, build/docs/html/index.html (doxygen)
	@JT65_DEPS=doxygen scripts/check-deps.sh
	@mkdir -p build/docs
	doxygen docs/Doxyfile

# The pictures of docs/ drawn again; PICTURES=all also runs the long soft-decision runs.
PICTURES ?= quick
pictures: build ## draw the pictures of docs/ again (PICTURES=all: also the hours-long ones)
	scripts/pictures.sh build $(PICTURES)

test-sanitize: deps ## every test under AddressSanitizer and UBSan
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The optimised build users get from a plain Release configuration, with its tests.
test-release: deps ## every test in a plain Release build
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

# The receiver without its AVX2 code, as on a processor that lacks it: its tests, and the same
# decodes as the build of `make test`.
test-portable: build ## the receiver without AVX2: its tests and the same decodes
	cmake -S . -B build-portable -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DJT65_BUILD_PYTHON=OFF -DCMAKE_CXX_FLAGS=-DJT65_RECEIVER_PORTABLE
	cmake --build build-portable -j $(JOBS) --target receiver_tests jt65lab
	./build-portable/bin/receiver_tests
	scripts/same-decodes.sh ./build/bin/jt65lab ./build-portable/bin/jt65lab

# Everything built with clang and libc++ (the standard library of the WebAssembly build), with
# the test suite: GoogleTest is compiled from Debian's sources with the same library.
LIBCXX = -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
test-libcxx: ## everything built with clang and libc++, with the test suite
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
web-build: ## the page, built to WebAssembly, in build-web/
	@scripts/check-deps.sh web
	emcmake cmake -S . -B build-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release
	NODE_PATH=/usr/share/nodejs cmake --build build-wasm -j $(JOBS)
	rm -rf build-web && mkdir build-web
	cp $(WEB_FILES) build-wasm/bin/jt65.js build-wasm/bin/jt65.wasm build-web/

# Serves the page on localhost until interrupted; the address is printed.
web: web-build ## build the page and serve it on localhost (address printed)
	node web/serve.mjs build-web $(WEB_PORT)

# The browser tests (headless Chromium), against the lab of the everyday build.
test-web: web-build configure ## the page's browser tests (headless Chromium)
	cmake --build --preset default -j $(JOBS) --target jt65lab
	cd web && npm ci --no-audit --no-fund
	cd web && node --test tests/

bench: deps ## the Google Benchmark programs and the Python batch benchmark
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	./build-bench/bin/rs_bench
	./build-bench/bin/sim_bench
	./build-bench/bin/receiver_bench
	PYTHONPATH=build-bench/python $(PYTHON) bench/python_batch.py

# Instructions per call under callgrind, on the library built as for `make test` (RelWithDebInfo).
bench-instructions: deps ## instructions per call under callgrind (valgrind)
	cmake -S . -B build-instructions -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJT65_BUILD_TESTS=OFF -DJT65_BUILD_BENCH=ON
	cmake --build build-instructions -j $(JOBS) --target rs_instructions receiver_instructions
	bench/instructions.sh ./build-instructions/bin/rs_instructions
	bench/receiver_instructions.sh ./build-instructions/bin/receiver_instructions

# 10^7 seeded words through the library's and the reference decoder, on two worker processes.
soak: build ## 10^7 seeded words through the decoder and the reference one
	./build/bin/rs_soak 10000000 2

# libFuzzer targets only (clang), optimised: their worth is in executions per second. The
# replay of the committed corpora runs in every test build.
fuzz: deps ## build the libFuzzer targets (clang)
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# Each target for FUZZ_TIME seconds on all cores; new coverage joins the committed corpora.
FUZZ_TIME ?= 180
fuzz-run: fuzz ## run each fuzz target FUZZ_TIME seconds (default 180)
	scripts/fuzz-run.sh build-fuzz $(FUZZ_TIME) $(FUZZ_TARGETS)

# Line and branch coverage of the libraries from the replayed corpora (llvm-cov).
coverage: deps ## line and branch coverage of the libraries (clang, llvm-cov)
	cmake --preset coverage
	cmake --build --preset coverage -j $(JOBS)
	scripts/coverage.sh build-coverage

# The suites that run threads, under ThreadSanitizer.
test-thread: deps ## the threaded suites under ThreadSanitizer
	cmake --preset thread
	cmake --build --preset thread -j $(JOBS)
	ctest --preset thread -j $(JOBS)

clean: ## remove every build folder
	rm -rf build-web build-wasm build-libcxx web/node_modules
	rm -rf build build-wheel build-sanitize build-release build-thread build-bench build-instructions build-fuzz build-coverage build-package
