// The macro text: what each recorded event writes, and what a text plays back as.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "input/macro_text.h"

namespace kesto {
namespace {

// The text in memory that stands in for a macro file; at is the position of the next byte to hand
// out.
struct Bytes {
    std::string text;
    size_t at = 0;
    size_t chunk = 3;  // small pieces, so that every rule meets a buffer refill
};

// Gives the smallest of the room offered, the chunk size and what is left. At the end of the text
// that is 0, which tells the reader that nothing more will come.
size_t fillFrom(void* context, uint8_t* buffer, size_t room) {
    Bytes& b = *static_cast<Bytes*>(context);
    size_t n = std::min({room, b.chunk, b.text.size() - b.at});
    std::memcpy(buffer, b.text.data() + b.at, n);
    b.at += n;
    return n;
}

// The keys a text plays, written as: plain "c", extended "^c", motion "~dx,dy".
std::vector<std::string> play(const std::string& text, size_t chunk = 3) {
    Bytes bytes{text, 0, chunk};
    MacroInput in;
    in.fill = fillFrom;
    // The reader keeps only this pointer, so bytes has to outlive every readMacroKey call in this
    // function.
    in.context = &bytes;
    std::vector<std::string> keys;
    PlayedKey k;
    while (readMacroKey(in, k)) {
        // Asked first, because a motion carries its distances in dx and dy and is no key to be
        // written by its code.
        if (k.motion)
            keys.push_back("~" + std::to_string(k.dx) + "," + std::to_string(k.dy));
        else
            keys.push_back((k.extended ? "^" : "") + std::string(1, char(k.code)));
        // A reader that never reports the end then fails the comparison instead of running on
        // forever.
        if (keys.size() > 100) break;
    }
    return keys;
}

struct PlayCase {
    const char* name;
    // A std::string and not a C string, since some cases hold a NUL byte and need their length
    // given.
    std::string text;
    std::vector<std::string> keys;
};

class MacroPlayback : public ::testing::TestWithParam<PlayCase> {};

TEST_P(MacroPlayback, PlaysTheKeysOfTheText) {
    EXPECT_EQ(play(GetParam().text), GetParam().keys);
    // With one byte per refill every form is split at each possible place, such as between a caret
    // and its key or inside a number. The keys must not depend on it.
    EXPECT_EQ(play(GetParam().text, 1), GetParam().keys) << "read a byte at a time";
    EXPECT_EQ(play(GetParam().text, 512), GetParam().keys) << "read whole";
}

const std::string enter = "\r";

// A motion number skips leading blanks and then takes at most five characters: 123456 gives 12345,
// and -32769 gives -3276. What is no number, or does not fit in 16 bits, counts as 0, and the rest
// of the line is dropped. A line feed on its own plays nothing, so CR LF is one Enter.
INSTANTIATE_TEST_SUITE_P(
    Text, MacroPlayback,
    ::testing::Values(
        PlayCase{"SevenByteBox", "b^M^M\r%", {"b", "^M", "^M", enter}},
        PlayCase{"LastKeyOfAFileWithoutEndIsPlayed", "ab", {"a", "b"}},
        PlayCase{"OnlyPercentPlaysNothing", "%", {}},
        PlayCase{"EmptyFilePlaysNothing", "", {}},
        PlayCase{"PercentEndsBeforeTheRest", "ab%cd", {"a", "b"}},
        PlayCase{"EnterAndLineFeeds", "a\r\nb\n\nc\r", {"a", enter, "b", "c", enter}},
        PlayCase{"CtrlZIsTheEnd", "a\x1A" "b", {"a"}},
        PlayCase{"CaretMarksTheNextByteExtended", "^b^%^^", {"^b", "^%", "^^"}},
        PlayCase{"CaretTakesALineEndAsItStands", "^\r\nx", {"^\r", "x"}},
        PlayCase{"CaretAtTheEndPlaysNothing", "a^", {"a"}},
        PlayCase{"RightButtonIsOneEnter", "^x\r\nq", {enter, "q"}},
        PlayCase{"BothButtonsAreOneEsc", "^[\r\nq", {"\x1b", "q"}},
        PlayCase{"GraveAccentIsHandedOut", "`", {"`"}},
        PlayCase{"Motion", "^~   40\r\n  -12\r\nq", {"~40,-12", "q"}},
        PlayCase{"MotionWithLineFeedsOnly", "^~3\n4\nq", {"~3,4", "q"}},
        PlayCase{"MotionWithCarriageReturnsOnly", "^~3\r4\rq", {"~3,4", "q"}},
        PlayCase{"MotionOutside16BitsIsZero", "^~99999\r\n40000\r\n", {"~0,0"}},
        PlayCase{"MotionIsReadFromFiveCharacters", "^~123456\r\n  -32769\r\n^~  12 \r\n3    4\r\n",
                 {"~12345,-3276", "~12,3"}},
        PlayCase{"NulIsTheEnd", std::string("a\0b", 3), {"a"}},
        PlayCase{"CaretTakesNulAsItStands", std::string("^\0q", 3), {std::string("^\0", 2), "q"}},
        PlayCase{"MotionThatIsNoNumberIsZero", "^~ 12ab\r\n1 2\r\n^~-\r\n+7\r\n",
                 {"~0,0", "~0,7"}},
        PlayCase{"MotionAtTheEndOfTheFile", "^~  5", {"~5,0"}},
        PlayCase{"MotionLongLinesAreSkippedWhole",
                 "^~" + std::string(3000, ' ') + "5\r\n" + std::string(2000, '9') + "\r\nq",
                 {"~5,0", "q"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every recorded form plays back as the key the program got.
TEST(MacroText, RecordedFormsPlayBackAsTheirKeys) {
    // The forms stand directly behind one another, so each must also end where the next begins.
    // The closing percent sign adds no key.
    std::string text = macroTextForKey('b', false) + macroTextForKey(0x4D, true) +
                       macroTextForMotion(-639, 199) + macroTextForRightButton() +
                       macroTextForLeftButton() + macroTextForBothButtons() +
                       macroTextForKey('\r', false) + "%";
    // Each distance is padded on the left to five characters and ends its own line.
    EXPECT_EQ(macroTextForMotion(40, -5), "^~   40\r\n   -5\r\n");
    EXPECT_EQ(macroTextForRightButton(), "^x\r\n");
    EXPECT_EQ(macroTextForLeftButton(), "^\r\n");
    EXPECT_EQ(macroTextForBothButtons(), "^[\r\n");
    // The left button comes back as an extended key with the code of Enter, unlike the right
    // button, which plays as a plain Enter. Code 4Dh is the letter M, hence ^M.
    EXPECT_EQ(play(text), (std::vector<std::string>{"b", "^M", "~-639,199", enter, "^\r",
                                                    "\x1b", enter}));
}

}  // namespace
}  // namespace kesto
