# The outside libraries share one layout: include/ (public headers, included
# by bare name), src/ (globbed into a shared library named as the library)
# and tests/ (globbed into test_outside_<library> when there are any).
include_guard(GLOBAL)

#   vemk_outside_library(NAME QvKRTBase10 LIBS VIDora)
# Every outside library links the host layer; LIBS names the others it needs.
function(vemk_outside_library)
  cmake_parse_arguments(L "" "NAME" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${L_NAME} SHARED ${sources})
  set_target_properties(${L_NAME} PROPERTIES CXX_VISIBILITY_PRESET default)
  target_include_directories(${L_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${L_NAME} PUBLIC cadhost ${L_LIBS})

  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    vemk_add_tests(NAME test_outside_${L_NAME} SOURCES ${tests} LIBS ${L_NAME})
  endif()
endfunction()
