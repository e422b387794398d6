# The standard headers that most library sources include, parsed once and reused by the
# libraries with many sources (REUSE_FROM jt65_std_pch). Created after every global compile
# option, so that it is built with the flags of the targets that reuse it; a target of few and
# small sources does better without it. CMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns all such
# headers off, e.g. to check that every source includes what it uses.
file(CONFIGURE OUTPUT std_pch.cpp CONTENT "")
add_library(jt65_std_pch OBJECT ${CMAKE_CURRENT_BINARY_DIR}/std_pch.cpp)
target_link_libraries(jt65_std_pch PRIVATE jt65_warnings)
# Compiled as the libraries that reuse it are (jt65_package_library).
set_target_properties(jt65_std_pch PROPERTIES POSITION_INDEPENDENT_CODE ${JT65_BUILD_PYTHON})
target_precompile_headers(jt65_std_pch PRIVATE
  <algorithm> <array> <charconv> <cmath> <cstdint> <cstdio> <cstring> <functional> <numeric>
  <optional> <span> <sstream> <string> <string_view> <vector>)
