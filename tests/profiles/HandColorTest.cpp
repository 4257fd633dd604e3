#include "profiles/HandColor.h"

#include <gtest/gtest.h>

namespace veltrano::profiles {
namespace {

// Worked by hand from the hue value/284 of the circle: red at 0, yellow near 50, green at 100;
// dark cells at brightness 0.7 (0.7 x 255 = 178.5 rounds to the even 178).
TEST(HandColor, RunsFromRedThroughYellowToGreen) {
    struct Case {
        int value;
        bool dark;
        std::uint32_t rgb;
    };
    for (const Case& c :
         {Case{0, false, 0xFF0000}, Case{0, true, 0xB20000}, Case{25, true, 0xB25E00},
          Case{50, false, 0xF1FF00}, Case{100, false, 0x00FF1D}, Case{100, true, 0x00B214}}) {
        EXPECT_EQ(HandColor(c.value, c.dark), c.rgb)
            << "value " << c.value << (c.dark ? " dark" : "");
    }
}

} // namespace
} // namespace veltrano::profiles
