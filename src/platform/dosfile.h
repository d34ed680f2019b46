// DOS-style files: names with '\' or '/' as separators that match existing files
// case-insensitively; every operation returns the DOS result code. Names are code page
// 437 in the program and UTF-8 on the host.
// A file being written goes to a temporary file beside it and replaces the old one
// only when closed after a complete write. Only regular files are read: a folder, a
// device, a pipe or a loop of links is refused at once (code 5), never waited on. A
// pipe or a device is written as it is, and never waited on for good either.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kesto {

enum DosCode : int {
    dosOk = 0,
    dosFileNotFound = 2,
    dosPathNotFound = 3,
    dosTooManyFiles = 4,
    dosAccessDenied = 5,
    dosNoMoreFiles = 18,
    dosReadPastEnd = 100,  // a file that ends before its data is complete
    dosDiskFull = 101,
    dosNotOpenForReading = 104,
    dosNotOpenForWriting = 105,
    dosWriteProtected = 150,
    dosNotReady = 152,
    dosIoError = 162,     // any other failure
    dosShortWrite = 240,  // a write that could not complete, the disk not being full
    dosFileTooLong = 241, // a file longer than its layout can be
    dosBrokenPipe = 242,  // a write to a pipe whose reader has gone
};

// An open file. It owns its descriptor and its temporary file: one that goes away
// without dosClose (an exception, the end of a key script) takes the temporary file
// with it, and the old file stays as it was.
struct DosFile {
    int fd = -1;
    bool writing = false;
    bool direct = false;      // a device or a pipe: the bytes go out as they come
    bool inPlace = false;     // the old file itself, its folder taking no new file: the
                              // bytes wait in `pending` and go in all at once at close
    std::vector<uint8_t> pending;
    int stallMs = 30000;      // a device or pipe that takes nothing for this long is not ready
    bool failed = false;      // a write failed: closing discards the temporary file
    int failCode = dosOk;     // the code of that failed write, returned again by close
    std::string path;         // the host path of the file (resolved)
    std::string tempPath;     // while writing through a temporary file
    int tempSlot = -1;        // its entry in the list of live temporary files
    bool durable = true;      // the data and the rename on the disk before close returns;
                              // a file made again from its source at will can skip the wait

    DosFile() = default;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    ~DosFile();
};

// Maps a DOS-style name to a host path: separators, case-insensitive match of each
// existing component, new components as typed. Relative to the current folder.
// A name beginning with hostNameMark is a host path taken as it is, without the code
// page or the case matching: a name from the command line that the code page cannot
// spell. No typed name holds the mark (a control character).
std::string hostPath(const std::string& dosName);
constexpr char hostNameMark = '\x01';
inline std::string hostNameAsIs(const std::string& path) { return hostNameMark + path; }
// The extension of a name's last part in capitals ("PIC" of "pic/a.pic"); empty without one.
std::string upperExtension(const std::string& name);

int dosOpenRead(DosFile& f, const std::string& name);
// Whether something of that name is there, without opening it: 0 when it is (a file, a
// device, a pipe), 2 or 3 when it is missing, 5 for a folder.
int dosProbe(const std::string& name);
// For writing. The new file gets the old one's permission bits. A device or a pipe is
// written directly (a pipe nobody reads is 152; one whose reader has gone, 242);
// an old file whose folder takes no new file is written in place at close, once room
// for all of it is taken (the old file stays whole when there is none).
int dosCreate(DosFile& f, const std::string& name);
// The same at a host path taken as it is (the command line's names).
int dosCreateHost(DosFile& f, const std::string& path);
// Reads up to n bytes; got receives how many were read (short at the end of the file).
int dosRead(DosFile& f, uint8_t* buffer, size_t n, size_t& got);
int dosWrite(DosFile& f, const uint8_t* buffer, size_t n);
int dosFileSize(DosFile& f, long& bytes);
// A whole regular file at a host path, at most maxBytes long (a longer one is 241).
int readHostFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);
// Closes; a file being written replaces the old one now, unless a write failed.
int dosClose(DosFile& f);
// Closes without keeping anything: the temporary file goes, the old file stays.
void dosDiscard(DosFile& f);
bool dosExists(const std::string& name);  // a normal file of that name exists

// Find first / find next: normal files only, matches in name order.
struct DirSearch {
    std::vector<std::string> matches;
    size_t next = 0;
};
// pattern: a DOS wildcard with an optional folder part ("PIC\*.PIC", "*.*").
// Names longer than 12 characters are left out; a folder that does not exist gives 3.
int dosFindFirst(DirSearch& s, const std::string& pattern, std::string& name);
int dosFindNext(DirSearch& s, std::string& name);  // 18 (no more files) at the end

// The result code for a host errno value.
int dosCodeForErrno(int err);
// What a code means, for a one-line message on the command line ("not found").
// With the host name of the file, code 5 tells a folder, a device, a pipe or a loop of
// links ("not a regular file") from a file refused to us.
std::string dosCodeReason(int code, const std::string& hostName = {});

// Temporary files of saves still being written are removed when the program stops
// before their rename: removeLiveTempFiles at the end of a run, and on SIGINT, SIGTERM,
// SIGHUP and SIGQUIT once installTempFileCleanup has run (the signal then ends the
// program as it would have).
void removeLiveTempFiles();
void installTempFileCleanup();
// A pipe whose reader has gone is a write error, not the end of the program: called
// first thing, for the whole run.
void ignoreBrokenPipes();

// Called first when one of those signals ends the program: a file being written can be
// finished there with dosFinishInSignal. Only what is safe in a signal handler.
void setSignalEndHook(void (*hook)());
// Writes the last bytes (two pieces) and puts the file in place, with nothing but
// system calls.
void dosFinishInSignal(DosFile& f, const char* bytes, size_t n, const char* tail, size_t tailN);
// While one lives, those signals wait: what the hook reads is never half changed.
struct SignalsHeld {
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
};

}  // namespace kesto
