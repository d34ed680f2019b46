// The File menu and the commands that read and write pictures, drawings, patterns, fonts
// and graph points, with the common name step and the open steps that every file command
// goes through.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "files/byte_source.h"
#include "platform/dosfile.h"
#include "drawing/config.h"

namespace kesto {

struct FileCommandState {
    int16_t compressionChoice = 0;  // 1 compressed, anything else normal
    // A name given from outside (the command line): the next name step takes it instead
    // of asking. One too long for the name field, or a host name past the code page
    // (hostNameAsIs), is used as it is and leaves the field alone, for a cut name would be
    // another file.
    std::string givenName;
    std::string longName;  // the name of the last name step when it did not fit the field
};
inline FileCommandState fileCommands;

void fileMenu();

// Pictures as PNG images, for a name ending in .PNG at the picture prompts: the codec of
// the command-line conversion (a layer above), handed down by the shell.
struct PictureImageCodec {
    size_t largestFile = 0;  // the longest PNG file read
    // A PNG's bytes into the 16384 bytes of display memory; false when it is no image.
    bool (*read)(const std::vector<uint8_t>& png, std::vector<uint8_t>& display) = nullptr;
    bool (*write)(const uint8_t* display, std::vector<uint8_t>& png) = nullptr;
};
inline PictureImageCodec pngPictures;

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

// The Compressed/Normal menu before a picture or drawing save; false when left with Esc.
bool chooseCompression();

// Every save command sets its saved flag only once its whole file is written, so the
// exit questions can tell a save that did not happen.

// The steps every file command is made of; later commands reuse them.
struct FileKind {
    NameField ConfigRecord::*field;
    const char* prompt;
    const char* pattern;
    const char* extension;
};
// The prompt for the kind's name field, with the default extension added; false on Esc.
// A name with nothing before its extension ("PIC\" as it stands) counts as Esc: it
// would only make a hidden file.
bool askFileName(const FileKind& kind);
std::string currentFileName(const FileKind& kind);
// Opens for reading, retrying while the user answers Y; false when it did not open.
bool openForReading(const std::string& name, DosFile& file);
// The existence probe with "Overwrite [Y/N]?", then the creation with its retries.
bool openForWriting(const std::string& name, DosFile& file);
// Reading is bounded: no reader takes more of a file than its layout can use, however
// large the file is. Either the first maxBytes of the file at once:
constexpr size_t largestFileRead = 65536;  // what a 16-bit size word can describe
// At most maxBytes from the start of the file (fewer when it is shorter: bytes.size()
// tells), then closed; a read error goes to the error dialog and gives false. To tell a
// file longer than a limit, ask for one byte more.
bool readFileStart(DosFile& file, std::vector<uint8_t>& bytes, size_t maxBytes = largestFileRead);
inline bool readWholeFile(DosFile& file, std::vector<uint8_t>& bytes) {
    return readFileStart(file, bytes, largestFileRead);
}
// The name step, then the open and readFileStart; false when any step ended the command.
bool readNamedFile(const FileKind& kind, std::vector<uint8_t>& bytes,
                   size_t maxBytes = largestFileRead);
// Or a piece at a time: the name step and the open, then a source over the file that
// reads as it is taken from (see byte_source.h). A read error stops the source and is
// kept in readError for the caller to show; the file is closed by the caller.
bool openNamedFile(const FileKind& kind, DosFile& file);
ByteSource fileSource(DosFile& file, int& readError);
// The name step, then the write-open step.
bool createNamedFile(const FileKind& kind, DosFile& file);
// Writes and closes; true only when every byte reached the file (errors are shown).
bool writeAndClose(DosFile& file, const uint8_t* bytes, size_t n);

}  // namespace kesto
