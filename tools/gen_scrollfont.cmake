# Scroller glyphs generator.
vorlane_add_generator(gen_scrollfont ${CMAKE_CURRENT_LIST_DIR}/gen_scrollfont/gen_scrollfont.cpp)
