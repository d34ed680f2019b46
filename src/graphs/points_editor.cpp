#include "graphs/points_editor.h"

#include "files/points_format.h"
#include "input/boxes.h"
#include "drawing/saved_flags.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "screen/scoped_restore.h"
#include "screen/screen_block.h"
#include "screen/text.h"

namespace kesto {

namespace {

int16_t& field(int point, bool yColumn) {
    GraphPoint& p = pointsTable.points[point - 1];
    return yColumn ? p.y : p.x;
}

// A value in its own column, right-aligned in five cells. One from a file can need six
// ("-20000"): it takes the cell after its field, which is blanked for shorter ones, so
// neither column moves and no digit of an earlier value stays behind.
void writeValue(int column, int row, int16_t value) {
    std::string text = rightAligned(value, 5);
    writeAt(column, row, text.size() < 6 ? text + " " : text);
}

void writeList() {
    writeAt(19, 4, "[..X..] [..Y..]");
    for (int i = 1; i <= pointCount; ++i) {
        const GraphPoint& p = pointsTable.points[i - 1];
        writeValue(xFieldColumn, pointsFirstRow + i - 1, p.x);
        writeValue(yFieldColumn, pointsFirstRow + i - 1, p.y);
    }
}

// Points from the given one to 19 one place down; point 20 drops out.
void insertPoint(int point) {
    for (int i = pointCount; i > point; --i) pointsTable.points[i - 1] = pointsTable.points[i - 2];
    pointsTable.points[point - 1] = {};
}

// Points after the given one one place up; point 20 becomes (0, 0).
void deletePoint(int point) {
    for (int i = point; i < pointCount; ++i) pointsTable.points[i - 1] = pointsTable.points[i];
    pointsTable.points[pointCount - 1] = {};
}

}  // namespace

void pointsEditor() {
    PopupSlotScope keepSlot;
    openBox(17, 16, 35, 193);
    if (!blocks.popupSlot) return;  // "Out of memory" has been shown; there is nowhere to edit
    saved.pointsSaved = false;
    writeList();
    {
        // The editor's own keys end a field for the time of the editor only.
        ScopedRestore keepExitKeys(lineEditor.editExitKeys);
        for (uint8_t k : {key::up, key::down, key::left, key::right, key::ins, key::del, key::f9})
            lineEditor.editExitKeys.set(k);
        int point = 1;
        bool yColumn = false;
        for (;;) {
            int column = yColumn ? yFieldColumn : xFieldColumn, row = pointsFirstRow + point - 1;
            writeAt(column - 1, row, ">");
            editNumber(field(point, yColumn), 5, column, row);
            writeValue(column, row, field(point, yColumn));
            writeAt(column - 1, row, " ");
            if (!keys.currentKey.extended) {
                if (keys.currentKey.code == key::enter) break;
                continue;  // Esc: the same field again
            }
            switch (keys.currentKey.code) {
                case key::up:
                    if (point > 1) --point;
                    break;
                case key::down:
                    if (point < pointCount) ++point;
                    break;
                case key::left: yColumn = false; break;
                case key::right: yColumn = true; break;
                case key::ins:
                    insertPoint(point);
                    writeList();
                    break;
                case key::del:
                    deletePoint(point);
                    writeList();
                    break;
                default: break;  // the other keys that end a field: the same field again
            }
            if (keys.currentKey.code == key::f9) break;
        }
    }
    keys.currentKey = {key::space, false};
    restoreBlock(blocks.popupSlot);
}

}  // namespace kesto
