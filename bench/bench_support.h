// A fresh program in graphics mode for the benchmarks.
#pragma once
#include "platform/headless_platform.h"
#include "screen/overlays.h"
#include "shell/options.h"
#include "shell/program.h"

namespace kesto {

struct FreshProgram {
    HeadlessPlatform screen;
    explicit FreshProgram(bool overlays = false) {
        platform = &screen;
        options = Options{};
        resetProgramState();
        screen.setVideoMode(VideoMode::Graphics);
        if (overlays) {
            toggleMenuBar();
            togglePanel();
        }
    }
};

}  // namespace kesto
