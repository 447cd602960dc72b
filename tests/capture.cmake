# Frame dumps, platform services, the debug console and the recorder.
vorlane_add_test(test_capture test_capture.cpp LIBS mox_desktop)
vorlane_add_test(test_dbgconsole test_dbgconsole.cpp LIBS mox_common mox_desktop)
# The recorder, run as the program it is.
vorlane_add_test(test_recorder test_recorder.cpp)
target_compile_definitions(test_recorder PRIVATE VORLANE_RECORD="$<TARGET_FILE:vorlane_record>")
add_dependencies(test_recorder vorlane_record)
# make video's pipeline from the recorder through ffmpeg, on two seconds of the show.
add_test(NAME video_pipeline
  COMMAND ${CMAKE_SOURCE_DIR}/tests/video_pipeline.sh ${CMAKE_SOURCE_DIR} $<TARGET_FILE:vorlane_record>)
