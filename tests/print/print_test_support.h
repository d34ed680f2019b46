// A program on a headless platform for the print tests: keys typed ahead can be made to
// arrive at a given stop poll, and the bytes each print sends are at hand.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "print/printer_stream_decoder.h"
#include "test_support.h"

namespace kesto::test {

using Bytes = std::vector<uint8_t>;

Bytes bytes(std::initializer_list<int> list);
Bytes text(const std::string& s);
Bytes repeat(const Bytes& b, int times);
Bytes operator+(Bytes a, const Bytes& b);

// A platform whose user presses keys at the n-th look for typed-ahead keys (a stop poll).
class TypingPlatform : public HeadlessPlatform {
public:
    int keysAtLook = 0;  // 0: never
    std::string keysThen;
    // Keys the user types one at a time, each when the program waits for a key (never
    // typed ahead); plain keys only.
    std::string keysWhenWaiting;
    // keysThen arrive once this time has come (when set), and when they did is kept, as
    // is the first time after it that the program waited for a key, and the screen then.
    using Clock = std::chrono::steady_clock;
    Clock::time_point keysAt{}, typedAt{}, waitedAt{};
    std::vector<uint8_t> screenWhenWaited;

protected:
    uint8_t deviceReadKey() override {
        if (typedAt != Clock::time_point{} && waitedAt == Clock::time_point{}) {
            waitedAt = Clock::now();
            screenWhenWaited.assign(display, display + displayBytes);
        }
        if (keysWhenWaiting.empty()) throw ScriptEnded{};
        uint8_t b = uint8_t(keysWhenWaiting[0]);
        keysWhenWaiting.erase(0, 1);
        return b;
    }
    bool deviceKeyTypedAhead() override {
        if (keysAtLook > 0 && --keysAtLook == 0) appendKeyScript(scriptKeys, keysThen);
        if (keysAt != Clock::time_point{} && typedAt == Clock::time_point{} && Clock::now() >= keysAt) {
            typedAt = Clock::now();
            appendKeyScript(scriptKeys, keysThen);
        }
        return !scriptKeys.empty();
    }
};

class PrintTest : public ::testing::Test {
protected:
    TempFolder folder;
    TypingPlatform screen;

    void SetUp() override;
    void type(const std::string& script) { appendKeyScript(screen.scriptKeys, script); }
    // A fixed picture with every kind of column: random dots, full and empty stretches.
    void drawTestPicture(uint32_t seed = 1);
    bool pixel(int x, int y) const;
    // The control strings of (type, resolution) as a print would set them.
    void choose(int type, int resolution);
    Bytes file(const std::string& name) const { return readFileBytes(name); }
    // Compares every decoded row with the picture it printed (a pixel at x, row r of the
    // source); returns the first difference, or nothing.
    static std::string compareWithSource(const DecodedStream& d,
                                         const std::function<bool(int x, int r)>& source);
    // The screen from byte column c on, blank below row 199.
    std::function<bool(int, int)> screenFrom(int byteColumn) const;
    int openFileCount() const;
};

}  // namespace kesto::test
