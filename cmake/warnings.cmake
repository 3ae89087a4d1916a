add_library(sf_warnings INTERFACE)
target_compile_options(sf_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
