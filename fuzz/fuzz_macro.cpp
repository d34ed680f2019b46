// Any macro text plays to its end: every key takes at least one byte, a plain key is
// never "%" or a line feed, and the keys do not depend on how the bytes arrive.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "input/macro_text.h"

using namespace kesto;

static void check(bool ok) {
    if (!ok) std::abort();
}

namespace {

struct Source {
    const uint8_t* data;
    size_t size, at, chunk;
};

size_t fill(void* context, uint8_t* buffer, size_t room) {
    Source& s = *static_cast<Source*>(context);
    size_t n = s.size - s.at;
    if (n > room) n = room;
    if (n > s.chunk) n = s.chunk;
    std::memcpy(buffer, s.data + s.at, n);
    s.at += n;
    return n;
}

std::vector<PlayedKey> playAll(const uint8_t* data, size_t size, size_t chunk) {
    Source s{data, size, 0, chunk};
    MacroInput in;
    in.fill = fill;
    in.context = &s;
    std::vector<PlayedKey> keys;
    PlayedKey k;
    while (readMacroKey(in, k)) {
        keys.push_back(k);
        check(keys.size() <= size);
        if (!k.extended) check(k.code != '%' && k.code != '\n');
        if (!k.motion) check(k.dx == 0 && k.dy == 0);
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto whole = playAll(data, size, 4096);
    auto bytewise = playAll(data, size, 1);
    check(whole.size() == bytewise.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        check(whole[i].code == bytewise[i].code && whole[i].extended == bytewise[i].extended);
        check(whole[i].motion == bytewise[i].motion);
        check(whole[i].dx == bytewise[i].dx && whole[i].dy == bytewise[i].dy);
    }
    return 0;
}
