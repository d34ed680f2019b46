// The two-line message box ("Press any key" or a Y/N question) and the DOS error dialog.
#pragma once
#include <string>

namespace kesto {

struct MessageState {
    bool tryAgain = false;  // the answer of the last DOS error dialog
    // "Out of memory" is showing: its own box found no room either, so it must not be
    // asked for again from inside itself.
    bool reportingOutOfMemory = false;
};
inline MessageState messages;

// With answer true on entry, asks line2 as a Y/N question and returns the answer in it;
// with answer false, shows "Press any key". The key pressed is left in keys.currentKey.code;
// a question keeps keys.currentKey.extended, "Press any key" clears it.
void messageBox(const std::string& line1, const std::string& line2, bool& answer);
// The message box with "Press any key" under the text.
void pressAnyKey(const std::string& text);

// Shows the message for a DOS result code with "Try again [Y/N]?"; true when code != 0.
bool dosErrorDialog(int code);
std::string dosErrorMessage(int code);

}  // namespace kesto
