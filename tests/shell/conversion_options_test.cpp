// The conversion's options: well-formed ones give their values, malformed ones one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/options.h"

namespace kesto {
namespace {

using Args = std::vector<std::string>;

// Puts the required input and output in front of the options under test, so a case names only what
// it varies. Without the pair, a refusal could come from a missing --convert or --output instead
// of from the option itself.
Args withConversion(Args more) {
    Args args = {"--convert=A.PIC", "--output=B.PNG"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(ConversionOptions, WellFormedOnesGiveTheirValues) {
    Options o;
    std::string error;
    // Giving a threshold counts as choosing a reduction: reductionGiven turns true while dither
    // stays off.
    ASSERT_TRUE(parseOptions(withConversion({"--aspect=1", "--color=4", "--threshold=200", "--glyph=9x12",
                                             "--range=A-Z", "--size=128", "--compressed"}),
                             o, error))
        << error;
    const ConvertOptions& c = o.convert;
    EXPECT_EQ(c.input, "A.PIC");
    EXPECT_EQ(c.output, "B.PNG");
    EXPECT_EQ(c.aspect, 1);
    EXPECT_EQ(c.color, 4);
    EXPECT_EQ(c.reduction.threshold, 200);
    EXPECT_TRUE(c.reductionGiven);
    EXPECT_FALSE(c.reduction.dither);
    EXPECT_EQ(c.glyphWidth, 9);
    EXPECT_EQ(c.glyphHeight, 12);
    EXPECT_EQ(c.firstChar, 'A');
    EXPECT_EQ(c.lastChar, 'Z');
    EXPECT_EQ(c.size, 128);
    EXPECT_TRUE(c.compressed);
    // Ranges by code, and digits as characters.
    const struct {
        const char* range;
        int first, last;
    } ranges[] = {{"--range=32-126", 32, 126}, {"--range=0-9", '0', '9'}, {"--range=!-~", '!', '~'}};
    // A single digit stands for its character, so 0-9 gives the codes 48 to 57, while 32-126 is
    // read as two codes. Fresh options for each range keep an earlier result from passing the next
    // check.
    for (const auto& r : ranges) {
        Options p;
        ASSERT_TRUE(parseOptions(withConversion({r.range}), p, error)) << r.range << ": " << error;
        EXPECT_EQ(p.convert.firstChar, r.first) << r.range;
        EXPECT_EQ(p.convert.lastChar, r.last) << r.range;
    }
    Options d;
    // The switch has to set reductionGiven just as a threshold does; the two together are refused
    // in the test below.
    ASSERT_TRUE(parseOptions(withConversion({"--dither"}), d, error));
    EXPECT_TRUE(d.convert.reduction.dither && d.convert.reductionGiven);
    Options open;
    ASSERT_TRUE(parseOptions({"--open=PLAN.DWG"}, open, error));
    EXPECT_EQ(open.openFile, "PLAN.DWG");
    // The desktop entry started without a file passes an empty --open: nothing to open.
    Options desktop;
    ASSERT_TRUE(parseOptions({"--home", "--open="}, desktop, error)) << error;
    EXPECT_TRUE(desktop.home);
    EXPECT_EQ(desktop.openFile, "");
}

TEST(ConversionOptions, MalformedOnesAreOneLine) {
    // Several values sit just past a limit, such as threshold 256 or character 31. Other entries
    // are wrong only as a combination: --open beside a conversion, --dither without one, or one
    // half of the required pair.
    const Args bad[] = {
        withConversion({"--aspect=3"}),      withConversion({"--color=16"}),
        withConversion({"--color=0"}),       withConversion({"--threshold=256"}),
        withConversion({"--threshold=-1"}),  withConversion({"--glyph=8"}),
        withConversion({"--glyph=57x8"}),    withConversion({"--glyph=8x0"}),
        withConversion({"--range=Z-A"}),     withConversion({"--range=31-40"}),
        withConversion({"--range=A"}),       withConversion({"--size=0"}),
        withConversion({"--size=x"}),        withConversion({"--compressed=1"}),
        withConversion({"--threshold=9", "--dither"}),
        withConversion({"--open=X.PIC"}),    {"--dither"},
        {"--output=B.PNG"},                  {"--convert=A.PIC"},
        {"--open"},                          {"--home=x"},
    };
    for (const Args& args : bad) {
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        Options o;
        // Starts empty for every case, so the text checked below must come from this call.
        std::string error;
        EXPECT_FALSE(parseOptions(args, o, error)) << shown;
        EXPECT_FALSE(error.empty()) << shown;
        // A line break at the very end fails here too.
        EXPECT_EQ(error.find('\n'), std::string::npos) << shown;
    }
}

}  // namespace
}  // namespace kesto
