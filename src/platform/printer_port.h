// The printer port: the target that stands for the printer, one job per print.
// A target is a file (or device) that each job is appended to, or "|command args": each
// job is piped to that command, started without a shell. A job opens on its first byte.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kesto {

// Status bytes of the printer readiness test.
constexpr int printerReadyStatus = 0x90;    // not busy, selected
constexpr int printerOfflineStatus = 0x08;  // I/O error

struct PrinterJob {
    bool open = false;  // the target was opened (by the first byte, or by the readiness
                        // test of a named pipe)
    int fd = -1;
    pid_t child = -1;   // the command of a pipe target
    int error = 0;      // the first DOS code a write gave (later writes are dropped)
    // A command, pipe or device that takes nothing for this long is given up: the write
    // fails, and at the end of the job a command still running is ended.
    int stallMs = 30000;
};

// The words of "|command args" behind the bar: split at blanks, single and double quotes
// group. False when no command is named or a quote is left open.
bool splitPrinterCommand(const std::string& target, std::vector<std::string>& words);
inline bool isPrinterCommand(const std::string& target) {
    return !target.empty() && target[0] == '|';
}

// 90h when the target can be written (a file: it or its folder is writable; a named
// pipe: something reads it, and the job keeps it open; a command: found and
// executable, never started to find out), else 08h.
int printerTargetStatus(const std::string& target, PrinterJob& job);

// Sends bytes to the job, opening it on the first; returns the DOS code (0 ok).
int printerJobWrite(PrinterJob& job, const std::string& target, const uint8_t* bytes, size_t n);

struct PrinterJobEnd {
    int code = 0;              // the first write or close error (DOS code)
    bool commandFailed = false;  // the command ended with a non-zero status or a signal
};
// Closes the job and waits for its command.
PrinterJobEnd printerJobEnd(PrinterJob& job);

}  // namespace kesto
