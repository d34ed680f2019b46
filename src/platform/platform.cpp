#include "platform/platform.h"

#include <cstring>

namespace kesto {

void Platform::setVideoMode(VideoMode mode) {
    videoMode = mode;
    std::memset(display, 0, sizeof display);
    clearText();
}

void Platform::writeTextCell(int column, int row, uint8_t ch, uint8_t attribute) {
    if (column < 0 || column >= textColumns || row < 0 || row >= textRows) return;
    textCells[row * textColumns + column] = uint16_t(ch | (attribute << 8));
}

void Platform::clearText(uint8_t attribute) {
    for (auto& cell : textCells) cell = uint16_t(' ' | (attribute << 8));
}

bool Platform::keyWaiting() { return !scriptKeys.empty() || deviceKeyWaiting(); }

bool Platform::keyTypedAhead() { return !scriptKeys.empty() || deviceKeyTypedAhead(); }

uint8_t Platform::readKeyByte() {
    uint8_t b;
    if (!scriptKeys.empty()) {
        b = scriptKeys.front();
        scriptKeys.pop_front();
    } else {
        b = deviceReadKey();
    }
    keyClosedWindow = afterExtendedPrefix && b == windowCloseCode;
    if (keyClosedWindow) b = 0x44;  // F10
    afterExtendedPrefix = !afterExtendedPrefix && b == 0;
    return b;
}

void Platform::idleWait() {
    if (scriptKeys.empty()) deviceIdleWait();
}

void appendKeyScript(std::deque<uint8_t>& queue, const std::string& script) {
    for (size_t i = 0; i < script.size(); ++i) {
        uint8_t b = uint8_t(script[i]);
        if (b == '\n') continue;
        if (b == '^' && i + 1 < script.size()) {
            queue.push_back(0);
            queue.push_back(uint8_t(script[++i]));
            continue;
        }
        queue.push_back(b);
    }
}

}  // namespace kesto
