/*
 * Carries a print's bytes to a printer job, a file or nowhere, as the typed name decides. Opening
 * fills printOutput, the state shared by the functions here; printBytes() sends, and
 * closePrintOutput() ends the job or file and returns whether to print again, for which
 * reopenPrintOutput() takes the same destination. A failure or a stop is kept in that state until
 * the close, so printBytes() returns nothing to its caller.
 */
#include "print/print_output.h"

#include <cctype>

#include "input/keys.h"
#include "input/line_editor.h"
#include "input/message_box.h"
#include "platform/platform.h"
#include "platform/printer_port.h"

namespace kesto {

// Upper case and without one trailing colon, so that "lpt1:" compares equal to "LPT1".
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
static bool createPrintFile(const std::string& name, bool askToReplace) {
    if (askToReplace && dosExists(name)) {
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

// False means that no destination was set: the user refused to replace the file or gave up after a
// failed create.
static bool openDestination(bool askToReplace) {
    const std::string& name = printOutput.name;
    if (name.empty() || namesPrinterDevice(name)) {
        // The job opens on its first byte: a print that sends nothing starts none.
        printOutput.destination = PrintDestination::printer;
        return true;
    }
    if (namesNullDevice(name)) {
        printOutput.destination = PrintDestination::discard;
        return true;
    }
    if (!createPrintFile(name, askToReplace)) return false;
    printOutput.destination = PrintDestination::file;
    return true;
}

bool openPrintOutput() {
    printOutput = PrintOutput{};
    std::string name;
    promptFileName(name, "Enter or filename:", "*.prtz");
    if (lineEditor.promptEscaped) return false;
    // True for any typed name, a device name too; checkPrinterReady() then asks for no status.
    printOutput.outputIsFile = !name.empty();
    printOutput.name = name;
    return openDestination(true);
}

// Starts from a fresh state, since the old firstError or abandoned would spoil the new attempt.
// Only the name and outputIsFile are carried over, and replacing is not asked about, the name
// having been accepted at the first open.
bool reopenPrintOutput() {
    PrintOutput again;
    again.outputIsFile = printOutput.outputIsFile;
    again.name = printOutput.name;
    printOutput = std::move(again);
    return openDestination(false);
}

// How long one look at a waiting printer sleeps: the stop poll answers well within 100 ms.
constexpr int printerWaitMs = 20;

// Once the print is abandoned, further bytes are dropped, so a stream still running ends without
// output. An error does not block later calls.
void printBytes(const uint8_t* bytes, size_t n) {
    if (n == 0 || printOutput.abandoned) return;
    int code = dosOk;
    switch (printOutput.destination) {
        case PrintDestination::printer:
            // The printer may take part of the bytes: if it takes 300 of 1000, the next turn
            // offers the 700 from offset 300.
            for (size_t done = 0; done < n;) {
                size_t sent = 0;
                code = printerJobSend(printOutput.job, platform->printerTarget, bytes + done,
                                      n - done, sent);
                if (sent) platform->printerSent(bytes + done, sent);
                done += sent;
                // Leaves before the stop poll when all is sent, so the user is asked only while
                // bytes are waiting.
                if (code != dosOk || done == n) break;
                // The printer takes nothing for now: it is waited for as long as the user
                // lets it, with the stop poll running meanwhile.
                if (pollStop()) {
                    printOutput.abandoned = true;
                    break;
                }
                printerJobWait(printOutput.job, printerWaitMs);
            }
            break;
        case PrintDestination::file: code = dosWrite(printOutput.file, bytes, n); break;
        default: break;
    }
    // The first error is kept, as later ones may only follow from it.
    if (code != dosOk && printOutput.firstError == dosOk) printOutput.firstError = code;
}

bool closePrintOutput() {
    int code = printOutput.firstError;
    bool printerError = false;
    if (printOutput.destination == PrintDestination::printer) {
        PrinterJobEnd end;
        // Each look waits at most briefly for the job to finish, so the user can still stop a
        // print whose bytes have all been handed over.
        while (!printOutput.abandoned && !printerJobFinish(printOutput.job, printerWaitMs, end))
            if (pollStop()) printOutput.abandoned = true;
        if (printOutput.abandoned) {
            printerJobAbandon(printOutput.job);
        } else {
            // An error met while sending goes before the one the job ends with; the same holds for
            // a file's close code below.
            if (code == dosOk) code = end.code;
            printerError = end.notAllTaken || end.commandFailed;
        }
    } else if (printOutput.destination == PrintDestination::file) {
        if (printOutput.keepFile) {
            int closeCode = dosClose(printOutput.file);
            if (code == dosOk) code = closeCode;
        } else {
            dosDiscard(printOutput.file);
        }
    }
    printOutput.destination = PrintDestination::none;
    // A print the user gave up is no error; any other failure can be made again.
    if (printOutput.abandoned) return false;
    // Asked in place of the error dialog, so code is not shown when the printer itself reports
    // trouble.
    if (printerError) {
        bool answer = true;
        messageBox("Printer error", "Try again [Y/N]?", answer);
        return answer;
    }
    return dosErrorDialog(code) && messages.tryAgain;
}

static const char* statusMessage(int status) {
    switch (status) {
        case printerReadyStatus: return nullptr;
        case printerOfflineStatus: return "Printer off line";
        case 0x20:
        case 0x28:
        case 0xB0: return "Printer out of paper";
        case 0xA8:
        case 0xB8:
        case 0xE8: return "Printer Off";
        default: return "Printer error";
    }
}

// Asks for the status again after each Y, until the printer is ready or the user answers N. A
// status setting of zero or more is used instead of asking the printer.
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

// Returns true when printing should stop. An abandoned print answers at once, without a second
// question. The answer is not stored here: printBytes() and closePrintOutput() set abandoned
// themselves when they get true.
bool pollStop() {
    if (printOutput.abandoned) return true;
    if (!platform->keyTypedAhead()) return false;
    readKeyboardKey();  // the whole key, both bytes of an extended one
    bool answer = true;
    messageBox("Stop Printing?", "[Y/N]", answer);
    return answer;
}

}  // namespace kesto
