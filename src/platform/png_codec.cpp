/*
 * Turns one-bit pixels into a two-colour palette PNG in a byte vector, and a PNG in memory into
 * grey levels, both through libpng. Outgoing pixels are packed eight to a byte, then written row
 * by row. Incoming data goes through one row loop that serves the header query, the run reader and
 * the whole-image decoder. libpng reports errors by longjmp, so the functions that call it keep
 * vectors outside their own frames. The note lookup walks the chunks itself.
 */
#include "platform/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace kesto {

namespace {

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

constexpr size_t signatureBytes = 8;

}  // namespace

// Follows the chunk lengths alone: neither the signature nor a checksum is looked at, and data too
// short for one chunk gives an empty string.
std::string pngNote(const uint8_t* data, size_t size) {
    const std::string keyword = pngNoteKeyword;
    size_t at = signatureBytes;
    // A chunk is its body plus 12 bytes: length, type and checksum, four each. The condition also
    // keeps size - at - 12 from wrapping.
    while (at + 12 <= size) {
        const uint32_t length = bigEndian(data + at);
        if (length > size - at - 12) break;
        const uint8_t* type = data + at + 4;
        const uint8_t* body = data + at + 8;
        // The body is keyword, zero byte, text. The length test comes first so that the zero byte
        // lies inside the body. A note "ab" after the six-letter keyword has length 9, and 9 - 6 -
        // 1 = 2 bytes are returned.
        if (std::memcmp(type, "tEXt", 4) == 0 && length > keyword.size() &&
            std::memcmp(body, keyword.data(), keyword.size()) == 0 && body[keyword.size()] == 0)
            return std::string(reinterpret_cast<const char*>(body) + keyword.size() + 1,
                               length - keyword.size() - 1);
        // The search stops at the pixel data; writePacked puts the note before it.
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return {};
}

namespace {

void appendToVector(png_structp writer, png_bytep data, size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(writer));
    out->insert(out->end(), data, data + n);
}

// Needed although it does nothing: with a null flush callback libpng falls back on its stdio one,
// which would take the vector for a FILE.
void flushNothing(png_structp) {}

// The libpng calls, apart from any C++ object, for its errors jump out of them.
bool writePacked(int width, int height, const uint8_t* packed, int rowRepeat, const png_color colours[2],
                 const char* note, std::vector<uint8_t>* png, char* message, size_t messageSize) {
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!writer) return false;
    png_infop info = png_create_info_struct(writer);
    // A libpng error in a later call comes back here as a second return of setjmp. writer and info
    // do not change after it, so both can still be destroyed.
    if (!info || setjmp(png_jmpbuf(writer))) {
        std::snprintf(message, messageSize, "the PNG encoder failed");
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, png, appendToVector, flushNothing);
    png_set_IHDR(writer, info, png_uint_32(width), png_uint_32(height) * png_uint_32(rowRepeat), 1,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(writer, info, colours, 2);
    png_text text{};
    if (note && *note) {
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = const_cast<char*>(pngNoteKeyword);
        text.text = const_cast<char*>(note);
        text.text_length = std::strlen(note);
        png_set_text(writer, info, &text, 1);
    }
    // One-bit rows gain nothing from filters.
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(writer, 6);
    png_write_info(writer, info);
    // Rows are rounded up to whole bytes: width 10 gives 17 / 8 = 2, with the low six bits of the
    // second byte unused.
    const size_t stride = (size_t(width) + 7) / 8;
    for (int y = 0; y < height; ++y)
        for (int k = 0; k < rowRepeat; ++k)
            png_write_row(writer, const_cast<png_bytep>(packed + size_t(y) * stride));
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return true;
}

}  // namespace

bool encodePackedOneBitPng(int width, int height, const uint8_t* packed, int rowRepeat,
                           const uint32_t palette[2], std::vector<uint8_t>& png, std::string& error,
                           const std::string& note) {
    png_color colours[2];
    for (int i = 0; i < 2; ++i)
        colours[i] = {uint8_t(palette[i] >> 16), uint8_t(palette[i] >> 8), uint8_t(palette[i])};
    png.clear();
    char message[80] = "";
    if (width <= 0 || height <= 0 || rowRepeat < 1 ||
        !writePacked(width, height, packed, rowRepeat, colours, note.c_str(), &png, message, sizeof message)) {
        error = message[0] ? message : "the PNG encoder failed";
        return false;
    }
    return true;
}

void packOneBitRows(int width, int height, const uint8_t* pixels, std::vector<uint8_t>& packed) {
    const size_t stride = (size_t(width) + 7) / 8;
    // Zeroed first, as the loop for the last pixels only sets bits.
    packed.assign(stride * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = pixels + size_t(y) * size_t(width);
        uint8_t* to = packed.data() + size_t(y) * stride;
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            // Eight pixels in one word (little-endian): each byte made 0 or 1 (1 for any
            // set value), then the multiplication gathers the first into the top bit of the
            // last byte and the eighth into its lowest.
            uint64_t eight;
            std::memcpy(&eight, from + x, 8);
            constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
            // Adding 0x7F to the low seven bits raises the top bit for 1 to 0x7F and cannot carry
            // into the next byte (at most 0xFE); the OR covers 0x80 itself. So 0x00 gives 0, while
            // 0x01 and 0x80 both give 1.
            eight = ((((eight & low7) + low7) | eight) >> 7) & 0x0101010101010101ull;
            // Byte k, at bit 8k, is shifted by 63 - 9k to bit 63 - k. No two partial products
            // share a bit, so nothing carries. Pixels 1,0,0,0,0,0,0,1 give 0x81.
            to[x / 8] = uint8_t((eight * 0x8040201008040201ull) >> 56);
        }
        for (; x < width; ++x)
            if (from[x]) to[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
}

bool encodeOneBitPng(int width, int height, const uint8_t* pixels, const uint32_t palette[2],
                     std::vector<uint8_t>& png, std::string& error, const std::string& note) {
    std::vector<uint8_t> packed;
    packOneBitRows(width, height, pixels, packed);
    return encodePackedOneBitPng(width, height, packed.data(), 1, palette, png, error, note);
}

namespace {

// What the reading needs across libpng's error jumps: kept in memory the jumps leave alone.
struct ReadState {
    const uint8_t* data = nullptr;
    // at never passes size, so size - at is the count of bytes left.
    size_t size = 0, at = 0;
    char message[120] = "";
    std::vector<uint8_t> row, grey;
};

// An error handler of libpng must not return. This one keeps the message, cut to fit, and jumps to
// the setjmp in readRows.
void readFailed(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}

void readWarned(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, size_t n) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (n > state->size - state->at) png_error(png, "the file ends before the image");
    std::memcpy(out, state->data + state->at, n);
    state->at += n;
}

// Rec. 601 luminance in 1/1024ths, then over a white background.
uint8_t greyOfRgba(const uint8_t* p) {
    // The weights add up to 1024 and 512 rounds, so white stays 255.
    const unsigned y = (306u * p[0] + 601u * p[1] + 117u * p[2] + 512u) >> 10;
    // Alpha 0 gives 255 whatever the colour; black at alpha 128 gives (255 * 127 + 127) / 255 =
    // 127.
    return uint8_t((y * p[3] + 255u * (255u - p[3]) + 127u) / 255u);
}

enum class ReadResult { ok, notPng, tooLarge, damaged };

// The header, and unless headerOnly the rows, each as grey levels handed to take. Rows
// are read one at a time: an interlaced image comes as its seven passes, each row of a
// pass a run of pixels spaced out across the image row.
ReadResult readRows(ReadState& state, PngHeader& header, bool headerOnly, const PngGreyRuns* take) {
    // The size is tested first, as the comparison reads 8 bytes. It leaves state.at at 0, so
    // libpng reads the signature again itself.
    if (state.size < 8 || png_sig_cmp(state.data, 0, 8) != 0) return ReadResult::notPng;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, readFailed, readWarned);
    if (!png) return ReadResult::damaged;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return ReadResult::damaged;
    }
    png_set_read_fn(png, &state, readFromMemory);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || size_t(width) * height > pngMaxPixels) {
        png_destroy_read_struct(&png, &info, nullptr);
        return ReadResult::tooLarge;
    }
    header.width = int(width);
    header.height = int(height);
    int paletteEntries = 0;
    png_colorp palette = nullptr;
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_get_PLTE(png, info, &palette, &paletteEntries);
    header.twoColours = colourType == PNG_COLOR_TYPE_PALETTE && paletteEntries <= 2;
    if (headerOnly) {
        png_destroy_read_struct(&png, &info, nullptr);
        return ReadResult::ok;
    }
    // Every kind of PNG as 8-bit RGBA in sRGB.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    // The row loop takes four bytes a pixel, so an image with no alpha channel and no tRNS chunk
    // gets an opaque fourth byte; png_set_expand makes one from tRNS.
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_gamma(png, PNG_DEFAULT_sRGB, PNG_DEFAULT_sRGB);
    png_read_update_info(png, info);
    // Asked after png_read_update_info, so that it is the size of the converted row.
    state.row.assign(png_get_rowbytes(png, info), 0);
    state.grey.assign(width, 0);
    const bool adam7 = interlace == PNG_INTERLACE_ADAM7;
    for (int pass = 0; pass < (adam7 ? 7 : 1); ++pass) {
        const png_uint_32 cols = adam7 ? PNG_PASS_COLS(width, pass) : width;
        const png_uint_32 rows = adam7 ? PNG_PASS_ROWS(height, pass) : height;
        if (cols == 0 || rows == 0) continue;  // libpng leaves out an empty pass too
        // Pass 1 starts at column 4 with step 8, so in a 16-pixel row its two pixels belong at x =
        // 4 and 12.
        const int x0 = adam7 ? int(PNG_PASS_START_COL(pass)) : 0, dx = adam7 ? int(PNG_PASS_COL_OFFSET(pass)) : 1;
        const int y0 = adam7 ? int(PNG_PASS_START_ROW(pass)) : 0, dy = adam7 ? int(PNG_PASS_ROW_OFFSET(pass)) : 1;
        for (png_uint_32 r = 0; r < rows; ++r) {
            png_read_row(png, state.row.data(), nullptr);
            for (png_uint_32 i = 0; i < cols; ++i) state.grey[i] = greyOfRgba(&state.row[4 * size_t(i)]);
            (*take)(y0 + int(r) * dy, x0, dx, state.grey.data(), int(cols));
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ReadResult::ok;
}

ImageRead reportRead(ReadResult r, const ReadState& state, std::string& error) {
    switch (r) {
        case ReadResult::ok: return ImageFault::none;
        case ReadResult::notPng: error = "not a PNG image"; return ImageFault::damaged;
        case ReadResult::tooLarge: error = "the image is too large"; return ImageFault::tooLarge;
        case ReadResult::damaged:
            error = std::string("damaged PNG image (") + (state.message[0] ? state.message : "unreadable") + ")";
            return ImageFault::damaged;
    }
    return ImageFault::damaged;
}

}  // namespace

ImageRead readPngHeader(const uint8_t* data, size_t size, PngHeader& header, std::string& error) {
    ReadState state;
    state.data = data;
    state.size = size;
    return reportRead(readRows(state, header, true, nullptr), state, error);
}

// take may have been given rows before the image turns out damaged, so what it gathered counts
// only when the result is ImageFault::none.
ImageRead readPngGreyRuns(const uint8_t* data, size_t size, const PngGreyRuns& take, std::string& error) {
    ReadState state;
    state.data = data;
    state.size = size;
    PngHeader header;
    return reportRead(readRows(state, header, false, &take), state, error);
}

// Parses the data twice, first for the size of the buffer, then for the rows. width, height and
// twoColours are set only on success, while grey may be left partly filled.
ImageRead decodePngGrey(const uint8_t* data, size_t size, int& width, int& height,
                        std::vector<uint8_t>& grey, std::string& error, bool* twoColours) {
    PngHeader header;
    if (const ImageRead r = readPngHeader(data, size, header, error); !r) return r;
    grey.assign(size_t(header.width) * size_t(header.height), 0);
    const size_t w = size_t(header.width);
    const PngGreyRuns into = [&](int y, int x0, int dx, const uint8_t* run, int n) {
        uint8_t* row = grey.data() + size_t(y) * w;
        for (int i = 0; i < n; ++i) row[size_t(x0) + size_t(i) * size_t(dx)] = run[i];
    };
    if (const ImageRead r = readPngGreyRuns(data, size, into, error); !r) return r;
    width = header.width;
    height = header.height;
    if (twoColours) *twoColours = header.twoColours;
    return ImageFault::none;
}

}  // namespace kesto
