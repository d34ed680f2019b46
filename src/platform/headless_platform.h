// The platform without a window: display memory only, keys from the script; beeps and
// delays are counted so tests can look at them.
#pragma once
#include <vector>

#include "platform/platform.h"

namespace kesto {

class HeadlessPlatform : public Platform {
public:
    int beeps = 0;
    std::vector<int> delays;

    void bell() override { ++beeps; }
    void delayMs(int ms) override { delays.push_back(ms); }

protected:
    bool deviceKeyWaiting() override { return false; }
    uint8_t deviceReadKey() override { throw ScriptEnded{}; }
    void deviceIdleWait() override { throw ScriptEnded{}; }
};

}  // namespace kesto
