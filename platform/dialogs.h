#pragma once
// Message boxes of the program.

#include <string>

// A modal box with `text`, an OK button and no icon, captioned with the application title and
// centred on the screen. Returns when the user has closed it.
void ShowMessage(const std::string& text);
