// The nine printer types, their resolutions and the control strings each pair sends.
#pragma once
#include <string>

namespace kesto {

enum PrinterType : int {
    ibmGraphic = 1,
    epsonFx = 2,
    genericEpson = 3,
    laserJet = 4,
    okidata = 5,
    microPrism = 6,
    cItoh = 7,
    gemImage = 8,
    dmp400 = 9,
};
constexpr int printerTypeCount = 9;

struct PrinterKind {
    const char* menuText;
    const char* optionName;         // its name for --printer-type
    int resolutions;                // entries of its resolution menu
    const char* resolutionTexts[4];
};
const PrinterKind& printerKind(int type);  // type 1..9
constexpr const char* printerHotKeys = "IENHOMCGD";
// The type of an option name (any case), 0 for none; and every name in type order,
// ", " between them.
int printerTypeOfName(const std::string& name);
std::string printerTypeNames();

// The byte strings the engines send, set before each print (bytes, not text).
struct PrintControl {
    std::string printerInit;      // up to 10 bytes
    std::string graphicsCommand;  // up to 20 bytes
};
inline PrintControl printControl;

// Sets the strings for (type, resolution); types that do not use printerInit keep it.
void setControlStrings(int type, int resolution);
// The graphicsCommand of (type, resolution), without touching printControl; empty when
// the pair does not exist.
std::string graphicsCommandFor(int type, int resolution);

}  // namespace kesto
