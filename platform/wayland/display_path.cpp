/*
 * Reads the environment, tries the connection and keeps the resulting desktop in one file-wide
 * pointer. That pointer is also the record of the choice: Active, Desktop and Stop look at nothing
 * else. StartIfChosen leaves it null on the X11 path, and Desktop throws while it is null.
 */
#include "platform/wayland/display_path.h"

#include <QString>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/wayland/wayland_desktop.h"

namespace wayland {
namespace {

constexpr char kPathVariable[] = "SKIT_DISPLAY";

enum class TPathRequest { Automatic, Wayland, X11 };

TPathRequest RequestedPath() {
  const QString value = qEnvironmentVariable(kPathVariable);
  if (value.isEmpty()) return TPathRequest::Automatic;
  if (value == QLatin1String("wayland")) return TPathRequest::Wayland;
  if (value == QLatin1String("x11")) return TPathRequest::X11;
  throw std::runtime_error(std::string(kPathVariable) + "='" + value.toStdString() +
                           "' names no display path: wayland or x11 (or unset, to choose by the desktop)");
}

std::unique_ptr<TWaylandDesktop> gDesktop;

}  // namespace

void StartIfChosen() {
  const TPathRequest request = RequestedPath();
  if (request == TPathRequest::X11) return;
  // Only the automatic choice depends on WAYLAND_DISPLAY. A forced wayland goes on to Open, so
  // that its failure reaches the user with a reason.
  if (request == TPathRequest::Automatic && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return;
  std::string whyNot;
  std::unique_ptr<TWaylandConnection> connection = TWaylandConnection::Open(whyNot);
  if (!connection) {
    if (request == TPathRequest::Wayland)
      throw std::runtime_error(std::string(kPathVariable) + "=wayland, but " + whyNot);
    // The X11 path, as on a desktop without the layer shell.
    return;
  }
  gDesktop = std::make_unique<TWaylandDesktop>(std::move(connection));
}

// Does nothing on the X11 path, where the pointer is null already.
void Stop() { gDesktop.reset(); }

bool Active() { return gDesktop != nullptr; }

TWaylandDesktop& Desktop() {
  if (!gDesktop) throw std::logic_error("The Wayland desktop is asked for on the X11 path");
  return *gDesktop;
}

}  // namespace wayland
