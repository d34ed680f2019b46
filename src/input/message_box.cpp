#include "input/message_box.h"

#include <cctype>
#include <vector>

#include "input/boxes.h"
#include "input/keys.h"
#include "screen/text.h"
#include "platform/dosfile.h"
#include "platform/platform.h"
#include "screen/screen_block.h"
#include "screen/scoped_restore.h"

namespace kesto {

// draw is false when the box could not be opened: the question is still asked, so the
// caller's flow stays the same.
static void waitAnswer(bool& answer, const std::string& line2, int column, int row, bool draw) {
    if (answer) {
        for (;;) {
            if (draw) writeAt(column, row, line2);
            KeyEvent k = readKeyboardKey();
            uint8_t c = k.extended ? 0 : uint8_t(std::toupper(k.code));
            // The window closed again while a question waits: answer as Esc, so the window
            // always answers (at an exit question the exit is called off, nothing lost).
            if (platform->keyClosedWindow) c = key::esc;
            keys.currentKey.code = c;
            answer = c == 'Y';
            if (c == key::esc || c == 'N' || c == 'Y') break;
        }
    } else {
        if (draw) writeAt(column, row, "Press any key");
        KeyEvent k = readKeyboardKey();
        // The key only dismisses the notice: with the flag of the command's own key kept,
        // Shift-D (44h) would come back as F10 and end the program.
        keys.currentKey = {k.extended ? uint8_t(0) : k.code, false};
    }
}

// Before graphics mode is on (the configuration is read at the title screen) the box is
// drawn with text cells, in the same place and with the same texts and keys.
static void textModeMessageBox(const std::string& line1, const std::string& line2, bool& answer) {
    const int left = 20, top = 10, right = 25 + int(line1.size()), bottom = 13;  // 0-based cells
    std::vector<uint16_t> saved;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right && c < textColumns; ++c)
            saved.push_back(platform->textCells[r * textColumns + c]);
    ScopedRestore keepAttribute(textCursor.textAttribute, uint8_t(0x4E));  // yellow on red, as the title's notices
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right && c < textColumns; ++c) {
            uint8_t ch = ' ';
            bool edgeRow = r == top || r == bottom, edgeCol = c == left || c == right;
            if (edgeRow && edgeCol)
                ch = r == top ? (c == left ? 0xDA : 0xBF) : (c == left ? 0xC0 : 0xD9);
            else if (edgeRow)
                ch = 0xC4;
            else if (edgeCol)
                ch = 0xB3;
            platform->writeTextCell(c, r, ch, textCursor.textAttribute);
        }
    writeAt(22, 12, line1);
    waitAnswer(answer, line2, 22, 13, true);
    size_t i = 0;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right && c < textColumns; ++c)
            platform->textCells[r * textColumns + c] = saved[i++];
}

void messageBox(const std::string& line1, const std::string& line2, bool& answer) {
    beep();
    if (platform->videoMode == VideoMode::Text) {
        textModeMessageBox(line1, line2, answer);
        return;
    }
    PopupSlotScope keepSlot;
    openBox(20, 80, int16_t(26 + line1.size()), 112);
    bool shown = blocks.popupSlot != nullptr;
    if (shown) writeAt(22, 12, line1);
    waitAnswer(answer, line2, 22, 13, shown);
    restoreBlock(blocks.popupSlot);
}

std::string dosErrorMessage(int code) {
    switch (code) {
        case dosFileNotFound: return "File not found ";
        case dosPathNotFound: return "Path not found ";
        case dosTooManyFiles: return "Too many files open ";
        case dosDiskFull: return "Disk full ";
        case dosNotOpenForReading:
        case dosNotOpenForWriting: return "File not open ";
        case dosWriteProtected: return "Write Protect ";
        case dosNotReady: return "Device not ready ";
        default: return "I/O Error: ";
    }
}

void pressAnyKey(const std::string& text) {
    bool answer = false;
    messageBox(text, "", answer);
}

bool dosErrorDialog(int code) {
    messages.tryAgain = true;
    if (code == dosOk) return false;
    messageBox(dosErrorMessage(code), "Try again [Y/N]?", messages.tryAgain);
    return true;
}

}  // namespace kesto
