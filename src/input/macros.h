// Macros: the keys handed out by readKey written to a text file as they come, and a
// file played back as if typed again. Only one at a time, playing or recording.
#pragma once
#include <cstdint>
#include <string>

#include "input/macro_text.h"
#include "platform/dosfile.h"

namespace kesto {

// The open macro file: read through the reader's buffer, written through its own.
struct MacroStream {
    DosFile file;
    MacroInput input;
    std::string pending;       // written text not yet handed to the file
    bool writeReported = false;
};
inline MacroStream macroStream;

// Starts playing or recording on a file just opened (or created); the stream owns it.
void startMacroPlayback(DosFile& file);
void startMacroRecording(DosFile& file);

// readKey's source while a macro plays: false when the macro ended (readKey then reads
// the keyboard and the mouse).
bool playbackKey();
// readKey's last step while a macro records. fromMouse: the key came from the mouse
// poll, whose flags tell what it saw.
void recordKey(bool fromMouse);

// Ends playing or recording: a recording is written out and kept, with its errors shown
// (or, from a reset of the program, without a word).
void closeMacroStream(bool reportErrors = true);

}  // namespace kesto
