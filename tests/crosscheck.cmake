# The first six seconds of the show (the splash, the volume keys and a pause through the
# menu) identical on both programs in each display mode; `make crosscheck` plays it all.
foreach(mode 0 12 26)
  add_test(NAME crosscheck_short_mode${mode}
    COMMAND bash -c "set -o pipefail; \"$0\" ${mode} 6 2>/dev/null | \"$1\" ${mode} 6"
            $<TARGET_FILE:crosscheck_gp2x> $<TARGET_FILE:crosscheck_desktop>)
endforeach()
vorlane_add_test(test_gp2x_simdisplay test_gp2x_simdisplay.cpp LIBS mox_gp2x)
