# Reliability: the show on a virtual clock for the sanitizer and valgrind runs, the soak of
# the controls and, in a sanitizer build by clang, the fuzz targets. The runs themselves
# are tests/reliability/reliability.sh (make asan, valgrind, fuzz, soak).

# The desktop show, headless, as fast as it composes, in a display mode of choice.
add_executable(vorlane_virtual_show reliability/virtual_show_main.cpp)
target_include_directories(vorlane_virtual_show PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vorlane_virtual_show PRIVATE vorlane_driver mox_desktop)
set_target_properties(vorlane_virtual_show PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_test(NAME virtual_show_pal COMMAND vorlane_virtual_show --mode 26 --seconds 2)

# libmikmod's loader through the music reader on every cut of a module.
vorlane_add_test(test_music_cutoff test_music_cutoff.cpp mikmod_recorder.cpp
  LIBS vorlane_driver mox_desktop ${CMAKE_DL_LIBS})

# The show without a display, without a sound device, with a module libmikmod refuses.
vorlane_add_test(test_failures test_failures.cpp mikmod_recorder.cpp
  LIBS vorlane_driver mox_desktop ${CMAKE_DL_LIBS})

# Random buttons through the driver loop; a short run here, the long one is make soak.
vorlane_add_test(test_soak test_soak.cpp mikmod_recorder.cpp
  LIBS vorlane_driver mox_desktop ${CMAKE_DL_LIBS})

# libFuzzer targets, with their seed inputs in tests/fuzz/corpus/<name>.
option(VORLANE_FUZZ "Build the libFuzzer targets (clang with -fsanitize=fuzzer-no-link)" OFF)
set(VORLANE_FUZZ_TARGETS fuzz_compositor fuzz_blitter fuzz_music fuzz_overlay_input
    fuzz_dbgconsole fuzz_caption fuzz_layer_setters fuzz_gp2x_registers fuzz_gp2x_input
    fuzz_record_options fuzz_show_buttons fuzz_frame_stream)
if(VORLANE_FUZZ)
  # The whole interface: the helpers above the backend, then the backend.
  set(fuzz_libs_fuzz_compositor mox_common mox_desktop)
  set(fuzz_libs_fuzz_blitter mox_common mox_desktop)
  set(fuzz_libs_fuzz_music vorlane_music_reader)
  set(fuzz_libs_fuzz_overlay_input vorlane_overlay mox_desktop)
  set(fuzz_libs_fuzz_dbgconsole mox_common mox_desktop)
  set(fuzz_libs_fuzz_caption mox_common mox_gp2x)
  set(fuzz_libs_fuzz_layer_setters mox_common mox_desktop)
  set(fuzz_libs_fuzz_gp2x_registers mox_common mox_gp2x)
  set(fuzz_libs_fuzz_gp2x_input mox_common mox_gp2x)
  set(fuzz_libs_fuzz_show_buttons vorlane_driver mox_desktop)
  set(fuzz_libs_fuzz_frame_stream mox_common mox_desktop)
  set(fuzz_sources_fuzz_record_options ${PROJECT_SOURCE_DIR}/tools/recorder/record_options.cpp)
  set(fuzz_libs_fuzz_record_options vorlane_cmdline)
  foreach(target ${VORLANE_FUZZ_TARGETS})
    add_executable(${target} fuzz/${target}.cpp ${fuzz_sources_${target}})
    target_link_libraries(${target} PRIVATE ${fuzz_libs_${target}})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  endforeach()
  target_include_directories(fuzz_record_options PRIVATE ${PROJECT_SOURCE_DIR}/tools/recorder)
  add_custom_target(fuzz_targets DEPENDS ${VORLANE_FUZZ_TARGETS})
endif()

# make test's short run: a sanitizer build of its own (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer) that plays the whole show in mode 0 and runs every fuzz target
# for a few seconds. Not added inside a sanitizer build itself.
find_program(VORLANE_CLANG clang)
find_program(VORLANE_CLANGXX clang++)
if(VORLANE_CLANG AND VORLANE_CLANGXX AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
  add_test(NAME sanitizers_short
           COMMAND ${PROJECT_SOURCE_DIR}/tests/reliability/reliability.sh short
                   ${CMAKE_BINARY_DIR}/sanitize)
  # make test runs the tests labelled long on their own, showing their progress.
  set_tests_properties(sanitizers_short PROPERTIES TIMEOUT 1200 LABELS long)
endif()
