# Reliability: the show on a virtual clock for the sanitizer and valgrind runs, the soak of
# the controls and, in a sanitizer build by clang, the fuzz targets. The runs themselves
# are tests/reliability/reliability.sh (make asan, valgrind, fuzz, soak).

# The desktop show, headless, as fast as it composes, in a display mode of choice.
add_executable(vorlane_virtual_show reliability/virtual_show_main.cpp)
target_include_directories(vorlane_virtual_show PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vorlane_virtual_show PRIVATE vorlane_driver mox_desktop)
set_target_properties(vorlane_virtual_show PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_test(NAME virtual_show_pal COMMAND vorlane_virtual_show --mode 26 --seconds 2)

# The music reader alone and under libmikmod's loader, cut-off modules included.
vorlane_add_test(test_music_reader test_music_reader.cpp mikmod_recorder.cpp
  LIBS vorlane_driver mox_desktop ${CMAKE_DL_LIBS})

# The show without a display, without a sound device, with a module libmikmod refuses.
vorlane_add_test(test_failures test_failures.cpp mikmod_recorder.cpp
  LIBS vorlane_driver mox_desktop ${CMAKE_DL_LIBS})

# Random buttons through the driver loop; a short run here, the long one is make soak.
vorlane_add_test(test_soak test_soak.cpp mikmod_recorder.cpp
  LIBS vorlane_driver mox_desktop ${CMAKE_DL_LIBS})
