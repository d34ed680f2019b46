#include "platform/headless_platform.h"

namespace kesto {

// ---- the scripted mouse of the headless platform ----

void HeadlessPlatform::mouseTo(int x, int y) {
    mouseInstalled = true;
    steps.push_back({scriptKeysTaken + scriptKeys.size(), true, x, y, 0});
}

void HeadlessPlatform::mouseButtons(uint16_t buttons) {
    mouseInstalled = true;
    steps.push_back({scriptKeysTaken + scriptKeys.size(), false, 0, 0, buttons});
}

void HeadlessPlatform::takeStep() {
    Step s = steps.front();
    steps.pop_front();
    if (s.move)
        hostPointerAt(s.x, s.y);
    else
        hostButtons(s.buttons);
}

void HeadlessPlatform::mouseUpdate() {
    lookedAtMouse = true;
    if (due()) takeStep();
}

bool HeadlessPlatform::scriptKeysHeld() { return due(); }

void HeadlessPlatform::deviceIdleWait() {
    // Nothing typed is left: the mouse may still have steps to give.
    if (steps.empty()) throw ScriptEnded{};
    if (!due()) steps.front().afterKeys = scriptKeysTaken;
    // Waiting without asking the mouse (the title screen waits for a key): the step
    // happens all the same, and the keys after it come.
    if (!lookedAtMouse) takeStep();
    lookedAtMouse = false;
}

void HeadlessPlatform::mouseIdleWait() {
    // The program waits for the mouse: its next step comes now, while the keys typed
    // before it stay in the keyboard buffer.
    if (steps.empty()) throw ScriptEnded{};
    steps.front().afterKeys = scriptKeysTaken;
}

}  // namespace kesto
