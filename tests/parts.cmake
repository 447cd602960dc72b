# Temporary: blank pictures and memory helpers until the real ones are merged.
add_library(vorlane_pending STATIC ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/pending_deps.cpp)
target_link_libraries(vorlane_pending PUBLIC mox_common)
target_include_directories(vorlane_pending PRIVATE ${CMAKE_SOURCE_DIR}/demo)
target_link_libraries(vorlane_parts PUBLIC vorlane_pending)
