#pragma once

#include "capture/CaptureState.h"

#include <array>

namespace veltrano::test {

// Every room family, for tests that go over all of them.
inline constexpr std::array<capture::RoomFamily, 3> RoomFamilies = {
    capture::RoomFamily::Prima, capture::RoomFamily::Party, capture::RoomFamily::Paradise};

} // namespace veltrano::test
