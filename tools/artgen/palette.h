#pragma once
// The insect's colours, as 0..1 RGB.

struct Colour {
  double r, g, b;
};

inline Colour Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

namespace palette {
// Wing covers: dark reddish brown at the base and along the middle, light amber at the tips.
inline const Colour kWingBase = Rgb(74, 30, 14);
inline const Colour kWingMiddle = Rgb(112, 46, 18);
inline const Colour kWingLate = Rgb(168, 88, 34);
inline const Colour kWingTip = Rgb(222, 158, 82);
inline const Colour kWingSeam = Rgb(52, 22, 10);
// Head shield: dark brown disc with a pale rim.
inline const Colour kShieldRim = Rgb(204, 166, 106);
inline const Colour kShieldEdge = Rgb(96, 58, 28);
inline const Colour kShieldDisc = Rgb(92, 52, 26);
inline const Colour kShieldLobe = Rgb(40, 22, 12);
inline const Colour kHead = Rgb(112, 64, 32);
inline const Colour kEye = Rgb(30, 18, 12);
// Legs: pale brown, a darker edge so they read on light backgrounds.
inline const Colour kLegCore = Rgb(196, 148, 96);
inline const Colour kLegEdge = Rgb(112, 72, 40);
inline const Colour kTibiaCore = Rgb(178, 128, 80);
inline const Colour kSpine = Rgb(90, 56, 30);
inline const Colour kAntenna = Rgb(146, 92, 48);
}  // namespace palette

inline void SetColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }
inline void AddStop(cairo_pattern_t* p, double offset, const Colour& c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}
