// The circle (stretched to look round on the tall-pixel screen) and the ellipse.
#pragma once
#include <cstdint>

namespace kesto {

struct CircleEngineState {
    int32_t lastCircleRadius = 0;
};
inline CircleEngineState circleEngine;

void drawCircle(int16_t cx, int16_t cy, int16_t px, int16_t py);
void drawEllipse(int16_t cx, int16_t cy, int16_t px, int16_t py);

}  // namespace kesto
