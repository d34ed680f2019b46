#include "platform/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dosfile.h"

extern char** environ;

namespace kesto {

bool splitPrinterCommand(const std::string& target, std::vector<std::string>& words) {
    words.clear();
    if (!isPrinterCommand(target)) return false;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (size_t i = 1; i < target.size(); ++i) {
        char c = target[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quote) return false;
    if (inWord) words.push_back(word);
    return !words.empty() && !words[0].empty();
}

static bool isExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The command as the spawn finds it: a name with a slash as it is, else along PATH.
static bool commandFound(const std::string& name) {
    if (name.find('/') != std::string::npos) return isExecutableFile(name);
    const char* env = std::getenv("PATH");
    std::string path = env ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t colon = path.find(':', start);
        std::string dir = path.substr(start, colon == std::string::npos ? std::string::npos
                                                                        : colon - start);
        if (isExecutableFile((dir.empty() ? std::string(".") : dir) + "/" + name)) return true;
        if (colon == std::string::npos) return false;
        start = colon + 1;
    }
}

static bool fileWritable(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode) && access(path.c_str(), W_OK) == 0;
    if (errno != ENOENT) return false;  // a loop of links, a file used as a folder
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           access(folder.c_str(), W_OK | X_OK) == 0;
}

// A named pipe is ready when something reads it. Opening it is the only way to know, and
// closing it again would end what reads it: the job keeps it, to write its bytes to.
static bool pipeHasReader(PrinterJob& job, const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) {  // swapped since it was looked at
        close(fd);
        return false;
    }
    job.open = true;
    job.fd = fd;
    return true;
}

int printerTargetStatus(const std::string& target, PrinterJob& job) {
    if (job.open) return job.error || job.fd < 0 ? printerOfflineStatus : printerReadyStatus;
    bool writable;
    struct stat st;
    if (isPrinterCommand(target)) {
        std::vector<std::string> words;
        writable = splitPrinterCommand(target, words) && commandFound(words[0]);
    } else if (!target.empty() && stat(target.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
        writable = pipeHasReader(job, target);
    } else {
        writable = !target.empty() && fileWritable(target);
    }
    return writable ? printerReadyStatus : printerOfflineStatus;
}

// Starts the command with a pipe on its standard input.
static int startCommand(PrinterJob& job, const std::string& target) {
    std::vector<std::string> words;
    if (!splitPrinterCommand(target, words)) return dosFileNotFound;
    // A command that ends early must not take the program with it: its pipe then
    // reports EPIPE to the writer instead.
    ignoreBrokenPipes();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return dosCodeForErrno(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int err = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(ends[0]);
    if (err != 0) {
        close(ends[1]);
        return err == ENOENT ? dosFileNotFound : dosCodeForErrno(err);
    }
    job.fd = ends[1];
    job.child = pid;
    job.command = true;
    return dosOk;
}

static int openJob(PrinterJob& job, const std::string& target) {
    if (isPrinterCommand(target)) {
        if (int code = startCommand(job, target)) return code;
    } else {
        // Without waiting: a pipe no one reads is not ready (ENXIO).
        int fd = open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0) return dosCodeForErrno(errno);
        job.fd = fd;
    }
    // A write never waits: the caller runs the stop poll while the target is full.
    fcntl(job.fd, F_SETFL, fcntl(job.fd, F_GETFL) | O_NONBLOCK);
    return dosOk;
}

int printerJobSend(PrinterJob& job, const std::string& target, const uint8_t* bytes, size_t n,
                   size_t& sent) {
    sent = 0;
    if (job.error) return job.error;
    if (n == 0) return dosOk;
    if (!job.open) {
        job.open = true;
        job.error = openJob(job, target);
        if (job.error) return job.error;
    }
    while (sent < n) {
        ssize_t w = write(job.fd, bytes + sent, n - sent);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return dosOk;  // full for now
        if (w <= 0) {
            // A reader gone before the last byte: the job was not all taken.
            if (w < 0 && errno == EPIPE) job.notAllTaken = true;
            job.error = w < 0 ? dosCodeForErrno(errno) : dosDiskFull;
            return job.error;
        }
        sent += size_t(w);
    }
    return dosOk;
}

void printerJobWait(const PrinterJob& job, int ms) {
    if (job.fd < 0) return;
    pollfd p{job.fd, POLLOUT, 0};
    poll(&p, 1, ms);
}

// The command's exit, if it has ended; status filled in.
// Ended, or no such child any more: the job then has no command (its number may be
// another process's soon).
static bool commandEnded(PrinterJob& job, int& status) {
    if (job.child <= 0) return true;
    pid_t r;
    do r = waitpid(job.child, &status, WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == 0) return false;
    job.child = -1;
    return true;
}

static void closeInput(PrinterJob& job, PrinterJobEnd& end) {
    if (job.fd >= 0 && close(job.fd) != 0 && end.code == 0 && !job.command)
        end.code = dosCodeForErrno(errno);
    job.fd = -1;
    job.inputClosed = true;
}

bool printerJobFinish(PrinterJob& job, int ms, PrinterJobEnd& end) {
    end.code = job.error;
    if (job.child <= 0) {
        closeInput(job, end);
        job = PrinterJob{};
        return true;
    }
    int status = 0;
    bool ended = commandEnded(job, status);
    if (!job.inputClosed) {
        // Bytes still in the pipe: a command that ends now never took them.
        int waiting = 0;
        if (ioctl(job.fd, FIONREAD, &waiting) != 0) waiting = 0;
        if (waiting > 0 && !ended) {
            usleep(useconds_t(ms) * 1000);
            return false;
        }
        if (waiting > 0) job.notAllTaken = true;
        closeInput(job, end);
    }
    if (!ended) {
        usleep(useconds_t(ms) * 1000);
        if (!commandEnded(job, status)) return false;
    }
    end.commandFailed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    end.notAllTaken = job.notAllTaken;
    job = PrinterJob{};
    return true;
}

// Closes the job's input and ends its command, waiting for it.
static void release(PrinterJob& job) {
    if (job.fd >= 0) close(job.fd);
    job.fd = -1;
    if (job.child > 0) {
        kill(job.child, SIGTERM);
        int status = 0;
        for (int waited = 0; !commandEnded(job, status); waited += 10) {
            if (waited == 2000) kill(job.child, SIGKILL);  // one that will not end
            usleep(10000);
        }
    }
    job.child = -1;
}

void printerJobAbandon(PrinterJob& job) {
    release(job);
    job = PrinterJob{};
}

PrinterJob::PrinterJob(PrinterJob&& other) noexcept { *this = std::move(other); }

PrinterJob& PrinterJob::operator=(PrinterJob&& other) noexcept {
    if (this == &other) return *this;
    release(*this);
    open = other.open, fd = other.fd, command = other.command, child = other.child, error = other.error;
    notAllTaken = other.notAllTaken, inputClosed = other.inputClosed;
    other.fd = -1, other.child = -1, other.open = false;
    return *this;
}

PrinterJob::~PrinterJob() { release(*this); }

}  // namespace kesto
