#include "platform/dosfile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kesto {
namespace {

namespace fs = std::filesystem;

// Every test works in a fresh folder of its own, which is the current folder.
class DosFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kesto-dosfile-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        ASSERT_NE(getcwd(oldCwd, sizeof oldCwd), nullptr);
        ASSERT_EQ(chdir(root.c_str()), 0);
    }
    void TearDown() override {
        if (!mountPoint.empty()) umount2(mountPoint.c_str(), MNT_DETACH);
        if (chdir(oldCwd) != 0) ADD_FAILURE() << "cannot go back to " << oldCwd;
        std::error_code ec;
        fs::permissions(root / "locked", fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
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

    fs::path root;
    std::string mountPoint;
    char oldCwd[PATH_MAX] = {};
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

TEST_F(DosFileTest, CreatingInAReadOnlyFolderIsAccessDenied) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directories("locked");
    writeFile("locked/OLD.PIC", "old");
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
    DosFile f;
    EXPECT_EQ(dosCreate(f, "LOCKED\\NEW.PIC"), dosAccessDenied);
    EXPECT_EQ(dosCreate(f, "LOCKED\\OLD.PIC"), dosAccessDenied);
    EXPECT_EQ(readFile("locked/OLD.PIC"), "old");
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
