// The object block and the transforms that build a new block from it.
// A block: five little-endian words (left, rowA, right, rowB, size) and then the data,
// R = |rowB - rowA| + 1 rows of n = right div 8 - left div 8 + 1 bytes each. Pixel 0 of a
// stored row is the leftmost pixel of the byte column that held left when grabbed.
// The picture Drop draws is |right - left| pixels by |rowB - rowA| rows from stored pixel
// left mod 8: the header alone says where it lies, so a block read from a file drops as
// the one that was saved. Every new block is laid out as a grab would lay it out, one row
// and one column more than the picture, those blank.
// Nothing here reads or writes outside a block's data: a byte beyond the data length
// reads as zero, a write beyond it is left out. Only plain bytes, so the file reader's
// fuzz target can run every transform on hostile blocks.
#pragma once
#include <cstddef>
#include <cstdint>

#include "screen/screen_block.h"

namespace kesto {

constexpr int objectHeaderBytes = blockHeaderBytes;
constexpr long objectMaxBlockBytes = 65535;  // what the size word can hold
constexpr long objectMaxWord = 32767;        // the largest edge or row the file reader takes

// An object's block is a screen block whose header words say where its picture lies.
enum ObjectWord {
    wordLeft = leftColumnWord,
    wordRowA = topRowWord,
    wordRight = rightColumnWord,
    wordRowB = bottomRowWord,
    wordSize = blockSizeWord,
};

// The header words are signed; the size word is read unsigned (objectBlockSize).
inline int16_t objectWord(const uint8_t* block, int index) { return blockWord(block, index); }
inline void setObjectWord(uint8_t* block, int index, int value) { setBlockWord(block, index, int16_t(value)); }

// What Drop draws: from stored pixel objectLeft mod 8, objectWidth pixels by objectHeight rows.
struct ObjectPlacement {
    int16_t objectLeft = 0, objectWidth = 0, objectHeight = 0;
};

long objectBlockSize(const uint8_t* block);  // the size word, unsigned
long objectDataLength(const uint8_t* block);  // D: the size less the header
long objectRowBytes(const uint8_t* block);    // n, from the header's left and right
long objectRows(const uint8_t* block);        // R, from the header's rows
// The row length the placement describes: where each row Drop reads begins.
long placementRowBytes(const ObjectPlacement& p);

// The placement a block's header gives: left, |right - left|, |rowB - rowA|.
ObjectPlacement placementOf(const uint8_t* block);

// Byte i of the data, zero beyond it.
uint8_t objectDataByte(const uint8_t* block, long i);

// Pixel `column` of picture row `row`, as Drop draws it; blank outside the data.
bool objectPixel(const uint8_t* block, long row, long column);

// The header words of a block to be built.
struct ObjectShape {
    long left = 0, rowA = 0, right = 0, rowB = 0;
};
long shapeBlockSize(const ObjectShape& shape);  // header included
// Every word one the file reader takes back, the size one the size word holds.
bool shapeFits(const ObjectShape& shape);

// Mirrors the picture left to right, in place, in every stored row; twice gives the block
// back. The header stays.
void reverseObjectBlock(uint8_t* block);

enum class ObjectTransform {
    rotate,    // a quarter turn clockwise: as many columns as it had rows
    expand,    // twice as wide, each pixel doubled
    contract,  // each eight pixels to four: P0, P1 or P2, P3 or P4, P5 or P6
    large,     // twice as high, each row doubled
    small,     // half as high: each pair of rows OR-ed, a last lone row kept
};

// The header of the block the transform builds.
ObjectShape transformedShape(const uint8_t* block, ObjectTransform t);
// Writes the whole new block, shapeBlockSize(transformedShape(block, t)) bytes, into out.
void buildTransformed(const uint8_t* block, ObjectTransform t, uint8_t* out);

}  // namespace kesto
