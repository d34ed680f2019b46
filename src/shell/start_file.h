// A file named on the command line (--open), loaded at start as the File menu loads it.
#pragma once
#include <string>

namespace kesto {

// Whether the file can be opened at start: a kind the File menu loads, by its extension,
// and a regular file that is there. False with a message of one line naming it.
bool checkStartFile(const std::string& hostName, std::string& error);

// Runs the retrieve command of the file's kind on it (a macro: plays it), with the name
// in place of the prompt's answer: it is kept in the configuration's name field as a load
// keeps it.
void openStartFile(const std::string& hostName);

}  // namespace kesto
