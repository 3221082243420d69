#pragma once
// The user's own files under the XDG configuration folder: where that folder is, reading a file
// whole, replacing a file whole in one step, and clearing away what an interrupted replace left.

#include "platform/linux/backend.h"

#include <optional>
#include <string>

// $XDG_CONFIG_HOME when it is an absolute path (the XDG rule ignores any other), else
// <home>/.config, the home being $HOME when it is an absolute path, else the password
// database's. Nothing when no home can be found.
std::optional<std::string> UserConfigFolder();

// `text` with the ASCII capitals made small: the program's name as a file or folder name.
std::string LowerCaseAscii(std::string text);

enum class TFileRead {
  Read,     // `text` holds the file
  Missing,  // neither the file nor a folder above it is there; `text` is empty
  Failed,   // it is there but cannot be read as a file (permissions, a folder in its place)
};
// `failure` says why, when it Failed: the system's text, or what stands in the file's place. A
// pipe or device in its place is not opened, so nothing waits on it.
TFileRead ReadWholeFile(const std::string& path, std::string& text, std::string& failure);

// Replaces <folder>/<name> with `text` so that it is either the old file or the whole new one,
// also after a crash: the folder (and those above it) made with mode 0700 when missing, the text
// written to a temporary file beside it, synced, and renamed over the file. The file keeps its
// permissions; a new one gets 0666 less the umask. Returns false when that fails; the old file
// is then as it was and no temporary file is left. Stale temporaries go first
// (RemoveStaleTemporaries). A symbolic link in the file's place stays: the file at the end of its
// chain is replaced, the temporary beside it; a dangling link gets its file made where it points,
// when that folder exists (else the write fails).
bool ReplaceFile(const std::string& folder, const std::string& name, const std::string& text);

// Removes the temporaries that a replace of <folder>/<name> killed before its rename left:
// regular files named `.<name>.` and six letters or digits (mkostemp's pattern), owned by this
// user and last written more than a minute ago. A replace writes its few hundred bytes in
// milliseconds, so an older one belongs to no replace still running. Anything else is left.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name);
