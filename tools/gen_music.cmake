# The music generator (composes the module and synthesises its samples) and the renderer
# that mixes the module through libmikmod as the show plays it.
set(GEN_MUSIC_DIR ${CMAKE_CURRENT_LIST_DIR}/gen_music)

add_library(vorlane_music_gen STATIC
  ${GEN_MUSIC_DIR}/it_module.cpp
  ${GEN_MUSIC_DIR}/synth.cpp
  ${GEN_MUSIC_DIR}/instruments.cpp
  ${GEN_MUSIC_DIR}/song.cpp
  ${GEN_MUSIC_DIR}/score.cpp
  ${GEN_MUSIC_DIR}/music_module.cpp
)
target_include_directories(vorlane_music_gen PUBLIC ${GEN_MUSIC_DIR})
# The song's tempo plan, which the show's seek reads too.
target_include_directories(vorlane_music_gen PRIVATE ${CMAKE_SOURCE_DIR}/demo)

add_executable(gen_music ${GEN_MUSIC_DIR}/gen_music_main.cpp)
target_link_libraries(gen_music PRIVATE vorlane_music_gen)

add_library(vorlane_music_render STATIC ${GEN_MUSIC_DIR}/music_render.cpp)
target_include_directories(vorlane_music_render PUBLIC ${GEN_MUSIC_DIR})
target_link_libraries(vorlane_music_render PUBLIC vorlane_music_reader PkgConfig::MIKMOD)

add_executable(render_music ${GEN_MUSIC_DIR}/render_music_main.cpp)
target_link_libraries(render_music PRIVATE vorlane_music_render)
