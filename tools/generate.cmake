# What the assets need of the generators in every build: the fonts they are given and the
# rule that runs one.
# Fonts of the Debian packages listed in scripts/deps/assets.txt (the build machine's, also
# in cross builds).
find_file(VORLANE_FONT_SANS_BOLD DejaVuSans-Bold.ttf
  PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(VORLANE_FONT_SANS_CONDENSED_BOLD DejaVuSansCondensed-Bold.ttf
  PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(VORLANE_FONT_SERIF_BOLD DejaVuSerif-Bold.ttf
  PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(VORLANE_CONSOLE_FONT Uni2-VGA8.psf.gz
  PATHS /usr/share/consolefonts REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# vorlane_generate(generator output.cpp [arguments...]), called from assets/*.cmake: runs
# the generator at build time into the build tree, adds its source to vorlane_assets and
# records the command line for the determinism test.
function(vorlane_generate generator output)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${output})
  add_custom_command(OUTPUT ${out}
    COMMAND ${generator} ${out} ${VORLANE_PREVIEW_DIR} ${ARGN}
    DEPENDS ${generator}
    COMMENT "Generating ${output}" VERBATIM)
  target_sources(vorlane_assets PRIVATE ${out})
  string(JOIN " " args ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VORLANE_ART_GENERATORS
    "$<TARGET_FILE:${generator}> ${output} ${args}")
endfunction()
