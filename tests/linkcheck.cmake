# Every function of the MOX_ interface is defined in both programs: a program taking the
# address of each one is built against each backend with the helpers above it (a missing
# definition fails the build, and no link group hides one), and its list is checked
# against the header.
add_executable(every_function_gp2x linkcheck/every_function.cpp)
target_link_libraries(every_function_gp2x PRIVATE mox_common mox_gp2x)
add_executable(every_function_desktop linkcheck/every_function.cpp)
target_link_libraries(every_function_desktop PRIVATE mox_common mox_desktop)
foreach(backend gp2x desktop)
  add_test(NAME every_function_links_${backend} COMMAND every_function_${backend})
  set_tests_properties(every_function_links_${backend} PROPERTIES
    PASS_REGULAR_EXPRESSION "^[1-9][0-9]* functions linked")
endforeach()
add_test(NAME every_function_names
         COMMAND ${CMAKE_COMMAND} -DHEADER=${PROJECT_SOURCE_DIR}/hal/mox_lowLevel.h
                 -DPROGRAM=${CMAKE_CURRENT_SOURCE_DIR}/linkcheck/every_function.cpp
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/linkcheck/every_function_names.cmake)

# The same calls give the same answers on both backends.
vorlane_add_test(test_backend_contract_desktop test_backend_contract.cpp LIBS mox_common mox_desktop)
vorlane_add_test(test_backend_contract_gp2x test_backend_contract.cpp LIBS mox_common mox_gp2x)
target_compile_definitions(test_backend_contract_gp2x PRIVATE CONTRACT_GP2X)

# The layers link in one direction: the display model and the archives under it need
# nothing from a backend, from the helpers above the backends, or from SDL.
add_test(NAME layers_link_downward
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/linkcheck/check_layers.sh
          "$<TARGET_FILE:mox_display> $<TARGET_FILE:mox_base> $<TARGET_FILE:mox_files>"
          "$<TARGET_FILE:mox_common> $<TARGET_FILE:mox_desktop> $<TARGET_FILE:mox_gp2x> $<TARGET_FILE:mox_gp2x_hw>")
