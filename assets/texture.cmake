# Rotozoomer texture BMP_ROTOZ.
vorlane_generate(gen_texture texture.cpp)
