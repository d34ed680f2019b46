// The output of one print: the destination prompt, the channel the engines write to
// (the printer target, a file, or nothing for NUL), the readiness test and the stop poll.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dosfile.h"
#include "platform/printer_port.h"

namespace kesto {

enum class PrintDestination { none, printer, file, discard };

struct PrintOutput {
    PrintDestination destination = PrintDestination::none;
    bool outputIsFile = false;  // a name was typed (PRN and LPT1 too)
    DosFile file;
    PrinterJob job;
    int firstError = 0;         // the first write error, shown once the print is over
};
inline PrintOutput printOutput;

// Printer device names at the prompt, any case, with or without a colon.
bool namesPrinterDevice(const std::string& name);
bool namesNullDevice(const std::string& name);

bool openPrintOutput();
// Closes the channel and reports the first write or close error, or a failed command.
void closePrintOutput();
void printBytes(const uint8_t* bytes, size_t n);
inline void printBytes(const std::string& bytes) {
    printBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool checkPrinterReady();
bool pollStop();

}  // namespace kesto
