# cmake -DREADME=README.md -DSOURCE=example.cpp -P extract.cmake
# Writes the README's library example to SOURCE.
include(${CMAKE_CURRENT_LIST_DIR}/readme_example.cmake)
jt65_readme_example("${README}" code output)
file(WRITE "${SOURCE}" "${code}")
