// Object files: written and read back byte for byte through the File menu, and damaged
// or hostile files refused with a clear message.
#include "files/object_files.h"

#include "drawing/saved_flags.h"
#include "files/file_commands.h"
#include "files/object_format.h"
#include "input/command_key.h"
#include "objects/object_buffer.h"
#include "objects/object_commands.h"
#include "platform/heap.h"
#include "objects/object_test.h"

namespace kesto::test {
namespace {

std::vector<uint8_t> header(int left, int rowA, int right, int rowB, int size) {
    std::vector<uint8_t> h;
    for (int v : {left, rowA, right, rowB, size}) h.push_back(uint8_t(v)), h.push_back(uint8_t(v >> 8));
    return h;
}

class ObjectFilesTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        std::filesystem::create_directory("OBJ");
    }
    // The object dropped on a clear screen: what it shows.
    PixelSet dropAt(int16_t x, int16_t y) {
        fillScreen(0);
        drop(x, y);
        return lit();
    }
};

TEST_F(ObjectFilesTest, SavedAndReadBackByteForByte) {
    draw(0, 0, 639, 199, scatter);
    grab(10, 20, 25, 30);
    const auto grabbed = block();
    ASSERT_EQ(grabbed.size(), 43u);
    const PixelSet dropped = dropAt(100, 60);

    saved.pictureSaved = false;
    fileKeys("os^SOBJ\\A\r");
    EXPECT_FALSE(saved.pictureSaved);  // an object file saves no picture
    auto a = readFileBytes("OBJ/A.OBJ");
    std::vector<uint8_t> expected = grabbed;
    expected.resize(128, 0);  // one whole record, padded with zeros
    EXPECT_EQ(a, expected);

    fileKeys("or^SOBJ\\A\r");
    ASSERT_TRUE(objects.objectPresent);
    EXPECT_TRUE(heapOwns(objects.objectBlock));
    // The block is the whole file; its size word becomes the file's length.
    std::vector<uint8_t> loaded = a;
    loaded[8] = 128, loaded[9] = 0;
    EXPECT_EQ(block(), loaded);
    EXPECT_EQ(objects.objectLeft, 10);
    EXPECT_EQ(objects.objectWidth, 15);
    EXPECT_EQ(objects.objectHeight, 10);
    EXPECT_EQ(dropAt(100, 60), dropped);

    // From here on the file and the block are the same bytes.
    fileKeys("os^SOBJ\\B\r");
    EXPECT_EQ(readFileBytes("OBJ/B.OBJ"), loaded);
    fileKeys("or^SOBJ\\B\r");
    fileKeys("os^SOBJ\\C\r");
    EXPECT_EQ(readFileBytes("OBJ/C.OBJ"), loaded);
    EXPECT_EQ(nameText(config.objectFileName), "OBJ\\C.OBJ");
}

TEST_F(ObjectFilesTest, TransformedObjectsComeBackFromTheirFilesTheSame) {
    // After any transforms the saved file drops the same pixels, with the same placement.
    draw(0, 0, 319, 199, scatter);
    const struct {
        int x1, y1, x2, y2;
    } grabs[] = {{10, 20, 25, 30}, {61, 44, 45, 37}, {3, 5, 43, 13}, {100, 60, 101, 61}};
    int saves = 0;
    for (const char* letters : {"R", "O", "E", "C", "L", "S", "OOOO", "EC", "LS", "OEL", "SCRO", "LLL"})
        for (const auto& g : grabs) {
            SCOPED_TRACE(testing::Message() << letters << " after the grab from " << g.x1 << ", " << g.y1);
            grab(g.x1, g.y1, g.x2, g.y2);
            runLetters(letters);
            const ObjectPlacement before = objects;
            const PixelGrid shown = dropped(400, 20);
            int left = std::min(g.x1, g.x2), top = std::min(g.y1, g.y2);
            EXPECT_EQ(shown, afterLetters(scatterGrid(left, top, std::abs(g.x2 - g.x1), std::abs(g.y2 - g.y1)),
                                          letters));
            std::string name = "OBJ\\T" + std::to_string(++saves) + "\r";
            fileKeys("os^S" + name);
            releaseObject();
            fileKeys("or^S" + name);
            ASSERT_TRUE(objects.objectPresent);
            EXPECT_EQ(objects.objectLeft, before.objectLeft);
            EXPECT_EQ(objects.objectWidth, before.objectWidth);
            EXPECT_EQ(objects.objectHeight, before.objectHeight);
            EXPECT_EQ(dropped(400, 20), shown);
        }
}

TEST_F(ObjectFilesTest, AFileFromElsewhereDropsWhatItsHeaderSays) {
    // Left 2, right 15, rows 0 to 16: 13 x 16 pixels from stored pixel 2 of rows two
    // bytes long, whatever made the file.
    std::vector<uint8_t> file = header(2, 0, 15, 16, 44);
    for (int i = 0; i < 34; ++i) file.push_back(uint8_t(i * 37 + 11));
    writeFileBytes("OBJ/ELSE.OBJ", file);
    fileKeys("or^SOBJ\\ELSE\r");
    ASSERT_TRUE(objects.objectPresent);
    EXPECT_EQ(objects.objectLeft, 2);
    EXPECT_EQ(objects.objectWidth, 13);
    EXPECT_EQ(objects.objectHeight, 16);
    PixelSet expected;
    for (int r = 0; r < 16; ++r)
        for (int k = 0; k < 13; ++k)
            if (file[size_t(10 + 2 * r + (2 + k) / 8)] & (0x80 >> ((2 + k) % 8))) expected.insert({100 + k, 50 + r});
    EXPECT_EQ(dropAt(100, 50), expected);
    // Saved again, the file keeps its header.
    fileKeys("os^SOBJ\\AGAIN\r");
    std::vector<uint8_t> again = readFileBytes("OBJ/AGAIN.OBJ");
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 8, again.begin()));
}

TEST_F(ObjectFilesTest, FilesOfWholeRecords) {
    struct Case {
        size_t blockSize, fileSize;
    } cases[] = {{10, 128}, {100, 128}, {128, 128}, {129, 256}, {128 * 128 + 50, 129 * 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blockSize);
        std::vector<uint8_t> b = header(0, 0, 7, 0, int(c.blockSize));
        b.resize(c.blockSize, 0x5A);
        auto file = encodeObject(b.data());
        ASSERT_EQ(file.size(), c.fileSize);
        EXPECT_TRUE(std::equal(b.begin(), b.end(), file.begin()));
        EXPECT_TRUE(std::all_of(file.begin() + long(c.blockSize), file.end(), [](uint8_t v) { return v == 0; }));
    }
}

TEST_F(ObjectFilesTest, AFileShorterThanItsHeaderSaysDropsOnlyWhatItHolds) {
    // A 100-byte file whose header describes the whole screen: the block is one record,
    // the rest of the object reads as blank.
    std::vector<uint8_t> file = header(0, 0, 639, 199, 16010);
    for (int i = 0; i < 90; ++i) file.push_back(0xFF);
    writeFileBytes("OBJ/BIG.OBJ", file);
    fileKeys("or^SOBJ\\BIG\r");
    ASSERT_TRUE(objects.objectPresent);
    EXPECT_EQ(objectBlockSize(objects.objectBlock), 128);
    EXPECT_EQ(objects.objectWidth, 639);
    EXPECT_EQ(objects.objectHeight, 199);
    // 90 bytes of set pixels: a row of 80 bytes and 10 bytes of the next; the padding of
    // the record is blank.
    PixelSet expected;
    for (int x = 0; x < 639; ++x) expected.insert({x, 0});
    for (int x = 0; x < 80; ++x) expected.insert({x, 1});
    EXPECT_EQ(dropAt(0, 0), expected);
}

TEST_F(ObjectFilesTest, DamagedOrHostileFilesAreRefused) {
    auto valid = [](size_t n) {
        std::vector<uint8_t> f = header(0, 0, 7, 0, 11);
        f.resize(n, 0);
        return f;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        size_t heapKB;
        const char* message;
    } cases[] = {
        {"empty", {}, 400, "I/O Error: "},
        {"under ten bytes", {1, 0, 2, 0, 9, 0, 4, 0, 10}, 400, "I/O Error: "},
        {"left below zero", header(-8, 0, 7, 0, 11), 400, "I/O Error: "},
        {"right left of left", header(16, 0, 15, 0, 11), 400, "I/O Error: "},
        {"row A below zero", header(0, -1, 7, 0, 11), 400, "I/O Error: "},
        {"row B below zero", header(0, 0, 7, -300, 11), 400, "I/O Error: "},
        {"over 65535 bytes", valid(70000), 400, "Out of memory"},
        {"records past the size word", valid(65409), 400, "Out of memory"},
        {"larger than the largest free block", valid(30000), 24, "Out of memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        options.heapKB = c.heapKB;
        resetProgramState();
        grab(10, 20, 25, 30);  // a load empties the buffer first
        size_t free = heapFreeTotal() + 43;
        writeFileBytes("OBJ/X.OBJ", c.file);
        type("^SOBJ\\X\rn");  // n: no to "Try again", or the key for "Press any key"
        retrieveObject();
        EXPECT_TRUE(screen.scriptKeys.empty());
        EXPECT_FALSE(objects.objectPresent);
        EXPECT_EQ(objects.objectBlock, nullptr);
        EXPECT_EQ(heapFreeTotal(), free);
        type("^SOBJ\\X\r");
        EXPECT_EQ(messageOf(retrieveObject, int(std::strlen(c.message))), c.message);
    }
}

TEST_F(ObjectFilesTest, TheLargestFileThatFitsIsRead) {
    std::vector<uint8_t> f = header(0, 0, 639, 199, 0);
    f.resize(511 * 128, 0x81);
    writeFileBytes("OBJ/MAX.OBJ", f);
    type("^SOBJ\\MAX\r");
    retrieveObject();
    ASSERT_TRUE(objects.objectPresent);
    f[8] = uint8_t(65408 & 0xFF), f[9] = uint8_t(65408 >> 8);
    EXPECT_EQ(block(), f);
}

TEST_F(ObjectFilesTest, EscAtTheNamePromptStillEmptiesTheBuffer) {
    grab(10, 20, 25, 30);
    fileKeys("or\x1b");
    EXPECT_FALSE(objects.objectPresent);
    EXPECT_EQ(objects.objectBlock, nullptr);
}

TEST_F(ObjectFilesTest, SavingWithoutAnObjectAsksForNoName) {
    EXPECT_EQ(messageOf(saveObject, 20), "Don't have an object");
    type("x");
    std::string name = nameText(config.objectFileName);
    saveObject();
    EXPECT_TRUE(screen.scriptKeys.empty());  // the box took the key, no prompt followed
    EXPECT_EQ(nameText(config.objectFileName), name);
    EXPECT_TRUE(std::filesystem::is_empty("OBJ"));
}

}  // namespace
}  // namespace kesto::test
