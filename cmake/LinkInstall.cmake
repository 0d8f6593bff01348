# Links each entry of the shipped installation folder (SRC) into the build
# tree (DST), next to bin/, so the build runs like an installed copy.
file(GLOB entries RELATIVE ${SRC} ${SRC}/*)
foreach(entry ${entries})
  if(NOT EXISTS ${DST}/${entry} AND NOT IS_SYMLINK ${DST}/${entry})
    file(CREATE_LINK ${SRC}/${entry} ${DST}/${entry} SYMBOLIC)
  endif()
endforeach()
