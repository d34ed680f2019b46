// A fresh program in graphics mode for the benchmarks.
#pragma once
#include <unistd.h>

#include <filesystem>

#include "platform/headless_platform.h"
#include "drawing/overlays.h"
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
