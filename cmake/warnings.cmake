# Every target of the project links this to get the same strict warnings. It stays out of the
# installed package (jt65_install_package drops it from the libraries' link interfaces).
add_library(jt65_warnings INTERFACE)
target_compile_options(jt65_warnings INTERFACE
  $<BUILD_INTERFACE:-Wall -Wextra -Wpedantic $<$<BOOL:${JT65_WERROR}>:-Werror>>)

# One GoogleTest executable per subsystem suite:
# jt65_add_gtest(name [THREADS] [TIMEOUT SECONDS] SOURCES ... LIBS ...).
# THREADS marks a suite that runs threads: it gets the CTest label "threads" and joins the
# thread_tests target, which the ThreadSanitizer build (make test-thread) builds and runs.
# TIMEOUT bounds each of its tests.
function(jt65_add_gtest name)
  cmake_parse_arguments(ARG "THREADS" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} jt65_gtest_options GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM jt65_gtest_pch)
  set(properties "")
  if(ARG_THREADS)
    list(APPEND properties LABELS threads)
    set_property(GLOBAL APPEND PROPERTY JT65_THREAD_TESTS ${name})
  endif()
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(properties)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()
