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
    // Where in the pending text the first F10 of this pass of the command loop begins:
    // if it ends the program, it and what followed are no part of the recording.
    size_t exitMark = std::string::npos;
    uint32_t lastWindowLookMs = 0;  // playing: when the window was last kept up to date
    uint32_t keysSinceLook = 0;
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
// Returns the code of a failed close of a recording (0 when it was kept).
int closeMacroStream(bool reportErrors = true);

// The command loop starts a pass; an F10 recorded in it may end the program.
void startRecordingPass();
// The F10 of this pass ends the program: it is taken off the recording.
void dropExitFromRecording();

// While a macro plays, the window is kept up to date this often, and a close or a
// Ctrl-Break stops the playback.
constexpr uint32_t playbackLookEveryMs = 50;

}  // namespace kesto
