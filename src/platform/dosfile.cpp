#include "platform/dosfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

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

// Gives up whatever the record still holds (a half-written temporary file goes).
void abandon(DosFile& f) {
    if (f.fd >= 0) close(f.fd);
    if (f.writing && !f.tempPath.empty()) unlink(f.tempPath.c_str());
    f = DosFile{};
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

}  // namespace

std::string hostPath(const std::string& dosName) {
    std::string name = dropDrive(dosName);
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
    if (result.empty() && !name.empty()) result = ".";
    return result;
}

int dosOpenRead(DosFile& f, const std::string& name) {
    abandon(f);
    std::string path = hostPath(name);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return codeForOpenFailure(errno, path);
    struct stat st;
    if (fstat(fd, &st) != 0) {
        int err = errno;
        close(fd);
        return dosCodeForErrno(err);
    }
    if (S_ISDIR(st.st_mode)) {
        close(fd);
        return dosAccessDenied;
    }
    f.fd = fd;
    f.path = path;
    return dosOk;
}

int dosCreate(DosFile& f, const std::string& name) {
    abandon(f);
    std::string path = hostPath(name);
    struct stat st;
    bool exists = stat(path.c_str(), &st) == 0;
    mode_t keepMode = 0;
    if (exists) {
        if (S_ISDIR(st.st_mode)) return dosAccessDenied;
        // A link stays a link: the file it points to is the one replaced.
        if (char* real = realpath(path.c_str(), nullptr)) {
            path = real;
            std::free(real);
        }
        if (!S_ISREG(st.st_mode)) {
            // A device or pipe is written to directly; there is nothing to replace.
            int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) return codeForOpenFailure(errno, path);
            f.fd = fd;
            f.writing = true;
            f.path = path;
            return dosOk;
        }
        // A read-only file is not overwritten, as DOS refused to.
        if (access(path.c_str(), W_OK) != 0) return dosCodeForErrno(errno);
        keepMode = st.st_mode & 07777;
    }
    std::string folder = parentOf(path);
    if (!isFolder(folder)) {
        struct stat fs;
        if (stat(folder.c_str(), &fs) == 0 || errno == ENOTDIR) return dosPathNotFound;
        return codeForOpenFailure(errno, path);
    }
    // The temporary file is a hidden one beside the target, so browsing never shows it.
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = joinPath(folder, "." + baseOf(path) + "." + std::to_string(getpid()) + "-" +
                                                std::to_string(++serial) + ".tmp");
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            int err = errno;
            return err == ENOENT ? dosPathNotFound : dosCodeForErrno(err);
        }
        if (exists) fchmod(fd, keepMode);
        f.fd = fd;
        f.writing = true;
        f.path = path;
        f.tempPath = temp;
        return dosOk;
    }
    return dosIoError;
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
    size_t done = 0;
    while (done < n) {
        ssize_t w = write(f.fd, buffer + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            f.failed = true;
            f.failCode = w < 0 ? dosCodeForErrno(errno) : dosDiskFull;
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
        f = DosFile{};
        return dosOk;
    }
    int code = dosOk;
    if (!f.writing) {
        if (close(f.fd) != 0) code = dosCodeForErrno(errno);
        f = DosFile{};
        return code;
    }
    if (f.tempPath.empty()) {  // a device
        if (close(f.fd) != 0) code = dosCodeForErrno(errno);
        if (f.failed) code = f.failCode;
        f = DosFile{};
        return code;
    }
    if (f.failed) code = f.failCode;
    if (code == dosOk && fsync(f.fd) != 0) code = dosCodeForErrno(errno);
    if (close(f.fd) != 0 && code == dosOk) code = dosCodeForErrno(errno);
    if (code == dosOk && rename(f.tempPath.c_str(), f.path.c_str()) != 0) code = dosCodeForErrno(errno);
    if (code != dosOk) {
        unlink(f.tempPath.c_str());
    } else {
        // make the rename itself last
        int dir = open(parentOf(f.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
    }
    f = DosFile{};
    return code;
}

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
        if (entry[0] == '.' || entry.size() > longestFoundName) continue;
        if (!wildcardMatches(wildcard, entry)) continue;
        struct stat st;
        if (stat(joinPath(folder, entry).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        s.matches.push_back(entry);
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
    case EISDIR: return dosAccessDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return dosDiskFull;
    case EROFS: return dosWriteProtected;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        return dosNotReady;
    default: return dosIoError;
    }
}

}  // namespace kesto
