# Copies the shipped installation folder (SRC) into the build tree (DST), next
# to bin/, so that the build runs like an installed copy of its own: what a
# run from the build tree writes (settings, tables) stays there and never
# changes the checkout. A shipped file is copied when the build tree lacks it
# or it changed since the last copy (STAMP); a file that a run changed is
# otherwise kept. STAMP is touched last.
file(GLOB entries RELATIVE ${SRC} ${SRC}/*)
foreach(entry ${entries})
  # Build trees made before linked each entry: the link goes, never what it points to.
  if(IS_SYMLINK ${DST}/${entry})
    file(REMOVE ${DST}/${entry})
  endif()
endforeach()
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  if(NOT EXISTS ${DST}/${f} OR NOT EXISTS ${STAMP} OR ${SRC}/${f} IS_NEWER_THAN ${STAMP})
    get_filename_component(folder ${DST}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${SRC}/${f} ${DST}/${f})
  endif()
endforeach()
file(TOUCH ${STAMP})
