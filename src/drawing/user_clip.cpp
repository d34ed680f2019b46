#include "drawing/user_clip.h"

#include "input/command_key.h"
#include "input/keys.h"
#include "screen/bitmap.h"

namespace kesto {

void toggleUserClip() {
    userClipOn = !userClipOn;
    if (userClipOn) {
        rubberKind = rubberBox;
        anchorX = cursorX;
        anchorY = cursorY;
        currentKey = {key::space, false};
        readCommandKey();
        // Whatever ended the pick, Esc included, sets the window.
        setClipRect(anchorX, anchorY, cursorX, cursorY);
    } else {
        restoreDefaultClip();
    }
}

}  // namespace kesto
