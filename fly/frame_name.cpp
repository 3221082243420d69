/*
 * Appends the parts unpadded and unchecked: 3, 10 and "sml" give "3_10sml".
 */
#include "fly/frame_name.h"

namespace fly {

std::string FrameName(int heading, int frameNo, std::string_view sizeSuffix) {
  std::string name = std::to_string(heading);
  name += '_';
  name += std::to_string(frameNo);
  name += sizeSuffix;
  return name;
}

}  // namespace fly
