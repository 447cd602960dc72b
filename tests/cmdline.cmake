# The programs' command line: the shared reader, and both programs run with good and bad
# arguments.
vorlane_add_test(test_cmdline test_cmdline.cpp LIBS vorlane_cmdline)
add_dependencies(test_cmdline vorlane_desktop vorlane_gp2x)
target_compile_definitions(test_cmdline PRIVATE
  VORLANE_DESKTOP_PROGRAM="$<TARGET_FILE:vorlane_desktop>"
  VORLANE_GP2X_PROGRAM="$<TARGET_FILE:vorlane_gp2x>")
