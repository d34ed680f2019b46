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
    // Milliseconds from some start; wraps after 49 days, so only differences count.
    virtual uint32_t ticksMs() = 0;
    // An idle wait ends by this time at the latest (a held button's next repeat is due).
    bool wakeSet = false;
    uint32_t wakeAtMs = 0;
    void wakeBy(uint32_t ms) {
        wakeSet = true;
        wakeAtMs = ms;
    }

    // The BIOS equipment word: bits 4 and 5 both set mean a monochrome adapter only.
    uint16_t equipmentWord = 0x0020;

    // The printer: where its bytes go ("PATH" appended to, or "|command args") and the
    // status byte its readiness test reads (-1: from whether the target can be written).
    std::string printerTarget = "PRINTER.PRN";
    int printerStatusSetting = -1;
    // Every byte sent to the printer target passes here (the headless platform keeps them).
    virtual void printerSent(const uint8_t* bytes, size_t n) { (void)bytes, (void)n; }

    // The mouse driver: whether one is installed (its interrupt vector is set), then its
    // services. Positions are screen pixels (x 0..639, y 0..199).
    virtual bool mouseDriverInstalled() { return false; }
    bool mouseReset();                                       // 0: true when a driver answers
    void mouseShow();                                        // 1
    void mouseHide();                                        // 2
    void mouseStatus(uint16_t& buttons, int16_t& x, int16_t& y);  // 3: bit 0 left, bit 1 right
    // 4: the position is kept inside the range, and the host's pointer follows.
    void mouseSetPosition(int16_t x, int16_t y);
    uint16_t mouseButtonPress(uint16_t button, uint16_t& count);  // 5: the buttons down now
    void mouseHorizontalRange(int16_t low, int16_t high);    // 7
    void mouseVerticalRange(int16_t low, int16_t high);      // 8
    void mouseSetRange(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax);  // 7 and 8
    void mouseSetShape(int16_t hotX, int16_t hotY, const uint16_t masks[32]);  // 9
    // Nothing changed since the last look: sleep until the mouse may have (a wait for the
    // buttons to come up).
    virtual void mouseIdleWait() {}
    // Button changes not yet looked at are dropped (a message box read the keyboard while
    // they were made); the buttons are then as the hand holds them now.
    virtual void mouseDropButtonChanges() {}
    // A macro plays: the window is kept up to date and its events read. True when the
    // window was closed or Ctrl-Break typed since (the close stays queued as F10, the
    // Ctrl-Break is taken).
    bool playbackStopRequested();

    // What the driver holds; the platforms feed it from the host's pointer.
    struct MouseDriver {
        bool active = false;         // reset once: the program uses it
        int16_t x = 320, y = 100;
        int16_t xLow = 0, xHigh = 639, yLow = 0, yHigh = 199;
        uint16_t buttons = 0;
        uint16_t pressCount[2] = {};
        int showLevel = -1;          // the pointer is drawn while this is 0
        int16_t hotX = 0, hotY = 0;
        uint16_t masks[32] = {};     // screen mask (16 rows), then cursor mask (16 rows)
        unsigned shapeVersion = 0;   // changes with every new shape
    };
    MouseDriver mouseDriver;
    // The driver's own arrow, given back by a reset.
    static const uint16_t arrowMasks[32];

protected:
    bool afterExtendedPrefix = false;  // the last byte read was the 0 of an extended key
    virtual bool deviceKeyWaiting() = 0;
    virtual uint8_t deviceReadKey() = 0;  // blocking
    virtual void deviceIdleWait() = 0;
    // Brings the driver up to date with the host's pointer (service 3 and 5 look first).
    virtual void mouseUpdate() {}
    // The program moved the pointer: the host's pointer goes there too.
    virtual void hostPointerFollow() {}
    // Takes the window's events without waiting (a playing macro's look at the window).
    virtual void deviceLookAtEvents() {}
    // The bytes typed but not read yet, after the script's.
    virtual std::deque<uint8_t>* deviceKeyQueue() { return nullptr; }
    // Keys of the script wait while the scripted mouse has a step due before them.
    virtual bool scriptKeysHeld() { return false; }
    // The host pointer: at (x, y) in screen pixels (kept inside the range), buttons down.
    void hostPointerAt(int x, int y);
    void hostButtons(uint16_t buttons);

    // The hand's pointer and its button changes not yet seen by the program, each where and
    // when it was made, as the window and the page collect them (platform/hand_buttons.cpp).
    struct ButtonChange {
        uint16_t buttons;
        int x, y;
        uint32_t at;  // ticksMs
        bool placed = false;  // the pointer was put where the change was made
    };
    std::deque<ButtonChange> buttonStates;
    int hostX = 320, hostY = 100;  // in screen pixels, not kept in the range
    bool hostMoved = false;        // since the driver last took the position
    // Two buttons pressed within this time of each other are one press of both.
    static constexpr uint32_t chordMs = 50;
    // A change of the buttons to `buttons` at (x, y); while nobody looks, old changes give way.
    void recordButtons(uint16_t buttons, int x, int y, uint32_t at);
    // A lone press, with its chord time still running: it may yet become both buttons.
    bool chordPending();
    // The next change into the driver: the pointer goes where it was made first, then the
    // buttons change, one change a look, so that a quick click is seen down, then up.
    void takeButtonChange();
    // Changes not looked at go (a message box read the keyboard meanwhile): the buttons are
    // as the hand holds them now, and the pointer where it is.
    void dropHandButtonChanges();
    uint64_t scriptKeysTaken = 0;  // key bytes taken from the script so far
    virtual bool deviceKeyTypedAhead() { return false; }
};

inline Platform* platform = nullptr;

// Appends the keys of a key script (macro notation) to the queue.
void appendKeyScript(std::deque<uint8_t>& queue, const std::string& script);

}  // namespace kesto
