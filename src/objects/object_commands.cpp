#include "objects/object_commands.h"

#include <cstdlib>

#include "drawing/saved_flags.h"
#include "drawing/undo.h"
#include "input/boxes.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/menu.h"
#include "input/message_box.h"
#include "input/mouse.h"
#include "objects/object_buffer.h"
#include "platform/heap.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"

namespace kesto {

namespace {

// Builds the transform's new block and holds it in place of the old one. A block whose
// header words would pass what a file can hold back is refused with "Object too large",
// one the heap has no room for with "Out of memory"; the object then stays as it was.
void replaceObject(ObjectTransform t) {
    ObjectShape shape = transformedShape(objects.objectBlock, t);
    if (!shapeFits(shape)) {
        pressAnyKey("Object too large");
        return;
    }
    uint8_t* fresh = heapAlloc(size_t(shapeBlockSize(shape)));
    if (!fresh) {
        pressAnyKey("Out of memory");
        return;
    }
    buildTransformed(objects.objectBlock, t, fresh);
    holdObjectBlock(fresh);  // releases the old block and refreshes the free-memory read-out
}

int16_t areaWidth() { return int16_t(bitmap.clipRect.xMax - bitmap.clipRect.xMin); }
int16_t areaHeight() { return int16_t(bitmap.clipRect.yMax - bitmap.clipRect.yMin); }

}  // namespace

void grabObject() {
    saved.pictureSaved = false;
    releaseObject();
    if (!readSecondPoint(boxFromAnchor)) return;
    int16_t x1 = reader.anchorX, y1 = reader.anchorY, x2 = reader.cursorX, y2 = reader.cursorY;
    objects.objectLeft = x1 < x2 ? x1 : x2;
    objects.objectWidth = int16_t(std::abs(x1 - x2));
    objects.objectHeight = int16_t(std::abs(y1 - y2));
    int16_t right = int16_t(objects.objectLeft + objects.objectWidth);
    ScreenBlock block = saveBlock(int16_t(objects.objectLeft / 8), y1, int16_t(right / 8), y2);
    if (!block) return;  // "Out of memory" was shown; the buffer stays empty
    // The header holds pixel columns where a screen block holds byte columns.
    setObjectWord(block, wordLeft, objects.objectLeft);
    setObjectWord(block, wordRight, right);
    objects.objectBlock = block;
    objects.objectPresent = true;
}

void copyObjectToScreen(int16_t x, int16_t y) {
    if (!objects.objectPresent) return;
    const uint8_t* block = objects.objectBlock;
    long w = objects.objectWidth, h = objects.objectHeight;
    long s = objects.objectLeft % 8;
    if (s < 0) s += 8;
    long stride = placementRowBytes(objects);  // each stored row from its own first byte
    // An object larger than the drawing area is cut to it.
    long x0 = x > bitmap.clipRect.xMin ? x : bitmap.clipRect.xMin;
    long x1 = x + w < bitmap.clipRect.xMax + 1 ? x + w : bitmap.clipRect.xMax + 1;
    long y0 = y > bitmap.clipRect.yMin ? y : bitmap.clipRect.yMin;
    long y1 = y + h < bitmap.clipRect.yMax + 1 ? y + h : bitmap.clipRect.yMax + 1;
    if (x0 >= x1 || y0 >= y1) return;
    long firstBit = s + (x0 - x);
    long bytes = (firstBit % 8 + (x1 - x0) + 7) / 8;
    for (long row = y0; row < y1; ++row) {
        // The part of the stored row that shows, zero where the data ends.
        uint8_t part[screenWidth / 8 + 2];
        long start = (row - y) * stride + firstBit / 8;
        for (long i = 0; i < bytes; ++i) part[i] = objectDataByte(block, start + i);
        transferBits(int16_t(x0), int16_t(row), int16_t(x1), int16_t(row + 1),
                     int16_t(firstBit % 8), part, screenBytes(), true, false, true);
    }
}

void dropObject() {
    if (!objects.objectPresent) return;
    takeUndoCopy();
    saved.pictureSaved = false;
    int16_t w = objects.objectWidth, h = objects.objectHeight;
    if (reader.cursorX + w > bitmap.clipRect.xMax) reader.cursorX = int16_t(bitmap.clipRect.xMax - w);
    if (reader.cursorY + h > bitmap.clipRect.yMax) reader.cursorY = int16_t(bitmap.clipRect.yMax - h);
    readFixedBox(w, h);
    if (!isPlainKey(key::esc)) copyObjectToScreen(reader.cursorX, reader.cursorY);
    // An object wider or taller than the area pushed the cursor off it.
    if (reader.cursorX < bitmap.clipRect.xMin) reader.cursorX = bitmap.clipRect.xMin;
    if (reader.cursorY < bitmap.clipRect.yMin) reader.cursorY = bitmap.clipRect.yMin;
}

void reverseObject() {
    if (objects.objectPresent) reverseObjectBlock(objects.objectBlock);
}

void rotateObject() {
    if (!objects.objectPresent) return;
    if (areaWidth() <= objects.objectHeight || areaHeight() <= objects.objectWidth) {
        pressAnyKey("Object too large");
        return;
    }
    replaceObject(ObjectTransform::rotate);
}

void expandObject() {
    if (!objects.objectPresent) return;
    if (areaWidth() / 2 <= objects.objectWidth) {
        pressAnyKey("Object too large");
        return;
    }
    replaceObject(ObjectTransform::expand);
}

void contractObject() {
    if (!objects.objectPresent) return;
    replaceObject(ObjectTransform::contract);
}

void largeObject() {
    if (!objects.objectPresent) return;
    if (areaHeight() / 2 <= objects.objectHeight) {
        pressAnyKey("Object too large");
        return;
    }
    replaceObject(ObjectTransform::large);
}

void smallObject() {
    if (!objects.objectPresent) return;
    replaceObject(ObjectTransform::small);
}

void objectMenu() {
    waitButtonsUp();
    setMenuItems({"[G]rab Obj.", "[D]rop Obj.", "[R]everse", "r[O]tate",
                  "[E]xpand   \x1b\x7f\x1a", "[C]ontract \x1a\x7f\x1b", "[L]arge \x12",
                  "[S]mall   \x19"});
    static void (*const commands[])() = {grabObject,   dropObject,     reverseObject,
                                         rotateObject, expandObject,   contractObject,
                                         largeObject,  smallObject};
    int16_t choice = runMenu(2, 16, 8, 1, "GDROECLS");
    if (choice >= 1 && choice <= 8) commands[choice - 1]();
}

}  // namespace kesto
