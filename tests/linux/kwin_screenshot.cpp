// Writes what KWin shows on its screen to a PNG file, through KWin's screenshot service on the
// session bus (KWin lets it answer without asking when started with
// KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1): the raw pixels come through a pipe.
//   kwin_screenshot FILE.png
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QImage>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Returns 1 so that main can print the reason and end with a failing exit code in one return
// statement.
int Fail(const std::string& why) {
  std::fprintf(stderr, "kwin_screenshot: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) return Fail("usage: kwin_screenshot FILE.png");
  int ends[2];
  if (pipe(ends) != 0) return Fail(std::string("no pipe: ") + std::strerror(errno));
  QDBusInterface screenshot("org.kde.KWin.ScreenShot2", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2");
  // The call waits for KWin's answer, which holds only the facts about the image.
  // QDBusUnixFileDescriptor duplicates the descriptor, so ends[1] is still ours to close.
  const QDBusReply<QVariantMap> reply =
      screenshot.call("CaptureWorkspace", QVariantMap{{"native-resolution", true}}, QVariant::fromValue(QDBusUnixFileDescriptor(ends[1])));
  // Must come before the reading: read reports the end of the stream only when no write end is
  // open, so with ours open the loop would never finish.
  close(ends[1]);
  if (!reply.isValid()) return Fail("KWin refused the screenshot: " + reply.error().message().toStdString());
  QByteArray pixels;
  char chunk[65536];
  // A read may return less than a chunk, so the pieces are joined until read gives 0; one
  // interrupted by a signal is tried again.
  for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail(std::string("reading the pixels failed: ") + std::strerror(errno));
    pixels.append(chunk, static_cast<int>(got));
  }
  close(ends[0]);
  const QVariantMap facts = reply.value();
  const int width = facts.value("width").toInt();
  const int height = facts.value("height").toInt();
  const int stride = facts.value("stride").toInt();
  const auto format = static_cast<QImage::Format>(facts.value("format").toInt());
  // A key missing from the reply reads as 0, so a missing size fails here. Widening stride first
  // keeps the product from overflowing int: 1080 lines of 7680 bytes need 8294400.
  if (width <= 0 || height <= 0 || pixels.size() < qsizetype(stride) * height)
    return Fail("KWin sent " + std::to_string(pixels.size()) + " bytes for " + std::to_string(width) + "x" +
                std::to_string(height));
  // The image uses the bytes of `pixels` without copying them, so `pixels` must outlive it
  // unchanged.
  const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), width, height, stride, format);
  if (!image.convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(argv[1])))
    return Fail(std::string("cannot write ") + argv[1]);
  return 0;
}
