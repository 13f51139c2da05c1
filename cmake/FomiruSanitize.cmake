# SPDX-License-Identifier: MIT
# FOMIRU_SANITIZE: builds every target of the project (libraries, the
# program, every test) with AddressSanitizer and UndefinedBehaviorSanitizer.
# Qt and the other libraries stay as Debian ships them. Tests registered by
# fomiru_add_qtest get the sanitizer options in their environment, so a
# plain `ctest` in such a build runs them the way scripts/test.sh does.
option(FOMIRU_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(FOMIRU_TEST_ENVIRONMENT "")
if(FOMIRU_SANITIZE)
  set(sanitize_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # A Debug build runs at -O1, as ASan advises: about a third of the time of
  # -O0, and the asserts (Qt's inline ones included) stay on.
  add_compile_options(${sanitize_flags} $<$<CONFIG:Debug>:-O1>)
  add_link_options(${sanitize_flags})
  # Leaks inside Qt, fontconfig and other libraries the project does not own
  # are suppressed (see the file); any other leak fails the test.
  # intercept_strndup=0: on the xcb platform (Xvfb) libxkbcommon-x11 hands
  # strndup a buffer without a final NUL, which GCC 12's ASan reports as a
  # heap-buffer-overflow inside that library; the project never calls strndup.
  set(FOMIRU_TEST_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1:intercept_strndup=0"
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

# The same options as a shell file, for tests registered with a plain
# add_test: scripts/test.sh exports them for the whole ctest run.
if(FOMIRU_SANITIZE)
  list(JOIN FOMIRU_TEST_ENVIRONMENT "\nexport " sanitize_env)
  file(WRITE ${CMAKE_BINARY_DIR}/sanitizer-env.sh "export ${sanitize_env}\n")
endif()
