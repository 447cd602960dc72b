# Background pictures generator (plasma, curlicue and scroller parts).
vorlane_add_generator(gen_backgrounds
  ${CMAKE_CURRENT_LIST_DIR}/gen_backgrounds/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gen_backgrounds/amiga.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gen_backgrounds/night_stage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gen_backgrounds/potato.cpp)
