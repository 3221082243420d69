#pragma once
// The insect's body seen from above: head, head shield (pronotum) and wing covers
// (tegmina), drawn in model space (see geometry.h) with the body's centre near the origin.

#include <cairo.h>

// Fills the body's outline (head to wing tips) with the current source: the shadow's shape.
void FillBodySilhouette(cairo_t* cr);

// The head alone; it lies under the antennae, which lie under the shield and wings.
void PaintHead(cairo_t* cr);

// Wing covers and head shield, over the head and the bases of legs and antennae.
void PaintWingsAndShield(cairo_t* cr);
