// The 1280x700 drawing held in 28 tiles of 320x100 pixels, the window of 2x2 tiles that
// the screen shows, the commands that move between windows, erase and colour, and the
// ten bookmarks.
#pragma once
#include <cstdint>
#include <string>

#include "screen/drawing_geometry.h"
#include "screen/screen_block.h"
#include "screen/view_state.h"

namespace kesto {

constexpr size_t tileBytes = tileDataBytes + blockHeaderBytes;  // 4010

struct Bookmark {
    int16_t x = 320, y = 100, window = 1;
};
struct DrawingState {
    ScreenBlock tiles[tileCount + 1] = {};  // slots 1..28; slot 0 unused
    Bookmark bookmarks[10];
};
inline DrawingState drawing;  // the shown window's number is in view

void releaseAllTiles();

bool storeWindow();
bool commitWindow();
void loadWindow();
void showWindow();

void windowLeft();
void windowRight();
void windowUp();
void windowDown();
void moveToWindow();
void homeCursor();
bool eraseArea(const std::string& name);
void eraseWindow();    // F9
void eraseDrawing();   // Ctrl-F9
void nextColor();
void storeBookmark();
void gotoBookmark();

}  // namespace kesto
