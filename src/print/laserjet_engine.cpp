// HP LaserJet+: every source row sent twice as a raster transfer of its bytes.
#include <string>
#include <vector>

#include "print/print_engines.h"
#include "print/print_output.h"
#include "print/printer_codes.h"

namespace kesto {

void laserJetStream(const PrintSource& source) {
    printBytes(printControl.graphicsCommand + "\x1b*r1A");
    const int n = source.widthBytes;
    const std::string command = "\x1b*b" + std::to_string(n) + "W";
    std::vector<uint8_t> transfer(command.begin(), command.end());
    transfer.resize(command.size() + size_t(n));
    bool stopped = false;
    for (int r = source.firstRow; r <= source.lastRow && !stopped; ++r) {
        source.fetchRow(r, transfer.data() + command.size());
        for (int twice = 0; twice < 2 && !stopped; ++twice) {
            printBytes(transfer.data(), transfer.size());
            stopped = pollStop();
        }
    }
    // A file keeps the raster open for whatever it is sent on with.
    if (!printOutput.outputIsFile) printBytes("\x1b*rB");
}

}  // namespace kesto
