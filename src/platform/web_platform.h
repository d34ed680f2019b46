// The web page's platform: the screen in a <canvas>, keys and the pointer from the page's
// events, the bell through WebAudio. Built only for the web; every wait goes through one
// asynchronous wait, so the page stays alive while the program waits for a key.
#pragma once
#include <memory>

#include "platform/platform.h"

namespace kesto {

// scriptRun: the keys come from the key script only, as in a headless run; when the
// program wants a key and the script is used up, the run ends (no mouse, no keyboard).
std::unique_ptr<Platform> makeWebPlatform(bool scriptRun);

// The graphics screen the canvas shows (display memory and the colour of set pixels), for
// Screen as PNG: after F10 the program has gone back to text mode, but the canvas keeps
// its last screen. False while no graphics screen has been shown.
bool webShownScreen(const uint8_t*& display, int& color);

}  // namespace kesto
