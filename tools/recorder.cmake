# vorlane_record: the show played headless on a virtual clock and written out as frame
# files and a WAV file, for `make video`.
add_executable(vorlane_record
  ${CMAKE_CURRENT_SOURCE_DIR}/recorder/record_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/recorder/record_audio.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/recorder/record_options.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/recorder/record_progress.cpp
)
target_link_libraries(vorlane_record PRIVATE vorlane_driver vorlane_cmdline mox_desktop
  desktop_second_core
  PkgConfig::MIKMOD)
set_target_properties(vorlane_record PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
