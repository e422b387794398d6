# Every target of the project links this to get the same strict warnings. It is exported with
# the libraries (their static link lines name it) but carries nothing outside this build.
add_library(jt65_warnings INTERFACE)
target_compile_options(jt65_warnings INTERFACE
  $<BUILD_INTERFACE:-Wall -Wextra -Wpedantic $<$<BOOL:${JT65_WERROR}>:-Werror>>)
set_target_properties(jt65_warnings PROPERTIES EXPORT_NAME warnings)

# One GoogleTest executable per subsystem suite: jt65_add_gtest(name SOURCES ... LIBS ...).
function(jt65_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main jt65_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
