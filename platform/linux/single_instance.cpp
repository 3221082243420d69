#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>

#include <cstdio>
#include <utility>

#include "platform/linux/report_exception.h"

// The running copy holds a well-known name on the session bus and answers one request on it.
// The session bus lets only the user who started it connect, which keeps the request to this
// user's own programs.

namespace {

const QString kServiceName = QStringLiteral("org.skitterling.Skitterling");
const QString kObjectPath = QStringLiteral("/org/skitterling/Skitterling");
const QString kInterface = QStringLiteral("org.skitterling.Skitterling");
const QString kShowSettings = QStringLiteral("ShowSettings");
// How long a later copy waits for the running copy's answer.
constexpr int kCallTimeoutMs = 5000;

// The running copy's side: ShowSettings, without arguments, on our interface, and nothing else.
// Whatever else arrives is left to the bus library, which answers it with an error.
class TShowSettingsObject final : public QDBusVirtualObject {
 public:
  TShowSettingsObject(std::function<void()> anotherStart, QObject* parent)
      : QDBusVirtualObject(parent), FAnotherStart(std::move(anotherStart)) {}

  QString introspect(const QString&) const override {
    return QStringLiteral("<interface name=\"%1\"><method name=\"%2\"/></interface>\n").arg(kInterface, kShowSettings);
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != kInterface ||
        message.member() != kShowSettings || !message.signature().isEmpty())
      return false;
    if (message.isReplyRequired()) connection.send(message.createReply());
    // The handler may hold a modal window open: it runs after the answer has gone, from the
    // event loop.
    QMetaObject::invokeMethod(this, [this] { RunGuarded(FAnotherStart); }, Qt::QueuedConnection);
    return true;
  }

 private:
  std::function<void()> FAnotherStart;
};

void WarnUnguarded(const QString& reason) {
  std::fprintf(stderr, "Skitterling: %s; running without the check for another copy\n", qPrintable(reason));
}

void ReportSilentCopy(const QDBusConnection& bus, const QString& failure) {
  const QDBusReply<uint> owner = bus.interface()->servicePid(kServiceName);
  const QString process = owner.isValid() ? QStringLiteral(" (process %1)").arg(owner.value()) : QString();
  std::fprintf(stderr, "Skitterling: a copy is running%s, but %s; not starting another\n", qPrintable(process),
               qPrintable(failure));
}

// Asks the copy that owns the name to run its handler; empty when it answered, else why not.
QString AskRunningCopy(const QDBusConnection& bus) {
  const QDBusMessage call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInterface, kShowSettings);
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage) return {};
  return QStringLiteral("the running copy did not answer %1.%2 (%3: %4)")
      .arg(kInterface, kShowSettings, reply.errorName(), reply.errorMessage());
}

}  // namespace

bool ClaimSingleInstance(const std::function<void()>& anotherStart) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    WarnUnguarded(QStringLiteral("no session bus (%1)").arg(bus.lastError().message()));
    return true;
  }
  // The object is there before the name, so that a copy that finds the name can call it.
  auto* object = new TShowSettingsObject(anotherStart, QCoreApplication::instance());
  if (!bus.registerVirtualObject(kObjectPath, object)) {
    delete object;
    WarnUnguarded(QStringLiteral("cannot export %1 on the session bus (%2)").arg(kObjectPath, bus.lastError().message()));
    return true;
  }

  QString failure;
  // A second round only when the copy that owned the name ended while it was being asked.
  for (int round = 0; round < 2; ++round) {
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claim = bus.interface()->registerService(
        kServiceName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!claim.isValid()) {
      failure = QStringLiteral("cannot claim %1 on the session bus (%2)").arg(kServiceName, claim.error().message());
      break;
    }
    if (claim.value() == QDBusConnectionInterface::ServiceRegistered) return true;

    failure = AskRunningCopy(bus);
    if (failure.isEmpty()) {
      bus.unregisterObject(kObjectPath);
      delete object;
      return false;
    }
    const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(kServiceName);
    if (!owned.isValid()) break;
    if (owned.value()) {
      // A copy holds the name but does not answer (stopped or hanging): it still runs, and its
      // swarm would walk beside this one's once it goes on. This start ends instead.
      ReportSilentCopy(bus, failure);
      bus.unregisterObject(kObjectPath);
      delete object;
      return false;
    }
  }
  bus.unregisterObject(kObjectPath);
  delete object;
  WarnUnguarded(failure);
  return true;
}
