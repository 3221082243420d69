#pragma once
// One frame of the set: the insect in one heading and pose, with its shadow, on a
// transparent square.

#include "rgba_image.h"

enum class FrameSize { kLarge, kSmall };

constexpr int kHeadingCount = 15;
constexpr int kFrameCount = 10;

int FrameBoxSize(FrameSize size);  // 90 or 80 pixels

// heading 1..kHeadingCount, frame 1..kFrameCount.
RgbaImage RenderFrame(int heading, int frame, FrameSize size);
