# Debug console font g_uc_MOX_DBG_CHARSET.
vorlane_generate(gen_dbgfont debug_font.cpp ${VORLANE_CONSOLE_FONT})
