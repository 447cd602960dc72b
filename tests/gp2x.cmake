# The handheld backend on the simulated console.
vorlane_add_test(test_gp2x_startup test_gp2x_startup.cpp LIBS mox_common mox_gp2x)
vorlane_add_test(test_gp2x_display test_gp2x_display.cpp LIBS mox_gp2x)
vorlane_add_test(test_gp2x_input test_gp2x_input.cpp LIBS mox_gp2x)
vorlane_add_test(test_gp2x_caption test_gp2x_caption.cpp LIBS mox_gp2x)
vorlane_add_test(test_gp2x_show test_gp2x_show.cpp LIBS vorlane_driver mox_gp2x)
vorlane_add_test(test_gp2x_simdisplay test_gp2x_simdisplay.cpp LIBS mox_gp2x test_pictures)

# The simulation's settings in any case; an unknown one is refused before the show starts.
add_test(NAME vorlane_gp2x_sim_settings
  COMMAND ${CMAKE_SOURCE_DIR}/tests/gp2x_sim_settings.sh $<TARGET_FILE:vorlane_gp2x>)
vorlane_add_test(test_gp2x_layers test_gp2x_layers.cpp LIBS mox_gp2x)
add_test(NAME vorlane_gp2x_signals
  COMMAND ${CMAKE_SOURCE_DIR}/tests/gp2x_signals.sh $<TARGET_FILE:vorlane_gp2x>)

# Register offsets and physical addresses are named only in the register map.
add_test(NAME register_map_only
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/registers/check_register_map.sh ${PROJECT_SOURCE_DIR})
