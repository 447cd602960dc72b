/* winpoke: what a user does to a window under Wine, for the Windows program's test.
     winpoke wait CAPTION           waits (up to 30 s) until a window with CAPTION shows
     winpoke close CAPTION          its close button (WM_CLOSE, as the frame's button sends)
     winpoke where CAPTION          prints the screen position and size of its client area
     winpoke key VK[,VK...] CAPTION  presses and releases each virtual key in turn
   Exit status: 0 done, 1 no such window within 30 s, 2 wrong command line. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static HWND FindShown(const char* szCaption) {
    for (int n = 0; n < 300; ++n) {
        HWND h = FindWindowA(NULL, szCaption);
        if (h && IsWindowVisible(h)) return h;
        Sleep(100);
    }
    return NULL;
}

static void Press(HWND h, UINT vk) {
    const UINT uScan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    PostMessageA(h, WM_KEYDOWN, vk, 1 | (uScan << 16));
    Sleep(150);
    PostMessageA(h, WM_KEYUP, vk, 1 | (uScan << 16) | (1u << 30) | (1u << 31));
    Sleep(150);
}

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const char* szCaption = argv[argc - 1];
    HWND h = FindShown(szCaption);
    if (!h) {
        fprintf(stderr, "winpoke: no window \"%s\"\n", szCaption);
        return 1;
    }
    if (strcmp(argv[1], "wait") == 0 && argc == 3) return 0;
    if (strcmp(argv[1], "where") == 0 && argc == 3) {
        RECT r;
        POINT pt = {0, 0};
        if (!GetClientRect(h, &r) || !ClientToScreen(h, &pt)) return 1;
        printf("%ld %ld %ld %ld\n", pt.x, pt.y, r.right - r.left, r.bottom - r.top);
        return 0;
    }
    if (strcmp(argv[1], "close") == 0 && argc == 3) {
        PostMessageA(h, WM_CLOSE, 0, 0);
        return 0;
    }
    if (strcmp(argv[1], "key") == 0 && argc == 4) {
        for (char* p = argv[2]; *p;) {
            char* pEnd;
            const unsigned long vk = strtoul(p, &pEnd, 0);
            if (pEnd == p || vk == 0 || vk > 255) return 2;
            Press(h, (UINT)vk);
            p = *pEnd == ',' ? pEnd + 1 : pEnd;
        }
        return 0;
    }
    return 2;
}
