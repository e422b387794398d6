# cmake -DPROGRAM=readme_example -DREADME=README.md -P check.cmake
# Runs the README's library example and fails unless it prints exactly what the README shows,
# exits 0 and writes nothing to standard error.
include(${CMAKE_CURRENT_LIST_DIR}/readme_example.cmake)
jt65_readme_example("${README}" code expected)
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status STREQUAL "0" OR NOT err STREQUAL "" OR NOT out STREQUAL expected)
  message(FATAL_ERROR "The README's library example does not do what the README says.\n"
                      "exit status: ${status}\nstandard error:\n${err}\n"
                      "printed:\n${out}\nthe README shows:\n${expected}")
endif()
