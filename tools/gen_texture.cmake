# Rotozoomer texture generator.
vorlane_add_generator(gen_texture ${CMAKE_CURRENT_LIST_DIR}/gen_texture/gen_texture.cpp)
