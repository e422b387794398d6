# Every target of the project links this to get the same strict warnings.
add_library(jt65_warnings INTERFACE)
target_compile_options(jt65_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
