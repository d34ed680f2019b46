#include "platform/dosfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"

namespace kesto {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Name order for listings: letters compare without case, ties by the bytes.
bool nameBefore(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (lower(a[i]) != lower(b[i])) return lower(a[i]) < lower(b[i]);
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

std::string dropDrive(const std::string& name) {
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return name.substr(2);
    return name;
}

std::vector<std::string> listFolder(const std::string& folder, int& err) {
    std::vector<std::string> names;
    DIR* d = opendir(folder.empty() ? "." : folder.c_str());
    if (d == nullptr) {
        err = errno;
        return names;
    }
    err = 0;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
    return names;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string parentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing file is 2 when its folder exists and 3 when the folder is missing.
int codeForOpenFailure(int err, const std::string& path) {
    if (err == ENOENT) return isFolder(parentOf(path)) ? dosFileNotFound : dosPathNotFound;
    return dosCodeForErrno(err);
}

// The signals that end the program with its temporary files removed first.
const int cleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// While it lives the cleaned signals wait: a step that must not be cut in two (a file
// made and not yet listed for removal, an old file being overwritten) runs whole.
class CleanedSignalsHeld {
public:
    CleanedSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int sig : cleanedSignals) sigaddset(&held, sig);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~CleanedSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    CleanedSignalsHeld(const CleanedSignalsHeld&) = delete;
    CleanedSignalsHeld& operator=(const CleanedSignalsHeld&) = delete;

private:
    sigset_t before_;
};

// The temporary files being written, where a signal handler can reach them: fixed
// slots, a path written before its slot is marked used; and the number that makes each
// new temporary name unique. The process's, not the program's: a reset of the program
// never forgets a file still being written.
constexpr int liveTempSlots = 16;
struct LiveTemp {
    volatile sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};
struct TemporaryFiles {
    LiveTemp live[liveTempSlots];
    unsigned serial = 0;
};
TemporaryFiles temporaryFiles;

int registerTemp(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < liveTempSlots; ++i) {
        LiveTemp& slot = temporaryFiles.live[i];
        if (slot.used) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used = 1;
        return i;
    }
    return -1;  // all taken: the file's own record still removes it on unwinding
}

void unregisterTemp(int slot) {
    if (slot >= 0 && slot < liveTempSlots) temporaryFiles.live[slot].used = 0;
}

// Gives up whatever the record still holds (a half-written temporary file goes).
void abandon(DosFile& f) {
    if (f.fd >= 0) close(f.fd);
    if (f.writing && !f.tempPath.empty()) unlink(f.tempPath.c_str());
    unregisterTemp(f.tempSlot);
    f.fd = -1;
    f.writing = f.direct = f.inPlace = f.failed = false;
    f.pending.clear();
    f.durable = true;
    f.failCode = dosOk;
    f.path.clear();
    f.tempPath.clear();
    f.tempSlot = -1;
}

void takeOver(DosFile& to, DosFile& from) {
    to.fd = from.fd;
    to.writing = from.writing;
    to.direct = from.direct;
    to.inPlace = from.inPlace;
    to.pending = std::move(from.pending);
    to.stallMs = from.stallMs;
    to.failed = from.failed;
    to.failCode = from.failCode;
    to.path = std::move(from.path);
    to.tempPath = std::move(from.tempPath);
    to.tempSlot = from.tempSlot;
    to.durable = from.durable;
    from.fd = -1;
    from.writing = from.direct = from.inPlace = false;
    from.pending.clear();
    from.path.clear();
    from.tempPath.clear();
    from.tempSlot = -1;
}

// Opens without waiting (a pipe with no writer, a device), then makes later reads and
// writes wait as usual.
int openNow(const std::string& path, int flags) {
    int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fd;
    int fl = fcntl(fd, F_GETFL);
    if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

// One field (name or extension) against its wildcard, the DOS way: '*' matches the
// rest of the field, '?' one character or the end of a shorter name.
bool fieldMatches(const std::string& pattern, const std::string& field) {
    size_t i = 0;
    for (; i < pattern.size(); ++i) {
        if (pattern[i] == '*') return true;
        if (pattern[i] == '?') continue;
        if (i >= field.size() || lower(pattern[i]) != lower(field[i])) return false;
    }
    return field.size() <= pattern.size();
}

void splitAtLastDot(const std::string& s, std::string& base, std::string& ext) {
    size_t dot = s.find_last_of('.');
    if (dot == std::string::npos) {
        base = s;
        ext.clear();
    } else {
        base = s.substr(0, dot);
        ext = s.substr(dot + 1);
    }
}

// "*.PIC" matches every name with the extension PIC, "*.*" every name; a pattern
// without a dot matches names without an extension.
bool wildcardMatches(const std::string& pattern, const std::string& name) {
    std::string pBase, pExt, nBase, nExt;
    splitAtLastDot(pattern, pBase, pExt);
    splitAtLastDot(name, nBase, nExt);
    return fieldMatches(pBase, nBase) && fieldMatches(pExt, nExt);
}

constexpr size_t longestFoundName = 12;  // name, dot and extension

// The hidden name of a save's temporary file beside the target: as much of the target's
// name as leaves room for the ending within the longest name a folder takes (cut at a
// whole UTF-8 character), so a long name is saved like any other.
std::string tempNameFor(const std::string& base, unsigned serial) {
    std::string ending = ".";
    ending.append(std::to_string(getpid())).append("-").append(std::to_string(serial)).append(".tmp");
    size_t keep = std::min(base.size(), size_t(NAME_MAX) - 1 - ending.size());
    while (keep > 0 && keep < base.size() && (uint8_t(base[keep]) & 0xC0) == 0x80) --keep;
    std::string name = ".";
    name.append(base, 0, keep).append(ending);
    return name;
}

// The old file gets its new bytes all at once: room for them is taken first, so a full
// disk refuses with the old file whole; the cleaned signals wait until the file is
// whole again, so a kill never leaves new bytes over an old tail (nor the room taken
// showing as zeros); a write that fails puts back what it overwrote.
int writeInPlace(DosFile& f) {
    CleanedSignalsHeld held;  // from the first change of the file to the last
    struct stat st;
    if (fstat(f.fd, &st) != 0) return dosCodeForErrno(errno);
    const off_t oldSize = st.st_size, newSize = off_t(f.pending.size());
    if (newSize > oldSize) {
        int err = posix_fallocate(f.fd, oldSize, newSize - oldSize);
        if (err != 0) {
            if (ftruncate(f.fd, oldSize) != 0) { /* nothing was taken */ }
            return dosCodeForErrno(err);
        }
    }
    std::vector<uint8_t> old(size_t(std::min(oldSize, newSize)));
    const bool oldKept = pread(f.fd, old.data(), old.size(), 0) == ssize_t(old.size());
    size_t done = 0;
    int code = dosOk;
    while (done < f.pending.size()) {
        ssize_t w = pwrite(f.fd, f.pending.data() + done, f.pending.size() - done, off_t(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            code = w < 0 ? dosCodeForErrno(errno) : dosShortWrite;
            break;
        }
        done += size_t(w);
    }
    if (code == dosOk && ftruncate(f.fd, newSize) != 0) code = dosCodeForErrno(errno);
    if (code == dosOk && f.durable && fsync(f.fd) != 0) code = dosCodeForErrno(errno);
    if (code != dosOk) {
        if (oldKept && pwrite(f.fd, old.data(), old.size(), 0) != ssize_t(old.size())) {
            /* the disk refuses even that: nothing more to try */
        }
        if (ftruncate(f.fd, oldSize) != 0) { /* as above */ }
    }
    return code;
}

int openRegularFile(DosFile& f, const std::string& path) {
    abandon(f);
    // Looked at before opening: opening a pipe or a device may wait or do something.
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return codeForOpenFailure(errno, path);
    if (!S_ISREG(st.st_mode)) return dosAccessDenied;
    int fd = openNow(path, O_RDONLY);
    if (fd < 0) return codeForOpenFailure(errno, path);
    // It may have been swapped since it was looked at.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = errno;
        close(fd);
        return S_ISREG(st.st_mode) ? dosCodeForErrno(err) : dosAccessDenied;
    }
    f.fd = fd;
    f.path = path;
    return dosOk;
}

}  // namespace

std::string upperExtension(const std::string& name) {
    const size_t dot = name.find_last_of('.'), cut = name.find_last_of("/\\");
    if (dot == std::string::npos || (cut != std::string::npos && dot < cut)) return {};
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) c = char(std::toupper(uint8_t(c)));
    return ext;
}

std::string hostPath(const std::string& dosName) {
    if (!dosName.empty() && dosName[0] == hostNameMark) return dosName.substr(1);
    std::string name = cp437ToUtf8(dropDrive(dosName));
    bool absolute = !name.empty() && isSeparator(name[0]);
    std::string result = absolute ? "/" : "";
    bool resolving = true;
    size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && isSeparator(name[i])) ++i;
        size_t end = i;
        while (end < name.size() && !isSeparator(name[end])) ++end;
        if (end == i) break;
        std::string part = name.substr(i, end - i);
        i = end;
        if (resolving && part != "." && part != "..") {
            struct stat st;
            std::string exact = joinPath(result, part);
            if (lstat(exact.c_str(), &st) != 0) {
                int err = 0;
                std::string best;
                for (const std::string& entry : listFolder(result, err))
                    if (sameIgnoringCase(entry, part) && (best.empty() || entry < best)) best = entry;
                if (best.empty()) resolving = false;  // new from here on: as typed
                else part = best;
            }
        }
        result = joinPath(result, part);
    }
    if (result.empty() && !name.empty()) result.assign(1, '.');  // (= "." trips a false GCC 12 warning)
    return result;
}

DosFile::DosFile(DosFile&& other) noexcept { takeOver(*this, other); }

DosFile& DosFile::operator=(DosFile&& other) noexcept {
    if (this != &other) {
        abandon(*this);
        takeOver(*this, other);
    }
    return *this;
}

DosFile::~DosFile() { abandon(*this); }

int dosOpenRead(DosFile& f, const std::string& name) { return openRegularFile(f, hostPath(name)); }

int readHostFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    bytes.clear();
    DosFile f;
    int code = openRegularFile(f, path);
    // In pieces up to one byte past the largest: a small file costs only its size.
    constexpr size_t piece = size_t(1) << 16;
    while (code == dosOk && bytes.size() <= maxBytes) {
        size_t have = bytes.size(), got = 0;
        bytes.resize(std::min(have + piece, maxBytes + 1));
        code = dosRead(f, bytes.data() + have, bytes.size() - have, got);
        bytes.resize(have + got);
        if (got == 0) break;
    }
    dosClose(f);
    if (code == dosOk && bytes.size() > maxBytes) code = dosFileTooLong;
    if (code != dosOk) bytes.clear();
    return code;
}

int dosProbe(const std::string& name) {
    std::string path = hostPath(name);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return codeForOpenFailure(errno, path);
    return S_ISDIR(st.st_mode) ? dosAccessDenied : dosOk;
}

int dosCreate(DosFile& f, const std::string& name) { return dosCreateHost(f, hostPath(name)); }

int dosCreateHost(DosFile& f, const std::string& hostName) {
    abandon(f);
    std::string path = hostName;
    struct stat st;
    bool exists = stat(path.c_str(), &st) == 0;
    if (!exists && errno == ELOOP) return dosAccessDenied;  // a loop of links is no file
    if (exists) {
        if (S_ISDIR(st.st_mode)) return dosAccessDenied;
        // A link stays a link: the file it points to is the one replaced.
        if (char* real = realpath(path.c_str(), nullptr)) {
            path = real;
            std::free(real);
        }
        if (!S_ISREG(st.st_mode)) {
            // A device or pipe is written to directly; there is nothing to replace. It
            // stays non-blocking: a write that cannot go on waits only so long.
            int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fd < 0) return codeForOpenFailure(errno, path);
            f.fd = fd;
            f.writing = f.direct = true;
            f.path = path;
            return dosOk;
        }
        // A read-only file is not overwritten, as DOS refused to.
        if (access(path.c_str(), W_OK) != 0) return dosCodeForErrno(errno);
    }
    std::string folder = parentOf(path);
    if (!isFolder(folder)) {
        struct stat fs;
        if (stat(folder.c_str(), &fs) == 0 || errno == ENOTDIR) return dosPathNotFound;
        return codeForOpenFailure(errno, path);
    }
    if (baseOf(path).size() > NAME_MAX) return dosCodeForErrno(ENAMETOOLONG);
    // The temporary file is a hidden one beside the target, so browsing never shows it.
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        std::string temp = joinPath(folder, tempNameFor(baseOf(path), ++temporaryFiles.serial));
        int fd;
        {
            // Made and listed for removal as one step: a signal in between would leave it.
            CleanedSignalsHeld held;
            fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) f.tempSlot = registerTemp(temp);
        }
        if (fd < 0) {
            err = errno;
            continue;
        }
        if (exists) {
            // The owner first: changing it may clear the mode's special bits.
            if (fchown(fd, st.st_uid, st.st_gid) != 0) { /* not ours to give: keep ours */ }
            fchmod(fd, st.st_mode & 07777);
        }
        f.fd = fd;
        f.writing = true;
        f.path = path;
        f.tempPath = temp;
        return dosOk;
    }
    if (err == ENOENT) return dosPathNotFound;
    if (exists) {
        // The folder takes no new file (no right to, no room for one): the old file is
        // written in place at close. Read too if it may be, to put it back on a failure.
        int fd = openNow(path, O_RDWR);
        if (fd < 0) fd = openNow(path, O_WRONLY);
        if (fd >= 0) {
            f.fd = fd;
            f.writing = f.inPlace = true;
            f.path = path;
            return dosOk;
        }
    }
    return err == EEXIST ? dosIoError : dosCodeForErrno(err);
}

int dosRead(DosFile& f, uint8_t* buffer, size_t n, size_t& got) {
    got = 0;
    if (f.fd < 0 || f.writing) return dosNotOpenForReading;
    while (got < n) {
        ssize_t r = read(f.fd, buffer + got, n - got);
        if (r < 0) {
            if (errno == EINTR) continue;
            return dosCodeForErrno(errno);
        }
        if (r == 0) break;  // end of file: a short read, not an error
        got += static_cast<size_t>(r);
    }
    return dosOk;
}

int dosWrite(DosFile& f, const uint8_t* buffer, size_t n) {
    if (f.fd < 0 || !f.writing) return dosNotOpenForWriting;
    if (f.failed) return f.failCode;
    if (f.inPlace) {
        f.pending.insert(f.pending.end(), buffer, buffer + n);
        return dosOk;
    }
    size_t done = 0;
    while (done < n) {
        ssize_t w = write(f.fd, buffer + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A pipe or device that is full: wait for room, but not for good.
            pollfd p{f.fd, POLLOUT, 0};
            int ready = poll(&p, 1, f.stallMs);
            if (ready > 0 || (ready < 0 && errno == EINTR)) continue;
            if (ready == 0) errno = ENXIO;  // it takes nothing: not ready
        }
        if (w <= 0) {
            // A full disk, a device not ready, a write-protected disk and a pipe whose
            // reader has gone have codes of their own; anything else that stops the
            // writing short is the general I/O error.
            int code = w < 0 ? dosCodeForErrno(errno) : dosShortWrite;
            if (code != dosDiskFull && code != dosNotReady && code != dosWriteProtected &&
                code != dosBrokenPipe)
                code = dosShortWrite;
            f.failed = true;
            f.failCode = code;
            return f.failCode;
        }
        done += static_cast<size_t>(w);
    }
    return dosOk;
}

int dosFileSize(DosFile& f, long& bytes) {
    bytes = 0;
    if (f.fd < 0) return dosNotOpenForReading;
    struct stat st;
    if (fstat(f.fd, &st) != 0) return dosCodeForErrno(errno);
    bytes = static_cast<long>(st.st_size);
    return dosOk;
}

int dosClose(DosFile& f) {
    if (f.fd < 0) {
        abandon(f);
        return dosOk;
    }
    int code = dosOk;
    if (!f.writing) {
        if (close(f.fd) != 0) code = dosCodeForErrno(errno);
        f.fd = -1;
        abandon(f);
        return code;
    }
    if (f.direct || f.inPlace) {
        if (f.failed) code = f.failCode;
        if (code == dosOk && f.inPlace) code = writeInPlace(f);
        if (close(f.fd) != 0 && code == dosOk) code = dosCodeForErrno(errno);
        f.fd = -1;
        abandon(f);
        return code;
    }
    if (f.failed) code = f.failCode;
    if (code == dosOk && f.durable && fsync(f.fd) != 0) code = dosCodeForErrno(errno);
    if (close(f.fd) != 0 && code == dosOk) code = dosCodeForErrno(errno);
    f.fd = -1;
    if (code == dosOk && rename(f.tempPath.c_str(), f.path.c_str()) != 0) code = dosCodeForErrno(errno);
    if (code == dosOk) {
        f.tempPath.clear();  // it is the file now
    }
    if (code == dosOk && f.durable) {
        // make the rename itself last
        int dir = open(parentOf(f.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
    }
    abandon(f);  // a temporary file still there is removed
    return code;
}

void dosDiscard(DosFile& f) { abandon(f); }

bool dosExists(const std::string& name) {
    struct stat st;
    return stat(hostPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int dosFindFirst(DirSearch& s, const std::string& pattern, std::string& name) {
    s = DirSearch{};
    std::string rest = dropDrive(pattern);
    size_t cut = rest.find_last_of("\\/");
    std::string folder = ".";
    std::string wildcard = rest;
    if (cut != std::string::npos) {
        folder = cut == 0 ? "/" : hostPath(rest.substr(0, cut));
        wildcard = rest.substr(cut + 1);
    }
    int err = 0;
    std::vector<std::string> entries = listFolder(folder, err);
    if (err != 0) return err == ENOENT || err == ENOTDIR ? dosPathNotFound : dosCodeForErrno(err);
    for (const std::string& entry : entries) {
        // Names are shown and typed in the code page: one it cannot hold is left out.
        std::string shown;
        if (entry[0] == '.' || !utf8NameToCp437(entry, shown)) continue;
        if (shown.size() > longestFoundName || !wildcardMatches(wildcard, shown)) continue;
        struct stat st;
        if (stat(joinPath(folder, entry).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        s.matches.push_back(shown);
    }
    std::sort(s.matches.begin(), s.matches.end(), nameBefore);
    return dosFindNext(s, name);
}

int dosFindNext(DirSearch& s, std::string& name) {
    if (s.next >= s.matches.size()) return dosNoMoreFiles;
    name = s.matches[s.next++];
    return dosOk;
}

int dosCodeForErrno(int err) {
    switch (err) {
    case 0: return dosOk;
    case ENOENT: return dosFileNotFound;
    case ENOTDIR: return dosPathNotFound;
    case EMFILE:
    case ENFILE: return dosTooManyFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP: return dosAccessDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return dosDiskFull;
    case EROFS: return dosWriteProtected;
    case EPIPE: return dosBrokenPipe;
    case ENXIO:  // a pipe no one reads
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        return dosNotReady;
    default: return dosIoError;
    }
}

void removeLiveTempFiles() {
    // The slots stay taken: each is freed by its own record, which may still be there.
    for (LiveTemp& t : temporaryFiles.live)
        if (t.used) unlink(t.path);
}

std::string dosCodeReason(int code, const std::string& hostName) {
    switch (code) {
        case dosFileNotFound: return "not found";
        case dosPathNotFound: return "not found (no such folder)";
        case dosAccessDenied: {
            // A folder, a device, a pipe or a loop of links, or else a file refused to us.
            struct stat st;
            if (!hostName.empty() &&
                (stat(hostName.c_str(), &st) == 0 ? !S_ISREG(st.st_mode) : errno == ELOOP))
                return "not a regular file";
            return "access denied";
        }
        case dosDiskFull: return "the disk is full";
        case dosWriteProtected: return "write-protected";
        case dosNotReady: return "not ready, nothing is reading it";
        case dosFileTooLong: return "too large";
        case dosBrokenPipe: return "what was reading it has gone";
        case dosShortWrite: return "the write did not complete";
        default: return "input/output error " + std::to_string(code);
    }
}

namespace {

void (*volatile signalEndHook)() = nullptr;

// Only what is safe in a signal handler: unlink, then the signal's own ending.
void cleanUpAndEnd(int sig) {
    if (signalEndHook) signalEndHook();
    for (LiveTemp& t : temporaryFiles.live)
        if (t.used) unlink(t.path);
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

void ignoreBrokenPipes() { signal(SIGPIPE, SIG_IGN); }

void installTempFileCleanup() {
    for (int sig : cleanedSignals) {
        struct sigaction now = {}, before = {};
        if (sigaction(sig, nullptr, &before) != 0) continue;
        if (before.sa_handler == SIG_IGN) continue;  // started to ignore it: keep so
        now.sa_handler = cleanUpAndEnd;
        sigemptyset(&now.sa_mask);
        sigaction(sig, &now, nullptr);
    }
}

void setSignalEndHook(void (*hook)()) { signalEndHook = hook; }

void dosFinishInSignal(DosFile& f, const char* bytes, size_t n, const char* tail, size_t tailN) {
    if (f.fd < 0 || f.failed) return;
    for (int piece = 0; piece < 2; ++piece) {
        const char* p = piece ? tail : bytes;
        size_t left = piece ? tailN : n;
        while (left > 0) {
            const ssize_t put = ::write(f.fd, p, left);
            if (put <= 0) return;  // the temporary file goes with the others
            p += put, left -= size_t(put);
        }
    }
    if (f.writing && !f.inPlace && !f.tempPath.empty() && rename(f.tempPath.c_str(), f.path.c_str()) == 0)
        unregisterTemp(f.tempSlot);
}

SignalsHeld::SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : cleanedSignals) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

SignalsHeld::~SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : cleanedSignals) sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace kesto
