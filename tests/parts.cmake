# Temporary: memory helpers until the real ones are merged.
add_library(vorlane_pending STATIC ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/pending_deps.cpp)
target_link_libraries(vorlane_pending PUBLIC mox_common)
target_link_libraries(vorlane_parts PUBLIC vorlane_pending)

vorlane_add_test(test_effects test_effects.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_splash test_splash.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_plasma test_plasma.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_dotmorph test_dotmorph.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_rotoz test_rotoz.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_scroller test_scroller.cpp LIBS vorlane_parts mox_desktop)
vorlane_add_test(test_partsetup test_partsetup.cpp LIBS vorlane_parts mox_desktop)
