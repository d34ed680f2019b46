#include "input/macros.h"

#include <utility>

#include "input/command_key.h"
#include "input/keys.h"
#include "input/message_box.h"
#include "input/mouse.h"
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

// Hands the pending text to the file; an error is shown once and ends the recording.
void flushPending() {
    if (macroStream.pending.empty()) return;
    int code = dosWrite(macroStream.file,
                        reinterpret_cast<const uint8_t*>(macroStream.pending.data()),
                        macroStream.pending.size());
    macroStream.pending.clear();
    if (code != dosOk) {
        reportWriteError(code);
        keys.macroRecording = false;
        dosClose(macroStream.file);  // the failed write keeps the old file as it was
        macroStream = MacroStream{};
    }
}

void write(const std::string& text) {
    macroStream.pending += text;
    if (macroStream.pending.size() >= writeBlock) flushPending();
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
    macroStream = MacroStream{};
    macroStream.file = std::move(file);
    keys.macroRecording = true;
}

void closeMacroStream(bool reportErrors) {
    if (!reportErrors) macroStream.writeReported = true;
    if (keys.macroRecording) {
        keys.macroRecording = false;
        flushPending();
        if (macroStream.file.fd >= 0) reportWriteError(dosClose(macroStream.file));
    } else {
        keys.macroPlaying = false;
        dosClose(macroStream.file);
    }
    macroStream = MacroStream{};
}

bool playbackKey() {
    // The mouse is not asked while a macro plays: no flag of the last live poll may
    // turn a played key into a click or a motion.
    mouse.mouseMoved = mouse.leftButton = mouse.rightButton = mouse.bothButtons = false;
    PlayedKey k;
    if (!readMacroKey(macroStream.input, k)) {
        closeMacroStream();
        return false;
    }
    keys.currentKey = {k.code, k.extended};
    if (k.motion) {
        // Junk in the file must not put the cursor off the drawing area.
        reader.cursorX = clamped(reader.cursorX + k.dx, bitmap.clipRect.xMin, bitmap.clipRect.xMax);
        reader.cursorY = clamped(reader.cursorY + k.dy, bitmap.clipRect.yMin, bitmap.clipRect.yMax);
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
        write(macroTextForKey(keys.currentKey.code, keys.currentKey.extended));
    }
    if (isEnd && keys.macroRecording) closeMacroStream();
}

}  // namespace kesto
