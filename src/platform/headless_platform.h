// The platform without a window: display memory only, keys from the script; beeps and
// delays are counted and printer bytes kept so tests can look at them. Keys left in the
// script are keys typed ahead: a print's stop poll sees them. A scripted mouse for tests:
// its steps take effect in script order, each one at the first look of the program at the
// mouse after the keys typed before it have been read.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kesto {

class HeadlessPlatform : public Platform {
public:
    int beeps = 0;
    std::vector<int> delays;
    std::vector<uint8_t> printed;  // every byte sent to the printer target

    void printerSent(const uint8_t* bytes, size_t n) override {
        printed.insert(printed.end(), bytes, bytes + n);
    }

    void bell() override { ++beeps; }
    void delayMs(int ms) override { delays.push_back(ms); }
    // No clock of its own: time passes only by the waits of the scripted mouse, so that
    // a loop that pauses between its looks (the spray can) never has a held button
    // repeat in place of the script's next key.
    uint32_t clockMs = 0;
    uint32_t ticksMs() override { return clockMs; }

    // The scripted mouse. A mouse is installed once any of these is called.
    void installMouse() { mouseInstalled = true; }
    void mouseTo(int x, int y);                 // the pointer to (x, y), buttons as they are
    void mouseButtons(uint16_t buttons);        // bit 0 left, bit 1 right; position kept
    void mouseClick(uint16_t buttons) {         // down, then up
        mouseButtons(buttons);
        mouseButtons(0);
    }
    void mouseWait(int ms);                     // time passes, with the buttons as they are
    size_t mouseStepsLeft() const { return steps.size(); }
    // Types a key script: its keys are queued, its mouse steps come in their place.
    // False with a message for a malformed mouse step.
    bool typeScript(const std::string& script, std::string& error);

    bool mouseDriverInstalled() override { return mouseInstalled; }
    void mouseIdleWait() override;
    void mouseDropButtonChanges() override;

protected:
    bool deviceKeyWaiting() override { return false; }
    uint8_t deviceReadKey() override { throw ScriptEnded{}; }
    void deviceIdleWait() override;
    void mouseUpdate() override;
    bool scriptKeysHeld() override;

private:
    enum class StepKind { move, buttons, wait };
    struct Step {
        uint64_t afterKeys;  // due once this many script key bytes have been taken
        StepKind kind;
        int x, y;            // a move's place; a wait's milliseconds in x
        uint16_t buttons;
    };
    std::deque<Step> steps;
    bool mouseInstalled = false;
    bool lookedAtMouse = false;  // since the last idle wait
    bool due() const { return !steps.empty() && steps.front().afterKeys <= scriptKeysTaken; }
    void takeStep();
};

}  // namespace kesto
