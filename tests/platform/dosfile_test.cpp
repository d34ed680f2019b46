#include "platform/dosfile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iostream>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_support.h"

namespace kesto {
namespace {

namespace fs = std::filesystem;

// Every test works in a fresh folder of its own, which is the current folder.
class DosFileTest : public ::testing::Test {
protected:
    // Before the folder goes: a disk mounted in it, and a locked folder it could not empty.
    void TearDown() override {
        if (!mountPoint.empty()) umount2(mountPoint.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::permissions(root / "locked", fs::perms::owner_all, ec);
    }

    static void writeFile(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The names in a folder, sorted, hidden ones included.
    static std::vector<std::string> folderNames(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The same at a host path as the command line gives it.
    static int dosCreateHostSave(const std::string& path, const std::string& content) {
        DosFile f;
        int code = dosCreateHost(f, path);
        if (code != dosOk) return code;
        code = dosWrite(f, reinterpret_cast<const uint8_t*>(content.data()), content.size());
        int closed = dosClose(f);
        return code != dosOk ? code : closed;
    }
    static int saveFile(const std::string& name, const std::string& content) {
        DosFile f;
        int code = dosCreate(f, name);
        if (code != dosOk) return code;
        code = dosWrite(f, reinterpret_cast<const uint8_t*>(content.data()), content.size());
        int closed = dosClose(f);
        return code != dosOk ? code : closed;
    }

    test::TempFolder folder;
    const fs::path root = folder.path();
    std::string mountPoint;
};

TEST_F(DosFileTest, NamesResolveCaseInsensitivelyWithBothSeparators) {
    fs::create_directories("Pic/Sub");
    writeFile("Pic/Photo.PIC", "x");
    writeFile("Pic/Sub/a.txt", "x");
    writeFile("Pic/Sub/A.TXT", "x");
    writeFile("Pic/Sub/b.Txt", "x");
    struct Case {
        const char* dosName;
        const char* host;
    } cases[] = {
        {"PIC\\PHOTO.PIC", "Pic/Photo.PIC"},
        {"pic/photo.pic", "Pic/Photo.PIC"},
        {"pIc\\sub/PHOTO.pic", "Pic/Sub/PHOTO.pic"},  // a new name keeps its case
        {"C:pic\\photo.pic", "Pic/Photo.PIC"},        // the drive is dropped
        {"pic\\\\photo.pic", "Pic/Photo.PIC"},        // doubled separators count once
        {"PIC\\", "Pic"},
        {"pic\\sub\\a.txt", "Pic/Sub/a.txt"},          // exact matches win
        {"pic\\sub\\A.TXT", "Pic/Sub/A.TXT"},
        {"pic\\sub\\A.txt", "Pic/Sub/A.TXT"},          // else the first in name order
        {"pic\\sub\\B.TXT", "Pic/Sub/b.Txt"},
        {"new\\Folder\\x.PIC", "new/Folder/x.PIC"},     // new components as typed
        {"Pic\\New\\photo.pic", "Pic/New/photo.pic"},   // nothing matched below a new folder
        {"pic\\sub\\..\\photo.pic", "Pic/Sub/../Photo.PIC"},
    };
    for (const Case& c : cases) EXPECT_EQ(hostPath(c.dosName), c.host) << c.dosName;

    std::string absolute = root.string() + "/Pic/Photo.PIC";
    std::string typed = "D:" + root.string() + "\\pic\\PHOTO.pic";
    EXPECT_EQ(hostPath(typed), absolute);
}

TEST_F(DosFileTest, OpenAndCreateFailuresGiveTheirDosCodes) {
    fs::create_directories("PIC");
    writeFile("PIC/ONE.PIC", "1");
    writeFile("PLAIN.TXT", "t");
    struct Case {
        const char* name;
        bool create;
        const char* dosName;
        int code;
    } cases[] = {
        {"missing file", false, "PIC\\NONE.PIC", dosFileNotFound},
        {"missing folder", false, "NOPE\\ONE.PIC", dosPathNotFound},
        {"missing folder deeper", false, "PIC\\NOPE\\ONE.PIC", dosPathNotFound},
        {"a file used as folder", false, "PLAIN.TXT\\ONE.PIC", dosPathNotFound},
        {"a folder", false, "PIC", dosAccessDenied},
        {"create in a missing folder", true, "NOPE\\NEW.PIC", dosPathNotFound},
        {"create below a file", true, "PLAIN.TXT\\NEW.PIC", dosPathNotFound},
        {"create over a folder", true, "pic", dosAccessDenied},
        {"open works", false, "pic\\one.pic", dosOk},
        {"create works", true, "pic\\two.pic", dosOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DosFile f;
        int code = c.create ? dosCreate(f, c.dosName) : dosOpenRead(f, c.dosName);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(f.fd >= 0, code == dosOk);
        EXPECT_EQ(dosClose(f), dosOk);
    }
}

TEST_F(DosFileTest, AReadOnlyFolderTakesNoNewFileButItsWritableFilesAreWrittenInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directories("locked");
    writeFile("locked/OLD.PIC", "the old picture");
    writeFile("locked/KEPT.PIC", "kept");
    fs::permissions("locked/KEPT.PIC", fs::perms::owner_read);
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
    DosFile f;
    EXPECT_EQ(dosCreate(f, "LOCKED\\NEW.PIC"), dosAccessDenied);
    EXPECT_EQ(dosCreate(f, "LOCKED\\KEPT.PIC"), dosAccessDenied);
    EXPECT_EQ(saveFile("LOCKED\\OLD.PIC", "new"), dosOk);
    EXPECT_EQ(readFile("locked/OLD.PIC"), "new");
    EXPECT_EQ(readFile("locked/KEPT.PIC"), "kept");
}

// A folder with no room for another file (a small disk whose every file entry is used):
// the old file is written in place and cut to its new length.
TEST_F(DosFileTest, AFolderWithNoRoomForANewFileGetsTheOldFileWrittenInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    fs::create_directories("disk");
    std::string disk = (root / "disk").string();
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k,nr_inodes=2") != 0)
        GTEST_SKIP() << "cannot mount tmpfs";
    mountPoint = disk;
    writeFile("disk/DRAWING.DWG", "the old drawing, longer");
    ASSERT_EQ(readFile("disk/DRAWING.DWG"), "the old drawing, longer");
    DosFile probe;
    EXPECT_EQ(dosCreate(probe, "DISK\\OTHER.DWG"), dosDiskFull);
    EXPECT_EQ(saveFile("DISK\\drawing.dwg", "new one"), dosOk);
    EXPECT_EQ(readFile("disk/DRAWING.DWG"), "new one");
    EXPECT_EQ(folderNames(disk), std::vector<std::string>{"DRAWING.DWG"});
}

TEST_F(DosFileTest, ANewFileKeepsTheOldFilesPermissionBits) {
    for (auto mode : {0600, 0640, 0751, 0604}) {
        SCOPED_TRACE(mode);
        writeFile("MODE.PIC", "old");
        ASSERT_EQ(chmod("MODE.PIC", mode_t(mode)), 0);
        ASSERT_EQ(saveFile("mode.pic", "new"), dosOk);
        struct stat st;
        ASSERT_EQ(stat("MODE.PIC", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode_t(mode));
        EXPECT_EQ(readFile("MODE.PIC"), "new");
    }
}

// Reading takes regular files only; the others are refused at once, never waited on.
TEST_F(DosFileTest, FoldersPipesAndDevicesAreRefusedForReadingWithoutWaiting) {
    alarm(20);  // a wait in open would otherwise hang the run
    fs::create_directories("PIC/DIR.PIC");
    ASSERT_EQ(mkfifo("PIC/FIFO.PIC", 0600), 0);
    fs::create_symlink("/dev/zero", "PIC/ZERO.PIC");
    fs::create_symlink("FIFO.PIC", "PIC/LINK.PIC");
    writeFile("PIC/PLAIN.PIC", "p");
    struct Case {
        const char* name;
        const char* dosName;
        int read;   // dosOpenRead
        int probe;  // dosProbe: is something there
    } cases[] = {
        {"a folder", "PIC\\DIR.PIC", dosAccessDenied, dosAccessDenied},
        {"a pipe nobody writes", "PIC\\FIFO.PIC", dosAccessDenied, dosOk},
        {"a device", "PIC\\ZERO.PIC", dosAccessDenied, dosOk},
        {"a link to a pipe", "PIC\\LINK.PIC", dosAccessDenied, dosOk},
        {"a file", "PIC\\PLAIN.PIC", dosOk, dosOk},
        {"nothing", "PIC\\NONE.PIC", dosFileNotFound, dosFileNotFound},
        {"nothing in a missing folder", "NOPE\\NONE.PIC", dosPathNotFound, dosPathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DosFile f;
        EXPECT_EQ(dosOpenRead(f, c.dosName), c.read);
        EXPECT_EQ(f.fd >= 0, c.read == dosOk);
        EXPECT_EQ(dosProbe(c.dosName), c.probe);
    }
    alarm(0);
}

// A pipe or a device is written as it is; it is never replaced by a file.
TEST_F(DosFileTest, APipeIsWrittenDirectlyAndNeverReplaced) {
    alarm(20);
    ASSERT_EQ(mkfifo("OUT.PIC", 0600), 0);
    DosFile f;
    EXPECT_EQ(dosCreate(f, "out.pic"), dosNotReady);  // nobody reads it
    int reader = open("OUT.PIC", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(saveFile("out.pic", "through"), dosOk);
    char got[16] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 7);
    EXPECT_EQ(std::string(got, 7), "through");
    close(reader);
    EXPECT_TRUE(fs::is_fifo("OUT.PIC"));
    EXPECT_EQ(folderNames(root), std::vector<std::string>{"OUT.PIC"});
    alarm(0);
}

// However the program stops before the rename, the temporary file goes and the old
// file stays: an exception unwinding, the end of a run, SIGINT, SIGTERM.
TEST_F(DosFileTest, TheTemporaryFileGoesWhenTheProgramStopsBeforeTheRename) {
    const uint8_t bytes[] = "the new picture";
    enum class Stop { Unwinding, EndOfRun, Interrupt, Terminate };
    struct Case {
        const char* name;
        Stop stop;
    } cases[] = {
        {"an exception", Stop::Unwinding},
        {"the run ends with the file still open", Stop::EndOfRun},
        {"SIGINT", Stop::Interrupt},
        {"SIGTERM", Stop::Terminate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("PICTURE.PIC", "the old picture");
        if (c.stop == Stop::Unwinding) {
            try {
                DosFile f;
                ASSERT_EQ(dosCreate(f, "picture.pic"), dosOk);
                ASSERT_EQ(dosWrite(f, bytes, sizeof bytes), dosOk);
                throw 1;
            } catch (int) {
            }
        } else if (c.stop == Stop::EndOfRun) {
            static DosFile longLived;  // as a record that outlives the run would
            ASSERT_EQ(dosCreate(longLived, "picture.pic"), dosOk);
            ASSERT_EQ(dosWrite(longLived, bytes, sizeof bytes), dosOk);
            EXPECT_EQ(folderNames(root).size(), 2u);
            removeLiveTempFiles();
        } else {
            int sig = c.stop == Stop::Interrupt ? SIGINT : SIGTERM;
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                installTempFileCleanup();
                DosFile f;
                if (dosCreate(f, "picture.pic") != dosOk || dosWrite(f, bytes, sizeof bytes) != dosOk)
                    _exit(3);
                raise(sig);
                _exit(4);  // not reached: the signal ends the program
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        }
        EXPECT_EQ(readFile("PICTURE.PIC"), "the old picture");
        EXPECT_EQ(folderNames(root), std::vector<std::string>{"PICTURE.PIC"});
    }
}

// Names are code page 437 in the program and UTF-8 on the host, both ways.
TEST_F(DosFileTest, NamesBeyondAsciiAreUtf8OnTheHost) {
    fs::create_directories("PIC");
    ASSERT_EQ(saveFile("PIC\\\x84" "BC.PIC", "a"), dosOk);  // 84h: a with diaeresis
    EXPECT_EQ(folderNames("PIC"), std::vector<std::string>{"\xC3\xA4" "BC.PIC"});
    EXPECT_EQ(hostPath("pic\\\x84" "bc.pic"), "PIC/\xC3\xA4" "BC.PIC");
    writeFile("PIC/\xC3\xA9T\xC3\xA9.PIC", "b");  // e acute, 82h
    writeFile("PIC/\xE6\x97\xA5.PIC", "c");        // a character the code page lacks
    writeFile("PIC/\xFF\xFE.PIC", "d");             // not UTF-8 at all
    DirSearch s;
    std::vector<std::string> found;
    std::string name;
    for (int code = dosFindFirst(s, "PIC\\*.PIC", name); code == dosOk; code = dosFindNext(s, name))
        found.push_back(name);
    EXPECT_EQ(found, (std::vector<std::string>{"\x82T\x82.PIC", "\x84" "BC.PIC"}));
    DosFile f;
    EXPECT_EQ(dosOpenRead(f, "PIC\\" + found[0]), dosOk);
}

TEST_F(DosFileTest, HostErrorsMapToDosCodes) {
    struct Case {
        int err;
        int code;
    } cases[] = {
        {ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5}, {EPERM, 5},
        {EISDIR, 5}, {ELOOP, 5}, {ENOSPC, 101}, {EDQUOT, 101}, {EROFS, 150}, {ENXIO, 152},
        {EPIPE, 242},
        {ENODEV, 152}, {ENOMEDIUM, 152}, {EIO, 162}, {EFBIG, 162}, {EINVAL, 162},
    };
    for (const Case& c : cases) EXPECT_EQ(dosCodeForErrno(c.err), c.code) << "errno " << c.err;
}

TEST_F(DosFileTest, ReadsComeShortAtTheEndOfTheFile) {
    writeFile("TEN.BIN", "0123456789");
    DosFile f;
    ASSERT_EQ(dosOpenRead(f, "ten.bin"), dosOk);
    long size = -1;
    EXPECT_EQ(dosFileSize(f, size), dosOk);
    EXPECT_EQ(size, 10);
    uint8_t buf[16] = {};
    size_t got = 99;
    EXPECT_EQ(dosRead(f, buf, 4, got), dosOk);
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 4), "0123");
    EXPECT_EQ(dosRead(f, buf, 16, got), dosOk);
    EXPECT_EQ(got, 6u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 6), "456789");
    EXPECT_EQ(dosRead(f, buf, 16, got), dosOk);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(dosWrite(f, buf, 1), dosNotOpenForWriting);
    EXPECT_EQ(dosClose(f), dosOk);
    EXPECT_EQ(dosRead(f, buf, 1, got), dosNotOpenForReading);

    DosFile w;
    ASSERT_EQ(dosCreate(w, "OUT.BIN"), dosOk);
    EXPECT_EQ(dosRead(w, buf, 1, got), dosNotOpenForReading);
    EXPECT_EQ(dosClose(w), dosOk);
}

TEST_F(DosFileTest, ANewFileGetsTheNameAsTypedInTheMatchingFolder) {
    fs::create_directories("Dwg");
    ASSERT_EQ(saveFile("dwg\\New.DWG", "drawing"), dosOk);
    EXPECT_EQ(folderNames("Dwg"), std::vector<std::string>{"New.DWG"});
    EXPECT_EQ(readFile("Dwg/New.DWG"), "drawing");
    // saving again under another case replaces that file instead of adding one
    ASSERT_EQ(saveFile("DWG\\NEW.dwg", "second"), dosOk);
    EXPECT_EQ(folderNames("Dwg"), std::vector<std::string>{"New.DWG"});
    EXPECT_EQ(readFile("Dwg/New.DWG"), "second");
    EXPECT_TRUE(dosExists("dwg\\new.dwg"));
    EXPECT_FALSE(dosExists("dwg"));
    EXPECT_FALSE(dosExists("dwg\\old.dwg"));
}

TEST_F(DosFileTest, TheOldFileStaysUntilTheNewOneIsClosed) {
    writeFile("KESTO2.CFG", "old record");
    DosFile f;
    ASSERT_EQ(dosCreate(f, "kesto2.cfg"), dosOk);
    const std::string fresh = "new record, longer";
    ASSERT_EQ(dosWrite(f, reinterpret_cast<const uint8_t*>(fresh.data()), fresh.size()), dosOk);
    long size = 0;
    EXPECT_EQ(dosFileSize(f, size), dosOk);
    EXPECT_EQ(size, static_cast<long>(fresh.size()));
    EXPECT_EQ(readFile("KESTO2.CFG"), "old record");
    // the file being written does not show up as a normal file
    DirSearch s;
    std::string name;
    ASSERT_EQ(dosFindFirst(s, "*.*", name), dosOk);
    EXPECT_EQ(name, "KESTO2.CFG");
    EXPECT_EQ(dosFindNext(s, name), dosNoMoreFiles);

    EXPECT_EQ(dosClose(f), dosOk);
    EXPECT_EQ(readFile("KESTO2.CFG"), fresh);
    EXPECT_EQ(folderNames(root), std::vector<std::string>{"KESTO2.CFG"});
}

TEST_F(DosFileTest, SavingThroughALinkReplacesTheFileItPointsTo) {
    fs::create_directories("store");
    writeFile("store/real.pic", "old");
    fs::create_symlink("store/real.pic", "LINK.PIC");
    ASSERT_EQ(saveFile("link.pic", "new"), dosOk);
    EXPECT_TRUE(fs::is_symlink("LINK.PIC"));
    EXPECT_EQ(readFile("store/real.pic"), "new");
}

// A write that cannot complete: the file written so far is thrown away at close,
// the close reports the write's code, and the old file is as it was.
TEST_F(DosFileTest, AFailedWriteLeavesTheOldFileIntact) {
    writeFile("PICTURE.PIC", "the old picture");
    struct sigaction ignore = {}, old = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    DosFile f;
    int created = dosCreate(f, "picture.pic");
    std::vector<uint8_t> big(8192, 0x55);
    int written = dosWrite(f, big.data(), big.size());
    int again = dosWrite(f, big.data(), 1);
    int closed = dosClose(f);

    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_EQ(created, dosOk);
    EXPECT_EQ(written, dosShortWrite);  // stopped short, the disk not being full
    EXPECT_EQ(again, dosShortWrite);
    EXPECT_EQ(closed, dosShortWrite);
    EXPECT_EQ(readFile("PICTURE.PIC"), "the old picture");
    EXPECT_EQ(folderNames(root), std::vector<std::string>{"PICTURE.PIC"});
}

TEST_F(DosFileTest, AFullDiskIsDiskFullAndKeepsTheOldFile) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    fs::create_directories("disk");
    std::string disk = (root / "disk").string();
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount tmpfs";
    mountPoint = disk;
    writeFile("disk/DRAWING.DWG", "the old drawing");

    DosFile f;
    ASSERT_EQ(dosCreate(f, "DISK\\drawing.dwg"), dosOk);
    std::vector<uint8_t> big(256 * 1024, 0xAA);
    EXPECT_EQ(dosWrite(f, big.data(), big.size()), dosDiskFull);
    EXPECT_TRUE(f.failed);
    EXPECT_EQ(dosClose(f), dosDiskFull);
    EXPECT_EQ(readFile("disk/DRAWING.DWG"), "the old drawing");
    EXPECT_EQ(folderNames(disk), std::vector<std::string>{"DRAWING.DWG"});
}

TEST_F(DosFileTest, WritingToAFullDeviceIsDiskFull) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    DosFile f;
    ASSERT_EQ(dosCreate(f, "/dev/full"), dosOk);
    uint8_t byte = 1;
    EXPECT_EQ(dosWrite(f, &byte, 1), dosDiskFull);
    EXPECT_EQ(dosClose(f), dosDiskFull);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A pipe is written as long as something reads it: one whose reader has gone is a write
// error (and not the end of the program), one whose reader takes nothing is not ready
// after a while, never a wait for good.
TEST_F(DosFileTest, APipeWhoseReaderLeavesOrStallsIsAWriteErrorNotAHang) {
    ignoreBrokenPipes();
    alarm(60);
    ASSERT_EQ(mkfifo("OUT.DWG", 0600), 0);
    const std::vector<uint8_t> big(1 << 20, 0x5A);  // far more than a pipe holds
    auto within = [](auto start, int seconds) {
        return std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds);
    };
    {
        SCOPED_TRACE("the reader has gone before the write");
        int reader = open("OUT.DWG", O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        DosFile f;
        ASSERT_EQ(dosCreate(f, "out.dwg"), dosOk);
        close(reader);
        EXPECT_EQ(dosWrite(f, big.data(), 100), dosBrokenPipe);
        EXPECT_EQ(dosClose(f), dosBrokenPipe);
    }
    {
        SCOPED_TRACE("the reader takes a little, then leaves");
        pid_t child = test::startPipeReader("OUT.DWG", "got.bin", 1000);
        ASSERT_GT(child, 0);
        DosFile f;
        int code = dosCreate(f, "out.dwg");
        ASSERT_EQ(code, dosOk);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(dosWrite(f, big.data(), big.size()), dosBrokenPipe);
        EXPECT_EQ(dosClose(f), dosBrokenPipe);
        EXPECT_TRUE(within(start, 10));
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
    }
    {
        SCOPED_TRACE("the reader takes nothing");
        int reader = open("OUT.DWG", O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        DosFile f;
        ASSERT_EQ(dosCreate(f, "out.dwg"), dosOk);
        f.stallMs = 200;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(dosWrite(f, big.data(), big.size()), dosNotReady);
        EXPECT_EQ(dosClose(f), dosNotReady);
        EXPECT_TRUE(within(start, 5));
        close(reader);
    }
    EXPECT_TRUE(fs::is_fifo("OUT.DWG"));
    EXPECT_EQ(folderNames(root), (std::vector<std::string>{"OUT.DWG", "got.bin"}));
    alarm(0);
}

// The temporary file's name keeps within the longest name a folder takes, so a long name
// is saved like a short one: through a temporary file, the old file replaced whole.
TEST_F(DosFileTest, ALongNameIsSavedThroughATemporaryFileToo) {
    std::string twoByteLetters;  // 125 times "l with stroke": 250 bytes of UTF-8
    for (int i = 0; i < 125; ++i) twoByteLetters += "\xC5\x82";
    struct Case {
        const char* name;
        std::string host;
    } cases[] = {
        {"250 bytes", std::string(246, 'N') + ".PIC"},
        {"255 bytes", std::string(251, 'N') + ".PIC"},
        {"250 bytes of two-byte letters", twoByteLetters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(dosCreateHostSave(c.host, "first"), dosOk);
        EXPECT_EQ(readFile(c.host), "first");
        struct stat before, after;
        ASSERT_EQ(stat(c.host.c_str(), &before), 0);
        ASSERT_EQ(dosCreateHostSave(c.host, "second, longer"), dosOk);
        ASSERT_EQ(stat(c.host.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino);  // a new file put in its place
        EXPECT_EQ(readFile(c.host), "second, longer");
        EXPECT_EQ(folderNames(root), std::vector<std::string>{c.host});
        fs::remove(c.host);
    }
    // One byte more than a folder takes is refused, with nothing left behind.
    EXPECT_NE(dosCreateHostSave(std::string(252, 'N') + ".PIC", "x"), dosOk);
    EXPECT_TRUE(folderNames(root).empty());
}

// No room for a temporary file and no room for the new bytes: the save is refused with
// "Disk full" and the old file is whole. With room for the bytes, the old file takes them.
TEST_F(DosFileTest, AFolderWithNoRoomAtAllRefusesAndKeepsTheOldFile) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    fs::create_directories("disk");
    std::string disk = (root / "disk").string();
    // Three file entries: the folder, the old file and a filler that takes the room.
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k,nr_inodes=3") != 0)
        GTEST_SKIP() << "cannot mount tmpfs";
    mountPoint = disk;
    const std::string old(3000, 'o');
    writeFile("disk/DRAWING.DWG", old);
    {
        std::ofstream filler("disk/FILLER", std::ios::binary);
        std::string page(4096, 'f');
        for (int i = 0; i < 64 && filler.write(page.data(), long(page.size())).flush(); ++i) {
        }
    }
    ASSERT_EQ(readFile("disk/DRAWING.DWG"), old);
    DosFile probe;
    ASSERT_EQ(dosCreate(probe, "DISK\\OTHER.DWG"), dosDiskFull);  // no file entry left
    EXPECT_EQ(saveFile("DISK\\DRAWING.DWG", std::string(9000, 'n')), dosDiskFull);
    EXPECT_EQ(readFile("disk/DRAWING.DWG"), old);
    EXPECT_EQ(saveFile("DISK\\DRAWING.DWG", "shorter"), dosOk);  // fits in its own room
    EXPECT_EQ(readFile("disk/DRAWING.DWG"), "shorter");
    fs::remove("disk/FILLER");
    EXPECT_EQ(saveFile("DISK\\DRAWING.DWG", std::string(9000, 'n')), dosOk);
    EXPECT_EQ(readFile("disk/DRAWING.DWG"), std::string(9000, 'n'));
    EXPECT_EQ(folderNames(disk), std::vector<std::string>{"DRAWING.DWG"});
}

// A real kill at any moment of a save, many times over: the file is always one of the
// versions saved, never a mix, and no temporary file is left. Once through temporary
// files, once written in place (a small disk with no file entry to spare).
TEST_F(DosFileTest, AKillAtAnyMomentLeavesAWholeVersionAndNoTemporaryFile) {
    const std::string old = "the old file", longer(6000, 'a'), shorter(2000, 'b');
    const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
    for (bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "through temporary files");
        std::string where = ".";
        if (inPlace) {
            if (geteuid() != 0) {
                std::cout << "in place: skipped, mounting a small disk needs root\n";
                continue;
            }
            fs::create_directories("disk");
            where = (root / "disk").string();
            if (mount("tmpfs", where.c_str(), "tmpfs", 0, "size=256k,nr_inodes=2") != 0) {
                std::cout << "in place: skipped, cannot mount tmpfs\n";
                continue;
            }
            mountPoint = where;
        }
        const std::string file = where + "/PICTURE.PIC";
        writeFile(file, old);
        uint32_t seed = 99;
        for (int run = 0; run < 150; ++run) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                rlimit noCore{0, 0};
                setrlimit(RLIMIT_CORE, &noCore);
                installTempFileCleanup();
                for (int i = 0;; ++i) dosCreateHostSave(file, i % 2 ? shorter : longer);
            }
            seed = seed * 1103515245 + 12345;
            usleep(useconds_t(seed >> 16) % 3000);
            const int sig = signals[run % 4];
            kill(child, sig);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
            const std::string now = readFile(file);
            ASSERT_TRUE(now == old || now == longer || now == shorter)
                << "run " << run << ": " << now.size() << " bytes, starting " << now.substr(0, 8);
            ASSERT_EQ(folderNames(where), std::vector<std::string>{"PICTURE.PIC"}) << "run " << run;
        }
    }
}

// Only regular files are read whole, and no more of them than asked: a folder, a pipe,
// a device and a loop of links are refused at once, as is a file longer than the limit.
TEST_F(DosFileTest, AHostFileIsReadWholeWhenRegularAndNotTooLong) {
    alarm(20);
    fs::create_directories("FOLDER");
    ASSERT_EQ(mkfifo("FIFO", 0600), 0);
    fs::create_symlink("LOOP2", "LOOP1");
    fs::create_symlink("LOOP1", "LOOP2");
    writeFile("TEN", "0123456789");
    struct Case {
        const char* path;
        size_t limit;
        int code;
        const char* reason;
    } cases[] = {
        {"TEN", 10, dosOk, nullptr},
        {"TEN", 9, dosFileTooLong, "too large"},
        {"FOLDER", 100, dosAccessDenied, "not a regular file"},
        {"FIFO", 100, dosAccessDenied, "not a regular file"},
        {"/dev/zero", 100, dosAccessDenied, "not a regular file"},
        {"LOOP1", 100, dosAccessDenied, "not a regular file"},
        {"NONE", 100, dosFileNotFound, "not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> bytes;
        EXPECT_EQ(readHostFile(c.path, c.limit, bytes), c.code);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.code == dosOk ? "0123456789" : "");
        if (c.reason) {
            EXPECT_EQ(dosCodeReason(c.code, c.path), c.reason);
        }
    }
    // A loop of links is no file to read, look at or write either.
    DosFile f;
    EXPECT_EQ(dosOpenRead(f, "loop1"), dosAccessDenied);
    EXPECT_EQ(dosProbe("LOOP1"), dosAccessDenied);
    EXPECT_EQ(dosCreate(f, "LOOP1"), dosAccessDenied);
    EXPECT_TRUE(fs::is_symlink("LOOP1") && fs::is_symlink("LOOP2"));
    alarm(0);
}

class DosFindTest : public DosFileTest {
protected:
    void SetUp() override {
        DosFileTest::SetUp();
        fs::create_directories("Pic/F.PIC");  // a folder, never listed
        for (const char* name : {"b.pic", "A.PIC", "c.Pic", "d.pcx", "noext", "x.pic.bak", "AB.PIC",
                                 ".hidden.pic", "LONGERNAME1.PIC", "Exactly8.PIC"})
            writeFile(std::string("Pic/") + name, "x");
        writeFile("TOP.PIC", "x");
    }
};

TEST_F(DosFindTest, FindFirstAndNextListNormalFilesInNameOrder) {
    struct Case {
        std::string pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"PIC\\*.PIC", {"A.PIC", "AB.PIC", "b.pic", "c.Pic", "Exactly8.PIC"}},
        {"pic/*.pic", {"A.PIC", "AB.PIC", "b.pic", "c.Pic", "Exactly8.PIC"}},
        {"C:pic\\*.*", {"A.PIC", "AB.PIC", "b.pic", "c.Pic", "d.pcx", "Exactly8.PIC", "noext", "x.pic.bak"}},
        {"pic\\?.PIC", {"A.PIC", "b.pic", "c.Pic"}},
        {"pic\\A?.PIC", {"A.PIC", "AB.PIC"}},  // '?' also matches the end of a shorter name
        {"pic\\a*.*", {"A.PIC", "AB.PIC"}},
        {"pic\\*", {"noext"}},                 // no dot: names without an extension
        {"pic\\*.P??", {"A.PIC", "AB.PIC", "b.pic", "c.Pic", "d.pcx", "Exactly8.PIC"}},
        {"pic\\*.BAK", {"x.pic.bak"}},
        {"*.PIC", {"TOP.PIC"}},
        {root.string() + "/Pic/*.pcx", {"d.pcx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        DirSearch s;
        std::vector<std::string> found;
        std::string name;
        for (int code = dosFindFirst(s, c.pattern, name); code == dosOk; code = dosFindNext(s, name))
            found.push_back(name);
        EXPECT_EQ(found, c.names);
        EXPECT_EQ(dosFindNext(s, name), dosNoMoreFiles);
    }
}

TEST_F(DosFindTest, NothingFoundIsNoMoreFilesAndAMissingFolderIsPathNotFound) {
    DirSearch s;
    std::string name = "unchanged";
    EXPECT_EQ(dosFindFirst(s, "PIC\\*.DWG", name), dosNoMoreFiles);
    EXPECT_EQ(dosFindFirst(s, "PIC\\", name), dosNoMoreFiles);
    EXPECT_EQ(dosFindFirst(s, "DWG\\*.DWG", name), dosPathNotFound);
    EXPECT_EQ(dosFindFirst(s, "TOP.PIC\\*.*", name), dosPathNotFound);
    EXPECT_EQ(name, "unchanged");
}

}  // namespace
}  // namespace kesto
