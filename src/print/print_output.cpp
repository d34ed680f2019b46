#include "print/print_output.h"

#include <cctype>

#include "input/keys.h"
#include "input/line_editor.h"
#include "input/message_box.h"
#include "platform/platform.h"

namespace kesto {

static std::string deviceName(const std::string& name) {
    std::string n;
    for (char c : name) n += char(std::toupper(uint8_t(c)));
    if (!n.empty() && n.back() == ':') n.pop_back();
    return n;
}

bool namesPrinterDevice(const std::string& name) {
    std::string n = deviceName(name);
    return n == "PRN" || n == "LPT1";
}

bool namesNullDevice(const std::string& name) { return deviceName(name) == "NUL"; }

// A typed name that is a file: asks before an existing one is replaced; retries while
// the error dialog is answered Y.
static bool createPrintFile(const std::string& name) {
    if (dosExists(name)) {
        bool answer = true;
        messageBox(name + " Exists", "Overwrite [Y/N]?", answer);
        if (!answer) return false;
    }
    for (;;) {
        int code = dosCreate(printOutput.file, name);
        if (!dosErrorDialog(code)) return true;
        if (!messages.tryAgain) return false;
    }
}

bool openPrintOutput() {
    printOutput = PrintOutput{};
    printOutput.job.stallMs = platform->printerStallMs;
    std::string name;
    promptFileName(name, "Enter or filename:", "*.prtz");
    if (lineEditor.promptEscaped) return false;
    printOutput.outputIsFile = !name.empty();
    if (name.empty() || namesPrinterDevice(name)) {
        // The job opens on its first byte: a print that sends nothing starts none.
        printOutput.destination = PrintDestination::printer;
        return true;
    }
    if (namesNullDevice(name)) {
        printOutput.destination = PrintDestination::discard;
        return true;
    }
    if (!createPrintFile(name)) return false;
    printOutput.destination = PrintDestination::file;
    return true;
}

void printBytes(const uint8_t* bytes, size_t n) {
    if (n == 0) return;
    int code = dosOk;
    switch (printOutput.destination) {
        case PrintDestination::printer:
            code = printerJobWrite(printOutput.job, platform->printerTarget, bytes, n);
            if (code == dosOk) platform->printerSent(bytes, n);
            break;
        case PrintDestination::file: code = dosWrite(printOutput.file, bytes, n); break;
        default: break;
    }
    if (code != dosOk && printOutput.firstError == dosOk) printOutput.firstError = code;
}

void closePrintOutput() {
    int code = printOutput.firstError;
    bool commandFailed = false;
    if (printOutput.destination == PrintDestination::printer) {
        PrinterJobEnd end = printerJobEnd(printOutput.job);
        if (code == dosOk) code = end.code;
        commandFailed = end.commandFailed;
    } else if (printOutput.destination == PrintDestination::file) {
        int closeCode = dosClose(printOutput.file);
        if (code == dosOk) code = closeCode;
    }
    printOutput.destination = PrintDestination::none;
    if (code != dosOk) {
        dosErrorDialog(code);  // once: the print is over, there is nothing to retry
    } else if (commandFailed) {
        bool answer = false;
        messageBox("Printer error", "", answer);
    }
}

static const char* statusMessage(int status) {
    switch (status) {
        case 0x90: return nullptr;
        case 0x08: return "Printer off line";
        case 0x20:
        case 0x28:
        case 0xB0: return "Printer out of paper";
        case 0xA8:
        case 0xB8:
        case 0xE8: return "Printer Off";
        default: return "Printer error";
    }
}

bool checkPrinterReady() {
    if (printOutput.outputIsFile) return true;
    for (;;) {
        int status = platform->printerStatusSetting >= 0
                         ? platform->printerStatusSetting
                         : printerTargetStatus(platform->printerTarget, printOutput.job);
        const char* message = statusMessage(status);
        if (!message) return true;
        bool answer = true;
        messageBox(message, "Try again [Y/N]?", answer);
        if (!answer) return false;
    }
}

bool pollStop() {
    if (!platform->keyTypedAhead()) return false;
    readKeyboardKey();  // the whole key, both bytes of an extended one
    bool answer = true;
    messageBox("Stop Printing?", "[Y/N]", answer);
    return answer;
}

}  // namespace kesto
