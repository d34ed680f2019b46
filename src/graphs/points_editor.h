// The points editor: the twenty graph points in two columns, X and Y, edited field by
// field with the arrows, Insert and Delete; Enter or F9 ends it.
#pragma once

namespace kesto {

// Text cells of the list: point i is on row i + 4, X in columns 20..24, Y in 28..32.
constexpr int pointsFirstRow = 5;
constexpr int xFieldColumn = 20, yFieldColumn = 28;

void pointsEditor();

}  // namespace kesto
