# The handheld backend on the simulated console.
vorlane_add_test(test_gp2x_startup test_gp2x_startup.cpp LIBS mox_gp2x)
vorlane_add_test(test_gp2x_display test_gp2x_display.cpp LIBS mox_gp2x)
vorlane_add_test(test_gp2x_input test_gp2x_input.cpp LIBS mox_gp2x)
vorlane_add_test(test_gp2x_caption test_gp2x_caption.cpp LIBS mox_gp2x)
vorlane_add_test(test_gp2x_show test_gp2x_show.cpp LIBS vorlane_driver mox_gp2x)

# The program itself, on the simulated console's virtual clock: it must exit 0 and hand
# over to the menu program with the display state restored.
foreach(output lcd ntsc pal)
  add_test(NAME vorlane_gp2x_on_sim_${output}
    COMMAND bash -c "out=$(\"$0\" 2>&1) && grep -q 'gp2xmenu requested; display state restored' <<<\"$out\""
            $<TARGET_FILE:vorlane_gp2x>)
  set_tests_properties(vorlane_gp2x_on_sim_${output} PROPERTIES
    ENVIRONMENT "VORLANE_SIM_OUTPUT=${output};VORLANE_SIM_CLOCK=virtual")
endforeach()
vorlane_add_test(test_gp2x_layers test_gp2x_layers.cpp LIBS mox_gp2x)
