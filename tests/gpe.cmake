# The handheld binary (make gpe, make gpe-test), short form: both of its builds are made
# (the handheld's, and the one with the simulated console), the handheld's passes the
# instruction scan, and the simulated one, on qemu-arm's ARMv4T core, plays the first three
# seconds from the LCD, NTSC and PAL states with every frame equal to vorlane_desktop's
# and ends through its shut-down on SIGINT, SIGTERM and SIGHUP.
add_test(NAME gpe_build
  COMMAND bash -c "\"$0\" \"$1\" device && \"$0\" \"$1\" sim"
          ${CMAKE_SOURCE_DIR}/scripts/gpe/build ${CMAKE_BINARY_DIR})
set_tests_properties(gpe_build PROPERTIES FIXTURES_SETUP gpe TIMEOUT 1800)

add_test(NAME gpe_scan COMMAND ${CMAKE_SOURCE_DIR}/tests/gpe_scan.sh
                               ${CMAKE_BINARY_DIR}/gp2x/device/vorlane_gp2x)
foreach(run "lcd;0" "ntsc;12" "pal;26")
  list(GET run 0 output)
  list(GET run 1 mode)
  add_test(NAME gpe_vs_desktop_${output}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/crosscheck.sh ${CMAKE_BINARY_DIR} ${output} ${mode} 3)
  set_tests_properties(gpe_vs_desktop_${output} PROPERTIES ENVIRONMENT
    "GP2X_PROGRAM=${CMAKE_BINARY_DIR}/gp2x/sim/vorlane_gp2x;GP2X_RUNNER=qemu-arm -cpu ti925t")
endforeach()
add_test(NAME gpe_signals
  COMMAND ${CMAKE_SOURCE_DIR}/tests/gp2x_signals.sh ${CMAKE_BINARY_DIR}/gp2x/sim/vorlane_gp2x
          qemu-arm -cpu ti925t)
set_tests_properties(gpe_signals PROPERTIES ENVIRONMENT VORLANE_SIM_CLOCK=virtual)
set_tests_properties(gpe_scan gpe_vs_desktop_lcd gpe_vs_desktop_ntsc gpe_vs_desktop_pal
  gpe_signals PROPERTIES FIXTURES_REQUIRED gpe)
