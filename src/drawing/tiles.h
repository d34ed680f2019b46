// The 1280x700 drawing held in 28 tiles of 320x100 pixels, the window of 2x2 tiles that
// the screen shows, the commands that move between windows, erase and colour, and the
// ten bookmarks.
#pragma once
#include <cstdint>
#include <string>

#include "screen/screen_block.h"

namespace kesto {

constexpr int tileCount = 28;
constexpr size_t tileBytes = 40 * 100 + blockHeaderBytes;  // 4010
inline ScreenBlock tiles[tileCount + 1] = {};  // slots 1..28; slot 0 unused
inline int16_t windowNumber = 1;

struct Bookmark {
    int16_t x = 320, y = 100, window = 1;
};
inline Bookmark bookmarks[10];

void resetTiles();  // empties every slot (their blocks go with the heap) and shows window 1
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

// The four slots of window w, in the order top-left, top-right, bottom-left, bottom-right.
inline int windowSlot(int w, int quarter) { return w + (quarter & 1) + (quarter >> 1) * 4; }

}  // namespace kesto
