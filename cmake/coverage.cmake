# Source-based coverage for llvm-cov; clang only.
add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
add_link_options(-fprofile-instr-generate -fcoverage-mapping)
# Both vector paths in one build: with JT65_PORTABLE set in the environment the codec and the
# receiver take their portable code, so that a second replay of the corpora covers it too.
add_compile_definitions(JT65_COVERAGE_BOTH_PATHS)
