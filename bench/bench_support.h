// A fresh program in graphics mode for the benchmarks.
#pragma once
#include <unistd.h>

#include <filesystem>

#include "platform/headless_platform.h"
#include "drawing/overlays.h"
#include "drawing/tiles.h"
#include "screen/bitmap.h"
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

// Every tile of the drawing holds a few lines, so that no slot is empty; window 1 shown.
inline void fillTheDrawing() {
    for (int w : {1, 3, 9, 11, 17, 19, 21, 23}) {
        view.windowNumber = int16_t(w);
        for (int y = 0; y < 200; y += 9) drawLine(0, int16_t(y), 639, int16_t(199 - y));
        storeWindow();
    }
    view.windowNumber = 1;
    loadWindow();
}

// A folder of its own for benchmarks that read or write files (KESTO2.CFG among them).
struct ScratchFolder {
    std::filesystem::path previous = std::filesystem::current_path(), path;
    ScratchFolder() {
        char tmpl[] = "/tmp/kesto-bench-XXXXXX";
        path = mkdtemp(tmpl);
        std::filesystem::current_path(path);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(previous);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace kesto
