# Scroller glyphs BMP_SCROLLFONTA_1 ... BMP_SCROLLFONTC_9.
vorlane_generate(gen_scrollfont scroll_font.cpp ${VORLANE_FONT_SANS_BOLD})
