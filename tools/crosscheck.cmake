# The desktop side of the comparison run (make crosscheck): vorlane_desktop's driver on the
# clock and buttons of vorlane_gp2x's frame stream, comparing every frame with the stream's.
add_executable(crosscheck_desktop ${CMAKE_CURRENT_SOURCE_DIR}/crosscheck/crosscheck_desktop.cpp)
target_link_libraries(crosscheck_desktop PRIVATE vorlane_driver mox_desktop)
set_target_properties(crosscheck_desktop PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
