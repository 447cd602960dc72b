# The volume overlay, the tiny menu and their button handling, frame by frame on the
# virtual clock.
vorlane_add_test(test_overlay
  test_overlay_volume.cpp test_overlay_menu.cpp overlay_fixture.cpp
  LIBS vorlane_overlay mox_desktop)

# The driver with the overlay and a recorded, synthetic music module.
vorlane_add_test(test_overlay_show
  test_overlay_show.cpp mikmod_recorder.cpp
  LIBS vorlane_driver mox_desktop ${CMAKE_DL_LIBS})
