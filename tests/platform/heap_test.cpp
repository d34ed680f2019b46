#include "platform/heap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kesto {
namespace {

TEST(Heap, FreshArenaIsOneFreeBlock) {
    heapInit(1000);
    EXPECT_EQ(heapSize(), 1000u);
    EXPECT_EQ(largestFreeBlock(), 1000u);
    EXPECT_EQ(heapFreeTotal(), 1000u);
}

TEST(Heap, AllocationsTakeExactSizesBackToBack) {
    heapInit(1000);
    uint8_t* a = heapAlloc(11);
    uint8_t* b = heapAlloc(571);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b - a, 11);
    EXPECT_EQ(heapFreeTotal(), 1000u - 11 - 571);
    EXPECT_EQ(largestFreeBlock(), 1000u - 11 - 571);
    EXPECT_TRUE(heapOwns(a));
    EXPECT_TRUE(heapOwns(b + 570));
}

TEST(Heap, WholeArenaCanBeTakenAndOneByteMoreCannot) {
    heapInit(500);
    EXPECT_EQ(heapAlloc(501), nullptr);
    uint8_t* all = heapAlloc(500);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(largestFreeBlock(), 0u);
    EXPECT_EQ(heapAlloc(1), nullptr);
    heapRelease(all, 500);
    EXPECT_EQ(largestFreeBlock(), 500u);
}

// Three neighbouring blocks a, b, c (100, 200, 300 bytes) and the rest of a
// 1000-byte arena behind them; releasing in each order ends as one free block,
// and the free blocks along the way are the merged holes.
struct ReleaseOrder {
    const char* name;
    int order[3];                   // indexes into a, b, c
    size_t largestAfter[3];         // largest free block after each release
    size_t totalAfter[3];
    friend void PrintTo(const ReleaseOrder& c, std::ostream* os) { *os << c.name; }
};

class HeapMerge : public ::testing::TestWithParam<ReleaseOrder> {};

TEST_P(HeapMerge, ReleaseMergesWithBothNeighbours) {
    const ReleaseOrder& c = GetParam();
    heapInit(1000);
    const size_t sizes[3] = {100, 200, 300};
    uint8_t* blocks[3];
    for (int i = 0; i < 3; ++i) blocks[i] = heapAlloc(sizes[i]);
    for (int step = 0; step < 3; ++step) {
        int k = c.order[step];
        heapRelease(blocks[k], sizes[k]);
        EXPECT_EQ(largestFreeBlock(), c.largestAfter[step]) << "step " << step;
        EXPECT_EQ(heapFreeTotal(), c.totalAfter[step]) << "step " << step;
    }
    EXPECT_EQ(largestFreeBlock(), 1000u);
    EXPECT_EQ(heapAlloc(1000), blocks[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, HeapMerge,
    ::testing::Values(
        // c joins the 400-byte tail; then a and b fill the front
        ReleaseOrder{"LastFirst", {2, 1, 0}, {700, 900, 1000}, {700, 900, 1000}},
        ReleaseOrder{"FirstFirst", {0, 1, 2}, {400, 400, 1000}, {500, 700, 1000}},
        // a and c are holes with b between them: b merges both sides
        ReleaseOrder{"MiddleLast", {0, 2, 1}, {400, 700, 1000}, {500, 800, 1000}},
        ReleaseOrder{"MiddleFirst", {1, 0, 2}, {400, 400, 1000}, {600, 700, 1000}}),
    [](const ::testing::TestParamInfo<ReleaseOrder>& info) { return std::string(info.param.name); });

TEST(Heap, FirstFitTakesTheLowestHoleThatIsLargeEnough) {
    heapInit(1000);
    uint8_t* a = heapAlloc(50);
    uint8_t* b = heapAlloc(100);
    uint8_t* c = heapAlloc(50);
    uint8_t* d = heapAlloc(200);
    uint8_t* e = heapAlloc(50);
    ASSERT_NE(e, nullptr);
    heapRelease(b, 100);  // hole of 100 at offset 50
    heapRelease(d, 200);  // hole of 200 at offset 200
    // 80 fits both holes: the lower one is taken, the rest of it stays free
    EXPECT_EQ(heapAlloc(80), b);
    // 150 does not fit the 20 left at offset 130: the hole at 200 is taken
    EXPECT_EQ(heapAlloc(150), d);
    // 20 fits exactly into the rest of the first hole
    EXPECT_EQ(heapAlloc(20), b + 80);
    (void)a;
    (void)c;
}

TEST(Heap, LargestFreeBlockAfterFragmentation) {
    heapInit(1000);
    uint8_t* blocks[10];
    for (auto& b : blocks) b = heapAlloc(100);
    // free every other block: half the arena is free, in 100-byte holes
    for (int i = 0; i < 10; i += 2) heapRelease(blocks[i], 100);
    EXPECT_EQ(heapFreeTotal(), 500u);
    EXPECT_EQ(largestFreeBlock(), 100u);
    EXPECT_EQ(heapAlloc(101), nullptr);
    // freeing block 3 joins holes 2, 3 and 4
    heapRelease(blocks[3], 100);
    EXPECT_EQ(largestFreeBlock(), 300u);
    EXPECT_EQ(heapAlloc(300), blocks[2]);
}

// A 40 x 100 screen block needs 4010 bytes; a caller checks size + 50 against the
// largest free block, so 4059 bytes are too few and 4060 enough.
TEST(Heap, ScreenBlockMemoryCheckEdge) {
    struct Case {
        const char* name;
        size_t hole;
        bool fits;
    } cases[] = {{"4059", 4059, false}, {"4060", 4060, true}};
    const size_t size = 100 * 40 + 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // the hole lies between two live blocks, and the tail behind them is smaller
        heapInit(100 + c.hole + 100 + 1000);
        uint8_t* front = heapAlloc(100);
        uint8_t* hole = heapAlloc(c.hole);
        uint8_t* back = heapAlloc(100);
        ASSERT_NE(back, nullptr);
        heapRelease(hole, c.hole);
        ASSERT_EQ(largestFreeBlock(), c.hole);
        bool passes = !(size + 50 > largestFreeBlock());
        EXPECT_EQ(passes, c.fits);
        if (passes) {
            EXPECT_EQ(heapAlloc(size), hole);
        }
        (void)front;
    }
}

TEST(Heap, StrayAndRepeatedReleasesLeaveTheArenaAlone) {
    heapInit(1000);
    uint8_t* a = heapAlloc(100);
    uint8_t* b = heapAlloc(100);
    ASSERT_NE(b, nullptr);
    uint8_t outside[16];
    struct Case {
        const char* name;
        uint8_t* block;
        size_t bytes;
    } strays[] = {
        {"not in the arena", outside, sizeof outside},
        {"null", nullptr, 100},
        {"inside a live block", a + 10, 50},
        {"free space", b + 100, 100},
    };
    for (const Case& c : strays) {
        SCOPED_TRACE(c.name);
        heapRelease(c.block, c.bytes);
        EXPECT_EQ(heapFreeTotal(), 800u);
        EXPECT_EQ(largestFreeBlock(), 800u);
    }
    EXPECT_FALSE(heapOwns(outside));
    EXPECT_FALSE(heapOwns(nullptr));

#ifdef NDEBUG
    heapRelease(a, 50);  // a wrong size leaves the arena alone
    EXPECT_EQ(heapFreeTotal(), 800u);
#else
    EXPECT_DEATH(heapRelease(a, 50), "released as 50 bytes");  // a caller's fault, stopped at once
#endif
    heapRelease(a, 100);
    heapRelease(a, 100);  // the second release of a is ignored
    EXPECT_EQ(heapFreeTotal(), 900u);
    EXPECT_EQ(largestFreeBlock(), 800u);
    // a's hole is handed out once, not twice
    uint8_t* again = heapAlloc(100);
    EXPECT_EQ(again, a);
    EXPECT_EQ(heapAlloc(100), b + 100);
}

TEST(Heap, InitStartsAFreshArena) {
    heapInit(1000);
    uint8_t* a = heapAlloc(600);
    ASSERT_NE(a, nullptr);
    std::memset(a, 0xAA, 600);
    heapInit(2000);
    EXPECT_EQ(heapSize(), 2000u);
    EXPECT_EQ(largestFreeBlock(), 2000u);
    ASSERT_NE(heapAlloc(2000), nullptr);
}

}  // namespace
}  // namespace kesto
