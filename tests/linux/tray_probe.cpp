// A tray icon as the program will have one, for the tests of the tray host: application name
// "Buzzwhirl", a tool tip, an icon in two sizes and a menu with a bold default entry, a
// separator, a hidden entry, a checked entry and a disabled one. Prints, one line each:
//   "tray available" / "tray unavailable"   at the start and whenever that changes
//   "activated trigger|context|middle|double"
//   "triggered LABEL"                       when an entry of the menu is chosen
// "Quit" ends it with exit code 0.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>

namespace {

void Print(const QString& line) {
  std::fputs(qPrintable(line + u'\n'), stdout);
  std::fflush(stdout);
}

QPixmap Square(int size, QColor colour) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setBrush(colour);
  painter.drawEllipse(0, 0, size - 1, size - 1);
  return pixmap;
}

const char* ReasonName(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger: return "trigger";
    case QSystemTrayIcon::Context: return "context";
    case QSystemTrayIcon::MiddleClick: return "middle";
    case QSystemTrayIcon::DoubleClick: return "double";
    case QSystemTrayIcon::Unknown: break;
  }
  return "unknown";
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Buzzwhirl"));
  QApplication::setQuitOnLastWindowClosed(false);

  QMenu menu;
  QAction* settings = menu.addAction(QStringLiteral("Show settings"));
  QFont bold = settings->font();
  bold.setBold(true);
  settings->setFont(bold);
  menu.setDefaultAction(settings);
  menu.addSeparator();
  menu.addAction(QStringLiteral("Hidden"))->setVisible(false);
  QAction* onTop = menu.addAction(QStringLiteral("On top"));
  onTop->setCheckable(true);
  onTop->setChecked(true);
  menu.addAction(QStringLiteral("Disabled"))->setEnabled(false);
  QAction* quit = menu.addAction(QStringLiteral("Quit"));
  QObject::connect(&menu, &QMenu::triggered, [](QAction* action) { Print("triggered " + action->text()); });
  QObject::connect(quit, &QAction::triggered, &application, &QApplication::quit, Qt::QueuedConnection);

  QIcon icon;
  icon.addPixmap(Square(16, QColor(120, 60, 20)));
  icon.addPixmap(Square(32, QColor(120, 60, 20)));
  QSystemTrayIcon tray(icon);
  tray.setToolTip(QStringLiteral("Buzzwhirl tray probe"));
  tray.setContextMenu(&menu);
  QObject::connect(&tray, &QSystemTrayIcon::activated,
                   [](QSystemTrayIcon::ActivationReason reason) { Print(QStringLiteral("activated ") + ReasonName(reason)); });
  tray.show();

  // Whether a tray is there, now and whenever that changes (a tray host started later).
  bool available = QSystemTrayIcon::isSystemTrayAvailable();
  Print(available ? "tray available" : "tray unavailable");
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QSystemTrayIcon::isSystemTrayAvailable() == available) return;
    available = !available;
    Print(available ? "tray available" : "tray unavailable");
  });
  poll.start(100);
  return application.exec();
}
