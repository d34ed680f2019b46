// Picks the platform from the command line and runs the program.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "platform/dosfile.h"
#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"
#include "shell/options.h"
#include "shell/program.h"
#include "shell/start_file.h"

int main(int argc, char** argv) {
    using namespace kesto;
    std::vector<std::string> args(argv + 1, argv + argc);
    Options o;
    std::string error;
    if (!parseOptions(args, o, error)) {
        std::fprintf(stderr, "kesto2: %s\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("kesto2 %s\n", KESTO_VERSION);
        return 0;
    }
    if (!o.convert.input.empty()) {
        // No platform: nothing is shown and no key is read.
        installTempFileCleanup();
        std::string partial;
        if (!convertFile(o.convert, error, &partial)) {
            std::fprintf(stderr, "kesto2: %s\n", error.c_str());
            return 1;
        }
        // A preview with commands it could not draw: written, but said to be partial.
        if (!partial.empty()) {
            std::fprintf(stderr, "kesto2: %s\n", partial.c_str());
            return 3;
        }
        return 0;
    }
    if (!o.openFile.empty() && !checkStartFile(o.openFile, error)) {
        std::fprintf(stderr, "kesto2: %s\n", error.c_str());
        return 1;
    }
    std::string script;
    if (!o.keysFile.empty()) {
        std::ifstream in(o.keysFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "kesto2: cannot read the key script %s\n", o.keysFile.c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        script = text.str();
    }
    std::unique_ptr<Platform> platform;
    if (o.headless) {
        platform = std::make_unique<HeadlessPlatform>();
    } else if (!o.endAtOnce) {
        platform = makeSdlPlatform(error);
        if (!platform) {
            std::fprintf(stderr, "kesto2: %s\n", error.c_str());
            return 1;
        }
    } else {
        platform = std::make_unique<HeadlessPlatform>();  // H ends before anything is shown
    }
    appendKeyScript(platform->scriptKeys, script);
    return runProgram(*platform, o);
}
