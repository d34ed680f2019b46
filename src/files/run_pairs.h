// Run pairs: the (count, value) byte pairs that compressed pictures and drawings are made of.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kesto {

// Appends the run pairs of data[0..n) to out: each pair is a count of 1 to 255 and the
// value repeated that many times. A run never reaches past the end of data.
void appendRunPairs(std::vector<uint8_t>& out, const uint8_t* data, size_t n);

struct RunPairsRead {
    size_t consumed = 0;  // input bytes taken (whole pairs only)
    size_t filled = 0;    // output bytes reached from the start
};

// Reads pairs from in[0..inSize) into out[0..outSize) until the input runs out or the
// output is full, whichever comes first. A count of 0 writes nothing; a count that
// reaches past the end of the output is cut there; a lone count byte at the end of the
// input is not taken. Output bytes that no pair reaches keep their content. At most
// outSize pairs are read: one per output byte is all that a sequence can use, and only
// pairs of count 0 could make more, so no input makes the decoding run on and on.
RunPairsRead decodeRunPairs(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize);

}  // namespace kesto
