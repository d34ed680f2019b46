// The monkey's key generator: seeded random key scripts in the key-script notation
// (a plain byte is that key, "^" and a byte is the extended key with that scan code),
// weighted toward the keys the program answers to.
//
//   monkey_keys --seed=S --run=R --count=N   a script of about N keys for run R
//   monkey_keys --setup --seed=S --run=R     "HEAP_KB FOLDERS JUNK MOUSE" for run R
//                                            (MOUSE: 0 none, 1 a still one, 2 a random one)
//   monkey_keys --junk=DIR --seed=S --run=R  odd data files into DIR's data folders
//   monkey_keys --escape=FILE                the bytes of FILE as a C string
//
// Everything comes from the seed and the run number, so a failing run can be repeated.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kesto {

// splitmix64: small, and the same numbers on every machine and library.
struct Random {
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed) {}
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, size_t N>
    const T& pick(const T (&items)[N]) { return items[below(int(N))]; }
    // One character of a string literal (never its closing zero).
    template <size_t N>
    char pickChar(const char (&text)[N]) { return text[below(int(N) - 1)]; }
};

uint64_t runSeed(uint64_t seed, uint64_t run, uint64_t purpose) {
    Random r(seed * 1000003ull + run * 7919ull + purpose);
    return r.next();
}

struct Script {
    std::string text;
    int keys = 0;
    void plain(uint8_t b) {
        text += char(b);
        ++keys;
    }
    void extended(uint8_t scan) {
        text += '^';
        text += char(scan);
        ++keys;
    }
    void word(const std::string& w) {
        for (char c : w) plain(uint8_t(c));
    }
    // A step of the scripted mouse ("^~X,Y;", "^~B;", "^~wMS;"); not a key.
    void mouse(const std::string& step) { text += "^~" + step + ";"; }
};

// How a run is set up: heap size, whether the data folders exist, odd files in them, and
// the mouse.
struct Setup {
    int heapKB;
    bool folders, junk;
    int mouse;  // 0 none, 1 still, 2 random
};
Setup setupOf(uint64_t seed, uint64_t run);

namespace scan {
constexpr uint8_t f1 = 0x3B, f10 = 0x44, shiftF1 = 0x54, ctrlF1 = 0x5E, altF1 = 0x68;
constexpr uint8_t cursor[] = {0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x51};
constexpr uint8_t window[] = {0x73, 0x74, 0x84, 0x76};  // Ctrl-Left, Ctrl-Right, Ctrl-PgUp, Ctrl-PgDn
constexpr uint8_t alt[] = {0x11, 0x12, 0x19, 0x2E};     // Alt-W, Alt-E, Alt-P, Alt-C
constexpr uint8_t ins = 0x52, del = 0x53;
}  // namespace scan

constexpr uint8_t enter = 13, esc = 27, backspace = 8;

// The letters of the key map, and S and K that the command key reader takes itself.
constexpr char commandLetters[] = "ABCDEFGHIJLMNOPQRTUVWXYZSK";
// Names typed into file-name prompts: few, so that a save and a later load meet.
const char* const fileNames[] = {"A", "B", "Z9", "A.X", "\\", "NOFOLDER\\A", ""};

// A name typed into a prompt: the field is cleared first (Del), for typing overwrites and
// "A" over "FON\\" would give "AON\\".
void typeFileName(Random& r, Script& s) {
    s.extended(scan::del);
    s.word(r.pick(fileNames));
    s.plain(enter);
}

// The answer keys of the exit questions and of the save prompts behind them.
void exitAnswers(Random& r, Script& s) {
    int n = 1 + r.below(6);
    for (int i = 0; i < n; ++i) {
        switch (r.below(5)) {
        case 0: s.plain('Y'); break;
        case 1: s.plain('N'); break;
        case 2: s.plain(esc); break;
        case 3: typeFileName(r, s); break;
        default: s.plain(enter); break;
        }
    }
}

// One key, or a short burst of keys that belong together.
void oneKey(Random& r, Script& s, int lateFrom) {
    struct Weighted {
        int weight;
        int kind;
    };
    enum { letter, digit, cursor, enterKey, escKey, backspaceKey, yesNo, punctuation,
           functionKey, f10, shiftedFunction, windowMove, altKey, insDel, printable,
           anyExtended, fileName, stepAndMove };
    static const Weighted table[] = {
        {300, letter},       {70, digit},          {250, cursor},      {120, enterKey},
        {60, escKey},        {20, backspaceKey},   {50, yesNo},        {40, punctuation},
        {60, functionKey},   {1, f10},             {30, shiftedFunction}, {20, windowMove},
        {20, altKey},        {10, insDel},         {30, printable},    {5, anyExtended},
        {15, fileName},      {30, stepAndMove},
    };
    int total = 0;
    for (const Weighted& w : table) total += w.weight;
    int roll = r.below(total), kind = table[0].kind;
    for (const Weighted& w : table) {
        if (roll < w.weight) {
            kind = w.kind;
            break;
        }
        roll -= w.weight;
    }
    switch (kind) {
    case letter: {
        char c = commandLetters[r.below(int(sizeof commandLetters) - 1)];
        s.plain(uint8_t(r.chance(50) ? c : c + ('a' - 'A')));
        break;
    }
    case digit: s.plain(uint8_t('0' + r.below(10))); break;
    case cursor: s.extended(r.pick(scan::cursor)); break;
    case enterKey: s.plain(enter); break;
    case escKey: s.plain(esc); break;
    case backspaceKey: s.plain(backspace); break;
    case yesNo: s.plain(uint8_t(r.pickChar("YNyn"))); break;
    case punctuation: s.plain(uint8_t(r.pickChar("+-.>/"))); break;
    case functionKey: s.extended(uint8_t(scan::f1 + r.below(9))); break;  // F1..F9
    case f10:
        // Only late in a run: with nothing unsaved F10 ends the program at once.
        if (s.keys < lateFrom) break;
        s.extended(scan::f10);
        // Mostly take the exit back, so that runs go on.
        if (r.chance(80)) s.plain(esc);
        else exitAnswers(r, s);
        break;
    case shiftedFunction: {
        const uint8_t bases[] = {scan::shiftF1, scan::ctrlF1, scan::altF1};
        s.extended(uint8_t(r.pick(bases) + r.below(10)));
        break;
    }
    case windowMove: s.extended(r.pick(scan::window)); break;
    case altKey: s.extended(r.pick(scan::alt)); break;
    case insDel: s.extended(r.chance(50) ? scan::ins : scan::del); break;
    case printable: {
        // Any byte the text tool can write, but not "^" (it starts an extended key)
        // nor line feed (skipped by the script reader).
        uint8_t b;
        do b = uint8_t(32 + r.below(223)); while (b == '^' || b == 127);
        s.plain(b);
        break;
    }
    case anyExtended: {
        // Not 7Eh: "^~" begins a step of the scripted mouse.
        uint8_t b;
        do b = uint8_t(1 + r.below(254)); while (b == '~');
        s.extended(b);
        break;
    }
    case fileName: typeFileName(r, s); break;
    case stepAndMove: {
        // A step typed in, then a few moves with it: reaches the screen's edges.
        int digits = 1 + r.below(3);
        for (int i = 0; i < digits; ++i) s.plain(uint8_t('0' + r.below(10)));
        int moves = 1 + r.below(4);
        uint8_t k = r.pick(scan::cursor);
        for (int i = 0; i < moves; ++i) s.extended(k);
        break;
    }
    }
}

// What a hand does with the mouse now and then: moves (over the window's bars too),
// clicks, both buttons, a button held long enough to repeat.
void mouseStep(Random& r, Script& s) {
    switch (r.below(10)) {
    case 0: case 1: case 2: case 3:
        s.mouse(std::to_string(r.below(680) - 20) + "," + std::to_string(r.below(240) - 20));
        break;
    case 4: case 5: s.mouse("2"); s.mouse("0"); break;
    case 6: s.mouse("1"); s.mouse("0"); break;
    case 7: s.mouse("3"); s.mouse(r.chance(50) ? "1" : "2"); s.mouse("0"); break;
    case 8: s.mouse(r.chance(50) ? "1" : "2"); s.mouse("w" + std::to_string(r.below(700))); s.mouse("0"); break;
    default: s.mouse(std::to_string(r.below(640)) + "," + std::to_string(r.below(200))); s.mouse("2"); break;
    }
}

std::string generate(uint64_t seed, uint64_t run, int count) {
    Random r(runSeed(seed, run, 1));
    Random hand(runSeed(seed, run, 4));
    const bool randomMouse = setupOf(seed, run).mouse == 2;
    Script s;
    while (s.keys < count) {
        oneKey(r, s, count / 2);
        if (randomMouse && hand.chance(15)) mouseStep(hand, s);
    }
    if (randomMouse) s.mouse("0");  // no button left held for the exit questions
    // Now and then leave through F10, so that the exit questions and saves are run.
    if (r.chance(40)) {
        s.extended(scan::f10);
        exitAnswers(r, s);
    }
    return s.text;
}

Setup setupOf(uint64_t seed, uint64_t run) {
    Random r(runSeed(seed, run, 2));
    int roll = r.below(100);
    Setup s;
    s.heapKB = roll < 70 ? 400 : roll < 88 ? 64 : 16;
    s.folders = r.chance(85);
    s.junk = s.folders && r.chance(30);
    s.mouse = r.below(3);
    return s;
}

void setup(uint64_t seed, uint64_t run) {
    const Setup s = setupOf(seed, run);
    std::printf("%d %d %d %d\n", s.heapKB, s.folders ? 1 : 0, s.junk ? 1 : 0, s.mouse);
}

// Files of odd sizes and random bytes under the names that the scripts type, so that
// the load commands meet truncated and nonsensical files.
int writeJunk(const std::string& dir, uint64_t seed, uint64_t run) {
    Random r(runSeed(seed, run, 3));
    const char* const folders[] = {"FON", "PIC", "DWG", "PAT", "PTS", "OBJ", "MAC"};
    const int sizes[] = {0, 1, 2, 7, 10, 128, 244, 255, 4096, 16383, 16384, 16391, 20000};
    for (const char* folder : folders) {
        if (!r.chance(60)) continue;
        // In the data folder, where browsing finds it, or beside it, where a typed "A" is.
        std::string path = dir + "/" + (r.chance(50) ? std::string(folder) + "/" : "") + "A." + folder;
        std::ofstream out(path, std::ios::binary);
        if (!out) {
            std::fprintf(stderr, "monkey_keys: cannot write %s\n", path.c_str());
            return 1;
        }
        int size = r.chance(80) ? r.pick(sizes) : r.below(40000);
        // A macro file is text: give it key-script-like bytes more often than not.
        bool text = std::string(folder) == "MAC" && r.chance(70);
        for (int i = 0; i < size; ++i) {
            uint8_t b = text ? uint8_t(r.pickChar("BLC^M^P\r\x1b" "0123456789+-")) : uint8_t(r.next());
            out.put(char(b));
        }
    }
    if (r.chance(30)) {
        std::ofstream out(dir + "/KESTO2.CFG", std::ios::binary);
        int size = r.chance(70) ? 244 : r.below(300);
        for (int i = 0; i < size; ++i) out.put(char(r.next()));
    }
    return 0;
}

int escape(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "monkey_keys: cannot read %s\n", path.c_str());
        return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string line = "\"";
    for (char ch : bytes) {
        uint8_t b = uint8_t(ch);
        char buf[8];
        if (b == '\r') std::snprintf(buf, sizeof buf, "\\r");
        else if (b == '\n') std::snprintf(buf, sizeof buf, "\\n");
        else if (b == '"' || b == '\\') std::snprintf(buf, sizeof buf, "\\%c", b);
        else if (b >= 32 && b < 127) std::snprintf(buf, sizeof buf, "%c", b);
        else std::snprintf(buf, sizeof buf, "\\x%02X", b);
        // A hex escape followed by a hex digit would run on: close the string there.
        bool hexBefore = line.size() >= 4 && line[line.size() - 4] == '\\' &&
                         line[line.size() - 3] == 'x';
        if (hexBefore && std::isxdigit(uint8_t(buf[0])) && buf[1] == 0) line += "\"\"";
        line += buf;
        if (line.size() >= 96) {
            std::printf("%s\"\n", line.c_str());
            line = "\"";
        }
    }
    std::printf("%s\"\n", line.c_str());
    return 0;
}

bool optionValue(const std::string& arg, const char* name, std::string& value) {
    std::string prefix = std::string(name) + "=";
    if (arg.rfind(prefix, 0) != 0) return false;
    value = arg.substr(prefix.size());
    return true;
}

int usage() {
    std::fputs("usage: monkey_keys --seed=S --run=R --count=N | --setup --seed=S --run=R |\n"
               "       --junk=DIR --seed=S --run=R | --escape=FILE\n",
               stderr);
    return 2;
}

int monkeyMain(int argc, char** argv) {
    uint64_t seed = 1, run = 0;
    long count = 500;
    bool wantSetup = false;
    std::string junkDir, escapeFile, value;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        char* end = nullptr;
        if (optionValue(arg, "--seed", value)) seed = std::strtoull(value.c_str(), &end, 10);
        else if (optionValue(arg, "--run", value)) run = std::strtoull(value.c_str(), &end, 10);
        else if (optionValue(arg, "--count", value)) count = std::strtol(value.c_str(), &end, 10);
        else if (optionValue(arg, "--junk", value)) junkDir = value;
        else if (optionValue(arg, "--escape", value)) escapeFile = value;
        else if (arg == "--setup") wantSetup = true;
        else return usage();
        if (end && (*end || value.empty())) return usage();
    }
    if (!escapeFile.empty()) return escape(escapeFile);
    if (!junkDir.empty()) return writeJunk(junkDir, seed, run);
    if (wantSetup) {
        setup(seed, run);
        return 0;
    }
    if (count < 0) return usage();
    std::string text = generate(seed, run, int(count));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

}  // namespace kesto

int main(int argc, char** argv) { return kesto::monkeyMain(argc, argv); }
