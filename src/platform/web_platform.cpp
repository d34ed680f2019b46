#include "platform/web_platform.h"

#include <emscripten.h>

#include <spawn.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <span>

#include "platform/browser_keys.h"
#include "platform/frame.h"

// The page's side (web/library.js).
extern "C" {
// Waits up to timeoutMs (0: only lets the page run its events, -1: without limit); an
// event of the page ends the wait early when wakeOnEvent is set.
void kesto_wait(int timeoutMs, int wakeOnEvent);
// The rectangle (x, y, width, height) of the 640x200 RGBA frame at pixels onto the canvas.
void kesto_present(const uint8_t* pixels, int x, int y, int width, int height);
void kesto_bell();
void kesto_pointer_over_canvas(int programDrawsIt);
}

namespace kesto {

namespace {

// How long "is a key waiting" sleeps when nothing is queued and nothing was drawn since
// the last look, so that a polling loop does not spin a core.
constexpr int keyWaitingSleepMs = 10;
// A loop that polls without sleeping lets the page run its events this often.
constexpr double yieldEveryMs = 20;

class WebPlatform : public Platform {
public:
    explicit WebPlatform(bool script) : scriptRun(script) { frame.order = PixelOrder::RgbaBytes; }

    // The screen before the switch is shown first: at F10 the program goes back to text mode
    // without waiting again, and the canvas keeps its last graphics screen as it was then,
    // the exit question already taken off.
    void setVideoMode(VideoMode mode) override {
        presentIfChanged();
        Platform::setVideoMode(mode);
    }

    void bell() override {
        if (!scriptRun) kesto_bell();
    }
    void delayMs(int ms) override;

    // A test run has no clock of its own, as a headless run has none: a held button's
    // repeat never comes in place of the script's next key.
    uint32_t ticksMs() override { return scriptRun ? 0 : uint32_t(emscripten_get_now()); }

    bool mouseDriverInstalled() override { return !scriptRun; }
    void mouseIdleWait() override;
    void mouseDropButtonChanges() override;

    // From the page's events.
    bool keyDown(const BrowserKey& key);
    void pointerAt(int x, int y) {
        ++events;
        if (!mouseDriver.active) return;
        hostX = x, hostY = y;
        hostMoved = true;
    }
    void buttonsChanged(uint16_t buttons);
    void focusLost() {
        ++events;
        // The release may happen in another window: no button stays held for ever.
        buttonStates.clear();
        hostButtons(0);
    }
    void redraw() { frame.redrawNeeded = true; }
    size_t keysQueued() const { return keys.size(); }
    uint64_t keyBytesRead = 0;  // from the page's keyboard
    void present() { presentIfChanged(); }
    bool shownScreen(const uint8_t*& shown, int& color) const {
        if (frame.shownMode != VideoMode::Graphics) return false;
        shown = frame.shownDisplay, color = frame.shownColor;
        return true;
    }

protected:
    bool deviceKeyWaiting() override;
    uint8_t deviceReadKey() override;
    void deviceIdleWait() override;
    void mouseUpdate() override;
    bool deviceKeyTypedAhead() override;
    // A page cannot move the hand's pointer: the driver's position waits for the hand.
    void hostPointerFollow() override {
        hostX = mouseDriver.x, hostY = mouseDriver.y;
        hostMoved = false;
    }
    void deviceLookAtEvents() override {
        presentIfChanged();
        yieldIfDue();
    }
    std::deque<uint8_t>* deviceKeyQueue() override { return &keys; }

private:
    const bool scriptRun;
    std::deque<uint8_t> keys;
    double lastYield = 0;
    unsigned events = 0;  // the page's events so far

    // Waits up to timeoutMs (-1: without limit), less when a chord (or, with forRepeat, a
    // held button's repeat) is due by then; false at once when it is due now.
    bool waitAWhile(int timeoutMs, bool forRepeat);

    void wait(int timeoutMs, bool wakeOnEvent = true) {
        kesto_wait(timeoutMs, wakeOnEvent);
        lastYield = emscripten_get_now();
    }
    void yieldIfDue() {
        if (emscripten_get_now() - lastYield >= yieldEveryMs) wait(0);
    }

    void presentIfChanged();

    Frame frame;  // what the canvas shows, its pixels as the canvas takes them
    bool pointerHiddenOverCanvas = false;
};

WebPlatform* page = nullptr;

// ---- display ----

void WebPlatform::presentIfChanged() {
    if (!frameChanged(frame, *this)) return;
    if (mouseDriver.active != pointerHiddenOverCanvas) {
        // Over the canvas the program's own pointer stands for the page's.
        pointerHiddenOverCanvas = mouseDriver.active;
        kesto_pointer_over_canvas(pointerHiddenOverCanvas);
    }
    // Only the rectangles that changed go to the canvas.
    presentFrame(frame, *this, [](const Frame& shown, std::span<const FrameRect> rects, bool) {
        const uint8_t* pixels = reinterpret_cast<const uint8_t*>(shown.pixels.data());
        for (const FrameRect& r : rects) kesto_present(pixels, r.x, r.y, r.width, r.height);
    });
}

// ---- keys and the pointer ----

bool WebPlatform::keyDown(const BrowserKey& key) {
    ++events;
    const PcKey pc = browserKeyBytes(key);
    if (scriptRun) return pc.count > 0;  // the script is the keyboard
    for (int i = 0; i < pc.count; ++i) keys.push_back(pc.bytes[i]);
    return pc.count > 0;
}

void WebPlatform::buttonsChanged(uint16_t buttons) {
    ++events;
    if (!mouseDriver.active) return;
    buttons &= 3;
    const uint16_t last = buttonStates.empty() ? mouseDriver.buttons : buttonStates.back().buttons;
    if (buttons == last) return;
    recordButtons(buttons, hostX, hostY, ticksMs());
}

void WebPlatform::mouseUpdate() {
    // A loop that only asks the mouse (a wait for the buttons to come up) must still see
    // the canvas change and the page's events arrive.
    presentIfChanged();
    yieldIfDue();
    takeButtonChange();
}

void WebPlatform::mouseDropButtonChanges() { dropHandButtonChanges(); }

bool WebPlatform::waitAWhile(int timeoutMs, bool forRepeat) {
    const uint32_t now = ticksMs();
    auto limit = [&](int left) { timeoutMs = timeoutMs < 0 ? left : std::min(timeoutMs, left); };
    if (chordPending()) limit(int(buttonStates.front().at + chordMs - now) + 1);
    if (forRepeat && wakeSet) {
        // Once: the poll that gives the repeat asks for the next one.
        limit(std::max(0, int(int32_t(wakeAtMs - now))));
        if (timeoutMs <= 0) wakeSet = false;
    }
    if (timeoutMs == 0) return false;
    presentIfChanged();
    const unsigned before = events;
    wait(timeoutMs);
    return events != before;
}

void WebPlatform::mouseIdleWait() {
    if (scriptRun) throw ScriptEnded{};
    if (!buttonStates.empty() && !chordPending()) return;  // the next change is already there
    waitAWhile(-1, false);
}

bool WebPlatform::deviceKeyWaiting() {
    if (scriptRun) return false;
    // A loop that draws between its looks (the spray can) is not slowed down; one that
    // only looks sleeps a little each time.
    const bool busy = !keys.empty() || frameChanged(frame, *this);
    presentIfChanged();
    if (!busy)
        wait(keyWaitingSleepMs);
    else
        yieldIfDue();
    return !keys.empty();
}

bool WebPlatform::deviceKeyTypedAhead() {
    if (scriptRun || !keys.empty()) return !keys.empty();
    if (emscripten_get_now() - lastYield >= yieldEveryMs) {
        presentIfChanged();
        wait(0);
    }
    return !keys.empty();
}

uint8_t WebPlatform::deviceReadKey() {
    if (scriptRun) throw ScriptEnded{};
    while (keys.empty()) {
        presentIfChanged();
        wait(-1);
    }
    const uint8_t b = keys.front();
    keys.pop_front();
    ++keyBytesRead;
    return b;
}

void WebPlatform::deviceIdleWait() {
    if (scriptRun) throw ScriptEnded{};
    // Something for the next look: a key, a button change, a pointer that moved.
    auto somethingThere = [&] { return !keys.empty() || hostMoved || (!buttonStates.empty() && !chordPending()); };
    if (somethingThere()) return;
    for (;;) {
        const bool timed = wakeSet || chordPending();
        if (waitAWhile(-1, true) || timed) return;
    }
}

void WebPlatform::delayMs(int ms) {
    presentIfChanged();  // a tool that pauses between steps shows each step
    if (ms > 0 && !scriptRun) wait(ms, false);
}

}  // namespace

std::unique_ptr<Platform> makeWebPlatform(bool scriptRun) {
    auto web = std::make_unique<WebPlatform>(scriptRun);
    page = web.get();
    return web;
}

bool webShownScreen(const uint8_t*& display, int& color) { return page && page->shownScreen(display, color); }

}  // namespace kesto

// The page's events, called from web/page.js while the program waits.
extern "C" {

EMSCRIPTEN_KEEPALIVE int kesto_key_down(const char* key, const char* code, unsigned mods) {
    return kesto::page && kesto::page->keyDown(kesto::BrowserKey{key, code, mods});
}

EMSCRIPTEN_KEEPALIVE void kesto_pointer(int x, int y, unsigned buttons) {
    if (!kesto::page) return;
    kesto::page->pointerAt(x, y);
    kesto::page->buttonsChanged(uint16_t(buttons));
}

EMSCRIPTEN_KEEPALIVE void kesto_focus_lost() {
    if (kesto::page) kesto::page->focusLost();
}

// For the page's tests: the keys typed and not yet read, and the key bytes read.
EMSCRIPTEN_KEEPALIVE int kesto_keys_queued() { return kesto::page ? int(kesto::page->keysQueued()) : 0; }
EMSCRIPTEN_KEEPALIVE double kesto_key_bytes_read() { return kesto::page ? double(kesto::page->keyBytesRead) : 0; }

// The driver's position, buttons and whether the program has reset it: 0 x, 1 y, 2 buttons, 3.
EMSCRIPTEN_KEEPALIVE int kesto_mouse_driver(int what) {
    if (!kesto::page) return -1;
    const auto& d = kesto::page->mouseDriver;
    return what == 0 ? d.x : what == 1 ? d.y : what == 2 ? d.buttons : d.active;
}

// Display memory and the colour of set pixels, for the tests that look at the canvas.
EMSCRIPTEN_KEEPALIVE const uint8_t* kesto_display() { return kesto::page ? kesto::page->display : nullptr; }
EMSCRIPTEN_KEEPALIVE int kesto_pixel_color() { return kesto::page ? kesto::page->pixelColor : 0; }

EMSCRIPTEN_KEEPALIVE void kesto_redraw() {
    if (!kesto::page) return;
    kesto::page->redraw();
    kesto::page->present();
}

}

// A page starts no commands: a printer target "|command" cannot be opened.
extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
