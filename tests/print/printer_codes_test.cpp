#include "print/printer_codes.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

// Every type has its own option name, found again in any case; the list names them in
// the Print menu's order.
TEST(PrinterNames, EveryTypeIsFoundByItsName) {
    for (int t = 1; t <= printerTypeCount; ++t) {
        std::string name = printerKind(t).optionName;
        ASSERT_FALSE(name.empty()) << t;
        EXPECT_EQ(printerTypeOfName(name), t) << name;
        for (char& c : name) c = char(std::toupper(uint8_t(c)));
        EXPECT_EQ(printerTypeOfName(name), t) << name;
    }
    EXPECT_EQ(printerTypeNames(), "ibm, epson-fx, epson, hp, okidata, microprism, citoh, gem, dmp400");
    EXPECT_EQ(printerTypeOfName(""), 0);
    EXPECT_EQ(printerTypeOfName("laserjet"), 0);
}

}  // namespace
}  // namespace kesto
