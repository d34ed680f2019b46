#include "shell/start_file.h"

#include <unistd.h>

#include <cctype>
#include <climits>

#include "files/file_commands.h"
#include "files/object_files.h"
#include "platform/cp437.h"
#include "platform/dosfile.h"

namespace kesto {

namespace {

struct StartKind {
    const char* extension;
    void (*retrieve)();
};

const StartKind startKinds[] = {
    {"PIC", retrieveScreen}, {"DWG", retrieveDrawing}, {"PAT", retrievePattern},
    {"FON", retrieveFont},   {"OBJ", retrieveObject},  {"PTS", loadPoints},
    {"MAC", playMacro},
};

const StartKind* kindOf(const std::string& name) {
    const std::string ext = upperExtension(name);
    for (const StartKind& k : startKinds)
        if (ext == k.extension) return &k;
    return nullptr;
}

// The program's name of a host file: code page 437, and relative to the current folder
// when it lies inside it, so that it fits the name field more often.
bool programName(const std::string& hostName, std::string& name) {
    std::string host = hostName;
    char here[PATH_MAX];
    if (!host.empty() && host[0] == '/' && getcwd(here, sizeof here)) {
        std::string folder = here;
        if (folder.back() != '/') folder += '/';
        if (host.compare(0, folder.size(), folder) == 0 && host.size() > folder.size())
            host = host.substr(folder.size());
    }
    return utf8NameToCp437(host, name);
}

}  // namespace

bool checkStartFile(const std::string& hostName, std::string& error) {
    const StartKind* kind = kindOf(hostName);
    if (!kind) {
        error = hostName + ": unknown extension (use .PIC, .DWG, .PAT, .FON, .OBJ, .PTS or .MAC)";
        return false;
    }
    std::string name;
    if (!programName(hostName, name)) {
        error = hostName + ": the name holds characters that file names here cannot have";
        return false;
    }
    const int code = dosProbe(name);
    if (code == dosFileNotFound || code == dosPathNotFound) {
        error = hostName + ": not found";
        return false;
    }
    if (code != dosOk || !dosExists(name)) {
        error = hostName + ": not a regular file";
        return false;
    }
    return true;
}

void openStartFile(const std::string& hostName) {
    const StartKind* kind = kindOf(hostName);
    std::string name;
    if (!kind || !programName(hostName, name)) return;
    fileCommands.givenName = name;
    kind->retrieve();
    fileCommands.givenName.clear();
}

}  // namespace kesto
