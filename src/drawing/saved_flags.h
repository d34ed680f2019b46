// Whether each kind of work has been saved since it last changed; the exit questions read them.
#pragma once

namespace kesto {

inline bool pictureSaved = true, patternSaved = true, fontSaved = true, pointsSaved = true;

inline void resetSavedFlags() { pictureSaved = patternSaved = fontSaved = pointsSaved = true; }

}  // namespace kesto
