# The music module and the reader that serves it to libmikmod. libopenmpt is the second,
# independent player that checks the module file.
pkg_check_modules(OPENMPT REQUIRED IMPORTED_TARGET libopenmpt)
vorlane_add_test(test_music_module test_music_module.cpp
  LIBS vorlane_music_gen vorlane_music_render vorlane_assets PkgConfig::OPENMPT)
vorlane_add_test(test_music_reader test_music_reader.cpp LIBS vorlane_music_reader vorlane_assets)
