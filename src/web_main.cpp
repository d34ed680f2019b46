// The program in a web page: the page gives the command line (a key script for a test
// run) and the working folder; the same program runs on the web platform.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/saved_flags.h"
#include "platform/picture_output.h"
#include "platform/platform.h"
#include "platform/web_platform.h"
#include "shell/options.h"
#include "shell/program.h"

extern "C" void kesto_ended(int status);  // web/library.js

int main(int argc, char** argv) {
    using namespace kesto;
    std::vector<std::string> args(argv + 1, argv + argc);
    Options o;
    std::string error;
    if (!parseOptions(args, o, error)) {
        std::fprintf(stderr, "kesto2: %s\n", error.c_str());
        kesto_ended(2);
        return 2;
    }
    std::string script;
    if (!o.keysFile.empty()) {
        std::ifstream in(o.keysFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        script = text.str();
    }
    // --headless: the key script is the keyboard, and the run ends when it is used up.
    // The platform outlives the program: after F10 the page still shows its last screen,
    // and Screen as PNG still takes it from display memory.
    Platform* web = makeWebPlatform(o.headless).release();
    appendKeyScript(web->scriptKeys, script);
    const int status = runProgram(*web, o);
    kesto_ended(status);
    return status;
}

extern "C" {

// Whether leaving the page now would lose work the exit questions would offer to save.
EMSCRIPTEN_KEEPALIVE int kesto_unsaved_work() {
    using kesto::saved;
    return !(saved.pictureSaved && saved.patternSaved && saved.fontSaved && saved.pointsSaved);
}

// The screen the canvas shows as a PNG, as --png writes it; the page reads size bytes at
// the pointer.
EMSCRIPTEN_KEEPALIVE const uint8_t* kesto_screen_png(int* size) {
    static std::vector<uint8_t> png;
    std::string error;
    png.clear();
    const uint8_t* display = kesto::platform ? kesto::platform->display : nullptr;
    int color = kesto::platform ? kesto::platform->pixelColor : 15;
    kesto::webShownScreen(display, color);
    if (!display || !kesto::encodeDisplayPng(display, color, png, error)) png.clear();
    *size = int(png.size());
    return png.data();
}

}
