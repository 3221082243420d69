/*
 * Steps a cursor along rows: at width 3, column 2 wraps to 0.
 */
#include "fly/copy_alpha.h"

namespace fly {

void NextPixel(int& column, int& row, int width) {
  if (column < width - 1) {
    ++column;
  } else {
    ++row;
    column = 0;
  }
}

}  // namespace fly
