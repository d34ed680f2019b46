// The Graph menu (F7): the points files, the points editor, the chart type menu and the
// keep-scale switch.
#pragma once

namespace kesto {

void graphMenu();
void chartTypeMenu();

}  // namespace kesto
