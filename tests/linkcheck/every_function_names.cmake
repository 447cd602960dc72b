# Fails when a function declared in the MOX_ interface header is missing from the program
# that links every function. Usage:
#   cmake -DHEADER=<mox_lowLevel.h> -DPROGRAM=<every_function.cpp> -P every_function_names.cmake
file(STRINGS ${HEADER} declarations REGEX "^[A-Za-z][^(/]*MOX_[A-Za-z0-9_]+\\(")
file(READ ${PROGRAM} program)
set(missing "")
foreach(line ${declarations})
  string(REGEX MATCH "MOX_[A-Za-z0-9_]+\\(" name "${line}")
  string(REPLACE "(" "" name "${name}")
  if(NOT program MATCHES "F\\(${name}\\)")
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not in ${PROGRAM}: ${missing}")
endif()
