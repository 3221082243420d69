// Frames of one window, told apart in its stream of Damage reports.
//
// Each drawing request on a window (an image put, a cleared area, a copy) gives one Damage
// report, so a program that draws a frame with one request gives one report per frame. A
// change of the window's bounding shape gives a report too: the X server damages what the new
// shape uncovers, and it sends the ShapeNotify before that report. Wine changes the shape of a
// layered window whenever its image changes (twice per UpdateLayeredWindow), so without this
// rule every frame of Wine's would count three times. Measured against Wine's own trace of
// UpdateLayeredWindow calls (WINEDEBUG=+win), five cockroaches over 20 s: 2689 calls, 2709
// frames counted this way; 8085 reports in all.
//
// A shape change that uncovers nothing gives no report; the rule then takes the window's next
// report for the shape's, and misses one frame. Wine's shape changes always gave a report.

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
