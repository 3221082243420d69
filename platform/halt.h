#pragma once
// Ending the program at once, from anywhere, with an exit code of its choosing.

// Frees the application object (its forms and every window it owns), runs the end-of-program
// steps of the static objects and ends the process with `exitCode`. Does not return. The
// application object must have been made with new, as the entry does.
[[noreturn]] void Halt(int exitCode);
