// The platform without a window: display memory only, keys from the script; beeps and
// delays are counted and printer bytes kept so tests can look at them. Keys left in the
// script are keys typed ahead: a print's stop poll sees them.
#pragma once
#include <cstdint>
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

protected:
    bool deviceKeyWaiting() override { return false; }
    uint8_t deviceReadKey() override { throw ScriptEnded{}; }
    void deviceIdleWait() override { throw ScriptEnded{}; }
};

}  // namespace kesto
