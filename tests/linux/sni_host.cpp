/*
 * Plays the desktop's side of the StatusNotifier tray protocol on D-Bus, both as the watcher that
 * items register with and as the host that reads and clicks them. After Start() a Watcher keeps
 * registered items in FItems until their service leaves the bus or Stop() clears the list. An
 * address from WaitForItem() or RegisteredItems() goes to ReadItemProperties(); the menu path
 * found there, with the item's service, goes to ReadMenu(), and an entry's id from that to
 * ClickMenuEntry(). The free functions make their bus calls through Call(), and failures end as
 * std::runtime_error from Fail().
 */
#include "sni_host.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace sni {
namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
// Used when an item gives only a service name and no object path.
const QString kDefaultItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// Calls a method and gives the reply; a failure names the call and the bus's reason. The event
// loop runs meanwhile, so that a watcher in this process answers an item that asks it something
// before answering us.
QDBusMessage Call(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& arguments = {}) {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
  call.setArguments(arguments);
  // Waits at most 5000 ms. Because events are handled meanwhile, slots of this process can run
  // before the call returns, and a watcher's list may have changed by then.
  const QDBusMessage reply = bus.call(call, QDBus::BlockWithGui, 5000);
  if (reply.type() != QDBusMessage::ReplyMessage)
    Fail(QStringLiteral("%1.%2 on %3%4 failed: %5: %6")
             .arg(interface, method, service, path, reply.errorName(), reply.errorMessage()));
  return reply;
}

// The first value of a reply, which must be there.
QVariant FirstValue(const QDBusMessage& reply, const QString& what) {
  if (reply.arguments().isEmpty()) Fail(what + " gave an empty reply");
  return reply.arguments().first();
}

// Fetches all properties of one interface in a single call. The map arrives still packed as a
// QDBusArgument, so it takes qdbus_cast to unpack it.
QVariantMap GetAll(const QDBusConnection& bus, const ItemAddress& item, const QString& interface) {
  const QVariant value =
      FirstValue(Call(bus, item.service, item.path, kPropertiesInterface, QStringLiteral("GetAll"), {interface}),
                 QStringLiteral("GetAll(%1) on %2").arg(interface, item.ToString()));
  return qdbus_cast<QVariantMap>(value);
}

// A complex value inside a variant comes as a QDBusArgument; `signature` is what it must be.
QDBusArgument Complex(const QVariant& value, const char* signature, const QString& what) {
  if (!value.canConvert<QDBusArgument>()) Fail(QStringLiteral("%1 is not of D-Bus type %2").arg(what, signature));
  const QDBusArgument argument = value.value<QDBusArgument>();
  // Checked before anything is extracted, because the >> operators do not report a wrong type to
  // their caller.
  if (argument.currentSignature() != QLatin1String(signature))
    Fail(QStringLiteral("%1 has D-Bus type %2, not %3").arg(what, argument.currentSignature(), signature));
  return argument;
}

// The sizes of an a(iiay) image list.
std::vector<QSize> ImageSizes(const QDBusArgument& images) {
  // The reading position belongs to the argument and moves even through a const reference. After
  // this the argument stands just behind the list, which ReadItemProperties() uses to step over
  // the tooltip's images.
  std::vector<QSize> sizes;
  images.beginArray();
  while (!images.atEnd()) {
    int width = 0;
    int height = 0;
    QByteArray pixels;
    images.beginStructure();
    // The pixels are not kept, but they have to be extracted to get to the end of the structure.
    images >> width >> height >> pixels;
    images.endStructure();
    sizes.emplace_back(width, height);
  }
  images.endArray();
  return sizes;
}

// The layout (ia{sv}av) of a menu node; the node with id 0 is the menu itself.
void ReadLayout(const QDBusArgument& node, int parentId, std::vector<MenuEntry>& entries) {
  // Walks the tree depth first, so a parent comes before its children and siblings keep their
  // order. A root with entry 3 that holds entry 4 gives 3 with parent 0, then 4 with parent 3.
  MenuEntry entry;
  node.beginStructure();
  node >> entry.id >> entry.properties;
  entry.parentId = parentId;
  if (entry.id != 0) entries.push_back(entry);
  node.beginArray();
  while (!node.atEnd()) {
    QDBusVariant child;
    node >> child;
    // Children come as an array of variants, so each has to be unwrapped and its type checked
    // before the next level is read.
    ReadLayout(Complex(child.variant(), "(ia{sv}av)", QStringLiteral("a menu entry")), entry.id, entries);
  }
  node.endArray();
  node.endStructure();
}

void CallItem(const QDBusConnection& bus, const ItemAddress& item, const QString& method, int x, int y) {
  Call(bus, item.service, item.path, kItemInterface, method, {x, y});
}

}  // namespace

ItemAddress ItemAddress::Parse(const QString& registered) {
  // ":1.42/StatusNotifierItem" splits into ":1.42" and "/StatusNotifierItem". A service name
  // cannot contain a slash, so the first one starts the path, and the path keeps it.
  const qsizetype slash = registered.indexOf(u'/');
  if (slash < 0) return {registered, kDefaultItemPath};
  return {registered.left(slash), registered.mid(slash)};
}

Watcher::Watcher(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), FBus(bus), FOwners(new QDBusServiceWatcher(this)) {
  FOwners->setConnection(FBus);
  FOwners->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  connect(FOwners, &QDBusServiceWatcher::serviceUnregistered, this, &Watcher::OwnerLeft);
}

Watcher::~Watcher() {
  // Stop() can throw, and an exception that leaves a destructor ends the program, so here the
  // failure is only logged.
  try {
    Stop();
  } catch (const std::exception& error) {
    qWarning("sni_host: %s", error.what());
  }
}

void Watcher::Start() {
  if (FRunning) return;
  if (!FBus.isConnected()) Fail(QStringLiteral("no session bus: %1").arg(FBus.lastError().message()));
  // The object is exported before the name is claimed, so a client that sees the name appear finds
  // the object already there.
  if (!FBus.registerObject(kWatcherPath, this,
                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                               QDBusConnection::ExportAllProperties))
    Fail(QStringLiteral("cannot export %1: %2").arg(kWatcherPath, FBus.lastError().message()));
  // Without queueing, a name that is taken fails at once; otherwise this connection would wait in
  // line and could become the owner later, unnoticed.
  const auto claim = FBus.interface()->registerService(kWatcherService, QDBusConnectionInterface::DontQueueService,
                                                       QDBusConnectionInterface::DontAllowReplacement);
  if (!claim.isValid() || claim.value() != QDBusConnectionInterface::ServiceRegistered) {
    // Takes back the export, so a failed Start() leaves nothing behind and can be tried again.
    FBus.unregisterObject(kWatcherPath);
    Fail(QStringLiteral("cannot own %1: %2")
             .arg(kWatcherService, claim.isValid() ? QStringLiteral("another watcher has it") : claim.error().message()));
  }
  FRunning = true;
}

void Watcher::Stop() {
  if (!FRunning) return;
  // Cleared first: if giving up the name fails and throws, the destructor's call to Stop() returns
  // at once and does not repeat it.
  FRunning = false;
  FBus.unregisterObject(kWatcherPath);
  FOwners->setWatchedServices({});
  // Dropped without StatusNotifierItemUnregistered; only an owner leaving the bus sends that
  // signal.
  FItems.clear();
  const QDBusReply<bool> released = FBus.interface()->unregisterService(kWatcherService);
  if (!released.isValid() || !released.value())
    Fail(QStringLiteral("cannot give up %1: %2")
             .arg(kWatcherService, released.isValid() ? QStringLiteral("this connection did not own it") : released.error().message()));
}

ItemAddress Watcher::WaitForItem(int timeoutMs) {
  // An item that is already registered is returned without waiting.
  if (FItems.empty()) {
    QEventLoop loop;
    // With the loop as its context the timer dies with it, so an early item leaves no timer behind
    // that would act on a destroyed loop.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    connect(this, &Watcher::StatusNotifierItemRegistered, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // Either the signal or the timer ended the loop, and the list tells which. The result is the
  // item that registered first among those still there.
  if (FItems.empty()) Fail(QStringLiteral("no item registered with the watcher within %1 ms").arg(timeoutMs));
  return FItems.front();
}

QStringList Watcher::RegisteredStatusNotifierItems() const {
  QStringList items;
  for (const ItemAddress& item : FItems) items << item.ToString();
  return items;
}

void Watcher::RegisterStatusNotifierItem(const QString& serviceOrPath) {
  // A path names an object of the caller's connection (this process's own when called directly).
  const QString caller = calledFromDBus() ? message().service() : FBus.baseService();
  // From a caller ":1.42", "/org/app/Item" becomes that path on ":1.42", while "org.app.Item"
  // becomes that service with the default path.
  const ItemAddress item = serviceOrPath.startsWith(u'/') ? ItemAddress{caller, serviceOrPath}
                                                          : ItemAddress{serviceOrPath, kDefaultItemPath};
  // Only a service that has an owner is accepted, since OwnerLeft() could not remove one that
  // never leaves.
  const QDBusReply<bool> owned = FBus.interface()->isServiceRegistered(item.service);
  if (item.service.isEmpty() || !owned.isValid() || !owned.value()) {
    const QString refusal = owned.isValid() ? QStringLiteral("no connection owns '%1'").arg(item.service)
                                            : QStringLiteral("cannot ask for the owner of '%1': %2").arg(item.service, owned.error().message());
    // A direct caller gets an exception; a caller on the bus gets an error reply, as an exception
    // must not travel through Qt's dispatch.
    if (!calledFromDBus()) Fail(refusal);
    sendErrorReply(QDBusError::InvalidArgs, refusal);
    return;
  }
  // Registering the same address again succeeds quietly, with no second entry and no second
  // signal.
  if (std::find(FItems.begin(), FItems.end(), item) != FItems.end()) return;
  FItems.push_back(item);
  FOwners->addWatchedService(item.service);
  // Sent last, when the list and the watch are complete, because it ends the loop in WaitForItem()
  // and others may read the list in response.
  emit StatusNotifierItemRegistered(item.ToString());
}

// The host's name is not kept; registering does no more than send the signal.
void Watcher::RegisterStatusNotifierHost(const QString&) { emit StatusNotifierHostRegistered(); }

void Watcher::OwnerLeft(const QString& service) {
  FOwners->removeWatchedService(service);
  std::vector<ItemAddress> left;
  // One service can own several items at different paths, so all of its entries go at once.
  std::erase_if(FItems, [&](const ItemAddress& item) {
    if (item.service != service) return false;
    left.push_back(item);
    return true;
  });
  // The signals follow only after the list is up to date, so a receiver that reads it no longer
  // finds the items that left.
  for (const ItemAddress& item : left) emit StatusNotifierItemUnregistered(item.ToString());
}

std::vector<ItemAddress> RegisteredItems(const QDBusConnection& bus) {
  const QVariant value = FirstValue(Call(bus, kWatcherService, kWatcherPath, kPropertiesInterface, QStringLiteral("Get"),
                                         {kWatcherInterface, QStringLiteral("RegisteredStatusNotifierItems")}),
                                    QStringLiteral("the watcher's RegisteredStatusNotifierItems"));
  std::vector<ItemAddress> items;
  // Get wraps the property in a variant, which has to be opened before the string list can be
  // cast.
  for (const QString& item : qdbus_cast<QStringList>(value.value<QDBusVariant>().variant())) items.push_back(ItemAddress::Parse(item));
  return items;
}

ItemProperties ReadItemProperties(const QDBusConnection& bus, const ItemAddress& item) {
  const QVariantMap values = GetAll(bus, item, kItemInterface);
  // A missing property is an error that names it, not an empty value that a test could take for a
  // real one.
  const auto value = [&](const QString& name) {
    if (!values.contains(name)) Fail(QStringLiteral("%1 has no property %2").arg(item.ToString(), name));
    return values.value(name);
  };
  ItemProperties properties;
  properties.id = value(QStringLiteral("Id")).toString();
  properties.title = value(QStringLiteral("Title")).toString();
  properties.status = value(QStringLiteral("Status")).toString();
  properties.category = value(QStringLiteral("Category")).toString();
  properties.iconName = value(QStringLiteral("IconName")).toString();
  properties.iconPixmapSizes = ImageSizes(Complex(value(QStringLiteral("IconPixmap")), "a(iiay)", QStringLiteral("IconPixmap")));
  properties.menuPath = value(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
  // Read past the check above: an item without this property counts as false.
  properties.itemIsMenu = values.value(QStringLiteral("ItemIsMenu")).toBool();

  // ToolTip: (icon name, icon images, title, text).
  const QDBusArgument toolTip = Complex(value(QStringLiteral("ToolTip")), "(sa(iiay)ss)", QStringLiteral("ToolTip"));
  QString toolTipIcon;
  toolTip.beginStructure();
  toolTip >> toolTipIcon;
  // Called only to move past the images, so that the title and text come next; the sizes are
  // dropped.
  ImageSizes(toolTip);
  toolTip >> properties.toolTipTitle >> properties.toolTipText;
  toolTip.endStructure();
  return properties;
}

void Activate(const QDBusConnection& bus, const ItemAddress& item, int x, int y) {
  CallItem(bus, item, QStringLiteral("Activate"), x, y);
}

void SecondaryActivate(const QDBusConnection& bus, const ItemAddress& item, int x, int y) {
  CallItem(bus, item, QStringLiteral("SecondaryActivate"), x, y);
}

void ContextMenu(const QDBusConnection& bus, const ItemAddress& item, int x, int y) {
  CallItem(bus, item, QStringLiteral("ContextMenu"), x, y);
}

// The menu protocol lets an application leave out properties that have their default value, so
// these accessors supply it: without "visible" or "enabled" an entry counts as shown and usable.
QString MenuEntry::Type() const { return properties.value(QStringLiteral("type"), QStringLiteral("standard")).toString(); }
QString MenuEntry::Label() const { return properties.value(QStringLiteral("label")).toString(); }
bool MenuEntry::Visible() const { return properties.value(QStringLiteral("visible"), true).toBool(); }
bool MenuEntry::Enabled() const { return properties.value(QStringLiteral("enabled"), true).toBool(); }
QString MenuEntry::ToggleType() const { return properties.value(QStringLiteral("toggle-type")).toString(); }
// -1 stands for a state that was not given, apart from 0 for off and 1 for on.
int MenuEntry::ToggleState() const { return properties.value(QStringLiteral("toggle-state"), -1).toInt(); }

std::vector<MenuEntry> ReadMenu(const QDBusConnection& bus, const QString& service, const QString& menuPath) {
  // Sent before the layout is read, because an application may fill its menu only when told that
  // it is about to show. The reply itself is not used.
  Call(bus, service, menuPath, kMenuInterface, QStringLiteral("AboutToShow"), {0});
  // The whole tree (depth -1) with every property (no names).
  const QDBusMessage reply =
      Call(bus, service, menuPath, kMenuInterface, QStringLiteral("GetLayout"), {0, -1, QStringList()});
  if (reply.arguments().size() != 2) Fail(QStringLiteral("GetLayout on %1%2 did not give a revision and a layout").arg(service, menuPath));
  std::vector<MenuEntry> entries;
  // The layout is the second value, after the revision. The root's parent id of 0 has no effect,
  // since node 0 is not added to the entries.
  ReadLayout(Complex(reply.arguments().at(1), "(ia{sv}av)", QStringLiteral("the menu layout")), 0, entries);
  return entries;
}

void ClickMenuEntry(const QDBusConnection& bus, const QString& service, const QString& menuPath, int id) {
  const uint timestamp = static_cast<uint>(QDateTime::currentSecsSinceEpoch());
  // Event takes an int, a string, a variant and an unsigned int. The data, though unused for a
  // click, has to be wrapped in QDBusVariant, or it would go out as a plain int and the signature
  // would not match.
  Call(bus, service, menuPath, kMenuInterface, QStringLiteral("Event"),
       {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), timestamp});
}

}  // namespace sni
