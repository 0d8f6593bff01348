# Helpers shared by every module's CMakeLists.txt.

# Adds DIR when it holds a CMakeLists.txt, so folders can be filled one at a time.
function(vemk_add_if_present dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# Adds every direct subfolder of DIR that holds a CMakeLists.txt.
function(vemk_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${child})
      add_subdirectory(${rel})
    endif()
  endforeach()
endfunction()

# One test executable per module:
#   vemk_add_tests(NAME test_host_ge SOURCES a.cpp b.cpp LIBS cadhost)
# Tests run from the build tree's root so relative data paths are stable; a
# module's fixture files are reached through VEMK_TEST_DATA (its tests/ folder).
function(vemk_add_tests)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Fixtures every module's tests share.
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${T_NAME} PRIVATE
    VEMK_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}"
    VEMK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VEMK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${T_NAME} install_tree)
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "VEMK_HOME=${CMAKE_BINARY_DIR}")
endfunction()

# A plug-in or support library of the package: a shared library in bin/.
function(vemk_add_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
endfunction()
