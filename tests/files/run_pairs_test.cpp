/*
 * Checks a run-length coding in which each run becomes a count byte followed by a value byte.
 * Encoding and decoding are first tested apart, against pairs written out by hand, so that an
 * error made alike in both directions cannot hide. The last test then sends a long sequence
 * through both and compares it with the original.
 */
#include "files/run_pairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes repeat(size_t n, uint8_t v) { return Bytes(n, v); }

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct EncodeCase {
    std::string name;
    Bytes data;
    Bytes pairs;
};

TEST(RunPairs, EncodesRunsOfAtMost255) {
    // A count has to fit one byte, so a longer run is split: 300 zeros become 255 and 45.
    const EncodeCase cases[] = {
        {"empty", {}, {}},
        {"one byte", {0x42}, {1, 0x42}},
        {"distinct bytes", {1, 2, 3}, {1, 1, 1, 2, 1, 3}},
        {"runs of two and three", {7, 7, 0, 0, 0}, {2, 7, 3, 0}},
        {"exactly 255", repeat(255, 0xFF), {255, 0xFF}},
        {"256 splits into 255 and 1", repeat(256, 0x11), {255, 0x11, 1, 0x11}},
        {"run after a long run", join({repeat(300, 0), {5}}), {255, 0, 45, 0, 1, 5}},
        {"runs of 255 restart the count", repeat(510, 9), {255, 9, 255, 9}},
    };
    for (const auto& c : cases) {
        Bytes out;
        appendRunPairs(out, c.data.data(), c.data.size());
        EXPECT_EQ(out, c.pairs) << c.name;
    }
}

TEST(RunPairs, AppendsBehindWhatIsThere) {
    Bytes out = {0xAA};
    const uint8_t data[] = {3, 3};
    appendRunPairs(out, data, 2);
    EXPECT_EQ(out, (Bytes{0xAA, 2, 3}));
}

struct DecodeCase {
    std::string name;
    Bytes input;
    size_t outSize;
    Bytes expected;  // the output after decoding into a buffer of 0xEE bytes
    // Input bytes used, in whole pairs: {2, 6, 3} gives 2, as the last count has no value.
    size_t consumed;
    size_t filled;
};

TEST(RunPairs, DecodesUntilTheInputEndsOrTheOutputIsFull) {
    const DecodeCase cases[] = {
        {"empty input keeps everything", {}, 4, {0xEE, 0xEE, 0xEE, 0xEE}, 0, 0},
        {"pairs fill in order", {2, 1, 2, 2}, 4, {1, 1, 2, 2}, 4, 4},
        {"a short input leaves the rest", {1, 5}, 4, {5, 0xEE, 0xEE, 0xEE}, 2, 1},
        {"a count of 0 writes nothing", {0, 9, 1, 4}, 3, {4, 0xEE, 0xEE}, 4, 1},
        {"a lone count byte is ignored", {2, 6, 3}, 4, {6, 6, 0xEE, 0xEE}, 2, 2},
        {"a count past the end is cut", {3, 8, 9, 1}, 4, {8, 8, 8, 1}, 4, 4},
        {"a count of 255 into 2 bytes", {255, 3}, 2, {3, 3}, 2, 2},
        {"pairs after a full output stay unread", {2, 7, 0, 0, 1, 1}, 2, {7, 7}, 2, 2},
    };
    for (const auto& c : cases) {
        // 0xEE occurs in no input, so a byte the decoder left alone can be told from one it wrote.
        Bytes out(c.outSize, 0xEE);
        RunPairsRead r = decodeRunPairs(c.input.data(), c.input.size(), out.data(), out.size());
        EXPECT_EQ(out, c.expected) << c.name;
        EXPECT_EQ(r.consumed, c.consumed) << c.name;
        EXPECT_EQ(r.filled, c.filled) << c.name;
    }
}

TEST(RunPairs, DecodingTheEncodingGivesTheSequenceBack) {
    Bytes data(4000);
    // The 1000 zeros need four pairs, 255 three times and then 235; after them come short runs,
    // mostly of seven, of the values 0 to 2.
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i < 1000 ? 0 : (i / 7) % 3);
    Bytes pairs;
    appendRunPairs(pairs, data.data(), data.size());
    Bytes back(data.size(), 0xEE);
    RunPairsRead r = decodeRunPairs(pairs.data(), pairs.size(), back.data(), back.size());
    EXPECT_EQ(back, data);
    // The output is full exactly when the pairs run out, so a surplus pair from the encoder would
    // show here, though not in the data.
    EXPECT_EQ(r.consumed, pairs.size());
}

}  // namespace
}  // namespace kesto
