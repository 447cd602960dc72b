# Dot-morph pictures g_ucPIXEL_GFX_A, _B and _C.
vorlane_generate(gen_dots dot_pictures.cpp
  ${VORLANE_FONT_SANS_BOLD} ${VORLANE_FONT_SANS_CONDENSED_BOLD})
