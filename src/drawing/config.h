// The configuration record, kept as KESTO2.CFG: 244 bytes, little-endian words and
// length-prefixed names of 33 characters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kesto {

struct NameField {
    uint8_t length = 0;
    uint8_t chars[33] = {};
};

// A name field holding a folder name of three letters and a backslash.
constexpr NameField folderField(const char (&folder)[5]) {
    NameField f;
    f.length = 4;
    for (int i = 0; i < 4; ++i) f.chars[i] = uint8_t(folder[i]);
    return f;
}

struct ConfigRecord {
    int16_t printerType = 2;
    int16_t printerResolution = 1;
    int16_t screenColor = 14;
    NameField fontFileName = folderField("FON\\"), pictureFileName = folderField("PIC\\"),
              drawingFileName = folderField("DWG\\"), patternFileName = folderField("PAT\\"),
              pointsFileName = folderField("PTS\\"), objectFileName = folderField("OBJ\\"),
              macroFileName = folderField("MAC\\");
};

constexpr size_t configRecordSize = 244;
constexpr const char* configFileName = "KESTO2.CFG";

inline ConfigRecord config;

void encodeConfig(const ConfigRecord& c, uint8_t out[configRecordSize]);
ConfigRecord decodeConfig(const uint8_t in[configRecordSize]);

std::string nameText(const NameField& f);
void setNameText(NameField& f, const std::string& text);  // cut to 33; bytes behind stay

void loadConfig();  // start-up: defaults when missing, the error dialog for other failures
void saveConfig();  // every F10: create, with the error dialog and its retries

}  // namespace kesto
