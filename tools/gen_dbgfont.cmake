# Debug console font generator.
find_package(ZLIB REQUIRED)
vorlane_add_generator(gen_dbgfont ${CMAKE_CURRENT_LIST_DIR}/gen_dbgfont/gen_dbgfont.cpp)
target_link_libraries(gen_dbgfont PRIVATE ZLIB::ZLIB)
