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
        {EISDIR, 5}, {ENOSPC, 101}, {EDQUOT, 101}, {EROFS, 150}, {ENXIO, 152},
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
