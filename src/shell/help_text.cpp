// The text of --help: the options (from the option table), the keys at a glance and the
// key scripts' notation, the same rows as the README's tables (a test holds them together).
#include <iterator>
#include <string>
#include <vector>

#include "shell/options.h"

namespace kesto {

namespace {

// The README's table of mouse steps.
const HelpRow mouseStepRows[] = {
    {"^~X,Y;", "the pointer moves to screen pixel (X, Y), kept inside the pointer's range"},
    {"^~B;", "the buttons B are held from now on: 1 left, 2 right, 3 both, 0 none (^~2;^~0; is a right click)"},
    {"^~wMS;",
     "MS milliseconds pass with the buttons as they are (a held button repeats after 500 ms, then every 33 ms)"},
};

// These are plain strings, not derived from the tables in command_loop.cpp, so a key added or
// moved there must be changed here by hand. Where a row names several keys, its text describes
// them in the same order.
const HelpRow keyRows[] = {
    {"cursor keys, Home, End, PgUp, PgDn", "move the drawing cursor by the step (C on the panel)"},
    {"digits, then a cursor key", "set the step and move by it"},
    {"+ -", "step one more / one less"},
    {"S", "Suspend: one-pixel steps"},
    {"K", "small cross or full cross-hair cursor"},
    {"B L", "box, line (Enter confirms the second point, Esc cancels)"},
    {"C Alt-E A M R", "circle, ellipse, arc, multiple line, filled rectangle"},
    {"P", "paint (flood fill with the current pattern)"},
    {"G", "chart of the graph points in a box (a circle for a pie) marked from the cursor"},
    {"F E", "free draw (a trail of lines, or of dots with Suspend), erase (the block follows the cursor)"},
    {"Y J", "spray can (each further J sprays again), just paint (the pattern stamped at each move)"},
    {"V", "curve through 4 to 20 points (Enter places a point, Esc draws the curve)"},
    {"T", "text onto the picture from the cursor's character cell (Esc ends)"},
    {"Q", "quick view of the whole drawing (Enter or Esc goes back)"},
    {"U", "undo the last drawing command"},
    {"Z", "zoom: the pixels round the cursor, four times larger, edited one by one"},
    {"W X", "write with the user font; take a glyph of it from the picture"},
    {"O D", "grab a box of the picture as the object, drop it at the cursor (F2, Object: mirror, turn, stretch, shrink)"},
    {"I N", "dot grid, snap to the grid"},
    {"H", "cursor to the middle"},
    {". or >", "move to another window of the drawing"},
    {"Ctrl-arrows, Ctrl-PgUp, Ctrl-PgDn", "move the window by one tile"},
    {"Shift-F1..F10, Alt-F1..F10", "store a bookmark, go to it"},
    {"Alt-W", "clip window on or off"},
    {"F1, Alt-P", "menu bar, status panel on or off"},
    {"F2 or /", "Draw menu"},
    {"F3", "File menu: pictures, drawings, patterns, fonts, objects, macros"},
    {"F4", "Pattern menu"},
    {"F5", "Mode menu: Replace, Overlay, Transparent"},
    {"F6", "font editor: the user font's glyphs, size and range"},
    {"F7", "Graph menu: points files, the points editor, the chart type, keep the scale"},
    {"F8", "Print menu: the screen, the whole drawing or a box (also inside any menu)"},
    {"F9, Ctrl-F9", "erase the window, erase the whole drawing"},
    {"Ctrl-F1", "next screen colour"},
    {"F10", "exit (offers to save unsaved work)"},
};

// "  keys  what", the text wrapped at 79 columns under its own column; keys too wide for
// their column stand on a line of their own.
void appendRows(std::string& out, const HelpRow* rows, size_t count) {
    // Zero-based positions in the line: the text starts after 24 characters, and a wrapped line
    // holds at most 79.
    const size_t keyColumn = 2, descriptionColumn = 24, lineEnd = 79;
    for (size_t r = 0; r < count; ++r) {
        std::string line(keyColumn, ' ');
        line += rows[r].keys;
        // Two blanks must remain between the keys and the text, so keys of up to 20 characters
        // share the line (2 + 20 + 2 = 24). "digits, then a cursor key" has 25 and gets a line of
        // its own.
        if (line.size() + 2 > descriptionColumn) {
            out += line + "\n";
            line.clear();
        }
        // Pads after short keys, or makes a blank margin when the keys have already gone out.
        line.resize(descriptionColumn, ' ');
        std::string word, what = rows[r].what;
        size_t start = line.size();
        // The loop runs one step past the end so that the last word is flushed like those before a
        // blank.
        for (size_t i = 0; i <= what.size(); ++i) {
            if (i < what.size() && what[i] != ' ') {
                word += what[i];
                continue;
            }
            // A word breaks the line only when something already stands there, so a word too long
            // for the column overruns it instead of leaving an empty line. With 70 characters in
            // the line a word of 8 still fits, 70 + 1 + 8 = 79, and one of 9 moves down.
            if (line.size() > start && line.size() + 1 + word.size() > lineEnd) {
                out += line + "\n";
                line.assign(descriptionColumn, ' ');
            }
            // The first word of a line gets no blank before it, which keeps the left edge
            // straight.
            if (line.size() > start) line += ' ';
            line += word;
            word.clear();
        }
        // Breaks are written before a word is added, so the last word is still waiting here.
        out += line + "\n";
    }
}

}  // namespace

// Returns the whole text as one string and prints nothing itself. The prose between the tables is
// broken by hand, because only appendRows wraps.
std::string helpText() {
    std::string text =
        "Usage: kesto2 [options]\n"
        "Kesto II, a keyboard-driven drawing program for a 640x200 one-bit screen.\n"
        "\nOptions:\n";
    // The rows are built on each call, so they need a local that lives until appendRows has read
    // them through the pointer.
    const std::vector<HelpRow> options = optionHelpRows();
    appendRows(text, options.data(), options.size());
    text += "\nKeys at a glance:\n";
    appendRows(text, keyRows, std::size(keyRows));
    // The letters after ^ are PC scan codes read as characters: D is 44h, which is F10, and M is
    // 4Dh, the right arrow.
    text +=
        "\nClosing the window acts as F10; closing it again while a question waits\n"
        "answers it as Esc.\n"
        "\nKey scripts: a plain byte is that key (carriage return is Enter); ^ followed by\n"
        "a byte is the extended key with that scan code (^D F10, ^M Right, ^K Left,\n"
        "^H Up, ^P Down), ^ and the byte FFh closing the window, ^ and the byte 00h\n"
        "Ctrl-Break; line feeds are skipped. Headless, a script drives a mouse too, each\n"
        "step in its place among the keys:\n";
    // These rows complete the sentence that ends in a colon just above, so they must follow it
    // directly.
    appendRows(text, mouseStepRows, std::size(mouseStepRows));
    text +=
        "\nIn a window where the host does not let the program move its pointer (Wayland),\n"
        "a click captures the pointer; Ctrl and Alt pressed together release it.\n";
    return text;
}

}  // namespace kesto
