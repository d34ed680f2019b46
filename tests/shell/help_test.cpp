// --help lists every key and option that the README's tables list, in the same words.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/options.h"

namespace kesto {
namespace {

// Whitespace runs become one space, so wrapped help lines compare with table cells.
std::string normalised(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\u00D7") == 0) {  // the README's multiplication sign
            out += 'x';
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(text[i]))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else if (text[i] != '`') {
            out += text[i];
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The cells of a table row "| a | b |"; a "|" inside `code` belongs to its cell.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::string cell;
    bool inCode = false;
    for (size_t i = 1; i < row.size(); ++i) {
        char c = row[i];
        if (c == '`') inCode = !inCode;
        if (c == '|' && !inCode) {
            out.push_back(normalised(cell));
            cell.clear();
        } else {
            cell += c;
        }
    }
    return out;
}

struct TableRow {
    std::string section, keys, what;
};

// The rows of the tables under the given headings (header and rule lines left out).
std::vector<TableRow> readmeRows(const std::vector<std::string>& sections) {
    std::ifstream in(KESTO_SOURCE_DIR "/README.md");
    std::vector<TableRow> rows;
    std::string line, section;
    int lineInTable = 0;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) section = line.substr(3);
        if (line.rfind("|", 0) != 0) {
            lineInTable = 0;
            continue;
        }
        if (++lineInTable <= 2) continue;
        bool wanted = false;
        for (const auto& s : sections) wanted = wanted || s == section;
        auto c = cells(line);
        if (wanted && c.size() >= 2) rows.push_back({section, c[0], c[1]});
    }
    return rows;
}

TEST(Help, ListsEveryKeyAndOptionOfTheReadme) {
    const auto rows = readmeRows({"Keys at a glance", "Command line"});
    ASSERT_FALSE(rows.empty()) << "no tables found in the README";
    const std::string help = normalised(helpText());
    for (const auto& row : rows)
        EXPECT_NE(help.find(row.keys + " " + row.what), std::string::npos)
            << row.section << ": \"" << row.keys << "\" / \"" << row.what << "\"";
    // Both tables were read: a key and an option.
    bool key = false, option = false;
    for (const auto& row : rows) {
        key = key || row.keys == "F10";
        option = option || row.keys == "--headless";
    }
    EXPECT_TRUE(key && option);
}

TEST(Help, LinesFitATerminal) {
    std::istringstream in(helpText());
    std::string line;
    while (std::getline(in, line)) EXPECT_LE(line.size(), 79u) << line;
}

}  // namespace
}  // namespace kesto
