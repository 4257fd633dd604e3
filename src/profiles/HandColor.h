#pragma once

#include <cstdint>

namespace veltrano::profiles {

// The colour of a starting-hand cell for a value 0..100, as 0xRRGGBB: the hue runs from red (0)
// through yellow (50) to green (100), fully saturated, at brightness 0.7 when dark and 1.0
// otherwise.
std::uint32_t HandColor(int value, bool dark);

} // namespace veltrano::profiles
