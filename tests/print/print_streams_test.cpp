// Exact byte streams of every printer type and resolution, chosen through the menus.
#include "print/print_commands.h"
#include "print/print_output.h"
#include "print/print_test_support.h"
#include "print/printer_codes.h"
#include "drawing/overlays.h"
#include "drawing/config.h"

namespace kesto::test {
namespace {

// The line end that follows the set-up string and, on several engines, each band.
const Bytes crlf = bytes({0x0D, 0x0A});

struct StreamCase {
    const char* name;
    int type, resolution;
    // Both strings serve twice: printControl must hold them after the menu choice, and
    // blankScreenStream builds the expected output from them.
    Bytes printerInit, graphicsCommand;
};

// The control strings of every (type, resolution); "unchanged" strings are empty in a
// fresh program.
const StreamCase streamCases[] = {
    {"IbmRes1", 1, 1, bytes({0x1B, 0x41, 0x08, 0x1B, 0x32}), bytes({0x1B, 0x4B})},
    {"IbmRes2", 1, 2, bytes({0x1B, 0x41, 0x08, 0x1B, 0x32}), bytes({0x1B, 0x4C})},
    {"IbmRes3", 1, 3, bytes({0x1B, 0x41, 0x08, 0x1B, 0x32}), bytes({0x1B, 0x59})},
    {"IbmRes4", 1, 4, bytes({0x1B, 0x41, 0x04, 0x1B, 0x32}), bytes({0x1B, 0x5A})},
    {"EpsonFxRes1", 2, 1, bytes({0x1B, 0x41, 0x08}), bytes({0x1B, 0x2A, 0x05})},
    {"EpsonFxRes2", 2, 2, bytes({0x1B, 0x41, 0x08}), bytes({0x1B, 0x4C})},
    {"EpsonFxRes3", 2, 3, bytes({0x1B, 0x41, 0x08}), bytes({0x1B, 0x2A, 0x07})},
    {"EpsonFxRes4", 2, 4, bytes({0x1B, 0x41, 0x04}), bytes({0x1B, 0x5A})},
    {"GenericEpsonRes1", 3, 1, bytes({0x1B, 0x41, 0x08}), bytes({0x1B, 0x4B})},
    {"GenericEpsonRes2", 3, 2, bytes({0x1B, 0x41, 0x08}), bytes({0x1B, 0x4C})},
    {"GenericEpsonRes3", 3, 3, bytes({0x1B, 0x41, 0x08}), bytes({0x1B, 0x59})},
    {"GenericEpsonRes4", 3, 4, bytes({0x1B, 0x41, 0x04}), bytes({0x1B, 0x5A})},
    {"LaserJetRes1", 4, 1, {}, text("\x1b*t75R")},
    {"LaserJetRes2", 4, 2, {}, text("\x1b*t100R")},
    {"LaserJetRes3", 4, 3, {}, text("\x1b*t150R")},
    {"LaserJetRes4", 4, 4, {}, text("\x1b*t300R")},
    {"OkidataRes1", 5, 1, {}, bytes({0x1B, 0x23, 0x41, 0x1B, 0x25, 0x38, 0x20, 0x1B, 0x4B})},
    {"OkidataRes2", 5, 2, {}, bytes({0x1B, 0x23, 0x41, 0x1B, 0x25, 0x38, 0x20, 0x1B, 0x4C})},
    {"OkidataRes3", 5, 3, {}, bytes({0x1B, 0x23, 0x41, 0x1B, 0x25, 0x38, 0x20, 0x1B, 0x59})},
    {"OkidataRes4", 5, 4, {}, bytes({0x1B, 0x23, 0x41, 0x1B, 0x25, 0x38, 0x10, 0x1B, 0x5A})},
    {"MicroPrismRes1", 6, 1, {}, bytes({0x20, 0x20, 0x20})},
    {"MicroPrismRes2", 6, 2, {}, bytes({0x20, 0x20, 0x20})},
    {"CItohRes1", 7, 1, bytes({0x1B, 0x3E, 0x1B, 0x4E, 0x1B, 0x54, 0x31, 0x36}), bytes({0x20, 0x20, 0x20})},
    {"CItohRes2", 7, 2, bytes({0x1B, 0x3E, 0x1B, 0x50, 0x1B, 0x54, 0x31, 0x36}), bytes({0x20, 0x20, 0x20})},
    {"CItohRes3", 7, 3, bytes({0x1B, 0x3E, 0x1B, 0x51, 0x1B, 0x54, 0x31, 0x36}), bytes({0x20, 0x20, 0x20})},
    {"CItohRes4", 7, 4, bytes({0x1B, 0x3E, 0x1B, 0x45, 0x1B, 0x54, 0x31, 0x36}), bytes({0x20, 0x20, 0x20})},
    {"GemRes1", 8, 1, {}, bytes({0x00, 0x35, 0x00, 0x6A})},
    {"GemRes2", 8, 2, {}, bytes({0x00, 0x6A, 0x00, 0xD5})},
    {"GemRes3", 8, 3, {}, bytes({0x00, 0xD5, 0x01, 0xAA})},
    {"GemRes4", 8, 4, {}, bytes({0x01, 0xAA, 0x03, 0x54})},
    {"Dmp400Res1", 9, 1, bytes({0x1B, 0x13, 0x12}), bytes({0x20, 0x20, 0x20})},
    {"Dmp400Res2", 9, 2, bytes({0x1B, 0x17, 0x12}), bytes({0x20, 0x20, 0x20})},
    {"Dmp400Res3", 9, 3, bytes({0x1B, 0x14, 0x12}), bytes({0x20, 0x20, 0x20})},
};

// The header is eight 16-bit words, high byte first: 1, 8, 1, 2, two words of pixel size, the
// width and the line count. A width of 640 gives 02h 80h and 200 lines give 00h C8h; pixelSize
// must be four bytes for the total to be sixteen.
Bytes gemHeader(const Bytes& pixelSize, int width, int lines) {
    return bytes({0, 1, 0, 8, 0, 1, 0, 2}) + pixelSize +
           bytes({width >> 8, width & 0xFF, lines >> 8, lines & 0xFF});
}

// A blank screen printed to a file, as each printer's stream is laid out. stopped: the
// user stops at the first poll.
Bytes blankScreenStream(const StreamCase& c, bool stopped) {
    const Bytes& init = c.printerInit;
    const Bytes& gc = c.graphicsCommand;
    const int res = c.resolution;
    switch (c.type) {
        case 1: case 2: case 3: case 5: {
            // The column count goes low byte first: 80h 02h is 0280h, or 640.
            Bytes band = gc + bytes({0x80, 0x02}) + Bytes(640, 0);
            // The stop is seen after the columns have gone out, so the band is whole but has no
            // line end.
            if (stopped) return init + crlf + band;
            // Resolution 1 puts four screen rows in a band, each on two pins, so 200 rows take 50
            // bands; the others take eight rows a band, so 25.
            return init + crlf + repeat(band + crlf, res == 1 ? 50 : 25);
        }
        case 4: {
            // A transfer is one dot row of 640 / 8 = 80 bytes, and its count is written in
            // decimal.
            Bytes transfer = text("\x1b*b80W") + Bytes(80, 0);
            // Every screen row is sent twice, so 200 rows make 400 transfers, and a stop leaves
            // just the first of a pair. A file gets no raster end;
            // LaserJetToThePrinterEndsItsRaster covers the printer, which does.
            return gc + text("\x1b*r1A") + repeat(transfer, stopped ? 1 : 400);
        }
        case 6: {
            // Resolution 2 joins neighbouring columns in pairs, which halves 640 to 320.
            Bytes band = Bytes(res == 2 ? 320 : 640, 0);
            Bytes end = bytes({0x03, 0x02});
            if (stopped) return bytes({0x03}) + band + end;
            // Bands advance seven rows: 28 of them cover 196 rows and the 29th holds the last
            // four. Blank columns are 00h, so no 03h has to be doubled here.
            return bytes({0x03}) + repeat(band + bytes({0x03, 0x0E}), 29) + end;
        }
        case 7: {
            // This engine takes its column count as four decimal digits, not as two binary bytes.
            Bytes band = text("\x1bS0640") + Bytes(640, 0);
            if (stopped) return init + crlf + band;
            // A screen band ends with a carriage return alone, unlike the line end after the
            // set-up.
            return init + crlf + repeat(band + bytes({0x0D}), res == 1 ? 50 : 25);
        }
        case 8:
            if (stopped) return {};  // no line written: no file left
            // Each line is a record of its own: 80h, the byte count 50h (80), then the 80 bytes.
            return gemHeader(gc, 640, 200) + repeat(bytes({0x80, 0x50}) + Bytes(80, 0), 200);
        case 9: {
            // Bit 7 is set in every column byte, so a column without dots is 80h rather than 0.
            Bytes band = Bytes(640, 0x80);
            Bytes end = bytes({0x1E, 0x0D, 0x0A});
            // After a stop the closing bytes follow the columns directly, with no line end for the
            // band between them.
            if (stopped) return init + crlf + band + end;
            return init + crlf + repeat(band + crlf, 29) + end;
        }
    }
    return {};
}

// Types count from 1 while the hot keys are indexed from 0. The resolution is sent as a single
// digit, so it has to stay below 10.
std::string menuKeys(const StreamCase& c) {
    return std::string(1, printerHotKeys[c.type - 1]) + char('0' + c.resolution);
}

class StreamTest : public PrintTest, public ::testing::WithParamInterface<StreamCase> {};

// The whole key script is queued before the menu runs: S, the printer's hot key, the resolution
// digit and the file name. The stream is compared byte for byte, so a change in band count, line
// end or set-up fails here.
TEST_P(StreamTest, ScreenThroughTheMenus) {
    const StreamCase& c = GetParam();
    type("S" + menuKeys(c) + "OUT.PRN\r");
    printMenu();
    EXPECT_EQ(config.printerType, c.type);
    EXPECT_EQ(config.printerResolution, c.resolution);
    EXPECT_EQ(text(printControl.printerInit), c.printerInit);
    EXPECT_EQ(text(printControl.graphicsCommand), c.graphicsCommand);
    EXPECT_EQ(file("OUT.PRN"), blankScreenStream(c, false));
    // A print to a named file must send nothing to the printer.
    EXPECT_TRUE(screen.printed.empty());
}

TEST_P(StreamTest, StopInTheFirstBand) {
    const StreamCase& c = GetParam();
    // A key typed ahead meets the first poll; Y answers "Stop Printing?".
    type("S" + menuKeys(c) + "OUT.PRN\r xY");
    printMenu();
    EXPECT_EQ(file("OUT.PRN"), blankScreenStream(c, true));
}

// The expected stream is the one of an undisturbed print: asking the question and going on may
// neither drop, repeat nor add a byte.
TEST_P(StreamTest, StopAnsweredNoLosesNothing) {
    const StreamCase& c = GetParam();
    // An extended key typed ahead is taken whole: its scan code (59h, 'Y') is no answer.
    type("S" + menuKeys(c) + "OUT.PRN\r^YN");
    printMenu();
    EXPECT_EQ(file("OUT.PRN"), blankScreenStream(c, false));
}

INSTANTIATE_TEST_SUITE_P(AllPrinters, StreamTest, ::testing::ValuesIn(streamCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first column byte of the first band when only the given rows of screen column 0
// (or, for pairs, column 1) are drawn.
struct ColumnCase {
    const char* name;
    int type, resolution;
    std::vector<int> rows;
    int x;
    Bytes firstColumn;  // as sent (the MicroPrism doubles 03h)
};

// On the Epson the top row is bit 7, so row 1 doubled falls on bits 5 and 4: 30h. In pairs, row 1
// belongs to the first pair (80h) and row 6 to the fourth (10h), together 90h. The C.Itoh,
// MicroPrism and DMP have the top row in bit 0: row 1 doubled is 0Ch on the C.Itoh, and rows 0 and
// 6 on the DMP are 01h + 40h + the constant 80h = C1h.
const ColumnCase columnCases[] = {
    {"EpsonAllEightRows", 2, 2, {0, 1, 2, 3, 4, 5, 6, 7}, 0, bytes({0xFF})},
    {"EpsonTopRow", 2, 2, {0}, 0, bytes({0x80})},
    {"EpsonBottomRow", 2, 2, {7}, 0, bytes({0x01})},
    {"EpsonDoubledSecondRow", 2, 1, {1}, 0, bytes({0x30})},
    {"EpsonPairsRows1And6", 2, 4, {1, 6}, 0, bytes({0x90})},
    {"EpsonPairsAllRows", 2, 4, {0, 1, 2, 3, 4, 5, 6, 7}, 0, bytes({0xF0})},
    {"CItohTopRow", 7, 2, {0}, 0, bytes({0x01})},
    {"CItohDoubledSecondRow", 7, 1, {1}, 0, bytes({0x0C})},
    {"CItohHighestDensityAsRes2", 7, 4, {0, 7}, 0, bytes({0x81})},
    {"MicroPrismEscapeDoubled", 6, 1, {0, 1}, 0, bytes({0x03, 0x03})},
    {"MicroPrismEighthRow", 6, 1, {7}, 0, bytes({0x80})},
    {"MicroPrismHalfOrsPairs", 6, 2, {2}, 1, bytes({0x04})},
    {"Dmp400Blank", 9, 1, {}, 0, bytes({0x80})},
    {"Dmp400TopAndSeventhRow", 9, 1, {0, 6}, 0, bytes({0xC1})},
    {"Dmp400Res3EveryRowOnItsPin", 9, 3, {1, 5}, 0, bytes({0xA2})},
};

class ColumnByteTest : public PrintTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnByteTest, FirstColumnOfTheFirstBand) {
    const ColumnCase& c = GetParam();
    // The leftmost pixel of a display byte is its high bit, so x may be 0 to 7 within the first
    // byte of the row.
    for (int r : c.rows) screen.display[rowOffset(int16_t(r))] |= uint8_t(0x80 >> c.x);
    choose(c.type, c.resolution);
    type("OUT.PRN\r");
    runScreenPrint(int16_t(c.resolution), true);
    Bytes out = file("OUT.PRN");
    size_t at = 0;
    // Skips what precedes the first column: the MicroPrism's start byte, the C.Itoh's line end and
    // six-byte band command, or for the default the line end, graphics command and two count
    // bytes. For type 2 at resolution 2 that is 3 + 2 + 2 + 2 = 9.
    switch (c.type) {
        case 6: at = 1; break;
        case 7: at = printControl.printerInit.size() + 2 + 6; break;
        case 9: at = printControl.printerInit.size() + 2; break;
        default: at = printControl.printerInit.size() + 2 + printControl.graphicsCommand.size() + 2;
    }
    // A stream that is too short must fail here, before the iterators below would pass its end.
    ASSERT_GE(out.size(), at + c.firstColumn.size());
    EXPECT_EQ(Bytes(out.begin() + long(at), out.begin() + long(at + c.firstColumn.size())),
              c.firstColumn);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, ColumnByteTest, ::testing::ValuesIn(columnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty file name sends the print to the printer. Only then does ESC *rB close the raster, and
// the same bytes must reach both the platform's record and the target file.
TEST_F(PrintTest, LaserJetToThePrinterEndsItsRaster) {
    choose(4, 1);
    type("\r");
    runScreenPrint(1, true);
    Bytes transfer = text("\x1b*b80W") + Bytes(80, 0);
    EXPECT_EQ(screen.printed, text("\x1b*t75R\x1b*r1A") + repeat(transfer, 400) + text("\x1b*rB"));
    EXPECT_EQ(file("PRINTER.PRN"), screen.printed);
}

// Type 4 sets no set-up string, so the one from type 1 at resolution 4 stays while the graphics
// command is replaced. The expected strings in streamCases therefore hold only for a program that
// was just reset.
TEST_F(PrintTest, ControlStringsNotUsedKeepTheirLastValue) {
    choose(1, 4);
    choose(4, 2);
    EXPECT_EQ(text(printControl.printerInit), bytes({0x1B, 0x41, 0x04, 0x1B, 0x32}));
    EXPECT_EQ(printControl.graphicsCommand, "\x1b*t100R");
}

// The stop leaves the print early, and that path too must put the menu bar back, both in the view
// state and dot for dot on the screen.
TEST_F(PrintTest, StoppedScreenPrintRestoresTheOverlays) {
    toggleMenuBar();
    const Bytes before(screen.display, screen.display + displayBytes);
    choose(2, 2);
    type("OUT.PRN\r Y");
    runScreenPrint(2, true);
    EXPECT_TRUE(view.menuBarOn);
    EXPECT_EQ(Bytes(screen.display, screen.display + displayBytes), before);
    // The band was read without the menu bar.
    Bytes out = file("OUT.PRN");
    // The set-up and its line end take 3 + 2 bytes, the graphics command and count 2 + 2. The rest
    // is the one stopped band, so it runs to the end of the file.
    Bytes firstBand(out.begin() + 5 + 4, out.end());
    EXPECT_EQ(firstBand, Bytes(640, 0));
}

}  // namespace
}  // namespace kesto::test
