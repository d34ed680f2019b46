/*
 * Checks that encodeDrawing and decodeDrawing agree on a drawing's byte layout: a 128-byte header
 * with a four-byte entry per tile, then the present tiles in slot order, either as 4096-byte
 * blocks or as count and value pairs. Tests either build tiles in slots, encode them and decode
 * the bytes into loaded, or put file bytes together by hand to reach cases the encoder does not
 * produce. Tiles live in one global heap arena, so calling heapInit again invalidates the tile
 * pointers still held in slots. Expected sizes are written as plain numbers, so a change to the
 * layout constants shows up as a failure.
 */
#include "files/drawing_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/run_pairs.h"
#include "platform/heap.h"

namespace kesto {
namespace {

using Bytes = std::vector<uint8_t>;

// Joins two bytes, low byte first, so the block header reads the same whatever the host's byte
// order or the pointer's alignment.
uint16_t word(const uint8_t* p, int index) { return uint16_t(p[2 * index] | (p[2 * index + 1] << 8)); }

class DrawingFormatTest : public ::testing::Test {
protected:
    // Indexed by tile number from 1, so tile t has its header entry at byte 4 * (t - 1).
    // GoogleTest builds a new fixture for each test, so both arrays start out null.
    TileSlots slots = {};
    TileSlots loaded = {};

    // A new arena for each test, so tiles a test leaves in its slots take no room from the next
    // one.
    void SetUp() override { heapInit(defaultHeapKB * 1024); }

    // A tile stored from the top-right quarter, with data of its own for each seed.
    ScreenBlock makeTile(int seed) {
        uint8_t* t = heapAlloc(tileBytes);
        // Left, top, right and bottom, then the size of the whole block. Columns 40 to 79 differ
        // on purpose from the 0 to 39 expected after loading, which shows that the bounds are not
        // carried through the file.
        const uint16_t header[5] = {40, 0, 79, 99, uint16_t(tileBytes)};
        for (int i = 0; i < 5; ++i) t[2 * i] = uint8_t(header[i]), t[2 * i + 1] = uint8_t(header[i] >> 8);
        // The first 2000 bytes are one long run, the rest changes at a pace set by the seed: seed
        // 1 gives runs of about 9 equal bytes, seed 28 a new value at every byte. The compressed
        // layout thus meets both long and short runs.
        for (size_t i = 0; i < tileDataBytes; ++i)
            t[blockHeaderBytes + i] = uint8_t(i < 2000 ? seed : (i * seed) / 9);
        return t;
    }
    // The first tile, the last and one between, with gaps, so that a mistake in skipping absent
    // tiles shows.
    void fillOddSlots() {
        slots[1] = makeTile(1);
        slots[7] = makeTile(7);
        slots[28] = makeTile(28);
    }
    // Leaves out the block header, because its bounds differ between a stored tile and a loaded
    // one.
    static Bytes dataOf(const uint8_t* tile) {
        return Bytes(tile + blockHeaderBytes, tile + blockHeaderBytes + tileDataBytes);
    }
    static int presentCount(const TileSlots& s) {
        int n = 0;
        for (int t = 1; t <= tileCount; ++t) n += s[t] != nullptr;
        return n;
    }
    // Builds a header without the encoder, so decoder tests do not depend on it. A present tile
    // gets 1 in its entry's first byte; the last two bytes select the layout.
    static Bytes header(std::initializer_list<int> present, uint8_t b126, uint8_t b127) {
        Bytes h(drawingHeaderBytes, 0);
        for (int t : present) h[4 * (t - 1)] = 1;
        h[126] = b126;
        h[127] = b127;
        return h;
    }
};

TEST_F(DrawingFormatTest, DrawingWithoutTilesIsTheHeaderOnly) {
    for (bool compressed : {false, true}) {
        Bytes file = encodeDrawing(slots, compressed);
        ASSERT_EQ(file.size(), 128u);
        Bytes expected(128, 0);
        // The compressed marker is written even when there is no tile to compress.
        if (compressed) expected[126] = 0xFF, expected[127] = 0x55;
        EXPECT_EQ(file, expected) << compressed;
    }
}

TEST_F(DrawingFormatTest, NormalLayoutHoldsPresentTilesIn4096ByteBlocks) {
    fillOddSlots();
    Bytes file = encodeDrawing(slots, false);
    ASSERT_EQ(file.size(), 128u + 3 * 4096);
    for (int t = 1; t <= tileCount; ++t) {
        uint32_t entry = 0;
        // The test asks for a nonzero entry and leaves the actual value open.
        std::memcpy(&entry, &file[4 * (t - 1)], 4);
        EXPECT_EQ(entry != 0, t == 1 || t == 7 || t == 28) << t;
    }
    // The 28 entries end at byte 112. The rest stays zero, including bytes 126 and 127, so the
    // file cannot be taken for a compressed one.
    for (int i = 112; i < 128; ++i) EXPECT_EQ(file[i], 0) << i;
    const int order[] = {1, 7, 28};
    for (int k = 0; k < 3; ++k) {
        // Blocks follow one another without gaps for absent tiles: tile 7 is the second present,
        // so it starts at 128 + 4096 = 4224.
        const uint8_t* block = &file[128 + 4096 * k];
        EXPECT_EQ(Bytes(block, block + 4000), dataOf(slots[order[k]])) << order[k];
        EXPECT_EQ(Bytes(block + 4000, block + 4096), Bytes(96, 0)) << order[k];
    }
}

TEST_F(DrawingFormatTest, CompressedTilesAreSeparateSequences) {
    // Two all-zero tiles: 4000 = 15 x 255 + 175, so each is 16 pairs, and the run does
    // not carry over from one tile into the next.
    for (int t : {2, 3}) {
        slots[t] = makeTile(0);
        std::memset(slots[t] + blockHeaderBytes, 0, tileDataBytes);
    }
    Bytes file = encodeDrawing(slots, true);
    Bytes expected = header({2, 3}, 0xFF, 0x55);
    for (int tile = 0; tile < 2; ++tile) {
        for (int k = 0; k < 15; ++k) expected.insert(expected.end(), {255, 0});
        expected.insert(expected.end(), {175, 0});
    }
    ASSERT_EQ(file.size(), 128u + 64);
    // The entries are left out of this comparison, since the encoder's nonzero value need not be
    // the 1 that header() writes.
    EXPECT_EQ(Bytes(file.begin() + 112, file.begin() + 128),
              Bytes(expected.begin() + 112, expected.begin() + 128));
    EXPECT_NE(file[4] | file[5] | file[6] | file[7], 0);   // tile 2
    EXPECT_NE(file[8] | file[9] | file[10] | file[11], 0);  // tile 3
    // The size alone would not reveal a run carried across tiles: 8000 = 31 x 255 + 95 also makes
    // 32 pairs. The bytes do, as the sixteenth pair must count 175 and not 255.
    EXPECT_EQ(Bytes(file.begin() + 128, file.end()), Bytes(expected.begin() + 128, expected.end()));
}

TEST_F(DrawingFormatTest, BothLayoutsReadBackIntoTheSameSlots) {
    fillOddSlots();
    for (bool compressed : {false, true}) {
        Bytes file = encodeDrawing(slots, compressed);
        // Taken after encoding, so the difference below covers decoding alone: three tiles of 4010
        // bytes and nothing else kept.
        size_t freeBefore = heapFreeTotal();
        DrawingReadResult r = decodeDrawing(file.data(), file.size(), loaded);
        EXPECT_EQ(r.status, DrawingReadStatus::Complete);
        EXPECT_EQ(r.compressed, compressed);
        EXPECT_EQ(r.tilesLoaded, 3);
        EXPECT_EQ(presentCount(loaded), 3);
        for (int t : {1, 7, 28}) {
            ASSERT_NE(loaded[t], nullptr) << t;
            // Placed by slot; bounds are those of a top-left quarter.
            const uint16_t bounds[5] = {0, 0, 39, 99, 4010};
            for (int i = 0; i < 5; ++i) EXPECT_EQ(word(loaded[t], i), bounds[i]) << t << " word " << i;
            EXPECT_EQ(dataOf(loaded[t]), dataOf(slots[t])) << t;
        }
        EXPECT_EQ(freeBefore - heapFreeTotal(), 3 * tileBytes);
        releaseTileSlots(loaded);
        EXPECT_EQ(heapFreeTotal(), freeBefore);
    }
}

TEST_F(DrawingFormatTest, OnlyFF55MarksCompressedAndAnyNonzeroEntryMarksATile) {
    struct Case {
        const char* name;
        uint8_t b126, b127;
        bool compressed;
    } cases[] = {
        {"FF 55", 0xFF, 0x55, true},
        {"FF 00", 0xFF, 0x00, false},
        {"00 55", 0x00, 0x55, false},
        {"55 FF", 0x55, 0xFF, false},
    };
    for (const Case& c : cases) {
        Bytes file = header({}, c.b126, c.b127);
        file[4 * 4 + 3] = 0x80;  // tile 5 marked by its entry's last byte
        // Filler between the entries and the marker must be ignored, neither counted as tiles nor
        // changing the layout.
        for (int i = 112; i < 126; ++i) file[i] = 0xEE;
        Bytes data(4096, 0);
        for (int i = 0; i < 4000; ++i) data[i] = uint8_t(i % 251);
        if (c.compressed) {
            data.clear();
            data = {250, 0x3C};  // 16 pairs of 250 = 4000
            for (int k = 1; k < 16; ++k) data.insert(data.end(), {250, 0x3C});
        }
        file.insert(file.end(), data.begin(), data.end());
        DrawingReadResult r = decodeDrawing(file.data(), file.size(), loaded);
        EXPECT_EQ(r.compressed, c.compressed) << c.name;
        EXPECT_EQ(r.status, DrawingReadStatus::Complete) << c.name;
        ASSERT_EQ(presentCount(loaded), 1) << c.name;
        ASSERT_NE(loaded[5], nullptr) << c.name;
        uint8_t* d = loaded[5] + blockHeaderBytes;
        // The last byte shows that the tile was filled to its end; byte 300 lies in the second
        // pair of 250 in the compressed case.
        EXPECT_EQ(d[3999], c.compressed ? 0x3C : uint8_t(3999 % 251)) << c.name;
        EXPECT_EQ(d[300], c.compressed ? 0x3C : uint8_t(300 % 251)) << c.name;
    }
}

TEST_F(DrawingFormatTest, APairPastTheTileEndIsCutAndTheNextTileStartsAfresh) {
    Bytes file = header({2, 3}, 0xFF, 0x55);
    // Fifteen pairs fill 3825 bytes, so the sixteenth gives 175 of its 255. If the other 80
    // carried over, tile 3 would begin with 0x0F.
    for (int k = 0; k < 16; ++k) file.insert(file.end(), {255, 0x0F});  // 4080 bytes' worth
    for (int k = 0; k < 16; ++k) file.insert(file.end(), {250, 0xF0});
    DrawingReadResult r = decodeDrawing(file.data(), file.size(), loaded);
    EXPECT_EQ(r.status, DrawingReadStatus::Complete);
    ASSERT_TRUE(loaded[2] && loaded[3]);
    EXPECT_EQ(dataOf(loaded[2]), Bytes(4000, 0x0F));
    EXPECT_EQ(dataOf(loaded[3]), Bytes(4000, 0xF0));
}

TEST_F(DrawingFormatTest, DamagedFilesLoadWhatTheyHoldInFull) {
    fillOddSlots();
    const Bytes normal = encodeDrawing(slots, false);
    const Bytes packed = encodeDrawing(slots, true);
    // Where tile 7's and tile 28's pairs begin in the compressed file.
    Bytes pairs1, pairs7;
    appendRunPairs(pairs1, slots[1] + blockHeaderBytes, tileDataBytes);
    appendRunPairs(pairs7, slots[7] + blockHeaderBytes, tileDataBytes);
    // Tiles' pairs follow each other directly, so the lengths of the earlier sequences give the
    // offsets at which to cut.
    const size_t start7 = 128 + pairs1.size(), start28 = start7 + pairs7.size();
    // The cut 20 bytes into tile 7 has to fall inside its pairs.
    ASSERT_GT(pairs7.size(), 100u);

    auto cut = [](const Bytes& f, size_t n) { return Bytes(f.begin(), f.begin() + long(n)); };
    // The layouts treat a cut tile differently. A normal block short of its 4096 bytes is dropped,
    // even when just filler is missing, as for tile 28. A compressed tile is kept once it has a
    // whole pair: 20 bytes of tile 7 are ten pairs, so its slot is filled, while a lone count byte
    // leaves tile 28 absent. stoppedAt names the tile where reading ended, or 0 if the header was
    // short or the file complete.
    struct Case {
        std::string name;
        Bytes file;
        DrawingReadStatus status;
        int stoppedAt;
        std::vector<int> present;
    } cases[] = {
        {"empty file", {}, DrawingReadStatus::HeaderShort, 0, {}},
        {"header of 127 bytes", cut(normal, 127), DrawingReadStatus::HeaderShort, 0, {}},
        {"header only", cut(normal, 128), DrawingReadStatus::DataEnded, 1, {}},
        {"normal tile 7 one byte short", cut(normal, 128 + 4096 + 4095),
         DrawingReadStatus::DataEnded, 7, {1}},
        {"normal tile 28 without its filler", cut(normal, 128 + 2 * 4096 + 4000),
         DrawingReadStatus::DataEnded, 28, {1, 7}},
        {"normal with bytes to spare", [&] { Bytes f = normal; f.resize(f.size() + 300, 7); return f; }(),
         DrawingReadStatus::Complete, 0, {1, 7, 28}},
        {"compressed ending inside tile 7", cut(packed, start7 + 20),
         DrawingReadStatus::DataEnded, 7, {1, 7}},
        {"compressed ending after tile 7", cut(packed, start28), DrawingReadStatus::DataEnded,
         28, {1, 7}},
        {"compressed with a lone count byte for tile 28", cut(packed, start28 + 1),
         DrawingReadStatus::DataEnded, 28, {1, 7}},
        {"compressed with bytes to spare",
         [&] { Bytes f = packed; f.insert(f.end(), {9, 9, 9}); return f; }(),
         DrawingReadStatus::Complete, 0, {1, 7, 28}},
    };
    for (const Case& c : cases) {
        loaded[12] = makeTile(12);  // whatever was held goes first
        DrawingReadResult r = decodeDrawing(c.file.data(), c.file.size(), loaded);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.stoppedAt, c.stoppedAt) << c.name;
        EXPECT_EQ(r.tilesLoaded, int(c.present.size())) << c.name;
        // Tile 12 is in no expected list, so this also proves that a short header still empties
        // the slots.
        EXPECT_EQ(presentCount(loaded), int(c.present.size())) << c.name;
        for (int t : c.present) {
            ASSERT_NE(loaded[t], nullptr) << c.name << " tile " << t;
            // The tile where the data ended is incomplete, so its presence is all that is checked
            // here.
            if (t != r.stoppedAt) {
                EXPECT_EQ(dataOf(loaded[t]), dataOf(slots[t])) << c.name << " tile " << t;
            }
        }
    }
    releaseTileSlots(loaded);
}

TEST_F(DrawingFormatTest, TileInWhichACompressedFileEndsIsBlankBeyondItsPairs) {
    Bytes file = header({4, 9}, 0xFF, 0x55);
    file.insert(file.end(), {100, 0xAB, 20, 0xCD, 7});  // a lone count byte ends it
    DrawingReadResult r = decodeDrawing(file.data(), file.size(), loaded);
    EXPECT_EQ(r.status, DrawingReadStatus::DataEnded);
    EXPECT_EQ(r.stoppedAt, 4);
    ASSERT_NE(loaded[4], nullptr);
    EXPECT_EQ(loaded[9], nullptr);
    // The two pairs cover 120 bytes; the other 3880 must be zero rather than whatever the heap
    // held.
    Bytes expected(4000, 0);
    std::fill(expected.begin(), expected.begin() + 100, 0xAB);
    std::fill(expected.begin() + 100, expected.begin() + 120, 0xCD);
    EXPECT_EQ(dataOf(loaded[4]), expected);
    releaseTileSlots(loaded);
}

TEST_F(DrawingFormatTest, LoadingStopsWhenTheFreeBlockIsBelow4096BeforeATile) {
    fillOddSlots();
    // Both files are encoded before the loop, because heapInit there replaces the arena that holds
    // the source tiles.
    const Bytes normal = encodeDrawing(slots, false);
    const Bytes packed = encodeDrawing(slots, true);
    // Each tile takes 4010 bytes; the next needs 4096 free: 4096, 8106 and 12116 bytes
    // are the least arenas for one, two and three tiles.
    struct Case {
        size_t arena;
        int loaded;
    } cases[] = {{4095, 0}, {4096, 1}, {8105, 1}, {8106, 2}, {12115, 2}, {12116, 3}};
    for (const Bytes* file : {&normal, &packed}) {
        for (const Case& c : cases) {
            heapInit(c.arena);
            // Fresh slots for each arena, so decodeDrawing never meets pointers from the previous
            // one.
            TileSlots into = {};
            DrawingReadResult r = decodeDrawing(file->data(), file->size(), into);
            const int order[] = {1, 7, 28};
            EXPECT_EQ(r.tilesLoaded, c.loaded) << c.arena;
            EXPECT_EQ(presentCount(into), c.loaded) << c.arena;
            if (c.loaded < 3) {
                EXPECT_EQ(r.status, DrawingReadStatus::OutOfMemory) << c.arena;
                // With n tiles loaded, the stop is at the next present one: an arena of 4096 bytes
                // holds tile 1 and stops at tile 7, not at the absent tile 2.
                EXPECT_EQ(r.stoppedAt, order[c.loaded]) << c.arena;
            } else {
                EXPECT_EQ(r.status, DrawingReadStatus::Complete) << c.arena;
            }
        }
    }
    for (auto& s : slots) s = nullptr;  // they lived in an arena that is gone
}

}  // namespace
}  // namespace kesto
