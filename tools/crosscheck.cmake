# The comparison run of the two programs (make crosscheck): the handheld half on the
# simulated console writes its frames, the desktop half compares its own with them.
add_executable(crosscheck_gp2x ${CMAKE_CURRENT_SOURCE_DIR}/crosscheck/crosscheck_gp2x.cpp)
target_include_directories(crosscheck_gp2x PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/crosscheck)
target_link_libraries(crosscheck_gp2x PRIVATE vorlane_driver mox_gp2x)
add_executable(crosscheck_desktop ${CMAKE_CURRENT_SOURCE_DIR}/crosscheck/crosscheck_desktop.cpp)
target_include_directories(crosscheck_desktop PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/crosscheck)
target_link_libraries(crosscheck_desktop PRIVATE vorlane_driver mox_desktop)
set_target_properties(crosscheck_gp2x crosscheck_desktop PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
