// A file named on the command line (--open), loaded at start as the File menu loads it,
// and the folder the program works in when started from the desktop.
#pragma once
#include <string>

namespace kesto {

// Whether the file can be opened at start: a kind the File menu loads, by its extension,
// and a regular file that is there. False with a message of one line naming it.
bool checkStartFile(const std::string& hostName, std::string& error);

// Makes the current folder the one the file is worked on in, so that a save goes back to
// it: the folder that holds the file's data folder (.../PIC/DEMO.PIC: ...), or else the
// file's own folder. hostName becomes the name relative to it (PIC/DEMO.PIC, DEMO.PIC).
// False with a message of one line.
bool enterStartFolder(std::string& hostName, std::string& error);

// The outputs of the run named relative to the folder the program was started in (--dump,
// --png, a --printer file) made absolute, before the program changes its folder.
struct Options;
void anchorOutputNames(Options& options);

// The data folders, by the kinds of file they hold.
constexpr const char* dataFolders[] = {"FON", "PIC", "DWG", "PAT", "PTS", "OBJ", "MAC"};
// The user's own folder, ~/Kesto2, with the seven data folders (made when missing), becomes
// the current folder. False with a message of one line.
bool enterHomeFolder(std::string& error);

// Runs the retrieve command of the file's kind on it (a macro: plays it), with the name
// in place of the prompt's answer: it is kept in the configuration's name field as a load
// keeps it, unless the field cannot hold it (too long, or beyond the code page).
void openStartFile(const std::string& hostName);

}  // namespace kesto
