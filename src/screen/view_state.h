// What the screen shows over the picture and of the drawing: the overlay switches, the
// grid spacing and the number of the shown window. The overlay and window commands change
// them; the pixel and input layers below those commands read them.
#pragma once
#include <cstdint>

namespace kesto {

struct ViewState {
    bool menuBarOn = false, panelOn = false, gridOn = false, snapOn = false;
    int16_t gridSpacing = 8;
    int16_t windowNumber = 1;  // 1..28: the tile at the window's top left
};
inline ViewState view;

}  // namespace kesto
