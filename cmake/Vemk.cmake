# The shared build functions: every module's CMakeLists.txt is one call.
#
# Every module folder has the same layout: src/ (the sources, globbed),
# include/ (public headers, included by bare name; only when another module
# uses them), tests/ (the module's one test executable, test_<folder path
# with _ for />, e.g. test_host_db, test_core, test_routes_draw) and, for a
# module that reads outside input, fuzz/ (one fuzz target per fuzz/<Name>.cpp,
# its inputs in fuzz/<Name>.corpus/, see tests/support/FuzzTarget.h). Tests
# see the module's src/ and tests/support/, run from the build tree's root and
# find their fixture files through VEMK_TEST_DATA (the module's folder); the
# module's tests replay its fuzz corpora.
#
#   # host/db/CMakeLists.txt: a host module, linked into libcadhost
#   vemk_host_module(db DEPENDS ge sys)
#
#   # routes/draw/CMakeLists.txt: a plug-in in bin/
#   vemk_plugin(NAME VemkRouteDraw LIBS VemkCore PRIVATE_LIBS VemkChainage QVOLD
#               TEST_LIBS ZeDeduReda10)
#
#   # routes/common/CMakeLists.txt: a static library that plug-ins link
#   vemk_plugin(NAME VemkRoutesCommon STATIC LIBS VemkCore)
#
#   # launcher/CMakeLists.txt: a program in bin/ (src/main.cpp holds main)
#   vemk_program(NAME VemkStart PRIVATE_LIBS VIDora)
#
#   # outside/QvPnvoLib/CMakeLists.txt: a stand-in for an outside library
#   vemk_plugin(NAME QvPnvoLib LIBS PnvoDll)
#
# vemk_host_module(<module> [DEPENDS <module>...])
#   The host module host/<module> as the OBJECT library cadhost_<module>, whose
#   objects make up the one shared libcadhost (one class registry, one editor;
#   OBJECT rather than STATIC so that registrations from static initializers
#   stay). Its sources see only its own include/ and those of DEPENDS (and
#   what they depend on), so an include pointing up a layer fails to compile.
#   Its tests link libcadhost and see the same headers.
#
# vemk_plugin(NAME <target> [STATIC] [LIBS <lib>...] [PRIVATE_LIBS <lib>...] [TEST_LIBS <lib>...])
#   Core, support libraries, outside stand-ins and plug-ins: a shared library
#   in bin/ (STATIC: a position-independent static library in lib/ that
#   plug-ins link, each keeping its own copy). It links libcadhost and LIBS
#   publicly: a library belongs in LIBS when a header of include/ includes one
#   of its headers (core's SPTree.h includes ArxDbg's), in PRIVATE_LIBS when
#   only src/ does. The tests link the module, its PRIVATE_LIBS and TEST_LIBS
#   (what only the tests' fixtures call).
#
# vemk_program(NAME <target> [OUTPUT_NAME <file>] [LIBS <lib>...] [PRIVATE_LIBS <lib>...] [TEST_LIBS <lib>...])
#   A program in bin/ linking libcadhost, LIBS and PRIVATE_LIBS alike. All
#   sources but src/main.cpp are built once as <target>_objects, which the
#   tests link.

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

function(vemk_host_module module)
  cmake_parse_arguments(M "" "" "DEPENDS" ${ARGN})
  set(target cadhost_${module})
  _vemk_glob(sources src)
  add_library(${target} OBJECT ${sources})
  # No program or plug-in replaces a function of the host: calls inside
  # libcadhost go straight to its own functions (no PLT) and may be inlined.
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  _vemk_module_includes(${target})
  list(TRANSFORM M_DEPENDS PREPEND cadhost_)
  target_link_libraries(${target} PUBLIC ${M_DEPENDS})
  # Linked directly, the objects go into libcadhost; for libcadhost's users
  # the module only brings its include folders.
  target_link_libraries(cadhost PUBLIC ${target})

  _vemk_module_tests(tests)
  if(tests)
    target_link_libraries(${tests} PRIVATE $<LINK_ONLY:cadhost>)
    target_include_directories(${tests} PRIVATE $<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>)
  endif()
  _vemk_module_fuzz("${tests}" LIBS cadhost INCLUDES $<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>)
endfunction()

function(vemk_plugin)
  cmake_parse_arguments(P "STATIC" "NAME" "LIBS;PRIVATE_LIBS;TEST_LIBS" ${ARGN})
  _vemk_glob(sources src)
  if(P_STATIC)
    # Hidden symbols: every plug-in keeps its own copy instead of binding to
    # the first one the host loaded.
    add_library(${P_NAME} STATIC ${sources})
    set_target_properties(${P_NAME} PROPERTIES CXX_VISIBILITY_PRESET hidden)
  else()
    add_library(${P_NAME} SHARED ${sources})
    set_target_properties(${P_NAME} PROPERTIES CXX_VISIBILITY_PRESET default)
  endif()
  _vemk_module_includes(${P_NAME})
  target_link_libraries(${P_NAME} PUBLIC cadhost ${P_LIBS} PRIVATE ${P_PRIVATE_LIBS})

  _vemk_module_tests(tests)
  if(tests)
    target_link_libraries(${tests} PRIVATE ${P_NAME} ${P_PRIVATE_LIBS} ${P_TEST_LIBS})
  endif()
  _vemk_module_fuzz("${tests}" LIBS ${P_NAME} ${P_PRIVATE_LIBS})
endfunction()

function(vemk_program)
  cmake_parse_arguments(P "" "NAME;OUTPUT_NAME" "LIBS;PRIVATE_LIBS;TEST_LIBS" ${ARGN})
  set(main ${CMAKE_CURRENT_SOURCE_DIR}/src/main.cpp)
  _vemk_glob(sources src)
  list(REMOVE_ITEM sources ${main})
  add_executable(${P_NAME} ${main})
  if(P_OUTPUT_NAME)
    set_target_properties(${P_NAME} PROPERTIES OUTPUT_NAME ${P_OUTPUT_NAME})
  endif()
  add_dependencies(${P_NAME} install_tree)
  set(libs cadhost ${P_LIBS} ${P_PRIVATE_LIBS})
  if(sources)
    add_library(${P_NAME}_objects OBJECT ${sources})
    _vemk_module_includes(${P_NAME}_objects)
    target_link_libraries(${P_NAME}_objects PUBLIC ${libs})
    set(libs ${P_NAME}_objects)
  endif()
  target_link_libraries(${P_NAME} PRIVATE ${libs})

  _vemk_module_tests(tests)
  if(tests)
    target_link_libraries(${tests} PRIVATE ${libs} ${P_TEST_LIBS})
  endif()
  _vemk_module_fuzz("${tests}" LIBS ${libs})
endfunction()

# The .cpp files under the module's DIR, in VAR.
function(_vemk_glob var dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  list(SORT files)
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# include/ (when the module has one) public, src/ private.
function(_vemk_module_includes target)
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
endfunction()

# The module's test executable, named after its folder, in VAR (empty when the
# module has no tests yet); the caller links what it tests.
function(_vemk_module_tests var)
  set(${var} "" PARENT_SCOPE)
  _vemk_glob(sources tests)
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "test_${folder}")
  vemk_add_tests(NAME ${name} SOURCES ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  set(${var} ${name} PARENT_SCOPE)
endfunction()

# The module's fuzz targets: each fuzz/<Name>.cpp goes into the module's test
# executable TESTS, whose tests replay fuzz/<Name>.corpus/, and with
# VEMK_FUZZ (the fuzz preset) becomes the libFuzzer program fuzz/<Name> of
# the build tree (target fuzz_<Name>), linking LIBS and seeing INCLUDES.
function(_vemk_module_fuzz tests)
  cmake_parse_arguments(F "" "" "LIBS;INCLUDES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT tests)
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: fuzz targets need tests/ to replay their corpus")
  endif()
  list(SORT sources)
  target_sources(${tests} PRIVATE ${sources})
  if(NOT VEMK_FUZZ)
    return()
  endif()
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(fuzz_${name} ${source})
    set_target_properties(fuzz_${name} PROPERTIES OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    target_compile_definitions(fuzz_${name} PRIVATE VEMK_FUZZ_MAIN)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_SOURCE_DIR}/src
                               ${F_INCLUDES})
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzz_${name})
  endforeach()
endfunction()

# One test executable (modules get theirs from the functions above):
#   vemk_add_tests(NAME test_host_ge SOURCES a.cpp b.cpp LIBS cadhost)
function(vemk_add_tests)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Fixtures that tests of several modules share.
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

# A shared library in bin/ from listed sources, for libraries outside the
# module layout (the end-to-end test plug-ins); modules use vemk_plugin.
function(vemk_add_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
endfunction()
