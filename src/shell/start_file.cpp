#include "shell/start_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "files/file_commands.h"
#include "files/object_files.h"
#include "platform/cp437.h"
#include "platform/dosfile.h"
#include "platform/printer_port.h"
#include "shell/options.h"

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

// The program's name of a host file relative to the current folder: code page 437 with
// its folders parted by backslashes, as the name field holds names; false when the code
// page cannot spell it.
bool programName(const std::string& hostName, std::string& name) {
    if (!utf8NameToCp437(hostName, name)) return false;
    for (char& c : name)
        if (c == '/') c = '\\';
    return true;
}

std::string upperText(std::string text) {
    for (char& c : text) c = char(std::toupper(uint8_t(c)));
    return text;
}

}  // namespace

bool checkStartFile(const std::string& hostName, std::string& error) {
    if (!kindOf(hostName)) {
        error = hostName + ": unknown extension (use .PIC, .DWG, .PAT, .FON, .OBJ, .PTS or .MAC)";
        return false;
    }
    // The host's own name: one the code page cannot spell is opened all the same.
    struct stat st;
    if (stat(hostName.c_str(), &st) != 0) {
        error = hostName + (errno == ENOENT || errno == ENOTDIR ? ": not found" : ": not a regular file");
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = hostName + ": not a regular file";
        return false;
    }
    return true;
}

bool enterStartFolder(std::string& hostName, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path = fs::absolute(fs::path(hostName), ec).lexically_normal();
    if (ec) {
        error = hostName + ": " + ec.message();
        return false;
    }
    fs::path folder = path.parent_path();
    std::string name = path.filename().string();
    const std::string dataFolder = folder.filename().string();
    if (folder != folder.root_path() && upperText(dataFolder) == upperExtension(name)) {
        name = dataFolder + "/" + name;
        folder = folder.parent_path();
    }
    if (chdir(folder.c_str()) != 0) {
        error = hostName + ": cannot work in " + folder.string() + " (" + std::strerror(errno) + ")";
        return false;
    }
    hostName = name;
    return true;
}

void anchorOutputNames(Options& o) {
    auto anchor = [](std::string& name) {
        std::error_code ec;
        if (name.empty()) return;
        std::filesystem::path absolute = std::filesystem::absolute(name, ec);
        if (!ec) name = absolute.string();
    };
    anchor(o.dumpFile);
    anchor(o.pngFile);
    // The printer file named on the command line; the default one is the working folder's.
    if (o.printerTarget != Options{}.printerTarget && !isPrinterCommand(o.printerTarget))
        anchor(o.printerTarget);
}

bool enterHomeFolder(std::string& error) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || !*home) {
        error = "no home folder to work in (HOME is not set)";
        return false;
    }
    const std::string folder = std::string(home) + "/Kesto2";
    auto make = [&](const std::string& path) {
        if (mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) return true;
        error = path + ": cannot be made (" + std::strerror(errno) + ")";
        return false;
    };
    if (!make(folder)) return false;
    if (chdir(folder.c_str()) != 0) {
        error = folder + ": cannot work in it (" + std::strerror(errno) + ")";
        return false;
    }
    for (const char* d : dataFolders)
        if (!make(d)) return false;
    return true;
}

void openStartFile(const std::string& hostName) {
    const StartKind* kind = kindOf(hostName);
    if (!kind) return;
    std::string name;
    // A name the code page cannot spell is handed on as the host's; the field cannot hold it.
    fileCommands.givenName = programName(hostName, name) ? name : hostNameAsIs(hostName);
    kind->retrieve();
    fileCommands.givenName.clear();
}

}  // namespace kesto
