#include "platform/headless_platform.h"

namespace kesto {

// ---- the scripted mouse of the headless platform ----

void HeadlessPlatform::mouseTo(int x, int y) {
    mouseInstalled = true;
    steps.push_back({scriptKeysTaken + scriptKeys.size(), StepKind::move, x, y, 0});
}

void HeadlessPlatform::mouseButtons(uint16_t buttons) {
    mouseInstalled = true;
    steps.push_back({scriptKeysTaken + scriptKeys.size(), StepKind::buttons, 0, 0, buttons});
}

void HeadlessPlatform::mouseWait(int ms) {
    mouseInstalled = true;
    steps.push_back({scriptKeysTaken + scriptKeys.size(), StepKind::wait, ms, 0, 0});
}

void HeadlessPlatform::takeStep() {
    Step s = steps.front();
    steps.pop_front();
    switch (s.kind) {
    case StepKind::move: hostPointerAt(s.x, s.y); break;
    case StepKind::buttons: hostButtons(s.buttons); break;
    case StepKind::wait: clockMs += uint32_t(s.x); break;
    }
}

void HeadlessPlatform::mouseDropButtonChanges() {
    // The steps due now were made while the keyboard alone was read: the moves stand,
    // the button changes are lost, save that the buttons end as the last one left them.
    while (due()) {
        Step s = steps.front();
        steps.pop_front();
        if (s.kind == StepKind::buttons)
            mouseDriver.buttons = s.buttons;
        else if (s.kind == StepKind::move)
            hostPointerAt(s.x, s.y);
        else
            clockMs += uint32_t(s.x);
    }
}

// A mouse step of a key script, after its "^~": "X,Y;" moves the pointer, "B;" holds the
// buttons B (bit 0 left, bit 1 right; 0 lets them go), "wMS;" lets MS milliseconds pass.
static bool readNumber(const std::string& s, size_t& i, long& v) {
    size_t start = i;
    bool negative = i < s.size() && s[i] == '-';
    if (negative) ++i;
    v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 7) v = v * 10 + (s[i++] - '0');
    if (negative) v = -v;
    return i > start + (negative ? 1 : 0);
}

bool HeadlessPlatform::typeScript(const std::string& script, std::string& error) {
    for (size_t i = 0; i < script.size(); ++i) {
        const uint8_t b = uint8_t(script[i]);
        if (b == '\n') continue;
        if (b != '^' || i + 1 >= script.size()) {
            scriptKeys.push_back(b);
            continue;
        }
        const uint8_t next = uint8_t(script[++i]);
        if (next != '~') {
            scriptKeys.push_back(0);
            scriptKeys.push_back(next);
            continue;
        }
        const size_t at = i - 1;
        ++i;
        bool wait = i < script.size() && script[i] == 'w';
        if (wait) ++i;
        long a = 0, c = 0;
        bool ok = readNumber(script, i, a);
        bool two = ok && !wait && i < script.size() && script[i] == ',';
        if (two) {
            ++i;
            ok = readNumber(script, i, c);
        }
        if (i >= script.size()) break;  // a step cut off by the script's end is none
        ok = ok && script[i] == ';';
        if (ok && wait) ok = a >= 0 && a <= 3600000;
        if (ok && !wait && !two) ok = a >= 0 && a <= 3;
        if (!ok) {
            error = "key script: malformed mouse step at byte " + std::to_string(at + 1) +
                    " (^~X,Y; ^~BUTTONS; or ^~wMS;)";
            return false;
        }
        if (wait)
            mouseWait(int(a));
        else if (two)
            mouseTo(int(a), int(c));
        else
            mouseButtons(uint16_t(a));
    }
    return true;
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
