# Splash logo generator.
vorlane_add_generator(gen_logo ${CMAKE_CURRENT_LIST_DIR}/gen_logo/gen_logo.cpp)
