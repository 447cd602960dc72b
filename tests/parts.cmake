vorlane_add_test(test_effects test_effects.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_splash test_splash.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_plasma test_plasma.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_dotmorph test_dotmorph.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_rotoz test_rotoz.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_scroller test_scroller.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_partsetup test_partsetup.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_parts_show test_parts_show.cpp parts_screen.cpp
                 LIBS vorlane_driver mox_desktop test_pictures)
vorlane_add_test(test_part_cuts test_part_cuts.cpp parts_screen.cpp
                 LIBS vorlane_driver mox_desktop test_pictures)
vorlane_add_test(test_parts_tv test_parts_tv.cpp parts_screen.cpp
                 LIBS vorlane_parts mox_desktop test_pictures)
