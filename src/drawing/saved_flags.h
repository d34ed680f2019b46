// Whether each kind of work has been saved since it last changed; the exit questions read them.
#pragma once

namespace kesto {

struct SavedFlags {
    bool pictureSaved = true, patternSaved = true, fontSaved = true, pointsSaved = true;
};
inline SavedFlags saved;

}  // namespace kesto
