// The window platform: the screen in a resizable window, keys from the keyboard, the
// bell through the sound card. SDL stays inside the implementation.
#pragma once
#include <memory>
#include <string>

#include "platform/platform.h"

namespace kesto {

// Opens the window. Returns nullptr and a one-line message in `error` when no window
// can be opened (no display).
std::unique_ptr<Platform> makeSdlPlatform(std::string& error);

}  // namespace kesto
