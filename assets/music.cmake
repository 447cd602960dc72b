target_sources(vorlane_assets PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/music_silent.cpp)
