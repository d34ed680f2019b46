#include "platform/web_platform.h"

#include <emscripten.h>

#include <spawn.h>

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

    void bell() override {
        if (!scriptRun) kesto_bell();
    }
    void delayMs(int ms) override;

    bool mouseDriverInstalled() override { return !scriptRun; }
    void mouseIdleWait() override;

    // From the page's events.
    bool keyDown(const BrowserKey& key);
    void pointerAt(int x, int y) {
        if (mouseDriver.active) hostPointerAt(x, y);
    }
    void buttonsChanged(uint16_t buttons);
    void focusLost() {
        buttonStates.clear();
        hostButtons(0);
    }
    void redraw() { frame.redrawNeeded = true; }
    size_t keysQueued() const { return keys.size(); }
    uint64_t keyBytesRead = 0;  // from the page's keyboard
    void present() { presentIfChanged(); }

protected:
    bool deviceKeyWaiting() override;
    uint8_t deviceReadKey() override;
    void deviceIdleWait() override;
    void mouseUpdate() override;
    bool deviceKeyTypedAhead() override;

private:
    const bool scriptRun;
    std::deque<uint8_t> keys;
    std::deque<uint16_t> buttonStates;  // button changes not yet seen by the program
    double lastYield = 0;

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
    const PcKey pc = browserKeyBytes(key);
    if (scriptRun) return pc.count > 0;  // the script is the keyboard
    for (int i = 0; i < pc.count; ++i) keys.push_back(pc.bytes[i]);
    return pc.count > 0;
}

void WebPlatform::buttonsChanged(uint16_t buttons) {
    if (!mouseDriver.active) return;
    buttons &= 3;
    const uint16_t last = buttonStates.empty() ? mouseDriver.buttons : buttonStates.back();
    if (buttons == last) return;
    // While nobody looks (a message box reads only the keyboard) old changes give way.
    if (buttonStates.size() >= 64) buttonStates.pop_front();
    buttonStates.push_back(buttons);
}

void WebPlatform::mouseUpdate() {
    // A loop that only asks the mouse (a wait for the buttons to come up) must still see
    // the canvas change and the page's events arrive.
    presentIfChanged();
    yieldIfDue();
    // One change of the buttons for each look: a click quicker than the program's looks
    // is still seen down, then up.
    if (!buttonStates.empty()) {
        hostButtons(buttonStates.front());
        buttonStates.pop_front();
    }
}

void WebPlatform::mouseIdleWait() {
    if (scriptRun) throw ScriptEnded{};
    if (!buttonStates.empty()) return;
    presentIfChanged();
    wait(-1);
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
    if (!keys.empty() || !buttonStates.empty()) return;
    presentIfChanged();
    wait(-1);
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
