# The comparison run's judge (make crosscheck, tests/tools/crosscheck.sh): compares the frame
# streams of vorlane_gp2x and of vorlane_desktop paced by it.
add_executable(crosscheck ${CMAKE_CURRENT_SOURCE_DIR}/crosscheck/crosscheck.cpp)
target_link_libraries(crosscheck PRIVATE mox_display mox_base vorlane_sheet PkgConfig::MIKMOD)
set_target_properties(crosscheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
