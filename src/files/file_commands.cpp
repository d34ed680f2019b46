#include "files/file_commands.h"

#include <algorithm>

#include "files/drawing_format.h"
#include "files/font_format.h"
#include "files/object_files.h"
#include "files/pattern_format.h"
#include "files/points_format.h"
#include "files/picture_format.h"
#include "drawing/saved_flags.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "input/macros.h"
#include "input/message_box.h"
#include "input/mouse.h"
#include "screen/patterns.h"
#include "platform/platform.h"
#include "drawing/overlays.h"
#include "drawing/tiles.h"
#include "input/menu.h"

namespace kesto {

namespace {

const FileKind pictureToRead{&ConfigRecord::pictureFileName, "PicName to read:", "*.PICZ", ".PIC"};
const FileKind pictureToWrite{&ConfigRecord::pictureFileName, "PicName to write:", "*.PICZ", ".PIC"};
const FileKind drawingToRead{&ConfigRecord::drawingFileName, "DwgName to read:", "*.DWGZ", ".DWG"};
const FileKind drawingToWrite{&ConfigRecord::drawingFileName, "DwgName to write:", "*.DWGZ", ".DWG"};
const FileKind patternToRead{&ConfigRecord::patternFileName, "Pattern to find:", "*.PATZ", ".PAT"};
const FileKind patternToWrite{&ConfigRecord::patternFileName, "Pattern to save:", "*.PATZ", ".PAT"};
const FileKind macroFile{&ConfigRecord::macroFileName, "Macro file name:", "*.MACZ", ".MAC"};
const FileKind fontToRead{&ConfigRecord::fontFileName, "Font to read:", "*.FONZ", ".FON"};
const FileKind fontToWrite{&ConfigRecord::fontFileName, "Font to write:", "*.FONZ", ".FON"};
const FileKind pointsToRead{&ConfigRecord::pointsFileName, "File to read:", "*.PTSZ", ".PTS"};
const FileKind pointsToWrite{&ConfigRecord::pointsFileName, "File to write:", "*.PTSZ", ".PTS"};

}  // namespace

std::string currentFileName(const FileKind& kind) {
    return fileCommands.longName.empty() ? nameText(config.*kind.field) : fileCommands.longName;
}

// Nothing before the extension: the last part of the name is empty or starts with a dot.
static bool nothingBeforeExtension(const std::string& name) {
    size_t cut = name.find_last_of("\\/:");
    size_t start = cut == std::string::npos ? 0 : cut + 1;
    return start >= name.size() || name[start] == '.';
}

bool askFileName(const FileKind& kind) {
    fileCommands.longName.clear();
    std::string name = nameText(config.*kind.field);
    if (!fileCommands.givenName.empty()) {
        name = std::move(fileCommands.givenName);
        fileCommands.givenName.clear();
        if (name.find('.') == std::string::npos) name += kind.extension;
        if (name.size() > fileNameLength || name[0] == hostNameMark) {
            fileCommands.longName = name;
            return true;
        }
        setNameText(config.*kind.field, name);
        return true;
    }
    promptFileName(name, kind.prompt, kind.pattern);
    if (lineEditor.promptEscaped) return false;
    if (nothingBeforeExtension(name)) {
        lineEditor.promptEscaped = true;
        keys.currentKey = {key::esc, false};
        return false;
    }
    if (name.find('.') == std::string::npos) name += kind.extension;
    setNameText(config.*kind.field, name.substr(0, fileNameLength));
    return true;
}

bool openForReading(const std::string& name, DosFile& file) {
    for (;;) {
        int code = dosOpenRead(file, name);
        if (!dosErrorDialog(code)) return true;
        if (!messages.tryAgain) return false;
    }
}

bool openForWriting(const std::string& name, DosFile& file) {
    for (;;) {
        // Looked at, not opened: a pipe or a device must not be waited on.
        int code = dosProbe(name);
        if (code == dosFileNotFound) break;
        if (code == dosOk) {
            bool answer = true;
            messageBox(name + " Exists", "Overwrite [Y/N]?", answer);
            if (!answer) return false;
            break;
        }
        dosErrorDialog(code);
        if (!messages.tryAgain) break;
    }
    for (;;) {
        int code = dosCreate(file, name);
        if (!dosErrorDialog(code)) return true;
        if (!messages.tryAgain) return false;
    }
}

bool readFileStart(DosFile& file, std::vector<uint8_t>& bytes, size_t maxBytes) {
    // The file's length is not asked: it may be huge, or say nothing (a sparse file).
    bytes.assign(maxBytes, 0);
    size_t got = 0;
    int code = dosRead(file, bytes.data(), bytes.size(), got);
    bytes.resize(got);
    int closeCode = dosClose(file);
    if (code == dosOk) code = closeCode;
    dosErrorDialog(code);
    return code == dosOk;
}

ByteSource fileSource(DosFile& file, int& readError) {
    readError = dosOk;
    DosFile* f = &file;
    int* error = &readError;
    return streamSource([f, error](uint8_t* buf, size_t n) -> size_t {
        if (*error != dosOk) return 0;
        size_t got = 0;
        *error = dosRead(*f, buf, n, got);
        return got;
    });
}

bool openNamedFile(const FileKind& kind, DosFile& file) {
    return askFileName(kind) && openForReading(currentFileName(kind), file);
}

bool writeAndClose(DosFile& file, const uint8_t* bytes, size_t n) {
    int code = dosWrite(file, bytes, n);
    int closeCode = dosClose(file);
    if (code == dosOk) code = closeCode;
    dosErrorDialog(code);
    return code == dosOk;
}

bool readNamedFile(const FileKind& kind, std::vector<uint8_t>& bytes, size_t maxBytes) {
    DosFile file;
    return openNamedFile(kind, file) && readFileStart(file, bytes, maxBytes);
}

bool createNamedFile(const FileKind& kind, DosFile& file) {
    return askFileName(kind) && openForWriting(currentFileName(kind), file);
}

static bool isPngName(const std::string& name) { return upperExtension(name) == "PNG"; }

// A PNG read whole, as far as the codec takes one, before the screen changes: a damaged
// or too large image leaves the screen as it was.
static void retrievePngPicture(DosFile& file) {
    std::vector<uint8_t> png, display;
    constexpr size_t piece = size_t(1) << 16;
    int code = dosOk;
    for (size_t got = piece; code == dosOk && got == piece && png.size() <= pngPictures.largestFile;) {
        const size_t have = png.size();
        png.resize(have + piece);
        code = dosRead(file, png.data() + have, piece, got);
        png.resize(have + got);
    }
    const int closeCode = dosClose(file);
    if (code == dosOk) code = closeCode;
    if (code == dosOk && (png.size() > pngPictures.largestFile || !pngPictures.read || !pngPictures.read(png, display)))
        code = dosIoError;
    if (dosErrorDialog(code)) return;
    removeOverlays();
    std::copy(display.begin(), display.end(), platform->display);
    restoreOverlays();
}

void retrieveScreen() {
    DosFile file;
    if (!openNamedFile(pictureToRead, file)) return;
    if (isPngName(currentFileName(pictureToRead))) {
        retrievePngPicture(file);
        return;
    }
    int readError = dosOk;
    ByteSource source = fileSource(file, readError);
    removeOverlays();
    PictureReadResult r = readPicture(source, platform->display);
    restoreOverlays();
    int closeCode = dosClose(file);
    if (readError == dosOk) readError = closeCode;
    if (readError == dosOk && !r.compressed && !r.complete) readError = dosReadPastEnd;
    dosErrorDialog(readError);
}

void saveScreen() {
    DosFile file;
    if (!createNamedFile(pictureToWrite, file)) return;
    removeOverlays();
    std::vector<uint8_t> image;
    if (isPngName(currentFileName(pictureToWrite))) {
        // An image for other programs, as the conversion makes it; the layout is not asked.
        if (!pngPictures.write || !pngPictures.write(platform->display, image)) {
            dosDiscard(file);
            dosErrorDialog(dosIoError);
            restoreOverlays();
            return;
        }
    } else {
        image = fileCommands.compressionChoice == 1 ? encodePictureCompressed(platform->display)
                                                    : encodePictureNormal(platform->display);
    }
    // Saved only once the whole file is there: a failed save must not let the work go.
    if (writeAndClose(file, image.data(), image.size())) saved.pictureSaved = true;
    restoreOverlays();
}

void retrieveDrawing() {
    DosFile file;
    if (!openNamedFile(drawingToRead, file)) return;
    int readError = dosOk;
    ByteSource source = fileSource(file, readError);
    uint8_t header[drawingHeaderBytes];
    if (!readDrawingHeader(source, header)) {
        // A damaged file must not cost the drawing on the screen.
        dosClose(file);
        dosErrorDialog(readError != dosOk ? readError : dosReadPastEnd);
        return;
    }
    removeOverlays();
    DrawingReadResult r = readDrawingTiles(source, header, drawing.tiles);
    dosClose(file);
    if (r.status == DrawingReadStatus::OutOfMemory) {
        pressAnyKey("Out of memory");
    } else if (readError != dosOk) {
        dosErrorDialog(readError);
    } else if (r.status == DrawingReadStatus::DataEnded && !r.compressed) {
        dosErrorDialog(dosReadPastEnd);
    }
    showWindow();
}

void saveDrawing() {
    DosFile file;
    if (!createNamedFile(drawingToWrite, file)) return;
    if (!commitWindow()) {
        // "Out of memory" has been shown. Without the window's tiles the file would lose
        // the very part the user sees: nothing is written and the old file stays.
        dosDiscard(file);
        restoreOverlays();
        return;
    }
    std::vector<uint8_t> image = encodeDrawing(drawing.tiles, fileCommands.compressionChoice == 1);
    if (writeAndClose(file, image.data(), image.size())) saved.pictureSaved = true;
    showWindow();
}

void retrievePattern() {
    std::vector<uint8_t> bytes;
    if (!readNamedFile(patternToRead, bytes, patternFileBytes)) return;
    if (decodePatterns(bytes.data(), bytes.size(), patterns.patternTable) < patternFileBytes)
        dosErrorDialog(dosReadPastEnd);
    if (view.panelOn) showPatternPreview();
}

void savePattern() {
    DosFile file;
    if (!createNamedFile(patternToWrite, file)) return;
    auto image = encodePatterns(patterns.patternTable);
    if (writeAndClose(file, image.data(), image.size())) saved.patternSaved = true;
}

// One macro at a time: refused before any prompt, so no file is touched.
static bool macroRefused() {
    if (!keys.macroPlaying && !keys.macroRecording) return false;
    pressAnyKey("Nested Macros not allowed");
    return true;
}

void playMacro() {
    if (macroRefused() || !askFileName(macroFile)) return;
    DosFile file;
    if (openForReading(currentFileName(macroFile), file)) startMacroPlayback(file);
}

void recordMacro() {
    if (macroRefused()) return;
    DosFile file;
    if (createNamedFile(macroFile, file)) startMacroRecording(file);
}

void retrieveFont() {
    std::vector<uint8_t> bytes;
    // One byte past the largest font is enough to tell a file that is too long.
    if (!readNamedFile(fontToRead, bytes, maxFontFileBytes + 1)) return;
    // A file longer than the largest font, or one whose header is out of range, is
    // reported, and the font stays as it was.
    switch (decodeFontFile(bytes.data(), bytes.size(), userFont)) {
        case FontReadResult::tooLong: dosErrorDialog(dosFileTooLong); break;
        case FontReadResult::unusable: dosErrorDialog(dosReadPastEnd); break;
        case FontReadResult::loaded: break;
    }
}

void saveFont() {
    DosFile file;
    if (!createNamedFile(fontToWrite, file)) return;
    FontImage image = encodeFontRecord(userFont);
    if (writeAndClose(file, image.data(), fontFileRecords(userFont) * fontFileRecordBytes))
        saved.fontSaved = true;
}

// Both points commands leave Space behind them, so that a menu key left from the Graph
// menu is not taken up again; but an Esc stays, for it cancels the exit questions.
static void endPointsCommand() {
    if (keys.currentKey.code != key::esc) keys.currentKey = {key::space, false};
}

void loadPoints() {
    std::vector<uint8_t> bytes;
    // A short file is read as a short pattern file is: what it holds, the rest kept.
    if (readNamedFile(pointsToRead, bytes, pointsFileBytes) &&
        decodePoints(bytes.data(), bytes.size(), pointsTable) < pointsFileBytes)
        dosErrorDialog(dosReadPastEnd);
    endPointsCommand();
}

void savePoints() {
    DosFile file;
    if (createNamedFile(pointsToWrite, file)) {
        auto image = encodePoints(pointsTable);
        if (writeAndClose(file, image.data(), image.size())) saved.pointsSaved = true;
    }
    endPointsCommand();
}

bool chooseCompression() {
    waitButtonsUp();
    setMenuItems({"[C]ompressed", "[N]ormal"});
    fileCommands.compressionChoice = runMenu(11, 14, 2, 1, "CN");
    return keys.currentKey.code != key::esc;
}

void fileMenu() {
    setMenuItems({"[S]creen", "[D]rawing", "[P]attern", "[F]ont", "[O]bject", "[M]acro"});
    int16_t kind = runMenu(11, 11, 6, 1, "SDPFOM");
    waitButtonsUp();
    if (kind < 1 || kind > 6) return;
    setMenuItems({"[R]etrieve", "[S]ave"});
    int16_t action = runMenu(11, 15, 2, 1, "RS");
    if (action == 1) {
        switch (kind) {
            case 1: retrieveScreen(); break;
            case 2: retrieveDrawing(); break;
            case 3: retrievePattern(); break;
            case 4: retrieveFont(); break;
            case 5: retrieveObject(); break;
            case 6: playMacro(); break;
            default: break;
        }
    } else if (action == 2) {
        switch (kind) {
            case 1:
                if (chooseCompression()) saveScreen();
                break;
            case 2:
                if (chooseCompression()) saveDrawing();
                break;
            case 3: savePattern(); break;
            case 4: saveFont(); break;
            case 5: saveObject(); break;
            case 6: recordMacro(); break;
            default: break;
        }
    }
}

}  // namespace kesto
