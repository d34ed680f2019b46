#include "print/print_commands.h"

#include <cstdlib>

#include "input/command_key.h"
#include "print/print_engines.h"
#include "print/print_output.h"
#include "print/printer_codes.h"
#include "print/printer_menus.h"
#include "drawing/overlays.h"
#include "drawing/tiles.h"
#include "drawing/config.h"
#include "input/menu.h"
#include "input/message_box.h"

namespace kesto {

namespace {

void runEngine(const PrintSource& source, int resolution) {
    switch (config.printerType) {
        case ibmGraphic:
        case epsonFx:
        case genericEpson:
        case okidata: columnEngineStream(source, resolution); break;
        case laserJet: laserJetStream(source); break;
        case microPrism: microPrismStream(source, resolution); break;
        case cItoh: cItohStream(source, resolution); break;
        case gemImage: gemImageStream(source); break;
        case dmp400: dmp400Stream(source, resolution); break;
        default: break;
    }
}

bool validChoice(int resolution) {
    return config.printerType >= 1 && config.printerType <= printerTypeCount && resolution >= 1 &&
           resolution <= printerKind(config.printerType).resolutions;
}

// The GEM image goes only to a named file and needs no printer; the others ask the printer.
bool readyToSend() {
    if (config.printerType != gemImage) return checkPrinterReady();
    if (!printOutput.outputIsFile) pressAnyKey("A file name is needed");
    return printOutput.outputIsFile;
}

void printDrawingOnce(int16_t resolution) {
    if (!readyToSend()) return;
    if (commitWindow()) {
        runEngine(drawingSource(), resolution);
        showWindow();
    } else {
        // The failed store left the window's slots empty: loading them back would
        // wipe the screen, which still holds the window.
        restoreOverlays();
        if (config.printerType == microPrism) microPrismEnd();
    }
}

}  // namespace

// Each print runs again, to the same destination, while its failure is answered Y.
void runScreenPrint(int16_t resolution, bool hideOverlays) {
    if (!validChoice(resolution) || !openPrintOutput()) return;
    do {
        if (readyToSend()) {
            if (hideOverlays) removeOverlays();
            runEngine(screenSource(), resolution);
            if (hideOverlays) restoreOverlays();
        }
    } while (closePrintOutput() && reopenPrintOutput());
}

void runBoxPrint(int16_t resolution, int16_t x, int16_t y, int16_t width, int16_t height) {
    if (!validChoice(resolution) || !openPrintOutput()) return;
    do {
        if (readyToSend()) runEngine(boxSource(x, y, width, height), resolution);
    } while (closePrintOutput() && reopenPrintOutput());
}

void runDrawingPrint(int16_t resolution) {
    if (!validChoice(resolution) || !openPrintOutput()) return;
    do printDrawingOnce(resolution);
    while (closePrintOutput() && reopenPrintOutput());
}

void selectPrintBox() {
    readSecondPoint(boxFromAnchor);  // Esc too marks the box
    const int16_t w = int16_t(std::abs(reader.anchorX - reader.cursorX));
    const int16_t h = int16_t(std::abs(reader.anchorY - reader.cursorY));
    const int16_t x = reader.anchorX < reader.cursorX ? reader.anchorX : reader.cursorX;
    const int16_t y = reader.anchorY < reader.cursorY ? reader.anchorY : reader.cursorY;
    if (w > 0 && h > 0 && choosePrinter()) runBoxPrint(config.printerResolution, x, y, w, h);
}

void printMenu() {
    setMenuItems({"[S]creen", "[A]ll", "[B]ox"});
    switch (runMenu(56, 10, 3, 1, "SAB")) {
        case 1:
            if (choosePrinter()) runScreenPrint(config.printerResolution, true);
            break;
        case 2:
            if (choosePrinter()) runDrawingPrint(config.printerResolution);
            break;
        case 3: selectPrintBox(); break;
        default: break;
    }
}

void printFromMenu() {
    // Inside the printer menus F8 would nest a second choice in the one being made.
    if (printerMenus.open) return;
    if (choosePrinter()) runScreenPrint(config.printerResolution, false);
}

}  // namespace kesto
