// The largest image a print preview or a GEM image may make: wider, taller or larger
// than this is refused with a clear error instead of taking all memory.
#pragma once
#include <cstdint>
#include <string>

namespace kesto {

constexpr int64_t pageMaxWidth = 20000;
constexpr int64_t pageMaxHeight = 60000;
constexpr int64_t pageMaxDots = 120000000;

inline bool pageSizeAllowed(int64_t width, int64_t height) {
    return width <= pageMaxWidth && height <= pageMaxHeight && width * height <= pageMaxDots;
}
inline std::string pageTooLarge(int64_t width, int64_t height) {
    return "too large: " + std::to_string(width) + " x " + std::to_string(height) +
           " dots (at most 20000 x 60000, 120 million in all)";
}

}  // namespace kesto
