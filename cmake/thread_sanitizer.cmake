# Applied globally, like the address sanitizer build: a race needs both sides instrumented.
add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=thread)
