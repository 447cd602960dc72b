# The music module g_MUSIC_MAIN, composed by tools/gen_music at build time. The module
# also goes to the preview folder as an .it file, with a WAV of how libmikmod mixes it.
set(MUSIC_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/music_main.cpp)
set(MUSIC_MODULE ${VORLANE_PREVIEW_DIR}/vorlane_music.it)
set(MUSIC_WAV ${VORLANE_PREVIEW_DIR}/vorlane_music.wav)

add_custom_command(
  OUTPUT ${MUSIC_SOURCE} ${MUSIC_MODULE}
  COMMAND gen_music ${MUSIC_SOURCE} ${MUSIC_MODULE}
  DEPENDS gen_music
  COMMENT "Composing the music module")
# One target owns the command, so that the library and the preview do not both run it.
add_custom_target(music_module DEPENDS ${MUSIC_SOURCE} ${MUSIC_MODULE})

add_custom_command(
  OUTPUT ${MUSIC_WAV}
  COMMAND render_music ${MUSIC_MODULE} ${MUSIC_WAV}
  DEPENDS render_music ${MUSIC_MODULE}
  COMMENT "Mixing the music preview")
add_custom_target(music_preview ALL DEPENDS ${MUSIC_WAV})
add_dependencies(music_preview music_module)

target_sources(vorlane_assets PRIVATE ${MUSIC_SOURCE})
add_dependencies(vorlane_assets music_module)
