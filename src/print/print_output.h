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
    std::string name;           // the name typed: a print made again goes there too
    DosFile file;
    PrinterJob job;
    int firstError = 0;         // the first write error, shown once the print is over
    // The print was stopped while the printer took nothing: the rest is dropped.
    bool abandoned = false;
    bool keepFile = true;       // false: the file named is not left behind
};
inline PrintOutput printOutput;

// Printer device names at the prompt, any case, with or without a colon.
bool namesPrinterDevice(const std::string& name);
bool namesNullDevice(const std::string& name);

bool openPrintOutput();
// The destination of the print before, opened again (a file without asking again).
bool reopenPrintOutput();
// Closes the channel; waits, with the stop poll, until the printer has taken the job.
// Reports the first write or close error, or "Printer error" for a job the printer did
// not take whole; true when the user answers that the print is to be made again.
bool closePrintOutput();
void printBytes(const uint8_t* bytes, size_t n);
inline void printBytes(const std::string& bytes) {
    printBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool checkPrinterReady();
// A key typed ahead: "Stop Printing?". Also true once a print has been given up.
bool pollStop();

}  // namespace kesto
