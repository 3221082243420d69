#pragma once
// A desktop's tray as tests need one, on the session bus: the StatusNotifierWatcher that tray
// items register with, and the host's side, which reads an item (its properties and its menu
// over com.canonical.dbusmenu) and acts on it as a user's clicks would. Every call that fails
// throws std::runtime_error naming the call, the item and the bus's reason.

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

class QDBusServiceWatcher;

namespace sni {

// An item on the bus: the name of its owner's connection and its object path.
struct ItemAddress {
  QString service;
  QString path;

  // From the watcher's form, "SERVICE/PATH", or a bare SERVICE for the usual path.
  static ItemAddress Parse(const QString& registered);
  QString ToString() const { return service + path; }
  bool operator==(const ItemAddress&) const = default;
};

// A minimal org.kde.StatusNotifierWatcher: takes registrations of items and hosts, lists the
// items until their connection leaves the bus, and says that a host is there (Qt's tray icon
// registers an item only then). Its introspection data lists the properties, as Qt needs.
class Watcher : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
  Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)

 public:
  explicit Watcher(const QDBusConnection& bus, QObject* parent = nullptr);
  ~Watcher() override;

  // Takes the watcher's name and object on the bus; throws when another watcher has the name.
  void Start();
  // Gives them up and forgets the items, as a tray that ends does.
  void Stop();
  bool Running() const { return FRunning; }

  // The items registered now, and the first one, once there is one (runs the event loop
  // meanwhile; throws when none has come within the time).
  const std::vector<ItemAddress>& Items() const { return FItems; }
  ItemAddress WaitForItem(int timeoutMs);

  QStringList RegisteredStatusNotifierItems() const;
  bool IsStatusNotifierHostRegistered() const { return true; }
  int ProtocolVersion() const { return 0; }

 public slots:
  // An item's service name (its path is then /StatusNotifierItem) or its object path (on the
  // caller's connection).
  void RegisterStatusNotifierItem(const QString& serviceOrPath);
  void RegisterStatusNotifierHost(const QString& service);

 signals:
  void StatusNotifierItemRegistered(const QString& item);
  void StatusNotifierItemUnregistered(const QString& item);
  void StatusNotifierHostRegistered();
  void StatusNotifierHostUnregistered();

 private:
  void OwnerLeft(const QString& service);

  QDBusConnection FBus;
  QDBusServiceWatcher* FOwners;
  std::vector<ItemAddress> FItems;
  bool FRunning = false;
};

// The host's calls below run the event loop while they wait for the answer (a watcher in the
// same process goes on answering items meanwhile), so signals may arrive inside them.

// The items that the watcher on the bus lists (whichever program runs it).
std::vector<ItemAddress> RegisteredItems(const QDBusConnection& bus);

// What an item says of itself (org.kde.StatusNotifierItem properties).
struct ItemProperties {
  QString id;
  QString title;
  QString status;
  QString category;
  QString iconName;
  std::vector<QSize> iconPixmapSizes;
  QString toolTipTitle;
  QString toolTipText;
  QString menuPath;
  bool itemIsMenu = false;
};
ItemProperties ReadItemProperties(const QDBusConnection& bus, const ItemAddress& item);

// A left click, a middle click and a right click on the item at (x, y) on the screen.
void Activate(const QDBusConnection& bus, const ItemAddress& item, int x, int y);
void SecondaryActivate(const QDBusConnection& bus, const ItemAddress& item, int x, int y);
void ContextMenu(const QDBusConnection& bus, const ItemAddress& item, int x, int y);

// One entry of a menu, with the properties as exported and the protocol's defaults for those
// left out.
struct MenuEntry {
  int id = 0;
  int parentId = 0;  // 0: the top level
  QVariantMap properties;

  QString Type() const;  // "standard" or "separator"
  QString Label() const;
  bool Visible() const;
  bool Enabled() const;
  QString ToggleType() const;  // "", "checkmark" or "radio"
  int ToggleState() const;     // 0 off, 1 on, -1 undecided
};

// The item's menu, depth first, as a host reads it when it opens the menu: AboutToShow, then
// the whole layout.
std::vector<MenuEntry> ReadMenu(const QDBusConnection& bus, const QString& service, const QString& menuPath);
// A click on an entry (the "clicked" event).
void ClickMenuEntry(const QDBusConnection& bus, const QString& service, const QString& menuPath, int id);

}  // namespace sni
