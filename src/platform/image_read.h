// How reading another program's image ended: whole, refused for its size, or unreadable.
// The decoder says what it found in its text; the caller words its message from the kind.
#pragma once

namespace kesto {

enum class ImageFault { none, tooLarge, damaged };

struct ImageRead {
    ImageFault fault = ImageFault::none;
    constexpr ImageRead() = default;
    constexpr ImageRead(ImageFault f) : fault(f) {}
    constexpr operator bool() const { return fault == ImageFault::none; }  // read whole
};

}  // namespace kesto
