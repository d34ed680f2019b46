// The hand's button changes as the window and the page collect them, and how they reach
// the mouse driver: at their places, one a look, two presses close together as one chord.
#include "platform/platform.h"

namespace kesto {

void Platform::recordButtons(uint16_t buttons, int x, int y, uint32_t at) {
    if (buttonStates.size() >= 64) buttonStates.pop_front();
    buttonStates.push_back({buttons, x, y, at});
}

bool Platform::chordPending() {
    // One change waiting, from no button to one: the other may follow within the chord time.
    if (buttonStates.size() != 1 || mouseDriver.buttons != 0) return false;
    const ButtonChange& c = buttonStates.front();
    return (c.buttons == 1 || c.buttons == 2) && ticksMs() - c.at < chordMs;
}

void Platform::takeButtonChange() {
    if (buttonStates.empty()) {
        if (hostMoved) hostPointerAt(hostX, hostY);
        hostMoved = false;
        return;
    }
    ButtonChange& c = buttonStates.front();
    if (!c.placed) {
        // Once: when the program moves the pointer away again (a menu keeps it on its
        // entries), the buttons still change at the next look.
        c.placed = true;
        const int16_t oldX = mouseDriver.x, oldY = mouseDriver.y;
        hostPointerAt(c.x, c.y);
        if (mouseDriver.x != oldX || mouseDriver.y != oldY) return;
    }
    if (chordPending()) return;
    // Both buttons pressed one just after the other are pressed together.
    if (mouseDriver.buttons == 0 && (c.buttons == 1 || c.buttons == 2) && buttonStates.size() > 1 &&
        buttonStates[1].buttons == 3 && buttonStates[1].at - c.at < chordMs) {
        buttonStates.erase(buttonStates.begin() + 1);
        c.buttons = 3;
    }
    hostButtons(c.buttons);
    buttonStates.pop_front();
}

void Platform::dropHandButtonChanges() {
    if (!buttonStates.empty()) hostButtons(buttonStates.back().buttons);
    buttonStates.clear();
    hostPointerAt(hostX, hostY);
    hostMoved = false;
}

}  // namespace kesto
