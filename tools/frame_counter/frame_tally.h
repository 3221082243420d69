// Frames of one window, told apart in its stream of Damage reports.
//
// Each drawing request on a window (an image put, a cleared area, a copy) gives one Damage
// report, so a program that draws a frame with one request gives one report per frame. A
// change of the window's bounding shape gives a report too. Wine reshapes a layered window
// twice per UpdateLayeredWindow, after putting its image, and the X server sends each
// ShapeNotify just before the report that the reshape causes: so the report that follows a
// ShapeNotify is not a frame. Counted this way Wine's frames match its own trace of
// UpdateLayeredWindow calls (WINEDEBUG=+win) over 20 s: 2270 calls and 2273 frames with five
// cockroaches, 6927 calls and 6925 frames with twenty (of about three reports per call).
//
// A window with a background (as opposed to Wine's, which has none) gets a report, before the
// ShapeNotify, for the strip a growing shape uncovers, which the server paints; the rule then
// takes the program's drawing after it for the shape's, which still leaves one frame per
// reshape and draw. A shape change that uncovers nothing gives no report at all, and the rule
// skips one frame.

#pragma once

#include <cstdint>

class FrameTally {
 public:
  // A ShapeNotify for the window's bounding shape.
  void AddBoundingShapeChange() { shapeReportDue_ = true; }

  // A Damage report (all of its rectangles).
  void AddReport() {
    ++reports_;
    if (shapeReportDue_) {
      shapeReportDue_ = false;
      return;
    }
    ++frames_;
  }

  uint64_t Frames() const { return frames_; }
  uint64_t Reports() const { return reports_; }

 private:
  bool shapeReportDue_ = false;
  uint64_t frames_ = 0;
  uint64_t reports_ = 0;
};
