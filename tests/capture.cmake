# Frame dumps, platform services, the debug console and the recorder.
vorlane_add_test(test_capture test_capture.cpp LIBS mox_desktop)
# The console's font comes from a stand-in until the generated one is in the build.
vorlane_add_test(test_dbgconsole test_dbgconsole.cpp dbg_test_font.cpp LIBS mox_desktop)
# The recorder, run as the program it is.
vorlane_add_test(test_recorder test_recorder.cpp)
target_compile_definitions(test_recorder PRIVATE VORLANE_RECORD="$<TARGET_FILE:vorlane_record>")
add_dependencies(test_recorder vorlane_record)
