// Makes Qt's application as the program does and prints the platform Qt runs on and the
// QT_QPA_PLATFORM that the programs it starts would get ("unset" when there is none), one line:
//   xcb wayland
#include <QGuiApplication>

#include <cstdio>

#include "platform/linux/x11_application.h"

int main() {
  int argumentCount = 1;
  char name[] = "x11_application_probe";
  char* arguments[] = {name, nullptr};
  const auto application = MakeX11Application(argumentCount, arguments);
  const QByteArray variable = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM") : "unset";
  std::printf("%s %s\n", QGuiApplication::platformName().toUtf8().constData(), variable.constData());
  return 0;
}
