// Handheld backend on the simulated console: buttons from GPIO pins, event devices and the
// touch screen.
#include <SDL.h>
#include <fcntl.h>

#include <vector>

#include "gp2x_fixture.h"
#include "mox_gp2xSimWindow.h"
#include "mox_quitRequest.h"

using namespace mmsp2;

namespace {
// Pins for a set of held buttons (inputs are low-active).
void Hold(uint16_t usPortM, uint16_t usPortC, uint16_t usPortD) {
    MOX_GP2XSim_SetReg16(GpioIn(kPortM), uint16_t(~usPortM));
    MOX_GP2XSim_SetReg16(GpioIn(kPortC), uint16_t(~usPortC));
    MOX_GP2XSim_SetReg16(GpioIn(kPortD), uint16_t(~usPortD));
}

uint32_t Buttons() {
    uint32_t ulMask = 0xDEAD;
    EXPECT_EQ(MOX_GetGP2XInputState(&ulMask), MOX_OK);
    return ulMask;
}

TEST_F(Gp2xSim, ButtonMaskFromThePins) {
    const struct {
        uint16_t m, c, d;
        uint32_t ulMask;
    } cases[] = {
        {0, 0, 0, 0},
        {0x01, 0, 0, MOX_BTN_UP},
        {0x80, 0, 0, MOX_BTN_UPRIGHT},
        {0, 0x0100, 0, MOX_BTN_START},
        {0, 0x8000, 0, MOX_BTN_Y},
        {0, 0, 0x0040, MOX_BTN_VOLDOWN},
        {0, 0, 0x00C0, MOX_BTN_VOLDOWN | MOX_BTN_VOLUP},
        {0, 0, 0x0800, MOX_BTN_PUSH},
        {0, 0x0400, 0, MOX_BTN_L},
        {0, 0x0C00, 0, MOX_BTN_L | MOX_BTN_R | MOX_BTN_QUIT},
        // Pins outside the buttons' bits change nothing.
        {0xFF00, 0x00FF, 0xF73F, 0},
    };
    for (const auto& c : cases) {
        Hold(c.m, c.c, c.d);
        EXPECT_EQ(Buttons(), c.ulMask) << std::hex << c.m << " " << c.c << " " << c.d;
    }
}

void PushKey(Uint8 type, SDLKey key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

// The window's keys as the program reads them, one frame after another: a tap between
// two frames is held for exactly one frame; a held key stays until its release.
TEST_F(Gp2xSim, WindowKeysReachTheProgramEvenWhenTapped) {
    const std::vector<uint8_t> frame(320 * 240 * 3);
    const auto NextFrame = [&] {
        EXPECT_EQ(MOX_GP2XSimWindow_Show(frame.data(), 320, 240), 1);
        return Buttons();
    };
    EXPECT_EQ(NextFrame(), 0u);

    PushKey(SDL_KEYDOWN, SDLK_PAGEDOWN);
    PushKey(SDL_KEYUP, SDLK_PAGEDOWN);
    EXPECT_EQ(NextFrame(), uint32_t(MOX_BTN_START));
    EXPECT_EQ(NextFrame(), 0u);

    PushKey(SDL_KEYDOWN, SDLK_KP_PLUS);
    EXPECT_EQ(NextFrame(), uint32_t(MOX_BTN_VOLUP));
    PushKey(SDL_KEYDOWN, SDLK_KP_MINUS);  // tapped while the other is held
    PushKey(SDL_KEYUP, SDLK_KP_MINUS);
    EXPECT_EQ(NextFrame(), uint32_t(MOX_BTN_VOLUP | MOX_BTN_VOLDOWN));
    EXPECT_EQ(NextFrame(), uint32_t(MOX_BTN_VOLUP));
    PushKey(SDL_KEYUP, SDLK_KP_PLUS);
    EXPECT_EQ(NextFrame(), 0u);

    // Tapped twice between two frames: still one frame held, then released.
    for (int i = 0; i < 2; ++i) {
        PushKey(SDL_KEYDOWN, SDLK_DELETE);
        PushKey(SDL_KEYUP, SDLK_DELETE);
    }
    EXPECT_EQ(NextFrame(), uint32_t(MOX_BTN_SELECT));
    EXPECT_EQ(NextFrame(), 0u);

    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_EQ(NextFrame() & MOX_BTN_QUIT, uint32_t(MOX_BTN_QUIT));
}

TEST_F(Gp2xSim, LaterModelHasNoDiagonalsOrPush) {
    MOX_FreeLowLevelAPI(0);
    config.bHasVersionFile = true;
    config.szVersion = "4.0.0";
    ASSERT_EQ(Start(), MOX_OK);
    Hold(0xFF, 0, 0x0800);
    EXPECT_EQ(Buttons(), uint32_t(MOX_BTN_UP | MOX_BTN_LEFT | MOX_BTN_DOWN | MOX_BTN_RIGHT));
}

TEST_F(Gp2xSim, EventDevicesDeliverWholeRecords) {
    MOX_FreeLowLevelAPI(0);
    config.nEventDevices = 1;  // only event0 opens
    ASSERT_EQ(Start(), MOX_OK);
    EXPECT_EQ(MOX_GP2XSim_OpenFlags("/dev/input/event0"), O_RDWR | O_NONBLOCK);
    uint16_t usType = 0, usCode = 0;
    uint32_t ulValue = 0;
    EXPECT_EQ(MOX_GetHIDEvent(2, &usType, &usCode, &ulValue), MOX_HID_NO_DEVICE);
    EXPECT_EQ(MOX_GetHIDEvent(9, &usType, &usCode, &ulValue), MOX_HID_NO_DEVICE);
    EXPECT_EQ(MOX_GetHIDEvent(0, &usType, &usCode, &ulValue), MOX_HID_NO_EVENT);
    MOX_GP2XSim_PushEvent(0, 1, 30, 1);
    MOX_GP2XSim_PushEvent(0, 1, 30, -1);
    ASSERT_EQ(MOX_GetHIDEvent(0, &usType, &usCode, &ulValue), MOX_HID_EVENT);
    EXPECT_EQ(usType, 1);
    EXPECT_EQ(usCode, 30);
    EXPECT_EQ(ulValue, 1u);
    ASSERT_EQ(MOX_GetHIDEvent(0, &usType, &usCode, &ulValue), MOX_HID_EVENT);
    EXPECT_EQ(ulValue, 0xFFFFFFFFu);
    EXPECT_EQ(MOX_GetHIDEvent(0, &usType, &usCode, &ulValue), MOX_HID_NO_EVENT);

    EXPECT_EQ(MOX_HIDDetection(0), MOX_OK);
    EXPECT_EQ(MOX_GP2XSim_OpenFlags("/dev/input/event0"), -1);
    EXPECT_EQ(MOX_GetHIDEvent(0, &usType, &usCode, &ulValue), MOX_HID_NO_DEVICE);
    EXPECT_EQ(MOX_HIDDetection(1), MOX_OK);
    EXPECT_EQ(MOX_GetHIDEvent(0, &usType, &usCode, &ulValue), MOX_HID_NO_EVENT);
}

TEST_F(Gp2xSim, TouchScreenReadings) {
    uint16_t x = 1, y = 2, p = 3;
    EXPECT_EQ(MOX_GetTouchScreen(&x, &y, &p), MOX_ERR_NOT_AVAILABLE);
    MOX_FreeLowLevelAPI(0);
    config.bTouchScreen = true;
    ASSERT_EQ(Start(), MOX_OK);
    EXPECT_EQ(MOX_GP2XSim_OpenFlags("/dev/touchscreen/wm97xx"), O_RDONLY | O_NOCTTY);
    MOX_GP2XSim_PushTouch(500, 1200, 3400);
    ASSERT_EQ(MOX_GetTouchScreen(&x, &y, &p), MOX_OK);
    EXPECT_EQ(x, 1200);
    EXPECT_EQ(y, 3400);
    EXPECT_EQ(p, 500);
    // A short read is no reading: the outputs keep their values.
    MOX_GP2XSim_PushTouchBytes({1, 2, 3, 4});
    EXPECT_EQ(MOX_GetTouchScreen(&x, &y, &p), MOX_ERR_FAILED);
    EXPECT_EQ(x, 1200);
    EXPECT_EQ(p, 500);
}
}  // namespace

// The window's close button is a quit request, as on the desktop: the program reads QUIT
// and no shoulder button is held down for it.
TEST_F(Gp2xSim, WindowCloseIsAQuitRequest) {
    MOX_QuitWatchSignals();  // no earlier request
    const std::vector<uint8_t> frame(320 * 240 * 3);
    EXPECT_EQ(MOX_GP2XSimWindow_Show(frame.data(), 320, 240), 1);  // opens the window
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 0);
    EXPECT_EQ(MOX_GP2XSimWindow_Show(frame.data(), 320, 240), 1);
    const uint32_t ulButtons = Buttons();
    EXPECT_EQ(ulButtons & MOX_BTN_QUIT, uint32_t(MOX_BTN_QUIT));
    EXPECT_EQ(ulButtons & (MOX_BTN_L | MOX_BTN_R), 0u);
    EXPECT_EQ(MOX_QuitRequested(), MOX_QUIT_WINDOW);
    MOX_QuitUnwatchSignals();
}
