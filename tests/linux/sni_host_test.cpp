// The tray host library inside a test program, as the tests of the program's tray icon will use
// it: the watcher runs in the test's own process while a program with a tray icon
// (SKIT_TRAY_PROBE) registers with it and is driven through it. Runs on a bus of its own, on the
// virtual desktop of SKIT_DESKTOP_STATE.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "sni_host.h"

namespace {

constexpr int kWaitMs = 10000;

// The probe's output so far, one line each, read while the event loop runs: the watcher in this
// process must go on answering the probe, which asks it things while it runs.
class ProbeOutput {
 public:
  explicit ProbeOutput(QProcess& probe) : FProbe(probe) {}

  // Waits until the probe has printed `line` `times` times in all.
  bool Says(const QString& line, qsizetype times = 1) {
    const auto has = [&] {
      Read();
      return FLines.count(line) >= times;
    };
    if (has()) return true;
    QEventLoop loop;
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    QObject::connect(&FProbe, &QProcess::readyReadStandardOutput, &loop, [&] {
      if (has()) loop.quit();
    });
    loop.exec();
    return has();
  }

  QString Text() {
    Read();
    return FLines.join(u'\n');
  }

 private:
  void Read() {
    FPending += QString::fromUtf8(FProbe.readAllStandardOutput());
    const qsizetype end = FPending.lastIndexOf(u'\n');
    if (end < 0) return;
    FLines << FPending.left(end).split(u'\n');
    FPending.remove(0, end + 1);
  }

  QProcess& FProbe;
  QStringList FLines;
  QString FPending;
};

bool Ends(QProcess& probe) {
  if (probe.state() == QProcess::NotRunning) return true;
  QEventLoop loop;
  QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
  QObject::connect(&probe, &QProcess::finished, &loop, &QEventLoop::quit);
  loop.exec();
  return probe.state() == QProcess::NotRunning;
}

int EntryId(const std::vector<sni::MenuEntry>& menu, const QString& label) {
  for (const sni::MenuEntry& entry : menu)
    if (entry.Label() == label) return entry.id;
  ADD_FAILURE() << "no menu entry '" << label.toStdString() << "'";
  return -1;
}

TEST(SniHost, WatcherInTheTestProcessDrivesATrayIconAndOutlivesARestart) {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  sni::Watcher watcher(bus);
  watcher.Start();
  QProcess probe;
  probe.start(QString::fromLocal8Bit(std::getenv("SKIT_TRAY_PROBE")), {});
  ASSERT_TRUE(probe.waitForStarted()) << probe.errorString().toStdString();
  ProbeOutput output(probe);

  const sni::ItemAddress item = watcher.WaitForItem(kWaitMs);
  EXPECT_EQ(sni::RegisteredItems(bus), std::vector{item});
  const sni::ItemProperties properties = sni::ReadItemProperties(bus, item);
  EXPECT_EQ(properties.title, "Buzzwhirl");
  EXPECT_EQ(properties.toolTipTitle, "Buzzwhirl tray probe");
  sni::Activate(bus, item, 10, 20);
  EXPECT_TRUE(output.Says("activated trigger")) << output.Text().toStdString();

  // A restart of the watcher in this process: the item comes back at the same address.
  watcher.Stop();
  EXPECT_TRUE(watcher.Items().empty());
  watcher.Start();
  EXPECT_EQ(watcher.WaitForItem(kWaitMs), item);
  sni::Activate(bus, item, 10, 20);
  EXPECT_TRUE(output.Says("activated trigger", 2)) << output.Text().toStdString();

  const std::vector<sni::MenuEntry> menu = sni::ReadMenu(bus, item.service, properties.menuPath);
  sni::ClickMenuEntry(bus, item.service, properties.menuPath, EntryId(menu, "Show settings"));
  EXPECT_TRUE(output.Says("triggered Show settings")) << output.Text().toStdString();
  sni::ClickMenuEntry(bus, item.service, properties.menuPath, EntryId(menu, "Quit"));
  ASSERT_TRUE(Ends(probe)) << output.Text().toStdString();
  EXPECT_EQ(probe.exitCode(), 0);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const char* state = std::getenv("SKIT_DESKTOP_STATE");
  std::ifstream displayFile(std::string(state != nullptr ? state : "") + "/display");
  std::string display;
  if (!(displayFile >> display) || std::getenv("SKIT_TRAY_PROBE") == nullptr) {
    std::cerr << "SKIT_DESKTOP_STATE must name the state folder of scripts/x-desktop.sh and SKIT_TRAY_PROBE the probe\n";
    return 1;
  }
  setenv("DISPLAY", (":" + display).c_str(), 1);
  QCoreApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
