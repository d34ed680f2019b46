// The one door to the outside: display memory, video mode, text cells, keyboard,
// speaker, delays. Two implementations: the SDL window and the headless runner.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/display_layout.h"

namespace kesto {

enum class VideoMode { Text, Graphics };

constexpr int textColumns = 80;
constexpr int textRows = 25;

// Thrown by the headless platform when the program wants a key and the key script
// is used up: the run ends at once (the entry point catches it).
struct ScriptEnded {};

class Platform {
public:
    virtual ~Platform() = default;

    // Display memory in the layout of the graphics screen (two banks of 8192 bytes).
    uint8_t display[displayBytes] = {};
    // Text mode 80x25: character code in the low byte, attribute in the high byte.
    uint16_t textCells[textColumns * textRows] = {};
    VideoMode videoMode = VideoMode::Text;
    int pixelColor = 15;  // colour of set pixels in graphics mode (0..15)

    // Switching the mode clears the screen, as the BIOS does.
    virtual void setVideoMode(VideoMode mode);
    virtual void setPixelColor(int color) { pixelColor = color & 15; }
    void writeTextCell(int column, int row, uint8_t ch, uint8_t attribute);  // 0-based
    void clearText(uint8_t attribute = 0x07);

    // Keyboard. Keys typed from a script come first (bytes: 0 then scan code for extended).
    std::deque<uint8_t> scriptKeys;
    bool keyWaiting();           // does not block (may wait a few ms to keep a poll loop cheap)
    uint8_t readKeyByte();       // blocks until a key byte is there
    // Closing the window is queued as 0 then windowCloseCode and read as F10, so the exit
    // questions run; keyClosedWindow tells that the key just read was such a close.
    static constexpr uint8_t windowCloseCode = 0xFF;
    bool keyClosedWindow = false;
    void idleWait();             // nothing happened: sleep until something may have
    // A key typed ahead, looked at without any wait (the stop poll of a print runs it
    // thousands of times a second).
    bool keyTypedAhead();

    // Speaker and time.
    virtual void bell() = 0;
    virtual void delayMs(int ms) = 0;

    // The BIOS equipment word: bits 4 and 5 both set mean a monochrome adapter only.
    uint16_t equipmentWord = 0x0020;

    // The printer: where its bytes go ("PATH" appended to, or "|command args") and the
    // status byte its readiness test reads (-1: from whether the target can be written).
    std::string printerTarget = "PRINTER.PRN";
    int printerStatusSetting = -1;
    int printerStallMs = 30000;  // a command taking no bytes for this long is given up
    // Every byte sent to the printer target passes here (the headless platform keeps them).
    virtual void printerSent(const uint8_t* bytes, size_t n) { (void)bytes, (void)n; }

    // Mouse driver presence and services; without a driver the services do nothing.
    virtual bool mouseDriverInstalled() { return false; }
    virtual void mouseSetRange(int16_t /*xMin*/, int16_t /*xMax*/, int16_t /*yMin*/, int16_t /*yMax*/) {}

protected:
    bool afterExtendedPrefix = false;  // the last byte read was the 0 of an extended key
    virtual bool deviceKeyWaiting() = 0;
    virtual uint8_t deviceReadKey() = 0;  // blocking
    virtual void deviceIdleWait() = 0;
    virtual bool deviceKeyTypedAhead() { return false; }
};

inline Platform* platform = nullptr;

// Appends the keys of a key script (macro notation) to the queue.
void appendKeyScript(std::deque<uint8_t>& queue, const std::string& script);

}  // namespace kesto
