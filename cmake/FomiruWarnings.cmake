# SPDX-License-Identifier: MIT
# fomiru_warnings: the compiler warnings for the project's own code. Every
# project target links it privately, so headers of Qt and other libraries
# (included as system headers) are not held to them.
# FOMIRU_WERROR turns every such warning into an error; scripts/test.sh
# builds with it on.
option(FOMIRU_WERROR "Treat warnings in the project's own code as errors" OFF)

add_library(fomiru_warnings INTERFACE)
target_compile_options(fomiru_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(FOMIRU_WERROR)
  target_compile_options(fomiru_warnings INTERFACE -Werror)
endif()
