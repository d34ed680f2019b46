// The two-point drawing commands.
#pragma once

namespace kesto {

// What every drawing command does first: the undo copy, and the picture becomes unsaved.
void startDrawingCommand();

void boxTool();
void lineTool();

}  // namespace kesto
