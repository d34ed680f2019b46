// The two-point drawing commands: box, rectangle, circle, ellipse, line, multiple line, arc.
#pragma once

namespace kesto {

// What every drawing command does first: the undo copy, and the picture becomes unsaved.
void startDrawingCommand();

void boxTool();
void rectangleTool();
void circleTool();
void ellipseTool();
void lineTool();
void multiLineTool();
void arcTool();

}  // namespace kesto
