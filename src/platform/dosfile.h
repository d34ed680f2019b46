// DOS-style files: names with '\' or '/' as separators that match existing files
// case-insensitively; every operation returns the DOS result code.
// A file being written goes to a temporary file beside it and replaces the old one
// only when closed after a complete write.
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
    dosDiskFull = 101,
    dosNotOpenForReading = 104,
    dosNotOpenForWriting = 105,
    dosWriteProtected = 150,
    dosNotReady = 152,
    dosIoError = 162,  // any other failure
};

struct DosFile {
    int fd = -1;
    bool writing = false;
    bool failed = false;      // a write failed: closing discards the temporary file
    int failCode = dosOk;     // the code of that failed write, returned again by close
    std::string path;         // the host path of the file (resolved)
    std::string tempPath;     // while writing
};

// Maps a DOS-style name to a host path: separators, case-insensitive match of each
// existing component, new components as typed. Relative to the current folder.
std::string hostPath(const std::string& dosName);

int dosOpenRead(DosFile& f, const std::string& name);
int dosCreate(DosFile& f, const std::string& name);
// Reads up to n bytes; got receives how many were read (short at the end of the file).
int dosRead(DosFile& f, uint8_t* buffer, size_t n, size_t& got);
int dosWrite(DosFile& f, const uint8_t* buffer, size_t n);
int dosFileSize(DosFile& f, long& bytes);
// Closes; a file being written replaces the old one now, unless a write failed.
int dosClose(DosFile& f);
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

}  // namespace kesto
