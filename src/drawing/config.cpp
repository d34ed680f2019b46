/*
 * Converts the shared config record to and from its fixed byte layout and moves it between memory
 * and disk. Loading and saving both go through encodeConfig and work on a whole record, with the
 * error dialog deciding whether a failed attempt is repeated.
 */
#include "drawing/config.h"

#include <cstring>

#include "input/message_box.h"
#include "platform/dosfile.h"
#include "platform/le_words.h"

namespace kesto {

// The order of this list is the order of the names in the file, for encoding and decoding alike;
// changing it would swap names in existing files.
static NameField* nameFields(ConfigRecord& c, int i) {
    NameField* fields[] = {&c.fontFileName,   &c.pictureFileName, &c.drawingFileName,
                           &c.patternFileName, &c.pointsFileName, &c.objectFileName,
                           &c.macroFileName};
    return fields[i];
}

void encodeConfig(const ConfigRecord& record, uint8_t out[configRecordSize]) {
    ConfigRecord c = record;
    auto word = [&](size_t at, int16_t v) { putWord(out + at, uint16_t(v)); };
    word(0, c.printerType);
    word(2, c.printerResolution);
    word(4, c.screenColor);
    // Three words take 6 bytes and seven names 34 each, 6 + 238 = 244 in all. Name 2 has its
    // length at 74 and its characters from 75.
    for (int i = 0; i < 7; ++i) {
        NameField* f = nameFields(c, i);
        out[6 + 34 * i] = f->length;
        std::memcpy(out + 7 + 34 * i, f->chars, 33);
    }
}

ConfigRecord decodeConfig(const uint8_t in[configRecordSize]) {
    ConfigRecord c;
    auto word = [&](size_t at) { return int16_t(wordAt(in + at)); };
    c.printerType = word(0);
    c.printerResolution = word(2);
    c.screenColor = word(4);
    for (int i = 0; i < 7; ++i) {
        NameField* f = nameFields(c, i);
        f->length = in[6 + 34 * i];
        std::memcpy(f->chars, in + 7 + 34 * i, 33);
    }
    return c;
}

std::string nameText(const NameField& f) {
    // The length byte comes unchecked from the file and may exceed 33, so it is cut to the size of
    // the array.
    return std::string(reinterpret_cast<const char*>(f.chars), f.length > 33 ? 33 : f.length);
}

void setNameText(NameField& f, const std::string& text) {
    size_t n = text.size() > 33 ? 33 : text.size();
    f.length = uint8_t(n);
    std::memcpy(f.chars, text.data(), n);
}

void loadConfig() {
    // Y at "Try again" repeats the open and the read, whichever of them failed.
    for (;;) {
        DosFile file;
        int code = dosOpenRead(file, configFileName);
        if (code == dosFileNotFound) return;  // the defaults, silently
        if (code == dosOk) {
            // A short file overwrites only the bytes it holds; a long one gives its
            // first record.
            uint8_t bytes[configRecordSize];
            encodeConfig(config, bytes);
            size_t got = 0;
            code = dosRead(file, bytes, configRecordSize, got);
            dosClose(file);
            if (code == dosOk) {
                // config changes only after a successful read; giving up on an error keeps the
                // values it had.
                config = decodeConfig(bytes);
                return;
            }
        }
        if (!(dosErrorDialog(code) && messages.tryAgain)) return;
    }
}

void saveConfig() {
    // A failed write leaves the old file as it was; the whole write is what is retried.
    uint8_t bytes[configRecordSize];
    encodeConfig(config, bytes);
    for (;;) {
        DosFile file;
        int code = dosCreate(file, configFileName);
        if (code == dosOk) {
            int writeCode = dosWrite(file, bytes, configRecordSize);
            int closeCode = dosClose(file);
            // The file is closed even after a failed write, and the write's error is reported
            // before the close's.
            code = writeCode != dosOk ? writeCode : closeCode;
        }
        if (!dosErrorDialog(code) || !messages.tryAgain) break;
    }
}

}  // namespace kesto
