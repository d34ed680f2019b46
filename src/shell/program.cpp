#include "shell/program.h"

#include <cstdio>

#include "convert/conversion.h"
#include "files/file_commands.h"
#include "drawing/saved_flags.h"
#include "files/points_format.h"
#include "graphs/charts.h"
#include "fonts/font_record.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "input/macros.h"
#include "input/message_box.h"
#include "input/mouse.h"
#include "screen/text.h"
#include "objects/object_buffer.h"
#include "screen/patterns.h"
#include "platform/dosfile.h"
#include "platform/heap.h"
#include "platform/picture_output.h"
#include "platform/platform.h"
#include "print/print_commands.h"
#include "print/print_output.h"
#include "print/printer_codes.h"
#include "print/printer_menus.h"
#include "screen/bitmap.h"
#include "drawing/overlays.h"
#include "screen/screen_block.h"
#include "drawing/tiles.h"
#include "drawing/undo.h"
#include "shell/command_loop.h"
#include "shell/start_file.h"
#include "drawing/config.h"
#include "screen/circle.h"
#include "tools/eraser.h"
#include "tools/spray.h"
#include "input/menu.h"
#include "tools/paint.h"
#include "screen/view_state.h"
#include "platform/le_words.h"

namespace kesto {

void resetProgramState() {
    heapInit(options.heapKB * 1024);  // every block, tiles and boxes included, goes with it
    bool mouseKept = mouse.mousePresent;  // the command line and the driver decided it
    closeMacroStream(false);  // an open macro file is closed (a recording kept), macroStream = {}
    bitmap = {};
    blocks = {};
    textCursor = {};
    circleEngine = {};
    patterns = {};
    view = {};
    keys = {};
    reader = {};
    lineEditor = {};
    mouse = {};
    menu = {};
    messages = {};
    overlays = {};
    drawing = {};
    saved = {};
    config = {};
    fileCommands = {};
    paint = {};
    pointsTable = {};
    charts = {};
    userFont = {};
    spray = {};
    eraser = {};
    objects = {};
    mouse.mousePresent = mouseKept;
    printOutput = {};
    printControl = {};
    printerMenus = {};
    menuPrintHook = printFromMenu;
    pngPictures = {maxImageFileBytes, pictureOfPng, pngOfPicture};
    platform->printerTarget = options.printerTarget;
    platform->printerStatusSetting = options.printerStatus;
}

bool checkDisplay() {
    uint16_t equipment = platform->equipmentWord;
    uint8_t* mem = platform->display;
    uint16_t saved = wordAt(mem);
    uint16_t complement = uint16_t(~saved);
    putWord(mem, complement);
    uint16_t readBack = wordAt(mem);
    bool present = readBack == complement && (equipment & 0x30) != 0x30;
    putWord(mem, saved);
    return present;
}

static void showTitleScreen() {
    platform->clearText();
    textCursor.textAttribute = 0x0E;  // yellow on black
    gotoCell(1, 1);
    writeChar(0xDA);
    for (int i = 0; i < 78; ++i) writeChar(0xC4);
    writeChar(0xBF);
    gotoCell(1, 2);
    writeChar(0xB3);
    writeText("   Kesto II  release 3.24");
    while (textCursor.textColumn < 80) writeChar(' ');
    writeChar(0xB3);
    gotoCell(1, 3);
    writeChar(0xC0);
    for (int i = 0; i < 78; ++i) writeChar(0xC4);
    writeChar(0xD9);
    textCursor.textAttribute = 0x4E;  // yellow on red
    writeAt(3, 22, "**** this program requires the Color Graphics Card or compatible ****");
    writeAt(28, 24, "press any key to begin");
}

void startUp() {
    showTitleScreen();
    // The key stays in the keyboard buffer: it is the first command. A file named at
    // start is what the user wants to see: it is loaded without waiting for a key.
    if (options.openFile.empty())
        while (!platform->keyWaiting()) platform->idleWait();
    dropButtonChanges();  // clicks on the title screen are no commands
    loadConfig();
    platform->setVideoMode(VideoMode::Graphics);
    // Colour 0 would draw black on black; only 1..15 are taken as they stand.
    if (config.screenColor < 1 || config.screenColor > 15) config.screenColor = 1;
    platform->setPixelColor(config.screenColor);
    reader.cursorX = 320;
    reader.cursorY = 100;
    if (mouse.mousePresent) {
        mouse.pointerVisible = false;
        switchPointerShape();
        mouse.driverCursor = true;
        setPointer(320, 100);
    }
    toggleMenuBar();
    togglePanel();
    takeUndoCopy();
}

// Whether the drawing holds anything outside the shown window: a set pixel in a tile
// of another window (the shown window's own slots hold its undo copy).
static bool drawingBeyondWindow() {
    for (int t = 1; t <= tileCount; ++t) {
        if (!drawing.tiles[t]) continue;
        bool shown = false;
        for (int q = 0; q < 4; ++q) shown = shown || windowSlot(view.windowNumber, q) == t;
        if (shown) continue;
        const uint8_t* data = drawing.tiles[t] + blockHeaderBytes;
        for (size_t i = 0; i < tileBytes - blockHeaderBytes; ++i)
            if (data[i]) return true;
    }
    return false;
}

static void saveDrawingAtExit() {
    if (chooseCompression()) saveDrawing();
}

void exitPrompts() {
    struct Question {
        bool* saved;
        const char* line1;
        void (*save)();
    };
    // A drawing that reaches beyond the shown window is saved whole, not as one screen.
    const Question picture = drawingBeyondWindow()
                                 ? Question{&saved.pictureSaved, "Drawing not saved", saveDrawingAtExit}
                                 : Question{&saved.pictureSaved, "Picture not saved", saveScreen};
    const Question questions[] = {
        {&saved.patternSaved, "Pattern not saved", savePattern},
        {&saved.fontSaved, "Font not saved", saveFont},
        {&saved.pointsSaved, "Graph Points not saved", savePoints},
        picture,
    };
    bool first = true;
    for (const Question& q : questions) {
        // Esc at any question, or in a save's name prompt, skips the rest.
        if (!first && keys.currentKey.code == key::esc) break;
        first = false;
        if (*q.saved) continue;
        bool answer = true;
        messageBox(q.line1, "Save [Y/N]?", answer);
        if (!answer) continue;
        q.save();
        // A save that was asked for and did not happen (an error, no overwrite, no
        // memory) must not cost the work: the exit is off, as with Esc.
        if (!*q.saved) {
            keys.currentKey = {key::esc, false};
            break;
        }
    }
    saveConfig();
}

// A recording still open at the end is written out; one that cannot be gets one line
// naming it, and false.
static bool closeRecordingAtEnd() {
    if (!keys.macroRecording) {
        closeMacroStream(false);
        return true;
    }
    const std::string path = macroStream.file.path;
    const int code = closeMacroStream(false);
    if (code == dosOk) return true;
    std::string why = dosErrorMessage(code);
    while (!why.empty() && (why.back() == ' ' || why.back() == ':')) why.pop_back();
    std::fprintf(stderr, "kesto2: cannot write the macro %s: %s (code %d)\n", path.c_str(), why.c_str(), code);
    return false;
}

// Each output that cannot be written gets one line naming it; false when any failed.
static bool writeRunOutputs() {
    bool ok = true;
    std::string error;
    if (!options.dumpFile.empty() && !writeDisplayDump(options.dumpFile, platform->display, error)) {
        std::fprintf(stderr, "kesto2: %s\n", error.c_str());
        ok = false;
    }
    if (!options.pngFile.empty() &&
        !writeDisplayPng(options.pngFile, platform->display, platform->pixelColor, error)) {
        std::fprintf(stderr, "kesto2: %s\n", error.c_str());
        ok = false;
    }
    return ok;
}

int runProgram(Platform& p, const Options& o) {
    platform = &p;
    options = o;
    resetProgramState();
    mouse.mousePresent = !o.noMouse;
    if (mouse.mousePresent) mouse.mousePresent = detectMouse();
    if (o.endAtOnce) return 0;
    if (!checkDisplay()) {
        // The text screen is the terminal the program was started from.
        std::printf("\nIBM Graphics display required!\n");
        return 0;
    }
    installTempFileCleanup();
    try {
        startUp();
        if (!o.openFile.empty()) openStartFile(o.openFile);
        commandLoop();
    } catch (ScriptEnded&) {
        // A recording still open is kept, before the rest goes.
        const bool macroKept = closeRecordingAtEnd();
        removeLiveTempFiles();  // a save the script left unfinished leaves nothing behind
        const bool written = writeRunOutputs();
        return macroKept && written ? 0 : 1;
    } catch (...) {
        removeLiveTempFiles();
        throw;
    }
    const bool macroKept = closeRecordingAtEnd();  // after F10: a recording still open is kept
    removeLiveTempFiles();
    bool written = writeRunOutputs() && macroKept;
    textCursor.textAttribute = 0x0F;
    platform->setVideoMode(VideoMode::Text);
    return written ? 0 : 1;
}

}  // namespace kesto
