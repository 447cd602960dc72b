# Helpers shared by the art generators: pictures, text through FreeType, PNG previews and
# the writer of generated sources.
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
add_library(artkit STATIC
  ${CMAKE_CURRENT_LIST_DIR}/artkit/artkit_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/artkit/artkit_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/artkit/artkit_io.cpp)
target_include_directories(artkit PUBLIC ${CMAKE_CURRENT_LIST_DIR}/artkit)
target_link_libraries(artkit PUBLIC Freetype::Freetype PNG::PNG)
# Generators run at every build; optimise them even in debug builds.
target_compile_options(artkit PUBLIC -O2)

# vorlane_add_generator(name sources...): a generator program built on artkit.
function(vorlane_add_generator name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE artkit)
endfunction()
