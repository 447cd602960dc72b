# YUY2 backgrounds BMP_YUV_AMIGA, BMP_CURLIFRACT_BKG and BMP_YUV_POTATO.
vorlane_generate(gen_backgrounds backgrounds.cpp)
