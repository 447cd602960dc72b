# The desktop display controller: helpers, blitter, layers and the compositor.
vorlane_add_test(test_compose_layers test_compose_layers.cpp LIBS mox_desktop test_pictures)
vorlane_add_test(test_compose_osd_spu test_compose_osd_spu.cpp LIBS mox_common mox_desktop
                 test_pictures)
vorlane_add_test(test_colour_helpers test_colour_helpers.cpp LIBS mox_common mox_desktop)
vorlane_add_test(test_blitter test_blitter.cpp LIBS mox_desktop test_pictures)
vorlane_add_test(test_compose_paths test_compose_paths.cpp LIBS mox_desktop test_pictures)
vorlane_add_test(test_yuv_convert test_yuv_convert.cpp LIBS mox_desktop)
