# Reliability: the show on a virtual clock for the sanitizer and valgrind runs, the soak of
# the controls and, in a sanitizer build by clang, the fuzz targets. The runs themselves
# are tests/reliability/reliability.sh (make asan, valgrind, fuzz, soak).

# The music reader alone and under libmikmod's loader, cut-off modules included.
vorlane_add_test(test_music_reader test_music_reader.cpp mikmod_recorder.cpp
  LIBS vorlane_driver mox_desktop ${CMAKE_DL_LIBS})

# The show without a display, without a sound device, with a module libmikmod refuses.
vorlane_add_test(test_failures test_failures.cpp mikmod_recorder.cpp
  LIBS vorlane_driver mox_desktop ${CMAKE_DL_LIBS})
