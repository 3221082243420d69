#pragma once
// A screen's resolution in pixels per inch: 96 at the standard text size, 144 at 150 %, 192 at
// 200 %. The program scales its own windows and artwork by the screen's resolution over 96.

inline constexpr int kStandardPixelsPerInch = 96;
