// The viewer's text over the presented picture: a page of lines (the layer records) and
// the note that the keyboard gives key events. Painted into the composed frame after every
// layer, so it shows whichever layers are on or hidden and changes neither video memory
// nor the program's own debug console.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "debug_font.h"
#include "mox_viewer.h"

namespace {
constexpr int kCols = 40;  // characters of a line: 320 pixels of 8-pixel glyphs
constexpr int kRows = 25;
char s_szPage[kRows][kCols + 1] = {};
int s_nLines = 0;           // lines of the page; 0: no page over the next frame
bool s_bOpenLine = false;  // the last line has no newline yet
bool s_bKeyEvents = false;

constexpr char kKeyEventNote[] = "key-event mode: Scroll Lock for buttons";

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kHeading{0xEE, 0xEE, 0x77};
constexpr Rgb kText{0xDD, 0xDD, 0xDD};

struct Target {
    uint8_t* pBGR;
    int nWidth, nHeight, nPitch;
    int nScale;  // pixels per font pixel
};

// One line at (x, y): each glyph pixel in the colour, everything else under the line (one
// font pixel above and below it, half a character left and right) darkened to a quarter,
// so the text reads on any picture. Lines 10 font pixels apart leave no gap in the backing.
void PaintLine(const Target& t, int x, int y, const char* szText, Rgb colour) {
    const int s = t.nScale, nLen = int(std::strlen(szText));
    const int nPad = 4 * s;
    for (int py = y - s; py < y + 9 * s; ++py) {
        if (py < 0 || py >= t.nHeight) continue;
        uint8_t* pRow = t.pBGR + size_t(py) * t.nPitch;
        for (int px = x - nPad; px < x + nLen * 8 * s + nPad; ++px) {
            if (px < 0 || px >= t.nWidth) continue;
            uint8_t* p = pRow + size_t(px) * 3;
            const int gx = px - x, gy = py - y;
            bool bInk = false;
            if (gx >= 0 && gy >= 0 && gx < nLen * 8 * s && gy < 8 * s) {
                const auto ch = static_cast<unsigned char>(szText[gx / (8 * s)]);
                bInk = g_uc_MOX_DBG_CHARSET[ch * 8 + gy / s] & (0x80 >> (gx / s % 8));
            }
            if (bInk) {
                p[0] = colour.b;
                p[1] = colour.g;
                p[2] = colour.r;
            } else {
                for (int k = 0; k < 3; ++k) p[k] = uint8_t(p[k] >> 2);
            }
        }
    }
}
}  // namespace

void MOX_Viewer_ClearPage() {
    s_nLines = 0;
    s_bOpenLine = false;
}

void MOX_Viewer_PagePrint(const char* szFormat, ...) {
    char szText[kRows * (kCols + 1) + 1];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(szText, sizeof szText, szFormat, args);
    va_end(args);
    for (const char* p = szText; *p; ++p) {
        if (!s_bOpenLine) {
            if (s_nLines == kRows) return;  // the page is full
            s_szPage[s_nLines++][0] = '\0';
            s_bOpenLine = true;
        }
        char* szLine = s_szPage[s_nLines - 1];
        const size_t n = std::strlen(szLine);
        if (*p == '\n') {
            s_bOpenLine = false;
        } else if (n < size_t(kCols)) {
            szLine[n] = *p;
            szLine[n + 1] = '\0';
        }
    }
}

void MOX_Viewer_SetKeyEventMode(int bOn) { s_bKeyEvents = bOn != 0; }

void MOX_Viewer_PaintOver(uint8_t* pBGR, int nWidth, int nHeight, int nPitch) {
    if (!pBGR || nWidth <= 0 || nHeight <= 0 || nPitch < nWidth * 3) return;
    // The 40 characters of a line fill the 320 pixels of the LCD; on TV they are doubled.
    const int nScale = std::max(1, std::min(nWidth / (kCols * 8), nHeight / 240));
    const Target t{pBGR, nWidth, nHeight, nPitch, nScale};
    const int nLeft = std::max(0, (nWidth - kCols * 8 * nScale) / 2);
    for (int i = 0; i < s_nLines; ++i)
        PaintLine(t, nLeft, (4 + 10 * i) * nScale, s_szPage[i], i == 0 ? kHeading : kText);
    MOX_Viewer_ClearPage();
    if (s_bKeyEvents)
        PaintLine(t, nLeft, nHeight - 12 * nScale, kKeyEventNote, kHeading);
}
