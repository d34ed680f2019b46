// The print commands end to end: every engine's stream decoded back into the picture it
// printed, boxes and drawings, the destination, readiness, stops and failures.
#include <sys/wait.h>

#include <chrono>
#include <fstream>

#include "platform/heap.h"
#include "print/print_commands.h"
#include "print/print_output.h"
#include "print/print_test_support.h"
#include "print/printer_codes.h"
#include "drawing/overlays.h"
#include "drawing/tiles.h"
#include "drawing/config.h"
#include "input/menu.h"

namespace kesto::test {
namespace {

enum class Kind { screen, box, drawing };
const char* kindName(Kind k) { return k == Kind::screen ? "Screen" : k == Kind::box ? "Box" : "Drawing"; }

struct RoundTrip {
    int type, resolution;
    Kind kind;
};

std::vector<RoundTrip> roundTrips() {
    const int resolutions[10] = {0, 4, 4, 4, 4, 4, 2, 4, 4, 3};
    std::vector<RoundTrip> v;
    for (int t = 1; t <= 9; ++t)
        for (int r = 1; r <= resolutions[t]; ++r)
            for (Kind k : {Kind::screen, Kind::box, Kind::drawing})
                // The screen and the box take every resolution's bands; one whole drawing
                // an engine, at its finest resolution, adds the rows and columns past them.
                if (k != Kind::drawing || r == resolutions[t]) v.push_back({t, r, k});
    return v;
}

// Rows a band advances and the row a print of rows first.. starts at, per printer.
int bandAdvance(int type, int res) {
    if (type == 4 || type == 8) return 1;
    if (type == 6 || type == 9) return 7;
    return res == 1 ? 4 : 8;
}

class RoundTripTest : public PrintTest, public ::testing::WithParamInterface<RoundTrip> {};

// The box: byte columns 1 to 14 of rows 37 to 87.
constexpr int boxX = 13, boxY = 37, boxW = 100, boxH = 50;

TEST_P(RoundTripTest, DecodedStreamIsThePicture) {
    const RoundTrip& c = GetParam();
    drawTestPicture(uint32_t(c.type * 10 + c.resolution));
    const Bytes picture(screen.display, screen.display + displayBytes);
    choose(c.type, c.resolution);
    StreamFraming f;
    f.type = c.type;
    f.resolution = c.resolution;
    f.printerInit = printControl.printerInit;
    f.graphicsCommand = printControl.graphicsCommand;
    f.screen = c.kind == Kind::screen;
    f.box = c.kind == Kind::box;
    const int advance = bandAdvance(c.type, c.resolution);
    type("OUT.PRN\r");
    int lastRow = 199, widthBytes = 80;
    std::function<bool(int, int)> source = screenFrom(0);
    if (c.kind == Kind::screen) {
        runScreenPrint(int16_t(c.resolution), true);
    } else if (c.kind == Kind::box) {
        runBoxPrint(int16_t(c.resolution), boxX, boxY, boxW, boxH);
        f.firstRow = boxY / advance * advance;
        lastRow = boxY + boxH;
        widthBytes = 14;
        source = screenFrom(1);
    } else {
        // The window shown is 21: tiles 21, 22, 25 and 26 hold it, seven rows of tiles.
        view.windowNumber = 21;
        runDrawingPrint(int16_t(c.resolution));
        lastRow = 699;
        widthBytes = 160;
        source = [&picture](int x, int r) {
            if (r < 500 || r >= 700 || x >= 640) return false;
            int y = r - 500;
            return (picture[size_t(rowOffset(int16_t(y)) + x / 8)] & pixelMask[x % 8]) != 0;
        };
        EXPECT_EQ(Bytes(screen.display, screen.display + displayBytes), picture);
    }
    const Bytes out = file("OUT.PRN");
    DecodedStream d = decodePrinterStream(f, out);
    ASSERT_EQ(d.error, "");
    const int halved = c.type == 6 && c.resolution == 2 ? 2 : 1;
    EXPECT_EQ(d.width, widthBytes * 8 / halved);
    ASSERT_FALSE(d.rows.empty());
    EXPECT_EQ(d.rows.front().sourceRow, f.firstRow);
    const DotRow& last = d.rows.back();
    EXPECT_GE(last.sourceRow + last.rowSpan - 1, lastRow) << "rows left out at the bottom";
    // The MicroPrism reads one row more than it advances.
    const int rowsRead = advance + (c.type == 6 ? 1 : 0);
    EXPECT_LT(last.sourceRow + last.rowSpan - 1, lastRow / advance * advance + rowsRead)
        << "a band too many";
    EXPECT_EQ(compareWithSource(d, source), "");
}

INSTANTIATE_TEST_SUITE_P(EveryEngine, RoundTripTest, ::testing::ValuesIn(roundTrips()),
                         [](const auto& info) {
                             return "Type" + std::to_string(info.param.type) + "Res" +
                                    std::to_string(info.param.resolution) +
                                    kindName(info.param.kind);
                         });

// --- boxes ---

struct BoxCase {
    const char* name;
    int type, resolution;
    int x, y, w, h;
    Bytes expectedStart;  // the stream's first bytes
    size_t expectedSize;
};

const Bytes crlf = bytes({0x0D, 0x0A});

const BoxCase boxCases[] = {
    // 16 columns from byte columns 0 and 1, two bands over rows 8..23.
    {"EpsonNonByteEdges", 2, 2, 3, 10, 9, 10, bytes({0x1B, 0x41, 0x08, 0x0D, 0x0A, 0x1B, 0x4C, 0x10, 0x00}),
     5 + 2 * (4 + 16 + 2)},
    {"EpsonAtTheLeftEdge", 2, 2, 0, 16, 8, 7, bytes({0x1B, 0x41, 0x08, 0x0D, 0x0A, 0x1B, 0x4C, 0x10, 0x00}),
     5 + 1 * (4 + 16 + 2)},
    // 11 byte columns: the count as four digits.
    {"CItohElevenByteColumns", 7, 2, 0, 0, 80, 7,
     bytes({0x1B, 0x3E, 0x1B, 0x50, 0x1B, 0x54, 0x31, 0x36, 0x0D, 0x0A, 0x1B, 0x53, 0x30, 0x30, 0x38, 0x38}),
     10 + 6 + 88 + 2},
    // Width 40 from x 0 reaches byte column 5: six bytes; 22 transfers for height 10.
    {"LaserJetByteColumnsOfTheColumnEngines", 4, 1, 0, 0, 40, 10,
     text("\x1b*t75R\x1b*r1A\x1b*b6W"), 11 + 22 * (5 + 6)},
    {"LaserJetNarrowerThanAByte", 4, 1, 5, 0, 2, 10, text("\x1b*t75R\x1b*r1A\x1b*b1W"),
     11 + 22 * (5 + 1)},
    {"GemNarrowerThanAByte", 8, 1, 5, 0, 2, 10,
     bytes({0, 1, 0, 8, 0, 1, 0, 2, 0, 0x35, 0, 0x6A, 0, 8, 0, 11, 0x80, 0x01}), 16 + 11 * 3},
    {"Dmp400BandsBeginWithBlanks", 9, 1, 0, 0, 15, 3,
     bytes({0x1B, 0x13, 0x12, 0x0D, 0x0A, 0x20, 0x20, 0x20}), 5 + 3 + 16 + 2 + 3},
    {"MicroPrismBox", 6, 1, 0, 0, 15, 3, bytes({0x03}), 1 + 16 + 2 + 2},
};

class BoxTest : public PrintTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxTest, Stream) {
    const BoxCase& c = GetParam();
    choose(c.type, c.resolution);
    type("OUT.PRN\r");
    runBoxPrint(int16_t(c.resolution), int16_t(c.x), int16_t(c.y), int16_t(c.w), int16_t(c.h));
    Bytes out = file("OUT.PRN");
    ASSERT_GE(out.size(), c.expectedStart.size());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + long(c.expectedStart.size())), c.expectedStart);
    EXPECT_EQ(out.size(), c.expectedSize);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxTest, ::testing::ValuesIn(boxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintTest, BoxAtResolution1StartsItsBandsAtItsTop) {
    screen.display[rowOffset(100)] = 0x80;
    choose(1, 1);
    type("OUT.PRN\r");
    runBoxPrint(1, 0, 100, 8, 3);
    // One four-row band from row 100: column 0 has row 0 on the two top pins.
    Bytes out = file("OUT.PRN");
    ASSERT_EQ(out.size(), size_t(7 + 4 + 16 + 2));
    EXPECT_EQ(out[7 + 4], 0xC0);
}

TEST_F(PrintTest, BoxWithCornersOnOneRowAsksNothing) {
    // The cursor moves right only; Enter ends the box; nothing else is read.
    type("^M\r");
    selectPrintBox();
    EXPECT_TRUE(screen.scriptKeys.empty());
    EXPECT_FALSE(std::filesystem::exists("PRINTER.PRN"));
}

TEST_F(PrintTest, BoxEndedWithEscStillPrints) {
    type("B^M^P\x1b" "E2OUT.PRN\r");
    printMenu();
    // The box from (320,100) to (328,108): byte columns 40 and 41, bands 96..111.
    EXPECT_EQ(file("OUT.PRN").size(), size_t(5 + 2 * (4 + 16 + 2)));
}

// --- drawings ---

TEST_F(PrintTest, DrawingOfTheFirstWindowCoversTwoRowsOfTiles) {
    drawTestPicture();
    choose(2, 2);
    type("OUT.PRN\r");
    runDrawingPrint(2);
    // 200 rows, 1280 columns each (count 00h 05h): 25 bands.
    Bytes out = file("OUT.PRN");
    ASSERT_EQ(out.size(), size_t(5 + 25 * (4 + 1280 + 2)));
    EXPECT_EQ(Bytes(out.begin() + 5, out.begin() + 9), bytes({0x1B, 0x4C, 0x00, 0x05}));
    // Tiles 3, 4, 7 and 8 were never shown: the right 640 columns are blank.
    for (int band = 0; band < 25; ++band) {
        auto right = out.begin() + 5 + band * 1286 + 4 + 640;
        EXPECT_TRUE(std::all_of(right, right + 640, [](uint8_t b) { return b == 0; })) << band;
    }
}

TEST_F(PrintTest, DrawingOfSevenRowsOfTiles) {
    struct {
        int resolution;
        size_t bands, commandBytes;
    } cases[] = {{1, 175, 3}, {2, 88, 2}};
    for (auto c : cases) {
        view.windowNumber = 21;
        choose(2, c.resolution);
        std::filesystem::remove("OUT.PRN");
        type("OUT.PRN\r");
        runDrawingPrint(int16_t(c.resolution));
        EXPECT_EQ(file("OUT.PRN").size(), size_t(5 + c.bands * (c.commandBytes + 2 + 1280 + 2)))
            << c.resolution;
    }
}

TEST_F(PrintTest, FailedWindowStoreKeepsTheWindow) {
    for (int type : {2, 6}) {
        options.heapKB = 30;  // too small to store a window
        resetProgramState();
        drawTestPicture();
        toggleMenuBar();
        const Bytes before(screen.display, screen.display + displayBytes);
        choose(type, 1);
        std::filesystem::remove("OUT.PRN");
        this->type("OUT.PRN\r ");  // the space answers "Out of memory"
        runDrawingPrint(1);
        EXPECT_EQ(Bytes(screen.display, screen.display + displayBytes), before) << type;
        EXPECT_TRUE(view.menuBarOn);
        // The MicroPrism still ends its graphics; the others send nothing.
        EXPECT_EQ(file("OUT.PRN"), type == 6 ? bytes({0x03, 0x02}) : Bytes{}) << type;
    }
}

// --- the destination ---

TEST_F(PrintTest, PrinterNamesGoToThePrinterTarget) {
    const char* names[] = {"PRN", "prn:", "LPT1", "Lpt1:"};
    for (const char* name : names) {
        writeFileBytes("PRN", text("keep"));
        writeFileBytes("LPT1", text("keep"));
        screen.printed.clear();
        // A typed printer name skips the readiness test.
        screen.printerStatusSetting = 0x08;
        choose(8, 1);
        type(std::string(name) + "\r");
        runScreenPrint(1, true);
        EXPECT_EQ(screen.printed.size(), size_t(16 + 200 * 82)) << name;
        EXPECT_EQ(file("PRN"), text("keep"));
        EXPECT_EQ(file("LPT1"), text("keep"));
    }
    // Jobs are appended to the target.
    EXPECT_EQ(file("PRINTER.PRN").size(), size_t(4 * (16 + 200 * 82)));
}

TEST_F(PrintTest, NulDiscards) {
    writeFileBytes("NUL", text("keep"));
    choose(2, 1);
    type("nul\r");
    runScreenPrint(1, true);
    EXPECT_EQ(file("NUL"), text("keep"));
    EXPECT_TRUE(screen.printed.empty());
    EXPECT_FALSE(std::filesystem::exists("PRINTER.PRN"));
}

TEST_F(PrintTest, GemToThePrinterStartsNoJobAndAsksForAName) {
    choose(8, 1);
    type("\r");
    EXPECT_THROW(runScreenPrint(1, true), ScriptEnded);
    EXPECT_EQ(screenText(screen.display, 22, 12, 21), "A file name is needed");
    EXPECT_FALSE(std::filesystem::exists("PRINTER.PRN"));
    EXPECT_TRUE(screen.printed.empty());
}

TEST_F(PrintTest, ExistingFileIsReplacedOnlyWhenAllowed) {
    writeFileBytes("OUT.PRN", text("old"));
    choose(2, 1);
    type("OUT.PRN\rN");
    runScreenPrint(1, true);
    EXPECT_EQ(file("OUT.PRN"), text("old"));
    type("OUT.PRN\rY");
    runScreenPrint(1, true);
    EXPECT_EQ(file("OUT.PRN").size(), size_t(5 + 50 * (5 + 640 + 2)));
}

TEST_F(PrintTest, DestinationThatCannotBeCreated) {
    choose(2, 1);
    // Y retries once, N gives up.
    type("NOFOLDER\\OUT.PRN\rYN");
    int files = openFileCount();
    runScreenPrint(1, true);
    EXPECT_TRUE(screen.scriptKeys.empty());
    EXPECT_FALSE(std::filesystem::exists("NOFOLDER"));
    EXPECT_EQ(openFileCount(), files);
}

// Esc in the Print menu, the printer menu, the resolution menu and the prompt.
TEST_F(PrintTest, EscInEveryMenuPrintsNothing) {
    struct {
        const char* keys;
        int type, resolution;
    } cases[] = {{"\x1b", 2, 1},          {"S\x1b", 0, 1},   {"SI4\x1b", 1, 4},
                 {"SI\x1b", 1, 1},        {"SE2\x1b", 2, 2}, {"SE^K^M\x1b", 2, 1}};
    for (auto c : cases) {
        config.printerType = 2;
        config.printerResolution = 1;
        type(c.keys);
        printMenu();
        EXPECT_EQ(config.printerType, c.type) << c.keys;
        EXPECT_EQ(config.printerResolution, c.resolution) << c.keys;
        EXPECT_TRUE(screen.scriptKeys.empty()) << c.keys;
        EXPECT_FALSE(std::filesystem::exists("PRINTER.PRN")) << c.keys;
    }
}

TEST_F(PrintTest, ResolutionResetWhenTheNewTypeHasFewer) {
    config.printerType = 1;
    config.printerResolution = 4;
    // DMP-400 has three resolutions: Enter takes the highlighted one, which is 1.
    type("SD\rOUT.PRN\r");
    printMenu();
    EXPECT_EQ(config.printerResolution, 1);
    EXPECT_EQ(printControl.printerInit, "\x1b\x13\x12");
}

TEST_F(PrintTest, ResolutionZeroPrintsNothing) {
    choose(2, 1);
    type("OUT.PRN\r");
    runScreenPrint(0, true);
    EXPECT_FALSE(std::filesystem::exists("OUT.PRN"));
    EXPECT_FALSE(screen.scriptKeys.empty());  // not even the prompt was shown
}

// --- readiness ---

struct StatusCase {
    int status;
    const char* message;
};

TEST_F(PrintTest, EveryStatusRow) {
    const StatusCase cases[] = {{0x08, "Printer off line"},     {0x20, "Printer out of paper"},
                                {0x28, "Printer out of paper"}, {0xB0, "Printer out of paper"},
                                {0xA8, "Printer Off"},          {0xB8, "Printer Off"},
                                {0xE8, "Printer Off"},          {0x10, "Printer error"},
                                {0x00, "Printer error"}};
    for (const StatusCase& c : cases) {
        screen.printerStatusSetting = c.status;
        choose(2, 1);
        type("\r");
        // The script ends while the message waits for its answer.
        EXPECT_THROW(runScreenPrint(1, true), ScriptEnded);
        EXPECT_EQ(screenText(screen.display, 22, 12, int(std::strlen(c.message))), c.message);
        EXPECT_EQ(screenText(screen.display, 22, 13, 16), "Try again [Y/N]?");
        printOutput = {};
        resetProgramState();
        screen.setVideoMode(VideoMode::Graphics);
        // N: nothing sent; Y then N asks twice.
        screen.printerStatusSetting = c.status;
        choose(2, 1);
        type("\rYN");
        runScreenPrint(1, true);
        EXPECT_TRUE(screen.scriptKeys.empty());
        EXPECT_TRUE(screen.printed.empty());
        EXPECT_FALSE(std::filesystem::exists("PRINTER.PRN"));
    }
}

TEST_F(PrintTest, ReadinessFromTheTarget) {
    std::filesystem::create_directory("ro");
    std::filesystem::permissions("ro", std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_exec);
    const bool root = geteuid() == 0;
    struct {
        const char* target;
        int status;
    } cases[] = {{"PRINTER.PRN", 0x90},
                 {"missing/PRINTER.PRN", 0x08},
                 {"ro/PRINTER.PRN", root ? 0x90 : 0x08},
                 {"|cat", 0x90},
                 {"|/bin/cat -u", 0x90},
                 {"|kesto-no-such-command", 0x08},
                 {"|/no/such/command", 0x08}};
    for (auto c : cases) {
        PrinterJob job;
        EXPECT_EQ(printerTargetStatus(c.target, job), c.status) << c.target;
        EXPECT_FALSE(job.open) << c.target;  // nothing is started or opened to find out
    }
    std::filesystem::permissions("ro", std::filesystem::perms::owner_all);
}

// --- the command target ---

TEST_F(PrintTest, PipeToACommand) {
    drawTestPicture();
    screen.printerTarget = "|dd of=piped.bin \"status=none\"";
    choose(2, 2);
    type("\r");
    runScreenPrint(2, true);
    EXPECT_EQ(file("piped.bin").size(), size_t(5 + 25 * (4 + 640 + 2)));
    EXPECT_EQ(file("piped.bin"), screen.printed);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // no child left behind
}

TEST_F(PrintTest, CommandThatFailsOrIsMissing) {
    struct {
        const char* target;
        const char* typed;
        std::vector<std::string> messages;  // one of these is shown
    } cases[] = {
        {"|false", "\r", {"Printer error", "I/O Error: "}},
        {"|sh -c 'exit 3'", "PRN\r", {"Printer error", "I/O Error: "}},
        {"|/no/such/command", "PRN\r", {"File not found "}},
        {"|/no/such/command", "\r", {"Printer off line"}},
    };
    for (auto& c : cases) {
        resetProgramState();
        screen.setVideoMode(VideoMode::Graphics);
        screen.printerTarget = c.target;
        int files = openFileCount();
        choose(2, 2);
        type(c.typed);
        EXPECT_THROW(runScreenPrint(2, true), ScriptEnded) << c.target;
        std::string shown = screenText(screen.display, 22, 12, 16);
        bool found = false;
        for (auto& m : c.messages) found |= shown.substr(0, m.size()) == m;
        EXPECT_TRUE(found) << c.target << ": " << shown;
        printOutput.destination = PrintDestination::none;
        EXPECT_EQ(openFileCount(), files) << c.target;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << c.target;
        // Answered, the program goes on: the next print works.
        resetProgramState();
        screen.setVideoMode(VideoMode::Graphics);
        screen.printerTarget = c.target;
        choose(2, 2);
        type(c.typed);
        screen.keysWhenWaiting = "N ";
        runScreenPrint(2, true);
        screen.keysWhenWaiting.clear();
        screen.printerTarget = "PRINTER.PRN";
        type("PRN\r");
        runScreenPrint(2, true);
        EXPECT_EQ(file("PRINTER.PRN").size(), size_t(5 + 25 * (4 + 640 + 2))) << c.target;
        std::filesystem::remove("PRINTER.PRN");
    }
}

TEST_F(PrintTest, WriteErrorIsShownOnceAtTheEnd) {
    screen.printerTarget = "/dev/full";
    choose(2, 1);
    type("\r");
    EXPECT_THROW(runScreenPrint(1, true), ScriptEnded);
    EXPECT_EQ(screenText(screen.display, 22, 12, 10), "Disk full ");
    // One answer ends it: the print ran to its end before the message.
    printOutput = {};
    type("\r");
    screen.keysWhenWaiting = "N";
    runScreenPrint(1, true);
    EXPECT_TRUE(screen.scriptKeys.empty());
    EXPECT_TRUE(screen.keysWhenWaiting.empty());
}

// --- F8 inside menus ---

TEST_F(PrintTest, F8InAMenuPrintsTheMenuAndTheMenuStays) {
    type("^B" "E2OUT.PRN\r");
    keys.currentKey = {key::f2, true};
    setMenuItems({"one", "two"});
    // The script ends while the menu waits again for a key: it is still open.
    EXPECT_THROW(runMenu(0, 18, 2, 1, "OT"), ScriptEnded);
    const Bytes withMenu(screen.display, screen.display + displayBytes);
    Bytes out = file("OUT.PRN");
    ASSERT_EQ(out.size(), size_t(5 + 25 * (4 + 640 + 2)));
    StreamFraming f{2, 2, "\x1b" "A\x08", "\x1bL", true, false, false, 0};
    DecodedStream d = decodePrinterStream(f, out);
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(compareWithSource(d, screenFrom(0)), "");
    EXPECT_TRUE(pixel(8, 16));  // the highlighted entry is in the print
}

TEST_F(PrintTest, F8InThePrinterMenusIsIgnored) {
    // F8 in the type menu and in the resolution menu changes nothing.
    type("^B" "^BE^B1OUT.PRN\r");
    keys.currentKey = {key::f2, true};
    setMenuItems({"one"});
    EXPECT_THROW(runMenu(0, 18, 1, 1, "O"), ScriptEnded);
    EXPECT_EQ(config.printerType, 2);
    EXPECT_EQ(config.printerResolution, 1);
    EXPECT_EQ(file("OUT.PRN").size(), size_t(5 + 50 * (5 + 640 + 2)));
}

// --- the GEM image read back by netpbm ---

bool haveGemtopbm() { return std::system("command -v gemtopbm >/dev/null 2>&1") == 0; }

// The picture netpbm reads from the file: width, height, one byte a pixel.
bool readWithNetpbm(const std::string& path, int& width, int& height, std::vector<uint8_t>& dots) {
    std::string command = "gemtopbm " + path + " > netpbm.pbm 2>netpbm.log";
    if (std::system(command.c_str()) != 0) return false;
    std::ifstream in("netpbm.pbm", std::ios::binary);
    std::string magic;
    in >> magic >> width >> height;
    in.get();
    if (magic != "P4") return false;
    dots.clear();
    const int rowBytes = (width + 7) / 8;
    std::vector<char> row(static_cast<size_t>(rowBytes));
    for (int y = 0; y < height; ++y) {
        in.read(row.data(), rowBytes);
        for (int x = 0; x < width; ++x) dots.push_back((uint8_t(row[size_t(x / 8)]) >> (7 - x % 8)) & 1);
    }
    return bool(in);
}

TEST_F(PrintTest, GemImageReadByNetpbm) {
    if (!haveGemtopbm()) GTEST_SKIP() << "netpbm's gemtopbm is not installed";
    drawTestPicture();
    // Complete, and stopped in line 120 (the poll after every byte: 80 a line).
    struct {
        int stopAtLook;
        int lines;
    } cases[] = {{0, 200}, {120 * 80 + 5, 120}};
    for (auto c : cases) {
        screen.keysAtLook = c.stopAtLook;
        screen.keysThen = " Y";
        choose(8, 2);
        std::filesystem::remove("OUT.IMG");
        type("OUT.IMG\r");
        runScreenPrint(2, true);
        int width = 0, height = 0;
        std::vector<uint8_t> dots;
        ASSERT_TRUE(readWithNetpbm("OUT.IMG", width, height, dots)) << c.lines;
        EXPECT_EQ(width, 640);
        ASSERT_EQ(height, c.lines);
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) wrong += dots[size_t(y * width + x)] != pixel(x, y);
        EXPECT_EQ(wrong, 0) << c.lines;
    }
}

}  // namespace
}  // namespace kesto::test

namespace kesto::test {
namespace {

// The whole program: F8 from the command loop prints the screen without the menu bar and
// the status panel, and puts them back.
TEST(PrintScenario, F8FromTheCommandLoop) {
    TempFolder folder;
    Options o;
    o.headless = true;
    auto r = runScript(" b^M^M^P^P\r^BSE2OUT.PRN\r", o);
    EXPECT_EQ(r->exitCode, 0);
    Bytes out = readFileBytes("OUT.PRN");
    ASSERT_EQ(out.size(), size_t(5 + 25 * (4 + 640 + 2)));
    // Only the box from (320,100) to (336,116) is on the picture: bands 12 to 14.
    for (int band = 0; band < 25; ++band) {
        Bytes columns(out.begin() + 5 + band * 646 + 4, out.begin() + 5 + band * 646 + 644);
        bool blank = std::all_of(columns.begin(), columns.end(), [](uint8_t b) { return !b; });
        EXPECT_EQ(blank, band < 12 || band > 14) << band;
    }
    EXPECT_TRUE(r->pixel(0, 0) || r->pixel(8, 3));  // the menu bar is back
}

}  // namespace
}  // namespace kesto::test
