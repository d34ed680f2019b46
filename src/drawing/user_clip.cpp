#include "drawing/user_clip.h"

#include "input/command_key.h"
#include "input/keys.h"
#include "screen/bitmap.h"

namespace kesto {

void toggleUserClip() {
    bitmap.userClipOn = !bitmap.userClipOn;
    if (bitmap.userClipOn) {
        keys.currentKey = {key::space, false};
        readSecondPoint(boxFromAnchor);
        // Whatever ended the pick, Esc included, sets the window.
        setClipRect(reader.anchorX, reader.anchorY, reader.cursorX, reader.cursorY);
    } else {
        restoreDefaultClip();
    }
}

}  // namespace kesto
