# Every target of the project links this to get the same strict warnings.
add_library(jt65_warnings INTERFACE)
target_compile_options(jt65_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)

# One GoogleTest executable per subsystem suite: jt65_add_gtest(name SOURCES ... LIBS ...).
function(jt65_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main jt65_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
