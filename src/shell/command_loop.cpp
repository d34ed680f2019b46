#include "shell/command_loop.h"

#include <cctype>

#include "files/file_commands.h"
#include "fonts/font_commands.h"
#include "fonts/font_editor.h"
#include "graphs/charts.h"
#include "graphs/graph_menu.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/macros.h"
#include "input/mouse.h"
#include "objects/object_commands.h"
#include "patterns/pattern_menu.h"
#include "print/print_commands.h"
#include "drawing/overlays.h"
#include "drawing/tiles.h"
#include "screen/scoped_restore.h"
#include "drawing/undo.h"
#include "drawing/user_clip.h"
#include "shell/command_table.h"
#include "shell/program.h"
#include "shell/shell_menus.h"
#include "tools/curve.h"
#include "tools/eraser.h"
#include "tools/free_draw.h"
#include "tools/just_paint.h"
#include "tools/paint.h"
#include "tools/quick_view.h"
#include "tools/shape_tools.h"
#include "tools/spray.h"
#include "tools/text_tool.h"
#include "tools/zoom.h"

namespace kesto {

namespace {

struct KeyCommand {
    uint8_t first, last;  // a range of codes with one command
    void (*run)();
};

void slashDrawMenu() {
    keys.currentKey.code = key::f2;  // as if opened by F2
    drawMenu();
}

const KeyCommand extendedCommands[] = {
    {key::f1, key::f1, toggleMenuBar},
    {key::f2, key::f2, drawMenu},
    {key::f3, key::f3, fileMenu},
    {key::f4, key::f4, patternMenu},
    {key::f5, key::f5, modeMenu},
    {key::f6, key::f6, fontEditor},
    {key::f7, key::f7, graphMenu},
    {key::f8, key::f8, printMenu},
    {key::f9, key::f9, eraseWindow},
    {key::ctrlF1, key::ctrlF1, nextColor},
    {key::ctrlF9, key::ctrlF9, eraseDrawing},
    {key::shiftF1, key::shiftF1 + 9, storeBookmark},
    {key::altF1, key::altF1 + 9, gotoBookmark},
    {key::ctrlLeft, key::ctrlLeft, windowLeft},
    {key::ctrlRight, key::ctrlRight, windowRight},
    {key::ctrlPgUp, key::ctrlPgUp, windowUp},
    {key::ctrlPgDn, key::ctrlPgDn, windowDown},
    {key::altW, key::altW, toggleUserClip},
    {key::altP, key::altP, togglePanel},
    {key::altC, key::altC, switchPointerShape},
    {key::altE, key::altE, ellipseTool},
};

const KeyCommand plainCommands[] = {
    {'.', '.', moveToWindow},
    {'>', '>', moveToWindow},
    {'/', '/', slashDrawMenu},
    {'A', 'A', arcTool},
    {'B', 'B', boxTool},
    {'C', 'C', circleTool},
    {'D', 'D', dropObject},
    {'E', 'E', eraseTool},
    {'F', 'F', freeDrawTool},
    {'G', 'G', chartCommand},
    {'H', 'H', homeCursor},
    {'I', 'I', toggleGrid},
    {'J', 'J', justPaintTool},
    {'L', 'L', lineTool},
    {'M', 'M', multiLineTool},
    {'N', 'N', toggleSnap},
    {'O', 'O', grabObject},
    {'P', 'P', paintTool},
    {'Q', 'Q', quickView},
    {'R', 'R', rectangleTool},
    {'T', 'T', textTool},
    {'U', 'U', undo},
    {'V', 'V', curveTool},
    {'W', 'W', writeFont},
    {'X', 'X', transferFont},
    {'Y', 'Y', sprayTool},
    {'Z', 'Z', zoom},
};

template <size_t N>
const KeyCommand* commandFor(const KeyCommand (&table)[N], uint8_t code) {
    for (const KeyCommand& c : table)
        if (c.first <= code && code <= c.last) return &c;
    return nullptr;
}

template <size_t N>
void runFrom(const KeyCommand (&table)[N], uint8_t code) {
    if (const KeyCommand* c = commandFor(table, code)) c->run();
}

}  // namespace

void runPlainKeyCommand(uint8_t upperCaseCode) { runFrom(plainCommands, upperCaseCode); }
void runExtendedKeyCommand(uint8_t scanCode) { runFrom(extendedCommands, scanCode); }

void runCommand() {
    if (keys.currentKey.extended) {
        // The left mouse button opens the Draw menu.
        if (mouse.leftButton) keys.currentKey.code = key::f2;
        runExtendedKeyCommand(keys.currentKey.code);
    } else {
        runPlainKeyCommand(uint8_t(std::toupper(keys.currentKey.code)));
    }
}

void commandLoop() {
    for (;;) {
        startRecordingPass();
        {
            ScopedRestore commandLevel(keys.atCommandLevel, true);
            readCommandKey();
        }
        runCommand();
        if (isExtendedKey(key::f10)) {
            exitPrompts();
            // The answer leaves the F10's extended flag; only the code tells Esc.
            if (keys.currentKey.code != key::esc) {
                // Played back, the recorded exit would end the program.
                dropExitFromRecording();
                return;
            }
        }
        // The reader hands a menu key (F2..F8) straight back. One without a command here
        // would come back for ever, so it is dropped; one with a command stays, so that a
        // menu key that confirmed a tool, or a neighbour chosen in a menu, opens its menu.
        if (keys.currentKey.extended && keys.currentKey.code >= key::f2 && keys.currentKey.code <= key::f8 &&
            !commandFor(extendedCommands, keys.currentKey.code))
            keys.currentKey = {key::space, false};
    }
}

}  // namespace kesto
