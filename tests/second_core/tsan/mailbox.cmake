# Builds the mailbox test with ThreadSanitizer in a build folder of its own and runs it;
# any report fails. Usage:
#   cmake -DSOURCE_DIR=<tree> -DBINARY_DIR=<folder> [-DCXX=<compiler>] -P mailbox.cmake
if(NOT SOURCE_DIR OR NOT BINARY_DIR)
  message(FATAL_ERROR "SOURCE_DIR and BINARY_DIR are required")
endif()
set(compiler)
if(CXX)
  set(compiler -DCMAKE_CXX_COMPILER=${CXX})
endif()

message(STATUS "ThreadSanitizer: configuring ${BINARY_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} ${compiler}
          -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=-fsanitize=thread -O1"
          -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
  OUTPUT_QUIET RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "configuring the ThreadSanitizer build failed")
endif()
message(STATUS "ThreadSanitizer: building the mailbox test (about two minutes the first time)")
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target test_dualcore_mailbox -j 2
  OUTPUT_QUIET RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "building the ThreadSanitizer mailbox test failed")
endif()

set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{TSAN_OPTIONS} "halt_on_error=1 exitcode=66 $ENV{TSAN_OPTIONS}")
message(STATUS "ThreadSanitizer: running the mailbox test")
execute_process(COMMAND ${BINARY_DIR}/tests/test_dualcore_mailbox --gtest_brief=1
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the mailbox test under ThreadSanitizer failed (${rc})")
endif()
message(STATUS "mailbox test: no ThreadSanitizer report")
