# The second CPU's image run in an ARM emulator on the simulated handheld, against the
# desktop build of the same program.
pkg_check_modules(UNICORN REQUIRED IMPORTED_TARGET unicorn)
vorlane_add_test(test_arm940t_image test_arm940t_image.cpp
                 LIBS second_core_image second_core mox_gp2x PkgConfig::UNICORN)
