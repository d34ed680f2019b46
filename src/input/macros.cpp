#include "input/macros.h"

#include <algorithm>
#include <utility>

#include "input/command_key.h"
#include "input/keys.h"
#include "input/message_box.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "screen/bitmap.h"

namespace kesto {

namespace {

// Written text goes to the file in blocks of this size.
constexpr size_t writeBlock = 512;

size_t fillFromFile(void* context, uint8_t* buffer, size_t room) {
    DosFile& file = *static_cast<DosFile*>(context);
    size_t got = 0;
    // A read error ends the macro like the end of the file.
    if (dosRead(file, buffer, room, got) != dosOk) return 0;
    return got;
}

void reportWriteError(int code) {
    if (code == dosOk || macroStream.writeReported) return;
    macroStream.writeReported = true;
    // The answer to the box is no key for the program: the key being recorded goes on.
    KeyEvent key = keys.currentKey;
    dosErrorDialog(code);
    keys.currentKey = key;
}

// Hands the pending text to the file (up to the exit mark); an error is shown once and
// ends the recording.
int flushPending() {
    int code = dosOk;
    {
        SignalsHeld hold;  // a signal's commit never writes the same text twice
        const size_t n = std::min(macroStream.pending.size(), macroStream.exitMark);
        if (n == 0) return dosOk;
        code = dosWrite(macroStream.file, reinterpret_cast<const uint8_t*>(macroStream.pending.data()), n);
        macroStream.pending.erase(0, n);
        if (macroStream.exitMark != std::string::npos) macroStream.exitMark -= n;
        if (code != dosOk) keys.macroRecording = false;
    }
    if (code != dosOk) {
        reportWriteError(code);
        dosClose(macroStream.file);  // the failed write keeps the old file as it was
        macroStream = MacroStream{};
    }
    return code;
}

void write(const std::string& text) {
    {
        SignalsHeld hold;  // the signal's commit below never sees the text half added
        macroStream.pending += text;
    }
    if (macroStream.pending.size() >= writeBlock) flushPending();
}

// A recording open when the program is told to end is kept, as if "%" had been typed.
void commitRecordingOnSignal() {
    if (!keys.macroRecording) return;
    dosFinishInSignal(macroStream.file, macroStream.pending.data(), macroStream.pending.size(), "%", 1);
}

int16_t clamped(int v, int low, int high) {
    if (v < low) v = low;
    if (v > high) v = high;
    return int16_t(v);
}

}  // namespace

void startMacroPlayback(DosFile& file) {
    macroStream = MacroStream{};
    macroStream.file = std::move(file);
    macroStream.input.fill = fillFromFile;
    macroStream.input.context = &macroStream.file;
    keys.macroPlaying = true;
}

void startMacroRecording(DosFile& file) {
    SignalsHeld hold;
    macroStream = MacroStream{};
    macroStream.file = std::move(file);
    keys.macroRecording = true;
    setSignalEndHook(commitRecordingOnSignal);
}

int closeMacroStream(bool reportErrors) {
    if (!reportErrors) macroStream.writeReported = true;
    int code = dosOk;
    if (keys.macroRecording) {
        {
            SignalsHeld hold;
            keys.macroRecording = false;
        }
        macroStream.exitMark = std::string::npos;
        code = flushPending();
        if (code == dosOk && macroStream.file.fd >= 0) {
            code = dosClose(macroStream.file);
            reportWriteError(code);
        }
    } else {
        keys.macroPlaying = false;
        dosClose(macroStream.file);
    }
    macroStream = MacroStream{};
    return code;
}

void startRecordingPass() { macroStream.exitMark = std::string::npos; }

void dropExitFromRecording() {
    if (!keys.macroRecording || macroStream.exitMark == std::string::npos) return;
    SignalsHeld hold;
    macroStream.pending.resize(macroStream.exitMark);
}

// A played pointer motion is the motion the hand made: the pointer (kept in its range,
// the drawing area) goes to the cursor moved by (dx, dy), and the key is the direction's.
static void playMotion(int dx, int dy) {
    const ClipRect& clip = bitmap.clipRect;
    const int16_t x = clamped(reader.cursorX + dx, clip.xMin, clip.xMax);
    const int16_t y = clamped(reader.cursorY + dy, clip.yMin, clip.yMax);
    setPointer(x, y);
    mouse.mouseMoved = true;
    mouse.mouseX = x;
    mouse.mouseY = y;
    const int sx = (x > reader.cursorX) - (x < reader.cursorX), sy = (y > reader.cursorY) - (y < reader.cursorY);
    static const uint8_t codes[3][3] = {
        {key::home, key::up, key::pgUp},
        {key::left, key::pointerMotion, key::right},
        {key::end, key::down, key::pgDn},
    };
    keys.currentKey = {codes[sy + 1][sx + 1], true};
}

// Every so often while a macro plays, the window is kept alive; true when the user asked
// for the playback to stop.
static bool playbackStopped() {
    const uint32_t now = platform->ticksMs();
    if (macroStream.keysSinceLook++ < 1024 && now - macroStream.lastWindowLookMs < playbackLookEveryMs) return false;
    macroStream.keysSinceLook = 0;
    macroStream.lastWindowLookMs = now;
    return platform->playbackStopRequested();
}

bool playbackKey() {
    // The mouse is not asked while a macro plays: no flag of the last live poll may
    // turn a played key into a click or a motion.
    mouse.mouseMoved = mouse.leftButton = mouse.rightButton = mouse.bothButtons = false;
    PlayedKey k;
    if (playbackStopped() || !readMacroKey(macroStream.input, k)) {
        closeMacroStream();
        return false;
    }
    keys.currentKey = {k.code, k.extended};
    // The mouse's forms act as the mouse did when they were recorded.
    using Button = PlayedKey::Button;
    if (k.motion) {
        playMotion(k.dx, k.dy);
    } else if (k.button == Button::both) {
        mouse.bothButtons = true;
    } else if (k.button != Button::none) {
        mouse.leftButton = k.button == Button::left;
        mouse.rightButton = k.button == Button::right;
        keys.currentKey = {key::mouseButton, true};
    }
    return true;
}

void recordKey(bool fromMouse) {
    const bool isEnd = !fromMouse && !keys.currentKey.extended && keys.currentKey.code == '%';
    if (fromMouse) {
        // What the poll that gave the key saw: a motion and a button may come together.
        if (mouse.mouseMoved) write(macroTextForMotion(mouse.mouseX - reader.cursorX, mouse.mouseY - reader.cursorY));
        if (mouse.bothButtons)
            write(macroTextForBothButtons());
        else if (mouse.rightButton)
            write(macroTextForRightButton());
        else if (mouse.leftButton)
            write(macroTextForLeftButton());
        else if (!mouse.mouseMoved)
            write(macroTextForKey(keys.currentKey.code, keys.currentKey.extended));
    } else {
        // The first F10 of a pass of the command loop may end the program.
        if (keys.currentKey.extended && keys.currentKey.code == key::f10 &&
            macroStream.exitMark == std::string::npos)
            macroStream.exitMark = macroStream.pending.size();
        write(macroTextForKey(keys.currentKey.code, keys.currentKey.extended));
    }
    if (isEnd && keys.macroRecording) closeMacroStream();
}

}  // namespace kesto
