/*
 * Turns tile slots into a drawing's file bytes and back. Encoding writes the header, then the data
 * of each occupied slot; decoding uses the header's marks to tell which slots the data belongs to.
 * Both must go through the slots in ascending order, since the data carries no tile numbers.
 * Loaded tiles are heap blocks that stay in the slots until releaseTileSlots frees them.
 */
#include "files/drawing_format.h"

#include <cstring>

#include "files/run_pairs.h"
#include "platform/heap.h"
#include "platform/le_words.h"

namespace kesto {

namespace {

bool markedPresent(const uint8_t* header, int slot) {
    // Slot 28's entry ends at byte 111, clear of the compression mark at 126.
    const uint8_t* entry = header + 4 * (slot - 1);
    return (entry[0] | entry[1] | entry[2] | entry[3]) != 0;
}

// A blank tile as a window quarter would have stored it: columns 0..39, rows 0..99.
ScreenBlock newTile() {
    uint8_t* tile = heapAlloc(tileBytes);
    if (!tile) return nullptr;
    setBlockWord(tile, leftColumnWord, 0);
    setBlockWord(tile, topRowWord, 0);
    setBlockWord(tile, rightColumnWord, tileRowBytes - 1);
    setBlockWord(tile, bottomRowWord, tileHeight - 1);
    setBlockWord(tile, blockSizeWord, int16_t(tileBytes));
    // The data must start as zeros, because a compressed tile cut short keeps whatever its run
    // pairs did not reach.
    std::memset(tile + blockHeaderBytes, 0, tileDataBytes);
    return tile;
}

}  // namespace

std::array<uint8_t, drawingHeaderBytes> encodeDrawingHeader(const TileSlots& slots,
                                                            bool compressed) {
    std::array<uint8_t, drawingHeaderBytes> header{};
    for (int t = 1; t <= tileCount; ++t)
        if (slots[t]) putWord(header.data() + 4 * (t - 1), uint16_t(t));  // any nonzero will do
    if (compressed) {
        header[drawingMarkOffset] = 0xFF;
        header[drawingMarkOffset + 1] = 0x55;
    }
    return header;
}

void appendTileData(std::vector<uint8_t>& out, const uint8_t* tile, bool compressed) {
    const uint8_t* data = tile + blockHeaderBytes;
    if (compressed) {
        appendRunPairs(out, data, tileDataBytes);
    } else {
        out.insert(out.end(), data, data + tileDataBytes);
        out.resize(out.size() + (normalTileBytes - tileDataBytes), 0);
    }
}

std::vector<uint8_t> encodeDrawing(const TileSlots& slots, bool compressed) {
    auto header = encodeDrawingHeader(slots, compressed);
    std::vector<uint8_t> out(header.begin(), header.end());
    // Room for a full normal drawing, 128 + 28 * 4096 = 114816 bytes; the vector still grows if
    // run pairs need more.
    out.reserve(drawingHeaderBytes + tileCount * normalTileBytes);
    for (int t = 1; t <= tileCount; ++t)
        if (slots[t]) appendTileData(out, slots[t], compressed);
    return out;
}

bool isCompressedDrawing(const uint8_t header[drawingHeaderBytes]) {
    return header[drawingMarkOffset] == 0xFF && header[drawingMarkOffset + 1] == 0x55;
}

bool readDrawingHeader(ByteSource& source, uint8_t header[drawingHeaderBytes]) {
    return takeBytes(source, header, drawingHeaderBytes) == drawingHeaderBytes;
}

DrawingReadResult readDrawingTiles(ByteSource& source, const uint8_t header[drawingHeaderBytes],
                                   TileSlots& slots) {
    releaseTileSlots(slots);
    DrawingReadResult r;
    r.compressed = isCompressedDrawing(header);
    for (int t = 1; t <= tileCount; ++t) {
        if (!markedPresent(header, t)) continue;
        auto stop = [&](DrawingReadStatus status) {
            r.status = status;
            r.stoppedAt = t;
            return r;
        };
        if (largestFreeBlock() < tileLoadReserve) return stop(DrawingReadStatus::OutOfMemory);
        // Checked before allocating, so a tile without data leaves its slot null. One run pair is
        // enough to begin a compressed tile; a normal one needs all 4096 bytes, which fit the
        // 8192-byte source buffer.
        if (!bytesAhead(source, r.compressed ? 2 : normalTileBytes))
            return stop(DrawingReadStatus::DataEnded);
        ScreenBlock tile = newTile();
        if (!tile) return stop(DrawingReadStatus::OutOfMemory);
        // The slot takes the tile before its data is read, so the early return below neither leaks
        // it nor loses the part already decoded.
        slots[t] = tile;
        ++r.tilesLoaded;
        if (r.compressed) {
            if (takeRunPairs(source, tile + blockHeaderBytes, tileDataBytes).filled < tileDataBytes)
                return stop(DrawingReadStatus::DataEnded);
        } else {
            takeBytes(source, tile + blockHeaderBytes, tileDataBytes);
            // Passes the 96 filler bytes, so the next tile starts at its own data.
            skipBytes(source, normalTileBytes - tileDataBytes);
        }
    }
    return r;
}

DrawingReadResult decodeDrawing(const uint8_t* bytes, size_t n, TileSlots& slots) {
    ByteSource source = memorySource(bytes, n);
    uint8_t header[drawingHeaderBytes];
    if (!readDrawingHeader(source, header)) {
        // A short header empties the slots here, whereas readDrawingHeader called alone leaves
        // them untouched.
        releaseTileSlots(slots);
        DrawingReadResult r;
        r.status = DrawingReadStatus::HeaderShort;
        return r;
    }
    return readDrawingTiles(source, header, slots);
}

void releaseTileSlots(TileSlots& slots) {
    for (int t = 1; t <= tileCount; ++t) {
        if (!slots[t]) continue;
        // The size comes from the block's own header, so it has to be read before the block is
        // released.
        heapRelease(slots[t], blockSizeOf(slots[t]));
        slots[t] = nullptr;
    }
}

}  // namespace kesto
