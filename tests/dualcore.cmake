# The dual-core mailbox and the second core's program.
vorlane_add_test(test_second_core test_second_core.cpp LIBS second_core)
vorlane_add_test(test_dualcore_mailbox test_dualcore_mailbox.cpp LIBS mox_desktop)

# The second core's source builds for the ARM940T with no library at all.
find_program(VORLANE_CLANGXX clang++)
find_program(VORLANE_LLVM_NM llvm-nm)
if(VORLANE_CLANGXX AND VORLANE_LLVM_NM)
  add_test(NAME second_core_freestanding
           COMMAND ${CMAKE_COMMAND} -DCLANGXX=${VORLANE_CLANGXX} -DNM=${VORLANE_LLVM_NM}
                   -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${CMAKE_CURRENT_BINARY_DIR}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/freestanding/second_core.cmake)
endif()

# The mailbox test again under ThreadSanitizer, in a build folder of its own (about two
# minutes, most of it building). Not added inside a sanitizer build itself.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -fsanitize=thread)
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=thread)
check_cxx_source_compiles("int main() { return 0; }" VORLANE_HAS_TSAN)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(VORLANE_HAS_TSAN AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
  add_test(NAME dualcore_tsan
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -DBINARY_DIR=${CMAKE_BINARY_DIR}/tsan -DCXX=${CMAKE_CXX_COMPILER}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/tsan/mailbox.cmake)
  set_tests_properties(dualcore_tsan PROPERTIES TIMEOUT 600 LABELS long)
endif()
