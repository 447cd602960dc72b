# Splash logo g_pMoxLogo.
vorlane_generate(gen_logo logo.cpp ${VORLANE_FONT_SANS_BOLD})
