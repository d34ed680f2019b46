#pragma once

namespace kesto {

// Alt-W: a clip window picked with a rubber box, or back to the default clip rectangle.
void toggleUserClip();

}  // namespace kesto
