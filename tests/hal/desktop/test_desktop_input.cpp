// The keyboard as the handheld's buttons, and Scroll Lock's keyboard-event mode.
#include <SDL.h>
#include <gtest/gtest.h>

#include "mox_lowLevel.h"
#include "virtual_show.h"

namespace {
class DesktopInput : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(MOX_InitLowLevelAPI("test"), MOX_OK); }
    void TearDown() override { MOX_FreeLowLevelAPI(0); }

    // The event goes into SDL's queue and has no effect until an input call takes it out. Fields
    // not set here stay zero, so key handling is tested on the symbol and the up or down state.
    static void Key(SDLKey key, bool bDown) {
        SDL_Event ev{};
        ev.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.type = ev.type;
        ev.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.sym = key;
        // SDL returns 0 when the event was queued. A failure here ends this helper, not the
        // calling test, which carries on with the failure recorded.
        ASSERT_EQ(SDL_PushEvent(&ev), 0);
    }
    // Each call takes at most one queued event into the mask and returns the whole mask, so a test
    // needs one call per event it has pushed.
    static uint32_t Buttons() {
        // The odd starting value shows up in a comparison if the call reports success without
        // writing the mask.
        uint32_t ulButtons = 0xDEADBEEF;
        // A fatal assertion can't be used here because the function returns a value.
        EXPECT_EQ(MOX_GetGP2XInputState(&ulButtons), MOX_OK);
        return ulButtons;
    }
    // The press and the release are each followed by a read, so neither is left in the queue to be
    // mistaken for the next key of the test.
    static void ToggleMode() {
        Key(SDLK_SCROLLOCK, true);
        Buttons();
        Key(SDLK_SCROLLOCK, false);
        Buttons();
    }
};

TEST_F(DesktopInput, WindowCloseHoldsQuitWithTheKeys) {
    Key(SDLK_KP8, true);
    EXPECT_EQ(Buttons(), uint32_t(MOX_BTN_UP));
    SDL_Event ev{};
    ev.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&ev), 0);
    EXPECT_EQ(Buttons(), uint32_t(MOX_BTN_UP | MOX_BTN_QUIT));
    // No event is queued for this read, so the quit bit must come from the kept mask.
    EXPECT_EQ(Buttons(), uint32_t(MOX_BTN_UP | MOX_BTN_QUIT)) << "the request is not forgotten";
}

TEST_F(DesktopInput, EveryKeyOfTheButtonTable) {
    const struct {
        SDLKey key;
        uint32_t ulMask;
    } table[] = {
        {SDLK_KP8, MOX_BTN_UP},         {SDLK_KP7, MOX_BTN_UPLEFT},
        {SDLK_KP4, MOX_BTN_LEFT},       {SDLK_KP1, MOX_BTN_DOWNLEFT},
        {SDLK_KP2, MOX_BTN_DOWN},       {SDLK_KP3, MOX_BTN_DOWNRIGHT},
        {SDLK_KP6, MOX_BTN_RIGHT},      {SDLK_KP9, MOX_BTN_UPRIGHT},
        {SDLK_PAGEDOWN, MOX_BTN_START}, {SDLK_DELETE, MOX_BTN_SELECT},
        {SDLK_KP_DIVIDE, MOX_BTN_L},    {SDLK_KP_MULTIPLY, MOX_BTN_R},
        {SDLK_HOME, MOX_BTN_A},         {SDLK_PAGEUP, MOX_BTN_B},
        {SDLK_INSERT, MOX_BTN_X},       {SDLK_END, MOX_BTN_Y},
        {SDLK_KP_MINUS, MOX_BTN_VOLDOWN}, {SDLK_KP_PLUS, MOX_BTN_VOLUP},
        {SDLK_KP5, MOX_BTN_PUSH},       {SDLK_ESCAPE, MOX_BTN_QUIT},
        // A laptop's keys for the buttons the show uses.
        {SDLK_UP, MOX_BTN_UP},          {SDLK_DOWN, MOX_BTN_DOWN},
        {SDLK_LEFT, MOX_BTN_LEFT},      {SDLK_RIGHT, MOX_BTN_RIGHT},
        {SDLK_PLUS, MOX_BTN_VOLUP},     {SDLK_EQUALS, MOX_BTN_VOLUP},
        {SDLK_MINUS, MOX_BTN_VOLDOWN},  {SDLK_RETURN, MOX_BTN_START},
        {SDLK_SPACE, MOX_BTN_START},
    };
    // Exact equality shows that a key sets its own bits and no others, and the zero after its
    // release keeps one row from leaking into the next.
    for (const auto& row : table) {
        Key(row.key, true);
        EXPECT_EQ(Buttons(), row.ulMask) << SDL_GetKeyName(row.key);
        Key(row.key, false);
        EXPECT_EQ(Buttons(), 0u) << SDL_GetKeyName(row.key);
    }
}

TEST_F(DesktopInput, KeysCombineAndEscapeHoldsUntilReleased) {
    Key(SDLK_KP_PLUS, true);
    Key(SDLK_KP_MINUS, true);
    // This read takes the plus key and the next one takes the minus key, so the mask holds both
    // volume bits, 0x30000, from the second read on.
    Buttons();
    EXPECT_EQ(Buttons(), 0x30000u);
    Key(SDLK_ESCAPE, true);
    EXPECT_EQ(Buttons(), 0x30000u | MOX_BTN_QUIT);
    EXPECT_EQ(Buttons(), 0x30000u | MOX_BTN_QUIT);  // no event: the mask stays
    Key(SDLK_ESCAPE, false);
    EXPECT_EQ(Buttons(), 0x30000u);
}

// Key-event mode says so on the picture, at the bottom, until Scroll Lock ends it.
TEST_F(DesktopInput, KeyEventModeIsToldOnThePicture) {
    const auto NotePixels = [] {
        EXPECT_EQ(MOX_LowLevelAPI_SoftRender(), MOX_OK);
        const SDL_Surface* pScreen = SDL_GetVideoSurface();
        const auto* p = static_cast<const uint8_t*>(pScreen->pixels);
        int n = 0;
        for (int y = pScreen->h - 16; y < pScreen->h; ++y)
            for (int x = 0; x < pScreen->w; ++x) n += p[y * pScreen->pitch + x * 3 + 2] != 0;
        return n;
    };
    EXPECT_EQ(NotePixels(), 0) << "no layer is on: the picture is black";
    ToggleMode();
    EXPECT_GT(NotePixels(), 200);
    ToggleMode();
    EXPECT_EQ(NotePixels(), 0);
}

TEST_F(DesktopInput, OneEventPerCall) {
    Key(SDLK_HOME, true);
    Key(SDLK_END, true);
    // Both presses are already queued, but this read reports the first alone; the second appears
    // on the next call.
    EXPECT_EQ(Buttons(), MOX_BTN_A);
    EXPECT_EQ(Buttons(), MOX_BTN_A | MOX_BTN_Y);
}

TEST_F(DesktopInput, HidEventsOnlyInKeyboardMode) {
    uint16_t usType = 0, usCode = 0;
    uint32_t ulValue = 0;
    // Button mode: the event is consumed into the mask, no key event is delivered.
    Key(SDLK_HOME, true);
    EXPECT_EQ(MOX_GetHIDEvent(0, &usType, &usCode, &ulValue), MOX_HID_NO_DEVICE);
    // The key-event call has already taken the Home press out of the queue and into the mask, so
    // this read finds A held with nothing left to process.
    EXPECT_EQ(Buttons(), MOX_BTN_A);
    EXPECT_EQ(MOX_GetHIDEvent(1, &usType, &usCode, &ulValue), MOX_HID_NO_DEVICE);

    // Home is still down across the switch. Its bit stays in the mask until its release is read in
    // button mode at the end of the test.
    ToggleMode();
    Key(SDLK_a, true);
    EXPECT_EQ(MOX_GetHIDEvent(0, &usType, &usCode, &ulValue), MOX_HID_EVENT);
    // The A key arrives as type 1, code 30, with value 1 for the press and 0 for the release
    // further down.
    EXPECT_EQ(usType, 1);
    EXPECT_EQ(usCode, 30);
    EXPECT_EQ(ulValue, 1u);
    // The press is delivered once. An empty queue in keyboard mode gives MOX_HID_NO_EVENT,
    // distinct from the MOX_HID_NO_DEVICE of button mode.
    EXPECT_EQ(MOX_GetHIDEvent(0, &usType, &usCode, &ulValue), MOX_HID_NO_EVENT);

    // A button reader in keyboard mode keeps the mask as it was and leaves the event
    // stored for the key-event reader.
    Key(SDLK_a, false);
    EXPECT_EQ(Buttons(), MOX_BTN_A);
    EXPECT_EQ(MOX_GetHIDEvent(0, &usType, &usCode, &ulValue), MOX_HID_EVENT);
    EXPECT_EQ(usCode, 30);
    EXPECT_EQ(ulValue, 0u);

    // The stored release was read just before, so the Scroll Lock press is the next event to be
    // handled.
    ToggleMode();
    Key(SDLK_HOME, false);
    EXPECT_EQ(Buttons(), 0u);
}

TEST_F(DesktopInput, FrameTimeAndServicesWithoutHardware) {
    VirtualShow show;
    show.Install();
    uint32_t ulMs = 99, ulCount = 99;
    show.ulNowMs = 1000;
    // The reset makes 1000 ms the origin, so the reads give 0 now and 40 when the clock stands at
    // 1040.
    MOX_ResetFrameTime();
    MOX_GetFrameTime(&ulMs);
    MOX_GetFrameCount(&ulCount);
    EXPECT_EQ(ulMs, 0u);
    EXPECT_EQ(ulCount, 1u);
    show.ulNowMs = 1040;
    MOX_GetFrameTime(&ulMs);
    MOX_GetFrameCount(&ulCount);
    EXPECT_EQ(ulMs, 40u);
    // No frame is composed between the two pairs of reads, yet the count goes from 1 to 2, so it
    // is not a count of composed pictures.
    EXPECT_EQ(ulCount, 2u);

    // The 7 is a marker: an unavailable touch screen must not write a position.
    uint16_t x = 7, y = 7, p = 7;
    EXPECT_EQ(MOX_GetTouchScreen(&x, &y, &p), MOX_ERR_NOT_AVAILABLE);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(MOX_HIDDetection(1), MOX_ERR_NOT_AVAILABLE);
}
}  // namespace
