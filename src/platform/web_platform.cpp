#include "platform/web_platform.h"

#include <emscripten.h>

#include <spawn.h>

#include <cerrno>
#include <cstring>
#include <deque>

#include "platform/browser_keys.h"
#include "platform/font8x8.h"
#include "platform/pointer_image.h"

// The page's side (web/library.js).
extern "C" {
// Waits up to timeoutMs (0: only lets the page run its events, -1: without limit); an
// event of the page ends the wait early when wakeOnEvent is set.
void kesto_wait(int timeoutMs, int wakeOnEvent);
// Rows [firstRow, firstRow + rows) of the 640x200 RGBA frame at pixels onto the canvas.
void kesto_present(const uint8_t* pixels, int firstRow, int rows);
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

// 0xRRGGBB as the canvas's RGBA bytes in one little-endian word.
uint32_t rgba(uint32_t rgb) {
    return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

class WebPlatform : public Platform {
public:
    explicit WebPlatform(bool script) : scriptRun(script) {}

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
    void redraw() { redrawNeeded = true; }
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

    bool frameChanged() const;
    void presentIfChanged();
    void drawRow(int y);

    // What the canvas shows now.
    uint8_t shownDisplay[displayBytes] = {};
    uint16_t shownText[textColumns * textRows] = {};
    VideoMode shownMode = VideoMode::Text;
    int shownColor = -1;
    bool redrawNeeded = true;
    bool shownPointer = false;
    int16_t shownPointerX = 0, shownPointerY = 0, shownHotY = 0;
    unsigned shownShape = 0;
    bool pointerHiddenOverCanvas = false;
    uint32_t frame[screenWidth * screenHeight] = {};  // RGBA, as the canvas takes it
    bool anyFrameShown = false;
};

WebPlatform* page = nullptr;

// ---- display ----

bool WebPlatform::frameChanged() const {
    const bool pointer = mouseDriver.active && mouseDriver.showLevel == 0 && videoMode == VideoMode::Graphics;
    if (redrawNeeded || videoMode != shownMode || pointer != shownPointer) return true;
    if (shownPointer && (mouseDriver.x != shownPointerX || mouseDriver.y != shownPointerY ||
                         mouseDriver.shapeVersion != shownShape))
        return true;
    if (videoMode == VideoMode::Graphics)
        return pixelColor != shownColor || std::memcmp(display, shownDisplay, sizeof display) != 0;
    return std::memcmp(textCells, shownText, sizeof textCells) != 0;
}

void WebPlatform::presentIfChanged() {
    if (!frameChanged()) return;
    const bool all = redrawNeeded || !anyFrameShown || videoMode != shownMode || pixelColor != shownColor;
    // The rows the pointer covered and covers now are drawn again with the picture.
    bool rowChanged[screenHeight] = {};
    auto pointerRows = [&](bool shown, int y, int hotY) {
        if (!shown) return;
        for (int r = y - hotY; r < y - hotY + 16; ++r)
            if (r >= 0 && r < screenHeight) rowChanged[r] = true;
    };
    pointerRows(shownPointer, shownPointerY, shownHotY);
    shownPointer = mouseDriver.active && mouseDriver.showLevel == 0 && videoMode == VideoMode::Graphics;
    shownPointerX = mouseDriver.x;
    shownPointerY = mouseDriver.y;
    shownHotY = mouseDriver.hotY;
    shownShape = mouseDriver.shapeVersion;
    pointerRows(shownPointer, shownPointerY, shownHotY);
    for (int y = 0; y < screenHeight; ++y) {
        if (videoMode == VideoMode::Graphics)
            rowChanged[y] = rowChanged[y] || all ||
                            std::memcmp(display + rowOffset(y), shownDisplay + rowOffset(y), bytesPerRow) != 0;
        else
            rowChanged[y] = rowChanged[y] || all ||
                            std::memcmp(textCells + (y / 8) * textColumns, shownText + (y / 8) * textColumns,
                                        sizeof(uint16_t) * textColumns) != 0;
    }
    std::memcpy(shownDisplay, display, sizeof display);
    std::memcpy(shownText, textCells, sizeof textCells);
    shownMode = videoMode;
    shownColor = pixelColor;
    redrawNeeded = false;
    anyFrameShown = true;
    if (mouseDriver.active != pointerHiddenOverCanvas) {
        // Over the canvas the program's own pointer stands for the page's.
        pointerHiddenOverCanvas = mouseDriver.active;
        kesto_pointer_over_canvas(pointerHiddenOverCanvas);
    }
    // Only the rows that changed are drawn and go to the canvas, in runs.
    for (int y = 0; y < screenHeight; ++y)
        if (rowChanged[y]) drawRow(y);
    if (shownPointer)
        overlayPointer(frame, screenWidth, screenWidth, screenHeight, rgba(cgaPalette[shownColor & 15]),
                       rgba(0), shownPointerX, shownPointerY, mouseDriver.hotX, mouseDriver.hotY,
                       mouseDriver.masks);
    for (int y = 0; y < screenHeight;) {
        if (!rowChanged[y]) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < screenHeight && rowChanged[end]) ++end;
        kesto_present(reinterpret_cast<const uint8_t*>(frame), y, end - y);
        y = end;
    }
}

void WebPlatform::drawRow(int y) {
    uint32_t* out = frame + y * screenWidth;
    if (shownMode == VideoMode::Graphics) {
        const uint32_t on = rgba(cgaPalette[shownColor & 15]);
        const uint32_t off = rgba(0);
        const uint8_t* bytes = shownDisplay + rowOffset(y);
        for (int b = 0; b < bytesPerRow; ++b)
            for (int i = 0; i < 8; ++i) out[b * 8 + i] = (bytes[b] & (0x80 >> i)) ? on : off;
    } else {
        const uint16_t* cells = shownText + (y / 8) * textColumns;
        for (int column = 0; column < textColumns; ++column) {
            const uint8_t ch = uint8_t(cells[column]);
            const uint8_t attribute = uint8_t(cells[column] >> 8);
            const uint32_t fg = rgba(cgaPalette[attribute & 15]);
            const uint32_t bg = rgba(cgaPalette[(attribute >> 4) & 7]);  // no blink
            const uint8_t bits = font8x8[ch][y % 8];
            for (int i = 0; i < 8; ++i) out[column * 8 + i] = (bits & (0x80 >> i)) ? fg : bg;
        }
    }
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
    const bool busy = !keys.empty() || frameChanged();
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
