#include "platform/sdl_platform.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/frame.h"
#include "platform/sdl_library.h"
#include "platform/key_table.h"
#include "platform/window_scale.h"

namespace kesto {

namespace {

// A pixel of the 640x200 screen is about twice as tall as wide: every row is shown twice.
constexpr int logicalHeight = 2 * screenHeight;

// How long "is a key waiting" sleeps when nothing is queued and nothing was drawn since
// the last look, so that a polling loop does not spin a core.
constexpr int keyWaitingSleepMs = 10;
// How often a look for typed-ahead keys (a print's stop poll) takes the window's events.
constexpr uint32_t typedAheadLookMs = 20;
// The longest sleep while blocked for a key with the sound card open, so that it can be
// closed once idle; without it the wait lasts until an event comes.
constexpr int blockedSleepMs = 1000;
constexpr int untilAnEvent = std::numeric_limits<int>::max();

bool envSet(const char* name) {
    const char* value = sdl.getenv(name);
    return value && *value;
}

// Whether any display could be reached. Asked before SDL is started, because the Wayland
// library prints its own complaint to stderr when it finds nothing.
bool displayReachable() {
    if (envSet("SDL_VIDEODRIVER") || envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) return true;
    const char* runtime = sdl.getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    const std::string socket = std::string(runtime) + "/wayland-0";
    return access(socket.c_str(), F_OK) == 0;
}

// The keypad keys 0..9 and the decimal point: digits when NumLock makes them type
// text, cursor keys otherwise.
std::optional<KeyPress> keypadKey(SDL_Scancode scancode, unsigned mods) {
    static constexpr KeyName byDigit[10] = {
        KeyName::Insert, KeyName::End,  KeyName::Down, KeyName::PgDn, KeyName::Left,
        KeyName::Other,  KeyName::Right, KeyName::Home, KeyName::Up,  KeyName::PgUp,
    };
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return KeyPress{byDigit[scancode - SDL_SCANCODE_KP_1 + 1], 0, mods};
    if (scancode == SDL_SCANCODE_KP_0) return KeyPress{KeyName::Insert, 0, mods};
    if (scancode == SDL_SCANCODE_KP_PERIOD) return KeyPress{KeyName::Delete, 0, mods};
    return std::nullopt;
}

KeyPress keyPress(const SDL_Keysym& sym, unsigned mods) {
    const SDL_Scancode sc = sym.scancode;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
        return {KeyName(int(KeyName::F1) + (sc - SDL_SCANCODE_F1)), 0, mods};
    switch (sc) {
    case SDL_SCANCODE_HOME: return {KeyName::Home, 0, mods};
    case SDL_SCANCODE_UP: return {KeyName::Up, 0, mods};
    case SDL_SCANCODE_PAGEUP: return {KeyName::PgUp, 0, mods};
    case SDL_SCANCODE_LEFT: return {KeyName::Left, 0, mods};
    case SDL_SCANCODE_RIGHT: return {KeyName::Right, 0, mods};
    case SDL_SCANCODE_END: return {KeyName::End, 0, mods};
    case SDL_SCANCODE_DOWN: return {KeyName::Down, 0, mods};
    case SDL_SCANCODE_PAGEDOWN: return {KeyName::PgDn, 0, mods};
    case SDL_SCANCODE_INSERT: return {KeyName::Insert, 0, mods};
    case SDL_SCANCODE_DELETE: return {KeyName::Delete, 0, mods};
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return {KeyName::Enter, 0, mods};
    case SDL_SCANCODE_ESCAPE: return {KeyName::Escape, 0, mods};
    case SDL_SCANCODE_BACKSPACE: return {KeyName::Backspace, 0, mods};
    case SDL_SCANCODE_TAB: return {KeyName::Tab, 0, mods};
    default: break;
    }
    // Letters and digits follow the keyboard layout; on a layout without Latin letters
    // the key's position still gives Ctrl and Alt combinations.
    if (sym.sym >= SDLK_a && sym.sym <= SDLK_z) return {KeyName::Letter, char(sym.sym), mods};
    if (sym.sym >= SDLK_0 && sym.sym <= SDLK_9) return {KeyName::Digit, char(sym.sym), mods};
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return {KeyName::Letter, char('a' + (sc - SDL_SCANCODE_A)), mods};
    return {KeyName::Other, 0, mods};
}

unsigned modifierBits(Uint16 mod) {
    unsigned bits = 0;
    if (mod & KMOD_SHIFT) bits |= keyShift;
    if (mod & KMOD_CTRL) bits |= keyCtrl;
    if (mod & KMOD_ALT) bits |= keyAlt;
    return bits;
}

}  // namespace

class SdlPlatform : public Platform {
public:
    ~SdlPlatform() override;
    bool open(std::string& error);

    void bell() override;
    void delayMs(int ms) override;

    bool mouseDriverInstalled() override { return true; }
    void mouseIdleWait() override;
    void mouseDropButtonChanges() override;
    uint32_t ticksMs() override { return sdl.GetTicks(); }

protected:
    bool deviceKeyWaiting() override;
    uint8_t deviceReadKey() override;
    void deviceIdleWait() override;
    void mouseUpdate() override;
    void hostPointerFollow() override;
    void deviceLookAtEvents() override;
    std::deque<uint8_t>* deviceKeyQueue() override { return &keys; }
    bool deviceKeyTypedAhead() override;

private:
    uint32_t lastTypedAheadLook = 0;
    // Waits up to timeoutMs (0: not at all, untilAnEvent: without limit) for an event,
    // then takes every queued one. Returns whether any event came.
    bool pumpEvents(int timeoutMs);
    void handleEvent(const SDL_Event& event);
    void keyDown(const SDL_KeyboardEvent& key);
    void pushKey(const PcKey& key);
    void flushKeypad();
    bool screenPixelAt(int windowX, int windowY, int& x, int& y);
    bool windowPointOf(int x, int y, int& windowX, int& windowY);
    void pointerMoved(const SDL_MouseMotionEvent& motion);
    void buttonChanged(const SDL_MouseButtonEvent& button);
    void capturePointer(bool on);
    // Waits for an event up to timeoutMs, less when a chord (or, with forRepeat, a held
    // button's repeat) is due sooner; false when nothing came.
    bool waitAWhile(int timeoutMs, bool forRepeat);

    void presentIfChanged();
    void presentRects(const Frame& shown, std::span<const FrameRect> rects, bool whole);
    void scaleRow(const Frame& shown, int sourceRow, int outputX, int width, uint32_t* out) const;
    bool outputSize(int& width, int& height);
    int blockedWaitMs() const { return audio ? blockedSleepMs : untilAnEvent; }

    void closeIdleAudio();

    SDL_Window* window = nullptr;

    std::deque<uint8_t> keys;
    // Where the last warp put the host pointer, so that its own motion event is no move.
    bool warpEchoPending = false;
    int warpX = 0, warpY = 0;
    // The hand did something, or the program looked at the mouse, since the last idle
    // wait: what the hand left pending wakes the next one. A wait for a key that never asks
    // the mouse (the title screen) is not woken again and again by the same move or click.
    bool handNewsForIdle = false;
    // Hosts that do not let a program move the pointer: a click captures it instead,
    // and the motion is taken relative while it is captured.
    bool warpRefused = false;
    bool captured = false;
    double relativeX = 0, relativeY = 0;  // parts of a screen pixel moved
    bool lastKeyDownGaveCode = false;      // a text event right after it is the same key
    std::optional<KeyPress> pendingKeypad;  // digit or cursor key: decided by the next event

    // What the window shows now, and the picture's place in the window surface with the
    // screen column each of its output columns shows.
    Frame frame;
    PictureRect shownPlace;
    std::vector<uint16_t> sourceColumns;
    std::vector<uint32_t> scaledRow;
    std::vector<SDL_Rect> updated;
    bool hostCursorHidden = false;

    SDL_AudioDeviceID audio = 0;
    bool audioUnavailable = false;
    Uint32 lastBellTicks = 0;
};

SdlPlatform::~SdlPlatform() {
    if (audio) sdl.CloseAudioDevice(audio);
    if (window) sdl.DestroyWindow(window);
    sdl.Quit();
}

bool SdlPlatform::open(std::string& error) {
    // Without a display SDL would quietly pick an invisible driver; asking for the real
    // ones makes the failure visible (SDL_VIDEODRIVER in the environment still wins).
    sdl.SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    sdl.SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Ctrl-C and kill end the program as usual; only closing the window means F10.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    if (!displayReachable() || sdl.Init(SDL_INIT_VIDEO) != 0) {
        error = "cannot open a window: no display (run under a display, or use --headless)";
        return false;
    }
    // On X the window's own pixels, updated by rectangles: a few MB and one thread, no GL
    // stack, and a key sends only the rows it touched. A host without such pixels (Wayland)
    // is left to give them through its renderer.
    const char* driver = sdl.GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int scale = 1;
    SDL_Rect usable;
    if (sdl.GetDisplayUsableBounds(0, &usable) == 0) scale = openingScale(usable.w, usable.h);
    window = sdl.CreateWindow("Kesto II", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              screenWidth * scale, logicalHeight * scale, SDL_WINDOW_RESIZABLE);
    if (!window || !sdl.GetWindowSurface(window)) {
        error = std::string("cannot open a window: ") + sdl.GetError();
        return false;
    }
    sdl.SetWindowMinimumSize(window, screenWidth, logicalHeight);
    warpRefused = driver && std::strcmp(driver, "wayland") == 0;
    sdl.StartTextInput();
    presentIfChanged();
    return true;
}

// ---- display ----

void SdlPlatform::presentIfChanged() {
    if (!frameChanged(frame, *this)) return;
    if (mouseDriver.active && !hostCursorHidden) {
        // Over the window the program's own pointer stands for the host's.
        sdl.ShowCursor(SDL_DISABLE);
        hostCursorHidden = true;
    }
    presentFrame(frame, *this, [this](const Frame& shown, std::span<const FrameRect> rects, bool whole) {
        presentRects(shown, rects, whole);
    });
}

bool SdlPlatform::outputSize(int& width, int& height) {
    SDL_Surface* surface = sdl.GetWindowSurface(window);
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    return true;
}

// The output row of the picture that shows sourceRow, from output column outputX on.
void SdlPlatform::scaleRow(const Frame& shown, int sourceRow, int outputX, int width,
                           uint32_t* out) const {
    const uint32_t* in = shown.pixels.data() + sourceRow * screenWidth;
    const uint16_t* columns = sourceColumns.data() + (outputX - shownPlace.x);
    for (int i = 0; i < width; ++i) out[i] = in[columns[i]];
}

void SdlPlatform::presentRects(const Frame& shown, std::span<const FrameRect> rects, bool whole) {
    SDL_Surface* surface = sdl.GetWindowSurface(window);
    if (!surface) return;
    if (SDL_MUSTLOCK(surface) && sdl.LockSurface(surface) != 0) return;
    const PictureRect now = pictureRect(surface->w, surface->h);
    if (now != shownPlace || int(sourceColumns.size()) != now.width) {
        shownPlace = now;
        sourceColumns.resize(size_t(shownPlace.width));
        for (int o = 0; o < shownPlace.width; ++o)
            sourceColumns[size_t(o)] = uint16_t(sourcePixel(o, screenWidth, shownPlace.width));
        scaledRow.resize(size_t(shownPlace.width));
        // The window changed size before its event came: the whole picture, new bars.
        static constexpr FrameRect everything{0, 0, screenWidth, screenHeight};
        rects = {&everything, 1};
        whole = true;
    }
    const uint32_t format = surface->format->format;
    const bool samePixels = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    if (whole) {
        // The bars beside the picture, black.
        const PictureRect& p = shownPlace;
        const SDL_Rect bars[4] = {{0, 0, surface->w, p.y},
                                  {0, p.y + p.height, surface->w, surface->h - p.y - p.height},
                                  {0, p.y, p.x, p.height},
                                  {p.x + p.width, p.y, surface->w - p.x - p.width, p.height}};
        sdl.FillRects(surface, bars, 4, sdl.MapRGB(surface->format, 0, 0, 0));
    }
    updated.clear();
    uint8_t* pixels = static_cast<uint8_t*>(surface->pixels);
    const int bytes = surface->format->BytesPerPixel;
    for (const FrameRect& r : rects) {
        const int x0 = shownPlace.x + firstOutputPixel(r.x, screenWidth, shownPlace.width);
        const int x1 = shownPlace.x + firstOutputPixel(r.x + r.width, screenWidth, shownPlace.width);
        const int y0 = shownPlace.y + firstOutputPixel(r.y, screenHeight, shownPlace.height);
        const int y1 = shownPlace.y + firstOutputPixel(r.y + r.height, screenHeight, shownPlace.height);
        if (x0 >= x1 || y0 >= y1) continue;
        int lastSource = -1;
        for (int y = y0; y < y1; ++y) {
            uint8_t* out = pixels + size_t(y) * surface->pitch + size_t(x0) * bytes;
            const int source = sourcePixel(y - shownPlace.y, screenHeight, shownPlace.height);
            if (source == lastSource) {
                // Each screen row is shown twice or more: the row above already is this one.
                std::memcpy(out, out - surface->pitch, size_t(x1 - x0) * bytes);
                continue;
            }
            lastSource = source;
            if (samePixels) {
                scaleRow(shown, source, x0, x1 - x0, reinterpret_cast<uint32_t*>(out));
            } else {
                scaleRow(shown, source, x0, x1 - x0, scaledRow.data());
                sdl.ConvertPixels(x1 - x0, 1, SDL_PIXELFORMAT_ARGB8888, scaledRow.data(),
                                  (x1 - x0) * 4, format, out, surface->pitch);
            }
        }
        updated.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    if (SDL_MUSTLOCK(surface)) sdl.UnlockSurface(surface);
    if (whole)
        sdl.UpdateWindowSurface(window);
    else if (!updated.empty())
        sdl.UpdateWindowSurfaceRects(window, updated.data(), int(updated.size()));
}

// ---- events and keys ----

bool SdlPlatform::pumpEvents(int timeoutMs) {
    SDL_Event event;
    int got = timeoutMs == untilAnEvent ? sdl.WaitEvent(&event)
              : timeoutMs == 0              ? sdl.PollEvent(&event)
                                            : sdl.WaitEventTimeout(&event, timeoutMs);
    const bool any = got != 0;
    while (got) {
        handleEvent(event);
        got = sdl.PollEvent(&event);
    }
    // SDL queues a key's text together with its key-down: with the queue drained, a
    // keypad key that typed nothing was a cursor key.
    flushKeypad();
    closeIdleAudio();
    return any;
}

void SdlPlatform::pushKey(const PcKey& key) {
    for (int i = 0; i < key.count; ++i) keys.push_back(key.bytes[i]);
}

void SdlPlatform::flushKeypad() {
    if (!pendingKeypad) return;
    pushKey(pcKeyBytes(*pendingKeypad));
    pendingKeypad.reset();
}

void SdlPlatform::handleEvent(const SDL_Event& event) {
    if (pendingKeypad) {
        if (event.type == SDL_TEXTINPUT)
            pendingKeypad.reset();  // NumLock: the text below is the digit
        else
            flushKeypad();
    }
    const bool textIsSameKey = lastKeyDownGaveCode;
    lastKeyDownGaveCode = false;
    switch (event.type) {
    case SDL_KEYDOWN: keyDown(event.key); break;
    case SDL_TEXTINPUT:
        // Alt+W also types "w": the key-down already gave the key.
        if (!textIsSameKey)
            for (uint8_t b : utf8ToCp437(event.text.text)) keys.push_back(b);
        break;
    case SDL_MOUSEMOTION: pointerMoved(event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: buttonChanged(event.button); break;
    case SDL_QUIT:
        // Closing the window is F10, so the exit questions offer to save; a close while
        // one of them waits answers it as Esc.
        keys.push_back(0);
        keys.push_back(windowCloseCode);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: frame.redrawNeeded = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release may happen in another window: no button stays held for ever.
            buttonStates.clear();
            hostButtons(0);
            capturePointer(false);
            break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: frame.redrawNeeded = true; break;
    default: break;
    }
}

bool SdlPlatform::screenPixelAt(int windowX, int windowY, int& x, int& y) {
    // Events come in window units, the picture is placed in output pixels (they differ on
    // a high-density display). Over the bars beside the picture the position lies outside
    // the screen; the driver keeps it inside the range.
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    sdl.GetWindowSize(window, &windowWidth, &windowHeight);
    outputSize(outputWidth, outputHeight);
    if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return false;
    const double px = windowX * double(outputWidth) / windowWidth;
    const double py = windowY * double(outputHeight) / windowHeight;
    const PictureRect place = pictureRect(outputWidth, outputHeight);
    if (place.width <= 0 || place.height <= 0) return false;
    x = int(std::floor((px - place.x) * screenWidth / place.width));
    y = int(std::floor((py - place.y) * screenHeight / place.height));
    return true;
}

bool SdlPlatform::windowPointOf(int x, int y, int& windowX, int& windowY) {
    // The window point that reads back as screen pixel (x, y): the pixel's centre, or
    // its first whole point where the centre's point would fall into the pixel before.
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    sdl.GetWindowSize(window, &windowWidth, &windowHeight);
    outputSize(outputWidth, outputHeight);
    if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return false;
    const PictureRect place = pictureRect(outputWidth, outputHeight);
    const double sx = double(place.width) / screenWidth * windowWidth / outputWidth;
    const double sy = double(place.height) / screenHeight * windowHeight / outputHeight;
    const double left = place.x * double(windowWidth) / outputWidth;
    const double top = place.y * double(windowHeight) / outputHeight;
    auto point = [](double origin, double scale, int v) {
        const double first = origin + v * scale;
        const double centre = std::floor(first + scale / 2);
        return int(centre >= first ? centre : std::ceil(first));
    };
    windowX = point(left, sx, x);
    windowY = point(top, sy, y);
    return true;
}

void SdlPlatform::pointerMoved(const SDL_MouseMotionEvent& motion) {
    if (!mouseDriver.active) return;
    if (captured) {
        // The host's pointer stays put: its motion moves the program's pointer.
        int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
        sdl.GetWindowSize(window, &windowWidth, &windowHeight);
        outputSize(outputWidth, outputHeight);
        const PictureRect place = pictureRect(outputWidth, outputHeight);
        if (windowWidth <= 0 || windowHeight <= 0 || place.width <= 0 || place.height <= 0) return;
        relativeX += motion.xrel * double(outputWidth) / windowWidth * screenWidth / place.width;
        relativeY += motion.yrel * double(outputHeight) / windowHeight * screenHeight / place.height;
        const int wholeX = int(std::trunc(relativeX)), wholeY = int(std::trunc(relativeY));
        relativeX -= wholeX, relativeY -= wholeY;
        if (!wholeX && !wholeY) return;
        // From where the program's pointer is, kept in the range as the driver keeps it.
        hostX = std::clamp(hostX + wholeX, int(mouseDriver.xLow), int(mouseDriver.xHigh));
        hostY = std::clamp(hostY + wholeY, int(mouseDriver.yLow), int(mouseDriver.yHigh));
        hostMoved = true;
        handNewsForIdle = true;
        return;
    }
    if (warpEchoPending && motion.x == warpX && motion.y == warpY) {
        warpEchoPending = false;  // the warp's own motion
        return;
    }
    int x = 0, y = 0;
    if (!screenPixelAt(motion.x, motion.y, x, y)) return;
    hostX = x, hostY = y;
    hostMoved = true;
    handNewsForIdle = true;
}

void SdlPlatform::buttonChanged(const SDL_MouseButtonEvent& button) {
    if (!mouseDriver.active) return;
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    uint16_t bit = button.button == SDL_BUTTON_LEFT ? 1 : button.button == SDL_BUTTON_RIGHT ? 2 : 0;
    if (!bit) return;
    if (warpRefused && !captured) {
        // The click that captures the pointer is no click of the program's.
        if (down) capturePointer(true);
        return;
    }
    int x = hostX, y = hostY;
    if (!captured && screenPixelAt(button.x, button.y, x, y)) hostX = x, hostY = y;
    const uint16_t last = buttonStates.empty() ? mouseDriver.buttons : buttonStates.back().buttons;
    handNewsForIdle = true;
    recordButtons(down ? uint16_t(last | bit) : uint16_t(last & ~bit), x, y, button.timestamp);
}

void SdlPlatform::capturePointer(bool on) {
    if (on == captured || !warpRefused) return;
    captured = sdl.SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0 && on;
    relativeX = relativeY = 0;
    hostX = mouseDriver.x, hostY = mouseDriver.y;
}

void SdlPlatform::mouseUpdate() {
    // A loop that only asks the mouse (a wait for the buttons to come up) must still see
    // the window change and the events arrive.
    presentIfChanged();
    pumpEvents(0);
    takeButtonChange();
    handNewsForIdle = true;
}

void SdlPlatform::mouseDropButtonChanges() {
    pumpEvents(0);
    dropHandButtonChanges();
}

void SdlPlatform::hostPointerFollow() {
    hostX = mouseDriver.x, hostY = mouseDriver.y;
    hostMoved = false;
    if (!window || !mouseDriver.active || captured) return;
    // Only a pointer over the window is moved: one elsewhere is the hand's business.
    if (sdl.GetMouseFocus() != window) return;
    int wx = 0, wy = 0, mx = 0, my = 0, x = 0, y = 0;
    if (!windowPointOf(mouseDriver.x, mouseDriver.y, wx, wy)) return;
    sdl.GetMouseState(&mx, &my);
    // Already over that pixel (kept in the range): no warp, no motion.
    if (screenPixelAt(mx, my, x, y) &&
        std::clamp(x, int(mouseDriver.xLow), int(mouseDriver.xHigh)) == mouseDriver.x &&
        std::clamp(y, int(mouseDriver.yLow), int(mouseDriver.yHigh)) == mouseDriver.y)
        return;
    sdl.WarpMouseInWindow(window, wx, wy);
    warpEchoPending = true;
    warpX = wx, warpY = wy;
}

void SdlPlatform::deviceLookAtEvents() {
    presentIfChanged();
    pumpEvents(0);
}

bool SdlPlatform::waitAWhile(int timeoutMs, bool forRepeat) {
    const uint32_t now = sdl.GetTicks();
    if (chordPending()) timeoutMs = std::min<int>(timeoutMs, int(buttonStates.front().at + chordMs - now) + 1);
    if (forRepeat && wakeSet) {
        // Once: the poll that gives the repeat asks for the next one.
        timeoutMs = std::min<int>(timeoutMs, std::max<int>(0, int32_t(wakeAtMs - now)));
        if (timeoutMs <= 0) wakeSet = false;
    }
    if (timeoutMs <= 0) return false;
    presentIfChanged();
    return pumpEvents(timeoutMs);
}

void SdlPlatform::mouseIdleWait() {
    if (!buttonStates.empty() && !chordPending()) return;  // the next change is already there
    waitAWhile(blockedWaitMs(), false);
}

void SdlPlatform::keyDown(const SDL_KeyboardEvent& key) {
    const unsigned mods = modifierBits(key.keysym.mod);
    const SDL_Scancode sc = key.keysym.scancode;
    if ((mods & keyCtrl) && (mods & keyAlt) &&
        (sc == SDL_SCANCODE_LCTRL || sc == SDL_SCANCODE_RCTRL || sc == SDL_SCANCODE_LALT ||
         sc == SDL_SCANCODE_RALT)) {
        capturePointer(false);  // Ctrl and Alt together give the pointer back
        return;
    }
    if (sc == SDL_SCANCODE_PAUSE && (mods & keyCtrl)) {
        // Ctrl-Break leaves 0 0 in the keyboard buffer, as the PC's did.
        keys.push_back(0);
        keys.push_back(0);
        return;
    }
    if (auto keypad = keypadKey(key.keysym.scancode, mods)) {
        pendingKeypad = keypad;
        return;
    }
    const PcKey pc = pcKeyBytes(keyPress(key.keysym, mods));
    pushKey(pc);
    lastKeyDownGaveCode = pc.count > 0;
}

bool SdlPlatform::deviceKeyWaiting() {
    // A loop that draws between its looks (the spray can) is not slowed down; one that
    // only looks sleeps a little each time.
    const bool busy = !keys.empty() || frameChanged(frame, *this);
    presentIfChanged();
    pumpEvents(busy ? 0 : keyWaitingSleepMs);
    return !keys.empty();
}

bool SdlPlatform::deviceKeyTypedAhead() {
    // Never waits: between looks at the event queue it only reads the clock.
    if (!keys.empty()) return true;
    const uint32_t now = sdl.GetTicks();
    if (now - lastTypedAheadLook < typedAheadLookMs) return false;
    lastTypedAheadLook = now;
    presentIfChanged();
    pumpEvents(0);
    return !keys.empty();
}

uint8_t SdlPlatform::deviceReadKey() {
    while (keys.empty()) {
        presentIfChanged();
        pumpEvents(blockedWaitMs());
    }
    const uint8_t b = keys.front();
    keys.pop_front();
    return b;
}

void SdlPlatform::deviceIdleWait() {
    // Something for the next look: a key, a button change, a pointer that moved.
    auto somethingThere = [&] {
        return !keys.empty() || (handNewsForIdle && (hostMoved || (!buttonStates.empty() && !chordPending())));
    };
    if (!somethingThere())
        for (;;) {
            const bool timed = wakeSet || chordPending();
            if (waitAWhile(blockedWaitMs(), true) || timed) break;
        }
    handNewsForIdle = false;
}

// ---- speaker and time ----

void SdlPlatform::bell() {
    if (audioUnavailable) return;
    if (!audio) {
        // The sound libraries complain on stderr when there is no sound card; a missing
        // bell is not worth a message.
        const int savedStderr = dup(STDERR_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (savedStderr >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
        if (sdl.WasInit(SDL_INIT_AUDIO) || sdl.InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{};
            want.freq = 22050;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 512;
            audio = sdl.OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        }
        if (savedStderr >= 0 && devNull >= 0) dup2(savedStderr, STDERR_FILENO);
        if (devNull >= 0) close(devNull);
        if (savedStderr >= 0) close(savedStderr);
        if (!audio) {
            // The sound system keeps a thread of its own that looks for new cards ten
            // times a second: without a card it goes at once.
            if (sdl.WasInit(SDL_INIT_AUDIO)) sdl.QuitSubSystem(SDL_INIT_AUDIO);
            audioUnavailable = true;
            return;
        }
    }
    // About 100 ms of an 800 Hz square wave; queued, so the program goes on at once.
    constexpr int rate = 22050;
    constexpr int count = rate / 10;
    constexpr int16_t level = 4000;
    int16_t samples[count];
    for (int i = 0; i < count; ++i) samples[i] = ((i * 800 * 2 / rate) % 2) ? level : int16_t(-level);
    if (sdl.GetQueuedAudioSize(audio) < sizeof samples)  // no pile-up from a burst of beeps
        sdl.QueueAudio(audio, samples, sizeof samples);
    sdl.PauseAudioDevice(audio, 0);
    lastBellTicks = sdl.GetTicks();
}

void SdlPlatform::closeIdleAudio() {
    // An open device keeps a sound thread running: close it once the tone has played.
    if (audio && sdl.GetQueuedAudioSize(audio) == 0 && sdl.GetTicks() - lastBellTicks > 1000) {
        sdl.CloseAudioDevice(audio);
        audio = 0;
        // So does the sound system's own thread; the next bell starts it again.
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlPlatform::delayMs(int ms) {
    presentIfChanged();  // a tool that pauses between steps shows each step
    if (ms > 0) sdl.Delay(Uint32(ms));
}

std::unique_ptr<Platform> makeSdlPlatform(std::string& error) {
    if (!loadSdlLibrary(error)) return nullptr;
    auto window = std::make_unique<SdlPlatform>();
    if (!window->open(error)) return nullptr;
    return window;
}

}  // namespace kesto
