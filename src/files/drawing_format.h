// Drawings (.DWG): a 128-byte header that marks which of the 28 tiles are present and
// whether their data is compressed, then the data of every present tile in tile order.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/byte_source.h"
#include "drawing/tiles.h"

namespace kesto {

constexpr size_t drawingHeaderBytes = 128;
constexpr size_t normalTileBytes = 4096;  // the data and 96 filler bytes: 32 records
constexpr size_t tileLoadReserve = 4096;  // free block needed before each tile is loaded
constexpr size_t drawingMarkOffset = 126;  // FF 55 here: the tile data is compressed

using TileSlots = ScreenBlock[tileCount + 1];  // slots 1..28 as in `tiles`; slot 0 unused

// The header for the tiles present in slots (a null slot is an absent tile).
std::array<uint8_t, drawingHeaderBytes> encodeDrawingHeader(const TileSlots& slots,
                                                            bool compressed);
// Appends one tile's data: its 4000 bytes and the zero filler, or their run pairs.
void appendTileData(std::vector<uint8_t>& out, const uint8_t* tile, bool compressed);
// The whole file image: the header, then every present tile in order 1 to 28.
std::vector<uint8_t> encodeDrawing(const TileSlots& slots, bool compressed);

bool isCompressedDrawing(const uint8_t header[drawingHeaderBytes]);

enum class DrawingReadStatus {
    Complete,     // every tile the header marks present was loaded
    HeaderShort,  // fewer than 128 bytes: nothing loaded
    DataEnded,    // the file ended at the tile in stoppedAt (see decodeDrawing)
    OutOfMemory,  // the free block was below 4096 bytes before the tile in stoppedAt
};

struct DrawingReadResult {
    DrawingReadStatus status = DrawingReadStatus::Complete;
    bool compressed = false;
    int tilesLoaded = 0;
    int stoppedAt = 0;  // the slot at which loading stopped, 0 when it did not stop
};

// Loads a drawing file's bytes into slots, each present tile into a new heap block of
// 4010 bytes with bounds 0, 0, 39, 99. Whatever slots held before is released first, so
// on any outcome slots holds only what this file gave. Loading stops at the first tile
// that meets a free block below 4096 bytes, or the end of the file: in the normal layout
// a tile needs its full 4096 bytes, else it and all later tiles are absent; in the
// compressed layout the tile in which the file ends is kept with the rest of it blank
// (slots[stoppedAt] holds it), and a tile for which no whole run pair is left is absent.
// Bytes after the last present tile are ignored.
DrawingReadResult decodeDrawing(const uint8_t* bytes, size_t n, TileSlots& slots);

// The same in two steps from a source, taking no more than the drawing can use (the
// header and at most 28 tiles, run pairs decoded as they come): the header first, so
// that a file too short for one costs nothing; false then.
bool readDrawingHeader(ByteSource& source, uint8_t header[drawingHeaderBytes]);
// Releases what slots held, then loads the tiles the header marks present, as above.
DrawingReadResult readDrawingTiles(ByteSource& source, const uint8_t header[drawingHeaderBytes],
                                   TileSlots& slots);

// Releases every tile held in slots (by the size word of its header) and empties them.
void releaseTileSlots(TileSlots& slots);

}  // namespace kesto
