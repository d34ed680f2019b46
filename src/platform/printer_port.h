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
    int fd = -1;        // written without blocking: a target that takes nothing stalls
    bool command = false;  // the target is a command ("|command args")
    pid_t child = -1;      // that command while it runs
    int error = 0;      // the first DOS code a write gave (later writes are dropped)
    bool notAllTaken = false;  // the command ended (or closed its input) before the last byte
    bool inputClosed = false;  // the end of the job: the command has read its input to the end

    PrinterJob() = default;
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;
    PrinterJob(PrinterJob&& other) noexcept;
    PrinterJob& operator=(PrinterJob&& other) noexcept;
    // A job still open when its record goes (the program started afresh, a script ended
    // in a print) is given up: no descriptor or command outlives it.
    ~PrinterJob();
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

// Sends what the target takes now, opening the job on the first byte, and never waits:
// sent tells how many went. Returns the DOS code (0 ok, also when nothing could go yet).
int printerJobSend(PrinterJob& job, const std::string& target, const uint8_t* bytes, size_t n,
                   size_t& sent);
// Waits at most ms milliseconds for the target to take bytes again.
void printerJobWait(const PrinterJob& job, int ms);

struct PrinterJobEnd {
    int code = 0;                // the first write or close error (DOS code)
    bool commandFailed = false;  // the command ended with a non-zero status or a signal
    bool notAllTaken = false;    // some bytes of the job never reached the command
};
// One step of the job's end, waiting at most ms milliseconds: a command is given its last
// bytes and the end of its input, then its exit is awaited. True when the job is over
// (end filled in, the job closed); false while the command still has to read or to end.
bool printerJobFinish(PrinterJob& job, int ms, PrinterJobEnd& end);
// Gives the job up at once: the command's input is closed and the command ended.
void printerJobAbandon(PrinterJob& job);

}  // namespace kesto
