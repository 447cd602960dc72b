# show_controls: the show's controls with the desktop keys that give them, as the README's
# table rows (markdown) or the web page's (html); the web page's list is made with it and
# the README's table is checked against it.
add_executable(show_controls ${CMAKE_CURRENT_SOURCE_DIR}/show_controls/show_controls_main.cpp)
target_include_directories(show_controls PRIVATE ${PROJECT_SOURCE_DIR}/hal/desktop)
target_link_libraries(show_controls PRIVATE vorlane_cmdline mox_desktop)
set_target_properties(show_controls PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
