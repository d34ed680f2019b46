// The paper a print preview draws on: dot rows counted from the top of the paper, dot
// columns from the left margin. A page is what the dots and the head's passes cover,
// from the first row the stream prints on down to the last; a form feed or page eject
// after something printed starts the next page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "screen/images.h"

namespace kesto {

// The positions a stream puts its dots at, looked at before anything is drawn, so that
// the image's rows and columns are the stream's finest steps: the pitch of a row is what
// every pass's position and pin spacing has in common.
struct PreviewGrid {
    bool measuring = false;
    int64_t rowPitch = 1, columnPitch = 1;  // head units a row or column of the image
    // What the measuring saw.
    bool anyPass = false;
    int64_t firstY = 0, rowGcd = 0, finestStep = 0, textStep = 0;
    bool wideColumns = false;  // a pass of the 24-pin printers

    // A pass at y; an image's column step sets the columns, text's only where no image is.
    void notePass(int64_t y, int64_t pinPitch, int64_t columnStep, bool image);
    // The pitches from what was noted; the defaults where nothing was.
    void settle(int64_t defaultRow, int64_t defaultColumn);
};

class PreviewPage {
public:
    // Makes rows [row, row + rows) and columns [0, xEnd) part of the page; false (and the
    // error set) when the page would grow past its limit.
    bool cover(int64_t row, int64_t rows, int64_t xEnd);
    // A dot inside what was covered.
    void dot(int64_t row, int64_t x) {
        std::vector<uint8_t>& r = rows_[size_t(row - top_)];
        if (r.size() <= size_t(x)) r.resize(size_t(x) + 1, 0);
        r[size_t(x)] = 1;
    }
    bool empty() const { return rows_.empty() || width_ == 0; }
    bool failed() const { return !error.empty(); }
    OneBitImage image() const;
    // The page so far is done; the next dots start another.
    void endPage();
    // Every page with something on it, the last one too.
    std::vector<OneBitImage> pages() const;

    // A command the preview cannot draw: counted, the first one named.
    void notDrawn(const std::string& command) {
        if (undrawn++ == 0) firstUndrawn = command;
    }

    std::string error;
    PreviewGrid grid;
    int undrawn = 0;
    std::string firstUndrawn;
    // The size of an image pixel on paper, in dots per inch (0: not known).
    double dotsPerInchX = 0, dotsPerInchY = 0;

private:
    int64_t top_ = 0;
    int64_t width_ = 0;
    std::vector<std::vector<uint8_t>> rows_;
    std::vector<OneBitImage> done_;
};

}  // namespace kesto
