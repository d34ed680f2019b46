// The save commands that the exit questions offer.
#pragma once

namespace kesto {

void saveScreen();
void savePattern();
void saveFont();
void savePoints();

}  // namespace kesto
