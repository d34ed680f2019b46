// Every record of the program's state goes back to its start-up value in
// resetProgramState: a record added to a header and not reset there is found here.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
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

// "inline Type name;" at the start of a header line: a record of the program's state.
std::string recordDeclared(const std::string& line) {
    const std::string lead = "inline ";
    if (line.rfind(lead, 0) != 0) return {};
    size_t type = lead.size();
    if (type >= line.size() || !std::isupper(uint8_t(line[type]))) return {};
    size_t space = line.find(' ', type);
    if (space == std::string::npos) return {};
    size_t end = line.find(';', space);
    if (end == std::string::npos) return {};
    std::string name = line.substr(space + 1, end - space - 1);
    for (char c : name)
        if (!std::isalnum(uint8_t(c)) && c != '_') return {};
    return name;
}

// "name = ..." (reset to {} or set to its start-up value, as the hooks the shell hands
// down are), with name a whole word.
bool assignedIn(const std::string& body, const std::string& name) {
    for (size_t at = body.find(name); at != std::string::npos; at = body.find(name, at + 1)) {
        if (at > 0 && (std::isalnum(uint8_t(body[at - 1])) || body[at - 1] == '_' || body[at - 1] == '.'))
            continue;
        size_t after = body.find_first_not_of(' ', at + name.size());
        if (after + 1 < body.size() && body[after] == '=' && body[after + 1] != '=') return true;
    }
    return false;
}

TEST(ProgramState, EveryRecordIsResetAtStartUp) {
    // Kept on purpose: the command line of this run, and the window library loaded once.
    // The macro stream is closed by closeMacroStream, which resets it.
    const std::set<std::string> keptOrClosedElsewhere = {"options", "sdl", "macroStream"};
    const std::string body = resetBody();
    ASSERT_FALSE(body.empty()) << "resetProgramState not found";
    int records = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KESTO_SOURCE_DIR) / "src")) {
        if (entry.path().extension() != ".h") continue;
        std::istringstream lines(readText(entry.path()));
        std::string line;
        while (std::getline(lines, line)) {
            const std::string name = recordDeclared(line);
            if (name.empty()) continue;
            ++records;
            if (keptOrClosedElsewhere.count(name)) continue;
            EXPECT_TRUE(assignedIn(body, name))
                << name << " (" << entry.path().filename().string() << ") is not reset in resetProgramState";
        }
    }
    EXPECT_GT(records, 10) << "no records found: has the way they are declared changed?";
}

}  // namespace
}  // namespace kesto::test
