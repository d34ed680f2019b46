#include "shell/options.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "platform/printer_port.h"

namespace kesto {

static bool parseNumber(const std::string& text, int base, long& value) {
    if (text.empty()) return false;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return err == std::errc() && end == text.data() + text.size();
}

bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (const std::string& arg : args) {
        if (arg.rfind("--", 0) == 0) {
            size_t eq = arg.find('=');
            std::string name = arg.substr(0, eq);
            bool hasValue = eq != std::string::npos;
            std::string value = hasValue ? arg.substr(eq + 1) : "";
            auto needValue = [&]() {
                if (hasValue && !value.empty()) return true;
                error = "option " + name + " needs a value (" + name + "=...)";
                return false;
            };
            auto noValue = [&]() {
                if (!hasValue) return true;
                error = "option " + name + " takes no value";
                return false;
            };
            // Switches and plain text values; --heap and --printer-status are checked below.
            const std::pair<const char*, bool*> switches[] = {
                {"--help", &o.help}, {"--version", &o.version}, {"--headless", &o.headless}};
            const std::pair<const char*, std::string*> texts[] = {
                {"--keys", &o.keysFile}, {"--dump", &o.dumpFile}, {"--png", &o.pngFile},
                {"--printer", &o.printerTarget}};
            bool* flag = nullptr;
            std::string* text = nullptr;
            for (auto [n, f] : switches)
                if (name == n) flag = f;
            for (auto [n, t] : texts)
                if (name == n) text = t;
            if (flag) {
                if (!noValue()) return false;
                *flag = true;
            } else if (text) {
                if (!needValue()) return false;
                *text = value;
                std::vector<std::string> words;
                if (name == "--printer" && isPrinterCommand(value) &&
                    !splitPrinterCommand(value, words)) {
                    error = "option --printer wants a command after '|' (--printer='|lp -o raw')";
                    return false;
                }
            } else if (name == "--heap") {
                long kb;
                if (!needValue()) return false;
                if (!parseNumber(value, 10, kb) || kb < 1 || kb > 65536) {
                    error = "option --heap wants a size in KB from 1 to 65536, not '" + value + "'";
                    return false;
                }
                o.heapKB = size_t(kb);
            } else if (name == "--printer-status") {
                long status;
                if (!needValue()) return false;
                std::string digits = value;
                if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
                    digits = digits.substr(2);
                if (!parseNumber(digits, 16, status) || status < 0 || status > 255) {
                    error = "option --printer-status wants a hexadecimal byte (00 to FF), not '" +
                            value + "'";
                    return false;
                }
                o.printerStatus = int(status);
            } else {
                error = "unknown option " + name + " (see --help)";
                return false;
            }
            continue;
        }
        // The old options: only the first character counts; a slash starts no option.
        if (arg.empty() || arg[0] == '/') continue;
        char c = char(std::toupper(uint8_t(arg[0])));
        if (c == 'M') o.noMouse = true;
        if (c == 'H') o.endAtOnce = true;
    }
    return true;
}

std::string helpText() {
    return R"(Usage: kesto2 [options]
Kesto II, a keyboard-driven drawing program for a 640x200 one-bit screen.

Options:
  M                     do not use a mouse (only the first letter counts)
  H                     end at once
  --headless            no window, no sound, no mouse; the keyboard is the key script
  --keys=FILE           type the keys of FILE first (^ then a byte: that scan code)
  --dump=FILE           at the end, write display memory (16384 bytes) to FILE
  --png=FILE            at the end, write the screen as a 640x200 PNG to FILE
  --heap=KB             size of the program's heap (default 400)
  --printer=TARGET      where printer bytes go: a file, or '|command args' (default PRINTER.PRN)
  --printer-status=HEX  printer status byte (default 90 when the target can be written, else 08)
  --help, --version     this text; the version

Keys at a glance:
  cursor keys, Home/End/PgUp/PgDn  move the cursor by the step; digits first set the step
  + -  step up/down     S  Suspend (one-pixel steps)     K  cursor style
  B box  L line  C circle  Alt-E ellipse  A arc  M multiple line  R rectangle
  F1 menu bar  F2 Draw menu  F3 File  F4 Pattern  F5 Mode  F8 Print  F10 exit
  Enter confirms a point, Esc cancels
)";
}

}  // namespace kesto
