#include "shell/command_loop.h"

#include <cctype>

#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "screen/user_clip.h"
#include "shell/program.h"
#include "tools/shape_tools.h"

namespace kesto {

namespace {

struct KeyCommand {
    uint8_t code;
    void (*run)();
};

const KeyCommand extendedCommands[] = {
    {key::altW, toggleUserClip},
};

const KeyCommand plainCommands[] = {
    {'B', boxTool},
    {'L', lineTool},
};

template <size_t N>
void runFrom(const KeyCommand (&table)[N], uint8_t code) {
    for (const KeyCommand& c : table)
        if (c.code == code) {
            c.run();
            return;
        }
}

}  // namespace

void runCommand() {
    if (currentKey.extended) {
        // The left mouse button opens the Draw menu.
        if (leftButton) currentKey.code = key::f2;
        runFrom(extendedCommands, currentKey.code);
    } else {
        runFrom(plainCommands, uint8_t(std::toupper(currentKey.code)));
    }
}

void commandLoop() {
    for (;;) {
        readCommandKey();
        runCommand();
        if (isExtendedKey(key::f10)) {
            exitPrompts();
            // The answer leaves the F10's extended flag; only the code tells Esc.
            if (currentKey.code != key::esc) return;
        }
    }
}

}  // namespace kesto
