# SPDX-License-Identifier: MIT
# fomiru_add_qtest(<name> SOURCES <files...> LIBS <targets...> [INCLUDES <dirs...>] [GUI])
# A Qt Test executable registered with CTest. GUI tests run on the offscreen
# platform, so they need no display. In a sanitizer build every test also gets
# the sanitizer options (cmake/FomiruSanitize.cmake).
function(fomiru_add_qtest name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;ENV;INCLUDES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test fomiru_warnings ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
  add_test(NAME ${name} COMMAND ${name})
  set(env ${ARG_ENV} ${FOMIRU_TEST_ENVIRONMENT})
  if(ARG_GUI)
    list(APPEND env QT_QPA_PLATFORM=offscreen)
  endif()
  if(env)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  endif()
endfunction()
