#pragma once
// Legs and antennae of one pose, in model space. Drawn in opaque colours; the caller
// paints them with their final opacity.

#include <cairo.h>

#include "roach_pose.h"

void PaintLegs(cairo_t* cr, const RoachPose& pose);
void PaintAntennae(cairo_t* cr, const RoachPose& pose);
