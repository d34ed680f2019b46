#include "files/file_commands.h"

namespace kesto {

// The file commands are not in this build yet: saving does nothing, and the data stays unsaved.
void saveScreen() {}
void savePattern() {}
void saveFont() {}
void savePoints() {}

}  // namespace kesto
