/*
 * Holds what the platforms share: the screen contents, the reading of keys and the state of an
 * emulated mouse driver. Keys come from the script queue while it has any, and from the device
 * hooks after that. The host side feeds the mouse through hostPointerAt and hostButtons, and the
 * program reads it back through mouseStatus and mouseButtonPress, which both call mouseUpdate
 * first so that waiting input can take effect. Pointer positions set here pass through clampTo and
 * so stay inside the current range.
 */
#include "platform/platform.h"

#include <algorithm>
#include <cstring>

#include "platform/pc_keys.h"

namespace kesto {

void Platform::setVideoMode(VideoMode mode) {
    videoMode = mode;
    std::memset(display, 0, sizeof display);
    clearText();
}

void Platform::writeTextCell(int column, int row, uint8_t ch, uint8_t attribute) {
    if (column < 0 || column >= textColumns || row < 0 || row >= textRows) return;
    // The character is the low byte and the attribute the high one: 'A' (41h) with attribute 7 is
    // stored as 0741h.
    textCells[row * textColumns + column] = uint16_t(ch | (attribute << 8));
}

void Platform::clearText(uint8_t attribute) {
    for (auto& cell : textCells) cell = uint16_t(' ' | (attribute << 8));
}

bool Platform::keyWaiting() {
    // While script keys are left the device is not asked, even when scriptKeysHeld keeps them
    // back, as a mouse step that is due does on the headless platform. keyTypedAhead counts such
    // held keys all the same.
    if (!scriptKeys.empty()) return !scriptKeysHeld();
    return deviceKeyWaiting();
}

bool Platform::keyTypedAhead() { return !scriptKeys.empty() || deviceKeyTypedAhead(); }

uint8_t Platform::readKeyByte() {
    uint8_t b;
    if (!scriptKeys.empty()) {
        b = scriptKeys.front();
        scriptKeys.pop_front();
        // Only script bytes are counted: the headless platform compares this number with afterKeys
        // to know when a mouse step is due.
        ++scriptKeysTaken;
    } else {
        b = deviceReadKey();
    }
    // The order matters: this line needs the prefix flag as the previous byte left it. After 0,
    // FFh the caller gets F10 with keyClosedWindow set until the next read. In 0, 0 the second
    // zero ends the key and does not start another.
    keyClosedWindow = afterExtendedPrefix && b == windowCloseCode;
    if (keyClosedWindow) b = key::f10;
    afterExtendedPrefix = !afterExtendedPrefix && b == 0;
    return b;
}

void Platform::idleWait() {
    if (scriptKeys.empty() || scriptKeysHeld()) deviceIdleWait();
}

// ---- the mouse driver ----

// The usual arrow: hot spot at its tip, a black outline round a white body.
const uint16_t Platform::arrowMasks[32] = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F,
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

// Clamps as int before narrowing, so a host coordinate beyond 16 bits ends at the edge of the
// range and does not wrap.
static int16_t clampTo(int v, int low, int high) {
    if (v > high) v = high;
    if (v < low) v = low;
    return int16_t(v);
}

bool Platform::mouseReset() {
    if (!mouseDriverInstalled()) return false;
    // The position stays where it was: a reset must not make the cursor jump.
    const int16_t x = mouseDriver.x, y = mouseDriver.y;
    // Keeping the buttons stops one that is still held from being counted as a new press by the
    // next hostButtons.
    const uint16_t buttons = mouseDriver.buttons;
    const unsigned version = mouseDriver.shapeVersion;
    mouseDriver = MouseDriver{};
    mouseDriver.active = true;
    mouseDriver.x = clampTo(x, mouseDriver.xLow, mouseDriver.xHigh);
    mouseDriver.y = clampTo(y, mouseDriver.yLow, mouseDriver.yHigh);
    mouseDriver.buttons = buttons;
    std::memcpy(mouseDriver.masks, arrowMasks, sizeof mouseDriver.masks);
    // The version goes on from its old value, so a change of shape can be told by comparing
    // numbers; starting again could repeat one already seen.
    mouseDriver.shapeVersion = version + 1;
    return true;
}

void Platform::mouseShow() {
    // Shows beyond level 0 are not saved up, while hides add up: after two hides the level is -2
    // and two shows are needed.
    if (mouseDriver.showLevel < 0) ++mouseDriver.showLevel;
}

void Platform::mouseHide() { --mouseDriver.showLevel; }

void Platform::mouseStatus(uint16_t& buttons, int16_t& x, int16_t& y) {
    mouseUpdate();
    buttons = mouseDriver.buttons;
    x = mouseDriver.x;
    y = mouseDriver.y;
}

void Platform::mouseSetPosition(int16_t x, int16_t y) {
    mouseDriver.x = clampTo(x, mouseDriver.xLow, mouseDriver.xHigh);
    mouseDriver.y = clampTo(y, mouseDriver.yLow, mouseDriver.yHigh);
    hostPointerFollow();
}

uint16_t Platform::mouseButtonPress(uint16_t button, uint16_t& count) {
    mouseUpdate();
    count = 0;
    if (button < 2) {
        count = mouseDriver.pressCount[button];
        // Reading the count clears it: after two presses the first call gives 2 and the next 0,
        // unless a new press came. The returned buttons are those down now, so a short press may
        // appear in the count alone.
        mouseDriver.pressCount[button] = 0;
    }
    return mouseDriver.buttons;
}

void Platform::mouseHorizontalRange(int16_t low, int16_t high) {
    // The bounds may come in either order: 600 and 100 give the range 100 to 600, and a pointer at
    // 639 is pulled to 600 at once.
    mouseDriver.xLow = std::min(low, high);
    mouseDriver.xHigh = std::max(low, high);
    mouseDriver.x = clampTo(mouseDriver.x, mouseDriver.xLow, mouseDriver.xHigh);
}

void Platform::mouseSetRange(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax) {
    mouseHorizontalRange(xMin, xMax);
    mouseVerticalRange(yMin, yMax);
}

void Platform::mouseVerticalRange(int16_t low, int16_t high) {
    mouseDriver.yLow = std::min(low, high);
    mouseDriver.yHigh = std::max(low, high);
    mouseDriver.y = clampTo(mouseDriver.y, mouseDriver.yLow, mouseDriver.yHigh);
}

void Platform::mouseSetShape(int16_t hotX, int16_t hotY, const uint16_t masks[32]) {
    mouseDriver.hotX = hotX;
    mouseDriver.hotY = hotY;
    std::memcpy(mouseDriver.masks, masks, sizeof mouseDriver.masks);
    ++mouseDriver.shapeVersion;
}

void Platform::hostPointerAt(int x, int y) {
    mouseDriver.x = clampTo(x, mouseDriver.xLow, mouseDriver.xHigh);
    mouseDriver.y = clampTo(y, mouseDriver.yLow, mouseDriver.yHigh);
}

void Platform::hostButtons(uint16_t buttons) {
    // A press is a bit going from 0 to 1: a change from 1 to 3 counts one press of button 1, and
    // from 3 to 1 none.
    for (int b = 0; b < 2; ++b)
        if ((buttons & (1u << b)) && !(mouseDriver.buttons & (1u << b))) ++mouseDriver.pressCount[b];
    mouseDriver.buttons = buttons;
}

// Takes the first stop key (a window close, 0 FFh, or Ctrl-Break, 0 0) out of a queue
// of typed bytes; a close is left in the queue, to be read as F10.
static bool takeStopKey(std::deque<uint8_t>& queue) {
    // Writing i + 1 < size keeps an empty queue from wrapping below zero and leaves a lone 0 at
    // the end unjudged. Keys ahead of the stop key stay queued.
    for (size_t i = 0; i + 1 < queue.size(); ++i) {
        if (queue[i] != 0) continue;
        const uint8_t second = queue[i + 1];
        if (second == Platform::windowCloseCode) return true;
        if (second == 0) {
            queue.erase(queue.begin() + long(i), queue.begin() + long(i) + 2);
            return true;
        }
        ++i;  // the scan code of an extended key
    }
    return false;
}

bool Platform::playbackStopRequested() {
    // Events are looked at before the queues are searched, so a stop key they bring can be found
    // in this call. Ctrl-Break is reported once, a close at each call until it is read.
    deviceLookAtEvents();
    if (takeStopKey(scriptKeys)) return true;
    std::deque<uint8_t>* device = deviceKeyQueue();
    return device && takeStopKey(*device);
}

void appendKeyScript(std::deque<uint8_t>& queue, const std::string& script) {
    for (size_t i = 0; i < script.size(); ++i) {
        uint8_t b = uint8_t(script[i]);
        if (b == '\n') continue;
        // "A^;" becomes 65, 0, 59, which is A and then F1. A '^' at the very end has nothing to
        // prefix and is queued as itself.
        if (b == '^' && i + 1 < script.size()) {
            queue.push_back(0);
            queue.push_back(uint8_t(script[++i]));
            continue;
        }
        queue.push_back(b);
    }
}

}  // namespace kesto
