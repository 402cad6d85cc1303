# Puts the starter palette file beside the executable unless the user already has one there.
# Run as: cmake -DSTARTER=<source file> -DTARGET=<palettes.xml beside the executable> -P PaletteStarter.cmake
if(NOT EXISTS "${TARGET}" AND NOT IS_SYMLINK "${TARGET}")
  file(COPY_FILE "${STARTER}" "${TARGET}")
endif()
