/*
 * Checks name conversion between code page 437 and UTF-8 both ways: a round trip of single bytes,
 * then fixed pairs and UTF-8 input that must be refused.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

TEST(Cp437Names, EveryCharacterOfANameGoesToUtf8AndBack) {
    // The counter is an int because an 8-bit one would wrap after FFh and never end the loop.
    for (int b = 0x20; b <= 0xFF; ++b) {
        std::string name(1, char(b));
        std::string utf8 = cp437ToUtf8(name), back;
        EXPECT_TRUE(utf8NameToCp437(utf8, back)) << b;
        EXPECT_EQ(back, name) << b;
        // 7Fh is still one byte in UTF-8; 80h and up need more.
        EXPECT_EQ(utf8.size() == 1, b < 0x80) << b;
    }
}

TEST(Cp437Names, KnownCharactersAndRefusedNames) {
    struct Case {
        const char* name;
        std::string utf8;
        bool ok;
        std::string cp437;
    } cases[] = {
        {"ascii", "PLAN.DWG", true, "PLAN.DWG"},
        {"a with diaeresis", "\xC3\xA4" "bc", true, "\x84" "bc"},
        {"box corner", "\xE2\x94\x8C", true, "\xDA"},
        {"no-break space", "\xC2\xA0", true, "\xFF"},
        {"a character the code page lacks", "\xE6\x97\xA5", false, ""},
        {"malformed", "\xFF\xFE", false, ""},
        {"cut at the end", "A\xC3", false, ""},
        {"overlong", "\xC0\xAE", false, ""},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(utf8NameToCp437(c.utf8, out), c.ok) << c.name;
        // A refused name's cp437 entry is not compared, so what is left in out is not tested.
        if (c.ok) {
            EXPECT_EQ(out, c.cp437) << c.name;
            EXPECT_EQ(cp437ToUtf8(c.cp437), c.utf8) << c.name;
        }
    }
}

}  // namespace
}  // namespace kesto
