// The File menu and the commands that read and write pictures, drawings, patterns, fonts
// and graph points, with the common name step and the open steps that every file command
// goes through.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dosfile.h"
#include "drawing/config.h"

namespace kesto {

struct FileCommandState {
    int16_t compressionChoice = 0;  // 1 compressed, anything else normal
};
inline FileCommandState fileCommands;

void fileMenu();

void retrieveScreen();
void saveScreen();
void retrieveDrawing();
void saveDrawing();
void retrievePattern();
void savePattern();
void retrieveFont();
void saveFont();
void loadPoints();
void savePoints();
void playMacro();
void recordMacro();

// The steps every file command is made of; later commands reuse them.
struct FileKind {
    NameField ConfigRecord::*field;
    const char* prompt;
    const char* pattern;
    const char* extension;
};
// The prompt for the kind's name field, with the default extension added; false on Esc.
bool askFileName(const FileKind& kind);
std::string currentFileName(const FileKind& kind);
// Opens for reading, retrying while the user answers Y; false when it did not open.
bool openForReading(const std::string& name, DosFile& file);
// The existence probe with "Overwrite [Y/N]?", then the creation with its retries.
bool openForWriting(const std::string& name, DosFile& file);
// The whole file; a read error goes to the error dialog and gives false.
bool readWholeFile(DosFile& file, std::vector<uint8_t>& bytes);
// The name step, then the open and the whole file; false when any step ended the command.
bool readNamedFile(const FileKind& kind, std::vector<uint8_t>& bytes);
// The name step, then the write-open step.
bool createNamedFile(const FileKind& kind, DosFile& file);
// Writes and closes; true only when every byte reached the file (errors are shown).
bool writeAndClose(DosFile& file, const uint8_t* bytes, size_t n);

}  // namespace kesto
