# Dot-morph pictures generator.
vorlane_add_generator(gen_dots ${CMAKE_CURRENT_LIST_DIR}/gen_dots/gen_dots.cpp)
