// The object block and the transforms that build a new block from it.
// A block: five little-endian words (left, rowA, right, rowB, size) and then the data,
// R = |rowB - rowA| + 1 rows of n = right div 8 - left div 8 + 1 bytes each. Pixel 0 of a
// stored row is the leftmost pixel of the byte column that held left when grabbed.
// Nothing here reads or writes outside a block's data: a byte beyond the data length
// reads as zero, a write beyond it is left out. Only plain bytes, so the file reader's
// fuzz target can run every transform on hostile blocks.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/le_words.h"

namespace kesto {

constexpr int objectHeaderBytes = 10;
constexpr long objectMaxBlockBytes = 65535;  // what the size word can hold

enum ObjectWord { wordLeft = 0, wordRowA = 1, wordRight = 2, wordRowB = 3, wordSize = 4 };

// The header words are signed; the size word is read unsigned (objectBlockSize).
inline int16_t objectWord(const uint8_t* block, int index) { return int16_t(wordAt(block + 2 * index)); }
inline void setObjectWord(uint8_t* block, int index, int value) {
    putWord(block + 2 * index, uint16_t(value));
}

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

// Byte i of the data, zero beyond it.
uint8_t objectDataByte(const uint8_t* block, long i);

// Mirrors the rows 0 to objectHeight at the placement's row length; the header and the
// placement stay.
void reverseRows(uint8_t* block, const ObjectPlacement& p);

// Each transform: the size of its new block (header included; more than
// objectMaxBlockBytes means it cannot be held), then the builder, which writes the whole
// new block into `out` (exactly that many bytes) and the new placement into p.
long rotatedBlockSize(const uint8_t* block, const ObjectPlacement& p);
void buildRotated(const uint8_t* block, uint8_t* out, ObjectPlacement& p);

long expandedBlockSize(const uint8_t* block);
void buildExpanded(const uint8_t* block, uint8_t* out, ObjectPlacement& p);

// Zero when there is nothing to contract (rows one byte wide).
long contractedBlockSize(const uint8_t* block);
void buildContracted(const uint8_t* block, uint8_t* out, ObjectPlacement& p);

// Large and Small both build a block of twice the data length.
long doubledBlockSize(const uint8_t* block);
void buildLarge(const uint8_t* block, uint8_t* out, ObjectPlacement& p);
void buildSmall(const uint8_t* block, uint8_t* out, ObjectPlacement& p);

}  // namespace kesto
