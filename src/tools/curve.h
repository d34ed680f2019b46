// Curve: a smooth curve through 4 to 20 points placed one after another, joined by
// exclusive-or previews while they are placed.
#pragma once

namespace kesto {

constexpr int curveMaxPoints = 20;

void curveTool();

}  // namespace kesto
