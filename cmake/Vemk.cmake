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

# The fuzz targets of a module: each fuzz/<Name>.cpp (see
# tests/support/FuzzTarget.h) goes into the module's test executable TEST,
# whose tests replay fuzz/<Name>.corpus/, and with VEMK_FUZZ (the fuzz preset)
# becomes the libFuzzer program fuzz/<Name> of the build tree, linked with LIBS.
#   vemk_add_fuzz_targets(TEST test_host_dxf LIBS cadhost)
function(vemk_add_fuzz_targets)
  cmake_parse_arguments(F "" "TEST" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  list(SORT sources)
  target_sources(${F_TEST} PRIVATE ${sources})
  if(NOT VEMK_FUZZ)
    return()
  endif()
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(fuzz_${name} ${source})
    set_target_properties(fuzz_${name} PROPERTIES OUTPUT_NAME ${name}
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    target_compile_definitions(fuzz_${name} PRIVATE VEMK_FUZZ_MAIN)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support
                               ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzz_${name})
  endforeach()
endfunction()
