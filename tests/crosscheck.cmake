# The comparison run of the two shipped programs: vorlane_gp2x on the simulated console and
# vorlane_desktop paced by its frame stream, every frame identical, ending with the
# display state restored and the menu program requested: the whole show on the LCD, and
# on NTSC and PAL TV the first six seconds (the splash, the volume keys and a pause through
# the menu); `make crosscheck` plays all three whole. A program that presents no frame, too
# few, or a wrong one fails here.
foreach(run "lcd;0;0" "ntsc;12;6" "pal;26;6")
  list(GET run 0 output)
  list(GET run 1 mode)
  list(GET run 2 seconds)
  add_test(NAME vorlane_gp2x_vs_desktop_${output}
    COMMAND ${CMAKE_SOURCE_DIR}/tests/crosscheck.sh ${CMAKE_BINARY_DIR} ${output} ${mode} ${seconds})
endforeach()
add_test(NAME crosscheck_refuses_bad_input
  COMMAND ${CMAKE_SOURCE_DIR}/tests/crosscheck_input.sh $<TARGET_FILE:crosscheck>)
