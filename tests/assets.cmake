# Embedded data: format checks of the generated pictures and fonts, and the determinism of
# their generators.
vorlane_add_test(test_assets test_assets.cpp LIBS vorlane_assets)

get_property(VORLANE_GENERATOR_RUNS GLOBAL PROPERTY VORLANE_ART_GENERATORS)
string(JOIN "\n" VORLANE_GENERATOR_LINES ${VORLANE_GENERATOR_RUNS})
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/art_generators.txt
  CONTENT "${VORLANE_GENERATOR_LINES}\n")
vorlane_add_test(test_asset_generators test_asset_generators.cpp LIBS)
target_compile_definitions(test_asset_generators PRIVATE
  VORLANE_GENERATOR_LIST="${CMAKE_CURRENT_BINARY_DIR}/art_generators.txt"
  VORLANE_BUILD_ASSETS="${CMAKE_BINARY_DIR}/assets")
# The build's own generated sources are compared against fresh runs.
add_dependencies(test_asset_generators vorlane_assets)
