#pragma once
// One picture of the whole frame set for people: every heading and pose in both sizes, on
// a light and on a dark background, composed from the frames exactly as written.

#include <functional>

#include "frame_renderer.h"
#include "rgba_image.h"

using FrameLookup = std::function<const RgbaImage&(int heading, int frame, FrameSize size)>;

RgbaImage DrawContactSheet(const FrameLookup& frames);
