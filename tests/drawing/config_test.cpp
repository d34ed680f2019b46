/*
 * Checks the 244-byte configuration record in memory, as encoded bytes and as the file KESTO2.CFG
 * in the current folder. The tests share the global config with saveConfig and loadConfig, and put
 * it back to its defaults before a reload so that what is found afterwards came from the file.
 * Where an open, read or write has to fail, the answers to the question are queued with type()
 * before the call, and the beep counter tells how often the failure was reported.
 */
#include "drawing/config.h"

#include <sys/stat.h>

#include <fstream>

#include "test_support.h"

namespace kesto::test {
namespace {


// Builds the expected default record by hand, apart from the encoder. Three numbers start at bytes
// 0, 2 and 4, low byte first; seven name fields of 34 bytes follow from byte 6, each a length byte
// and then its text, and 6 + 7 x 34 makes 244.
std::vector<uint8_t> defaultBytes() {
    std::vector<uint8_t> b(244, 0);
    b[0] = 2;
    b[2] = 1;
    b[4] = 14;
    const char* names[] = {"FON\\", "PIC\\", "DWG\\", "PAT\\", "PTS\\", "OBJ\\", "MAC\\"};
    for (int i = 0; i < 7; ++i) {
        b[6 + 34 * i] = 4;
        std::memcpy(&b[7 + 34 * i], names[i], 4);
    }
    return b;
}

class ConfigTest : public ProgramTest {};

TEST_F(ConfigTest, DefaultsEncodeToTheDocumentedBytes) {
    uint8_t bytes[244];
    encodeConfig(ConfigRecord{}, bytes);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 244), defaultBytes());
}

TEST_F(ConfigTest, SaveWritesOneRecordAndLoadReadsItBack) {
    config.screenColor = 3;
    setNameText(config.pictureFileName, "PIC\\HOUSE.PIC");
    saveConfig();
    auto bytes = readFileBytes("KESTO2.CFG");
    ASSERT_EQ(bytes.size(), 244u);
    EXPECT_EQ(bytes[4], 3);
    // The picture name is the second field, so its length stands at 6 + 34 = 40 and its 13
    // characters fill bytes 41 to 53.
    EXPECT_EQ(bytes[40], 13);
    EXPECT_EQ(std::string(bytes.begin() + 41, bytes.begin() + 54), "PIC\\HOUSE.PIC");
    config = ConfigRecord{};
    loadConfig();
    EXPECT_EQ(config.screenColor, 3);
    EXPECT_EQ(nameText(config.pictureFileName), "PIC\\HOUSE.PIC");
}

TEST_F(ConfigTest, ShortFileOverwritesOnlyItsBytesAndLongFileGivesItsFirstRecord) {
    // Five bytes reach as far as the low byte of the screen colour; the names behind it keep their
    // defaults.
    writeFileBytes("kesto2.cfg", {5, 0, 2, 0, 9});  // names match whatever their case
    loadConfig();
    EXPECT_EQ(config.printerType, 5);
    EXPECT_EQ(config.printerResolution, 2);
    EXPECT_EQ(config.screenColor, 9);
    EXPECT_EQ(nameText(config.fontFileName), "FON\\");

    auto bytes = defaultBytes();
    bytes[4] = 7;
    // The bytes past 244 hold a value that would be noticed if they were read into the record.
    bytes.resize(400, 0xEE);
    writeFileBytes("kesto2.cfg", bytes);
    config = ConfigRecord{};
    loadConfig();
    EXPECT_EQ(config.screenColor, 7);
    EXPECT_EQ(nameText(config.macroFileName), "MAC\\");
}

TEST_F(ConfigTest, MissingFileKeepsDefaultsSilently) {
    loadConfig();
    EXPECT_EQ(screen.beeps, 0);
    uint8_t bytes[244];
    encodeConfig(config, bytes);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 244), defaultBytes());
}

// Y at "Try again" repeats the open and the read, whichever failed; N keeps the defaults.
TEST_F(ConfigTest, UnreadableFileAsksToTryAgainThenKeepsDefaults) {
    struct Case {
        const char* name;
        void (*make)();
    } cases[] = {
        {"a folder", [] { std::filesystem::create_directory("KESTO2.CFG"); }},
        {"a pipe", [] { ASSERT_EQ(mkfifo("KESTO2.CFG", 0600), 0); }},
        // Opens as a file, but reading its start is an I/O error.
        {"a file whose read fails", [] { std::filesystem::create_symlink("/proc/self/mem", "KESTO2.CFG"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the entry of the previous case; for the symbolic link this removes the link
        // and not what it points to.
        std::filesystem::remove("KESTO2.CFG");
        c.make();
        config = {};
        int beeps = screen.beeps;
        type("yn");  // try again once, then give up
        loadConfig();
        // One beep for the first failure and one for the failed second try. The key queue must
        // then be empty, which shows that both answers were asked for.
        EXPECT_EQ(screen.beeps - beeps, 2);
        EXPECT_TRUE(screen.scriptKeys.empty());
        EXPECT_EQ(config.screenColor, 14);
    }
}

TEST_F(ConfigTest, FailedWriteIsReportedRetriedAndLeavesNothingBehind) {
    std::filesystem::create_directory("KESTO2.CFG");  // a file cannot replace it
    type("yn");
    saveConfig();
    EXPECT_EQ(screen.beeps, 2);
    EXPECT_TRUE(std::filesystem::is_directory("KESTO2.CFG"));
    int entries = 0;
    // Adds 1 for each entry; the product with 0 just makes use of the loop variable.
    for (auto& e : std::filesystem::directory_iterator(".")) entries += 1 + 0 * e.path().empty();
    EXPECT_EQ(entries, 1);  // no temporary file left over
}

TEST_F(ConfigTest, NameFieldKeepsBytesBehindTheText) {
    NameField f;
    setNameText(f, "PIC\\LONGNAME.PIC");
    setNameText(f, "AB");
    EXPECT_EQ(nameText(f), "AB");
    // The shorter text replaces characters 0 and 1 and sets the length to 2, so the C of the
    // earlier PIC is still there.
    EXPECT_EQ(f.chars[2], 'C');  // written as they stand in memory
    setNameText(f, std::string(40, 'x'));
    // One of the field's 34 bytes is the length, so a text of 40 is cut to 33.
    EXPECT_EQ(f.length, 33);
}

}  // namespace
}  // namespace kesto::test
