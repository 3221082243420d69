#pragma once
// One frame of the set: the insect in one heading and pose, with its shadow, on a
// transparent square.

#include "rgba_image.h"

enum class FrameSize { kLarge, kSmall };

constexpr int kHeadingCount = 15;
constexpr int kFrameCount = 10;

// 90 or 80 pixels at scale 1; times `scale`, rounded, for the sets of high-DPI screens.
int FrameBoxSize(FrameSize size, double scale = 1.0);

// heading 1..kHeadingCount, frame 1..kFrameCount. `scale` multiplies every length of the
// drawing (box, body, shadow offsets and blur), so a scaled frame is drawn afresh rather than
// resampled.
RgbaImage RenderFrame(int heading, int frame, FrameSize size, double scale = 1.0);
