// The command line: the single-letter options (first character M or H) and the long
// options, which begin with "--".
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "convert/conversion.h"

namespace kesto {

struct Options {
    bool noMouse = false;   // M
    bool endAtOnce = false;  // H
    bool headless = false;
    bool scriptedMouse = false;  // headless with a mouse (still unless the script moves it)
    bool help = false;
    bool version = false;
    std::string keysFile, dumpFile, pngFile;
    size_t heapKB = 400;
    std::string printerTarget = "PRINTER.PRN";
    int printerStatus = -1;  // -1: decided by whether the target can be written
    std::string openFile;    // loaded (or played) at start as the File menu would
    bool home = false;       // work in ~/Kesto2 (the desktop entry), unless a file is opened
    ConvertOptions convert;  // a conversion when convert.input is given
};

// Returns false with a one-line message in error for an unknown or malformed option. One
// table of the options gives the parser, the options only a conversion takes, and --help.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// A row of --help: the keys or the option, and what it does.
struct HelpRow {
    const char* keys;
    const char* what;
};
std::vector<HelpRow> optionHelpRows();  // in the table's order, as the README lists them
std::string helpText();

inline Options options;  // the options of this run

}  // namespace kesto
