// Every record of the program's state goes back to its start-up value in
// resetProgramState: a record added to a header and not reset there is found here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace kesto::test {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The body of resetProgramState in shell/program.cpp.
std::string resetBody() {
    const std::string text = readText(fs::path(KESTO_SOURCE_DIR) / "src/shell/program.cpp");
    const size_t start = text.find("void resetProgramState() {");
    if (start == std::string::npos) return {};
    return text.substr(start, text.find("\n}\n", start) - start);
}

TEST(ProgramState, EveryRecordIsResetAtStartUp) {
    // Kept on purpose: the command line of this run, and the window library loaded once.
    // The macro stream is closed by closeMacroStream, which resets it.
    const std::set<std::string> keptOrClosedElsewhere = {"options", "sdl", "macroStream"};
    const std::regex record(R"(^inline\s+[A-Z]\w*\s+(\w+)\s*;)");
    const std::string body = resetBody();
    ASSERT_FALSE(body.empty()) << "resetProgramState not found";
    int records = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KESTO_SOURCE_DIR) / "src")) {
        if (entry.path().extension() != ".h") continue;
        std::istringstream lines(readText(entry.path()));
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, record)) continue;
            ++records;
            const std::string name = m[1];
            if (keptOrClosedElsewhere.count(name)) continue;
            // Reset to {} or set to its start-up value (the hooks the shell hands down).
            EXPECT_TRUE(std::regex_search(body, std::regex("\\b" + name + R"(\s*=[^=])")))
                << name << " (" << entry.path().filename().string() << ") is not reset in resetProgramState";
        }
    }
    EXPECT_GT(records, 10) << "no records found: has the way they are declared changed?";
}

}  // namespace
}  // namespace kesto::test
