// The Pattern menu (F4): choose the current fill pattern, or edit it.
#pragma once

namespace kesto {

void patternMenu();

}  // namespace kesto
