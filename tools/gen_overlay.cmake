# Volume overlay and tiny menu pictures generator.
vorlane_add_generator(gen_overlay
  ${CMAKE_CURRENT_LIST_DIR}/gen_overlay/gen_overlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gen_overlay/pixel_font.cpp)
