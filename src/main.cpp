// Picks the platform from the command line and runs the program.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "platform/dosfile.h"
#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"
#include "shell/options.h"
#include "shell/program.h"
#include "shell/start_file.h"

namespace {

// A key script is typed, not streamed: a regular file, read whole, of a size a person's
// or a monkey's keys reach (a million keys are some 2 MB).
constexpr size_t maxKeyScriptBytes = size_t(16) << 20;

}  // namespace

int main(int argc, char** argv) {
    using namespace kesto;
    // A pipe whose reader leaves (a save, an output, the printer) is a write error.
    ignoreBrokenPipes();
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
        std::vector<uint8_t> bytes;
        int code = readHostFile(o.keysFile, maxKeyScriptBytes, bytes);
        if (code != dosOk) {
            std::string why = code == dosFileTooLong ? "too large (at most 16 MB)"
                                                     : dosCodeReason(code, o.keysFile);
            std::fprintf(stderr, "kesto2: cannot read the key script %s: %s\n", o.keysFile.c_str(),
                         why.c_str());
            return 2;
        }
        script.assign(bytes.begin(), bytes.end());
    }
    if (o.scriptedMouse && !o.headless) {
        std::fprintf(stderr, "kesto2: --mouse needs --headless (a window has the real mouse)\n");
        return 2;
    }
    // A file opened at start is worked on in its own folder, so that a save goes back to
    // it; the outputs named on the command line stay where they were meant.
    if (!o.openFile.empty() || o.home) {
        anchorOutputNames(o);
        if (!o.openFile.empty() ? !enterStartFolder(o.openFile, error) : !enterHomeFolder(error)) {
            std::fprintf(stderr, "kesto2: %s\n", error.c_str());
            return 1;
        }
    }
    std::unique_ptr<Platform> platform;
    if (o.headless) {
        auto headless = std::make_unique<HeadlessPlatform>();
        if (o.scriptedMouse) headless->installMouse();
        if (!headless->typeScript(script, error)) {
            std::fprintf(stderr, "kesto2: %s\n", error.c_str());
            return 2;
        }
        script.clear();
        platform = std::move(headless);
    } else if (!o.endAtOnce) {
        platform = makeSdlPlatform(error);
        if (!platform) {
            std::fprintf(stderr, "kesto2: %s\n", error.c_str());
            return 1;
        }
    } else {
        platform = std::make_unique<HeadlessPlatform>();  // H ends before anything is shown
    }
    if (!o.headless && script.find("^~") != std::string::npos) {
        // Only the headless runner has a mouse that a script can move.
        std::fprintf(stderr, "kesto2: mouse steps (^~) in a key script need --headless\n");
        return 2;
    }
    appendKeyScript(platform->scriptKeys, script);
    return runProgram(*platform, o);
}
