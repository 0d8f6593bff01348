# The outside libraries are modules like the package's own (see
# cmake/Vemk.cmake): each links the host layer, LIBS names the others it needs.
#   vemk_outside_library(NAME QvKRTBase10 LIBS VIDora)
include_guard(GLOBAL)

function(vemk_outside_library)
  cmake_parse_arguments(L "" "NAME" "LIBS" ${ARGN})
  vemk_plugin(NAME ${L_NAME} LIBS ${L_LIBS})
endfunction()
