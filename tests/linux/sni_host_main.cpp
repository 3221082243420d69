// A desktop's tray on the session bus, driven from the command line, one line per fact:
//   sni_host watch                 be the StatusNotifierWatcher: "watcher ready", then "item SERVICE PATH"
//                                  when an item registers and "gone SERVICE PATH" when it leaves;
//                                  until SIGTERM or SIGINT (exit code 0)
//   sni_host [--item I] items      the watcher's items: "item SERVICE PATH"
//   sni_host [--item I] props      the item's properties: "prop NAME=VALUE"
//   sni_host [--item I] activate|secondary-activate|context-menu [X Y]
//                                  a left, middle or right click on the item (at 0,0 unless given)
//   sni_host [--item I] menu       its menu as a host opens it, depth first:
//                                  "menu ID parent=P type=T visible=0|1 enabled=0|1 toggle=none|KIND:STATE label=LABEL",
//                                  then "menu-prop ID NAME=VALUE" for each other property
//   sni_host [--item I] click LABEL
//                                  click the visible, enabled entry with that label: "clicked ID LABEL"
// The item I is SERVICE/PATH as the watcher lists it; by default the one item the watcher lists.
// Exit code 1 with the reason on stderr when something fails, 2 for bad arguments.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>

#include "sni_host.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

void Print(const QString& line) {
  std::fputs(qPrintable(line + u'\n'), stdout);
  std::fflush(stdout);
}

int Usage() {
  std::fputs(
      "usage: sni_host watch\n"
      "       sni_host [--item SERVICE/PATH] items | props | menu | click LABEL\n"
      "       sni_host [--item SERVICE/PATH] activate | secondary-activate | context-menu [X Y]\n",
      stderr);
  return kBadArguments;
}

// SIGTERM and SIGINT end the event loop through a pipe, so that the watcher leaves the bus in order.
int gSignalPipe[2] = {-1, -1};

void SignalArrived(int) {
  const char byte = 1;
  const ssize_t written = write(gSignalPipe[1], &byte, 1);
  static_cast<void>(written);
}

void QuitOnEndSignals(QCoreApplication& application) {
  if (pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe2 for the end signals failed");
  auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application, &QCoreApplication::quit);
  struct sigaction action {};
  action.sa_handler = SignalArrived;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT})
    if (sigaction(signal, &action, nullptr) != 0) throw std::runtime_error("sigaction for the end signals failed");
}

int Watch(QCoreApplication& application, const QDBusConnection& bus) {
  QuitOnEndSignals(application);
  sni::Watcher watcher(bus);
  const auto printItem = [](const char* event, const QString& item) {
    const sni::ItemAddress address = sni::ItemAddress::Parse(item);
    Print(QStringLiteral("%1 %2 %3").arg(QLatin1String(event), address.service, address.path));
  };
  QObject::connect(&watcher, &sni::Watcher::StatusNotifierItemRegistered, [&](const QString& item) { printItem("item", item); });
  QObject::connect(&watcher, &sni::Watcher::StatusNotifierItemUnregistered, [&](const QString& item) { printItem("gone", item); });
  watcher.Start();
  Print(QStringLiteral("watcher ready"));
  return application.exec();
}

sni::ItemAddress TheItem(const QDBusConnection& bus, const std::optional<QString>& chosen) {
  if (chosen) return sni::ItemAddress::Parse(*chosen);
  const std::vector<sni::ItemAddress> items = sni::RegisteredItems(bus);
  if (items.size() != 1)
    throw std::runtime_error("the watcher lists " + std::to_string(items.size()) + " items; name one with --item");
  return items.front();
}

QString Text(const QVariant& value) {
  if (value.canConvert<QDBusArgument>()) return QStringLiteral("<D-Bus %1>").arg(value.value<QDBusArgument>().currentSignature());
  if (value.typeId() == QMetaType::QByteArray) return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  return value.toString();
}

void PrintProperties(const sni::ItemProperties& item) {
  QStringList sizes;
  for (const QSize& size : item.iconPixmapSizes) sizes << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
  const std::pair<const char*, QString> lines[] = {
      {"Id", item.id},
      {"Title", item.title},
      {"Status", item.status},
      {"Category", item.category},
      {"IconName", item.iconName},
      {"IconPixmap", sizes.join(u',')},
      {"ToolTip", item.toolTipTitle},
      {"ToolTipText", item.toolTipText},
      {"Menu", item.menuPath},
      {"ItemIsMenu", item.itemIsMenu ? QStringLiteral("1") : QStringLiteral("0")},
  };
  for (const auto& [name, value] : lines) Print(QStringLiteral("prop %1=%2").arg(QLatin1String(name), value));
}

void PrintMenu(const std::vector<sni::MenuEntry>& entries) {
  static const QStringList shown = {"type", "label", "visible", "enabled", "toggle-type", "toggle-state"};
  for (const sni::MenuEntry& entry : entries) {
    const QString toggle = entry.ToggleType().isEmpty() ? QStringLiteral("none")
                                                        : QStringLiteral("%1:%2").arg(entry.ToggleType()).arg(entry.ToggleState());
    Print(QStringLiteral("menu %1 parent=%2 type=%3 visible=%4 enabled=%5 toggle=%6 label=%7")
              .arg(entry.id)
              .arg(entry.parentId)
              .arg(entry.Type())
              .arg(int(entry.Visible()))
              .arg(int(entry.Enabled()))
              .arg(toggle, entry.Label()));
    for (auto property = entry.properties.cbegin(); property != entry.properties.cend(); ++property)
      if (!shown.contains(property.key())) Print(QStringLiteral("menu-prop %1 %2=%3").arg(entry.id).arg(property.key(), Text(property.value())));
  }
}

void Click(const QDBusConnection& bus, const sni::ItemAddress& item, const QString& label) {
  const QString menuPath = sni::ReadItemProperties(bus, item).menuPath;
  const std::vector<sni::MenuEntry> entries = sni::ReadMenu(bus, item.service, menuPath);
  const sni::MenuEntry* found = nullptr;
  QStringList labels;
  for (const sni::MenuEntry& entry : entries) {
    if (entry.Type() == QLatin1String("separator")) continue;
    labels << entry.Label();
    if (entry.Label() != label) continue;
    if (found != nullptr) throw std::runtime_error("two entries of the menu are labelled '" + label.toStdString() + "'");
    found = &entry;
  }
  if (found == nullptr)
    throw std::runtime_error("no entry of the menu is labelled '" + label.toStdString() + "'; it has: " + labels.join(", ").toStdString());
  if (!found->Visible()) throw std::runtime_error("the entry '" + label.toStdString() + "' is hidden");
  if (!found->Enabled()) throw std::runtime_error("the entry '" + label.toStdString() + "' is disabled");
  sni::ClickMenuEntry(bus, item.service, menuPath, found->id);
  Print(QStringLiteral("clicked %1 %2").arg(found->id).arg(label));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QStringList arguments = application.arguments().mid(1);
  std::optional<QString> chosen;
  if (arguments.size() >= 2 && arguments.first() == QLatin1String("--item")) {
    chosen = arguments.at(1);
    arguments = arguments.mid(2);
  }
  if (arguments.isEmpty()) return Usage();
  const QString command = arguments.takeFirst();

  try {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) throw std::runtime_error("no session bus: " + bus.lastError().message().toStdString());

    if (command == QLatin1String("watch") && arguments.isEmpty() && !chosen) return Watch(application, bus);
    if (command == QLatin1String("items") && arguments.isEmpty()) {
      for (const sni::ItemAddress& item : sni::RegisteredItems(bus)) Print(QStringLiteral("item %1 %2").arg(item.service, item.path));
      return 0;
    }
    if (command == QLatin1String("props") && arguments.isEmpty()) {
      PrintProperties(sni::ReadItemProperties(bus, TheItem(bus, chosen)));
      return 0;
    }
    if (command == QLatin1String("menu") && arguments.isEmpty()) {
      const sni::ItemAddress item = TheItem(bus, chosen);
      PrintMenu(sni::ReadMenu(bus, item.service, sni::ReadItemProperties(bus, item).menuPath));
      return 0;
    }
    if (command == QLatin1String("click") && arguments.size() == 1) {
      Click(bus, TheItem(bus, chosen), arguments.first());
      return 0;
    }
    using Request = void (*)(const QDBusConnection&, const sni::ItemAddress&, int, int);
    const std::pair<const char*, Request> requests[] = {
        {"activate", sni::Activate}, {"secondary-activate", sni::SecondaryActivate}, {"context-menu", sni::ContextMenu}};
    for (const auto& [name, request] : requests) {
      if (command != QLatin1String(name)) continue;
      bool xRead = true;
      bool yRead = true;
      if (arguments.size() != 0 && arguments.size() != 2) return Usage();
      const int x = arguments.isEmpty() ? 0 : arguments.at(0).toInt(&xRead);
      const int y = arguments.isEmpty() ? 0 : arguments.at(1).toInt(&yRead);
      if (!xRead || !yRead) return Usage();
      request(bus, TheItem(bus, chosen), x, y);
      return 0;
    }
    return Usage();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sni_host: %s\n", error.what());
    return kFailed;
  }
}
