// Writing the screen out at the end of a run: raw display memory or a PNG.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kesto {

// Both return false with a one-line message in error, naming the file, when it cannot
// be written.
bool writeDisplayDump(const std::string& path, const uint8_t* display, std::string& error);
// Set pixels in the CGA colour on black, 640x200.
bool writeDisplayPng(const std::string& path, const uint8_t* display, int color, std::string& error);
// The PNG bytes of that picture; false with the encoder's message in error.
bool encodeDisplayPng(const uint8_t* display, int color, std::vector<uint8_t>& png,
                      std::string& error);

}  // namespace kesto
