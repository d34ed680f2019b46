/*
 * Walks the formats from picture up to unknown and checks that naming a format and recognising a
 * name undo each other, in upper and lower case and behind a folder, with a positive input limit
 * for each format.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "convert/conversion.h"

namespace kesto {
namespace {

// Every format has its own extension, and a name with it (in either case) is that format.
TEST(FileCodecs, EveryFormatIsNamedByItsOwnExtension) {
    std::set<std::string> seen;
    for (int f = int(FileFormat::picture); f < int(FileFormat::unknown); ++f) {
        const FileFormat format = FileFormat(f);
        const char* ext = formatExtension(format);
        ASSERT_NE(ext, nullptr) << f;
        // The second member of what insert returns is false for a repeat, so two formats sharing
        // an extension fail here.
        EXPECT_TRUE(seen.insert(ext).second) << ext;
        EXPECT_EQ(formatOfName(std::string("A.") + ext), format) << ext;
        std::string lower = ext;
        for (char& c : lower) c = char(std::tolower(uint8_t(c)));
        EXPECT_EQ(formatOfName("dir/b." + lower), format) << ext;
        EXPECT_GT(inputLimit(format), 0u) << ext;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"PIC", "DWG", "OBJ", "FON", "PAT", "PNG", "PBM", "IMG"}));
    EXPECT_EQ(formatExtension(FileFormat::unknown), nullptr);
    EXPECT_EQ(formatOfName("a.txt"), FileFormat::unknown);
}

}  // namespace
}  // namespace kesto
