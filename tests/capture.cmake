# Frame dumps, platform services, the debug console and the recorder.
vorlane_add_test(test_capture test_capture.cpp LIBS mox_desktop)
