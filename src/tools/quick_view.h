// Quick view: the whole drawing reduced by 2 across and 4 down onto one screen until Enter
// or Esc, then the screen exactly as it was.
#pragma once

namespace kesto {

void quickView();

}  // namespace kesto
