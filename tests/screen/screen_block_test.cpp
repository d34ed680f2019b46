/*
 * Saves screen rectangles to the heap, puts them back, and checks both the display bytes and the
 * heap space used. x is counted in bytes of eight pixels and y in rows, and a saved rectangle
 * includes both corners. A block is a 10-byte header followed by the pixel bytes, and it stays
 * allocated until restoreBlock or releaseBlock. A save that doesn't fit shows a message box that
 * waits for a key, so such tests queue one with type() beforehand.
 */
#include "input/boxes.h"
#include "screen/screen_block.h"

#include "platform/heap.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class ScreenBlockTest : public ProgramTest {};

TEST_F(ScreenBlockTest, OpenBoxSavesClearsAndFrames) {
    scribble();
    auto before = shot();
    size_t freeBefore = largestFreeBlock();
    openBox(20, 80, 36, 112);
    ASSERT_NE(blocks.popupSlot, nullptr);
    // Columns 20..36 and rows 80..112 make 17 * 33 = 561 bytes, plus the 10-byte header. Word 4 of
    // the header holds this total.
    EXPECT_EQ(blockWord(blocks.popupSlot, 4), 571);
    EXPECT_EQ(freeBefore - largestFreeBlock(), 571u);
    // Frame: rows 80 and 112 full from x 160 to 287; sides at 160 and 287.
    for (int x = 160; x <= 287; ++x) {
        EXPECT_TRUE(pixel(x, 80)) << x;
        EXPECT_TRUE(pixel(x, 112)) << x;
    }
    for (int y = 81; y < 112; ++y) {
        EXPECT_TRUE(pixel(160, y)) << y;
        EXPECT_TRUE(pixel(287, y)) << y;
        for (int x = 161; x < 287; ++x) ASSERT_FALSE(pixel(x, y)) << x << "," << y;
    }
    // Column 36 (x 288..295) is saved but untouched.
    EXPECT_EQ(screen.display[rowOffset(90) + 36], before[rowOffset(90) + 36]);
    // Restoring also frees the block and clears the slot passed in, so popupSlot is null
    // afterwards.
    restoreBlock(blocks.popupSlot);
    EXPECT_EQ(blocks.popupSlot, nullptr);
    EXPECT_EQ(shot(), before);
    EXPECT_EQ(largestFreeBlock(), freeBefore);
}

TEST_F(ScreenBlockTest, CornersGivenBottomRightFirstSaveTheSameRectangle) {
    scribble();
    ScreenBlock a = saveBlock(5, 10, 9, 30);
    ScreenBlock b = saveBlock(9, 30, 5, 10);
    ASSERT_TRUE(a && b);
    // The header keeps the first corner as it was given, while the pixel bytes run in the same
    // order either way. That is why the comparison starts after byte 10.
    EXPECT_EQ(blockWord(b, 0), 9);
    EXPECT_EQ(blockWord(b, 1), 30);
    EXPECT_EQ(blockWord(a, 4), blockWord(b, 4));
    EXPECT_EQ(0, std::memcmp(a + 10, b + 10, 5 * 21));
    releaseBlock(a);
    releaseBlock(b);
}

TEST_F(ScreenBlockTest, PutBlockCopiesElsewhereAndKeepsTheBlock) {
    scribble();
    ScreenBlock a = saveBlock(0, 0, 3, 7);
    uint8_t header[10];
    std::memcpy(header, a, 10);
    putBlock(40, 100, a);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(screen.display[rowOffset(int16_t(100 + r)) + 40 + c],
                      screen.display[rowOffset(int16_t(r)) + c]);
    EXPECT_EQ(0, std::memcmp(header, a, 10));
    releaseBlock(a);
}

TEST_F(ScreenBlockTest, MemoryCheckHasA50ByteReserve) {
    // Leave exactly 4059, then 4060, bytes in the largest free block.
    for (size_t freeBytes : {size_t(4059), size_t(4060)}) {
        SCOPED_TRACE(freeBytes);
        heapInit(64 * 1024);
        uint8_t* filler = heapAlloc(64 * 1024 - freeBytes);
        ASSERT_NE(filler, nullptr);
        ASSERT_EQ(largestFreeBlock(), freeBytes);
        type(" ");  // the key for the "Out of memory" box
        // The block takes 40 * 100 + 10 = 4010 bytes, and with the reserve of 50 it needs 4060; at
        // 4059 the save fails although the block itself would fit.
        ScreenBlock b = saveBlock(0, 0, 39, 99);
        EXPECT_EQ(b != nullptr, freeBytes == 4060);
        EXPECT_EQ(blocks.lastSaveOk, freeBytes == 4060);
        if (b) releaseBlock(b);
        heapRelease(filler, 64 * 1024 - freeBytes);
        // The successful save shows no box, so its key is still queued and has to be removed.
        screen.scriptKeys.clear();
    }
}

TEST_F(ScreenBlockTest, FailedSaveShowsOutOfMemoryAndOpensNoBox) {
    heapInit(2000);
    ASSERT_NE(holdHeap(1200), nullptr);
    scribble();
    auto before = shot();
    type(" ");
    openBox(0, 0, 79, 99);  // 8010 bytes: too large
    EXPECT_EQ(blocks.popupSlot, nullptr);
    EXPECT_EQ(shot(), before);  // the message box came and went; nothing cleared
    EXPECT_GE(screen.beeps, 1);
    EXPECT_TRUE(screen.scriptKeys.empty());  // the box waited for its key
}

TEST_F(ScreenBlockTest, OutOfMemoryIsReportedAgainAfterAScriptEndedInsideIt) {
    heapInit(2000);
    ASSERT_NE(heapAlloc(1200), nullptr);
    // No key is queued, so the script ends while the message box waits and the exception leaves
    // saveBlock midway.
    EXPECT_THROW(saveBlock(0, 0, 79, 99), ScriptEnded);
    // The heap is started afresh next, so a pointer left here by the interrupted box would refer
    // to memory that is no longer its own.
    blocks.popupSlot = nullptr;
    heapInit(2000);
    ASSERT_NE(holdHeap(1200), nullptr);
    int beeps = screen.beeps;
    type(" ");
    EXPECT_EQ(saveBlock(0, 0, 79, 99), nullptr);
    EXPECT_EQ(screen.beeps, beeps + 1);
    EXPECT_TRUE(screen.scriptKeys.empty());
}

TEST_F(ScreenBlockTest, ClearBytesExcludesTheRightColumn) {
    scribble();
    // The x corners are given in reverse: columns 10 and 11 are cleared and 12 is left, while rows
    // 40 and 42 are both included.
    clearBytes(12, 40, 10, 42);
    for (int y = 40; y <= 42; ++y) {
        EXPECT_EQ(screen.display[rowOffset(int16_t(y)) + 10], 0);
        EXPECT_EQ(screen.display[rowOffset(int16_t(y)) + 11], 0);
        EXPECT_NE(screen.display[rowOffset(int16_t(y)) + 12], 0);
    }
}

}  // namespace
}  // namespace kesto::test
