# Compiles the second core's program for the ARM940T without any library and fails when
# the object needs a symbol from outside (a library call, a division helper, memset, a
# table of the main program). Usage:
#   cmake -DCLANGXX=<clang++> -DNM=<llvm-nm> -DSOURCE_DIR=<tree> -DOUT=<folder> -P second_core.cmake
foreach(opt -O0 -O2 -Os)
  set(obj ${OUT}/main940t${opt}.o)
  execute_process(
    COMMAND ${CLANGXX} --target=armv4t-none-eabi -std=c++17 -ffreestanding -fno-exceptions
            -fno-rtti ${opt} -Wall -Wextra -Werror -I${SOURCE_DIR}/second_core
            -I${SOURCE_DIR}/hal -I${SOURCE_DIR}/show -c ${SOURCE_DIR}/second_core/main940t.cpp
            -o ${obj}
    RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "the second core's program does not compile freestanding (${opt})")
  endif()
  execute_process(COMMAND ${NM} -u ${obj} OUTPUT_VARIABLE undefined RESULT_VARIABLE rc)
  if(rc OR NOT undefined STREQUAL "")
    message(FATAL_ERROR "the second core's program needs outside symbols (${opt}):\n${undefined}")
  endif()
endforeach()
message(STATUS "second core: freestanding, no outside symbols")
