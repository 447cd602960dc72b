# The handheld backend on the simulated console.
vorlane_add_test(test_gp2x_startup test_gp2x_startup.cpp LIBS mox_gp2x)
vorlane_add_test(test_gp2x_display test_gp2x_display.cpp LIBS mox_gp2x)
