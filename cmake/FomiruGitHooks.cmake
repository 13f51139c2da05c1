# SPDX-License-Identifier: MIT
# -DFOMIRU_GIT_HOOKS=ON installs scripts/git-hooks/pre-commit into the git
# checkout of the source tree at configure time (and again whenever it
# changes), so that a commit is checked as the test command would check it.
# A pre-commit hook of your own is left alone, with a warning.
option(FOMIRU_GIT_HOOKS "Install the project's git pre-commit hook into this checkout" OFF)
if(NOT FOMIRU_GIT_HOOKS)
  return()
endif()

set(fomiru_hook ${CMAKE_SOURCE_DIR}/scripts/git-hooks/pre-commit)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fomiru_hook})
find_package(Git REQUIRED)
# In a linked worktree the hooks are the main checkout's, which
# --git-path names.
execute_process(
  COMMAND ${GIT_EXECUTABLE} rev-parse --git-path hooks
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  OUTPUT_VARIABLE fomiru_hooks
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE fomiru_git_result
  ERROR_QUIET)
if(NOT fomiru_git_result EQUAL 0)
  message(WARNING "FOMIRU_GIT_HOOKS: ${CMAKE_SOURCE_DIR} is not a git checkout, no hook installed")
  return()
endif()
get_filename_component(fomiru_hooks ${fomiru_hooks} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
set(fomiru_installed ${fomiru_hooks}/pre-commit)
if(EXISTS ${fomiru_installed})
  file(STRINGS ${fomiru_installed} fomiru_ours REGEX "^# fomiru's pre-commit hook")
  if(NOT fomiru_ours)
    message(WARNING "FOMIRU_GIT_HOOKS: ${fomiru_installed} is a hook of your own; left as it is")
    return()
  endif()
endif()
file(MAKE_DIRECTORY ${fomiru_hooks})
file(COPY ${fomiru_hook} DESTINATION ${fomiru_hooks})
message(STATUS "Git pre-commit hook: ${fomiru_installed}")
