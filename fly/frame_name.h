#pragma once
// Names of the animation frames: heading, underscore, frame number, size suffix ("3_7sml").

#include <string>
#include <string_view>

namespace fly {

inline constexpr int kFramesPerCycle = 10;
inline constexpr std::string_view kSmallSuffix = "sml";

std::string FrameName(int heading, int frameNo, std::string_view sizeSuffix);

}  // namespace fly
