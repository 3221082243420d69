#pragma once
// The system's cursors and colours that controls can be given.

// The cursor shown over a control.
enum TCursor { crDefault, crHandPoint };

// A colour of the user's desktop theme.
enum TSystemColor {
  clHotLight,  // the colour of links
};
