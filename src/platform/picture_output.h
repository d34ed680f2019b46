// Writing the screen out at the end of a run: raw display memory or a PNG.
#pragma once
#include <cstdint>
#include <string>

namespace kesto {

// Both return false with a message in error when the file cannot be written.
bool writeDisplayDump(const std::string& path, const uint8_t* display, std::string& error);
// Set pixels in the CGA colour on black, 640x200.
bool writeDisplayPng(const std::string& path, const uint8_t* display, int color, std::string& error);

// The 16 CGA colours as 0xRRGGBB.

}  // namespace kesto
