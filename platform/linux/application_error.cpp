/*
 * Reports an exception by class, message, module and the address it was raised at.
 * ShowApplicationError reads the address from the exception, has ModuleFileName find the object
 * holding it and ApplicationErrorText build the text, then writes that to the error stream and,
 * where a QApplication exists, shows it in a box.
 */
#include "platform/application_error.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>

#include "platform/linux/message_box.h"
#include "platform/raise_site.h"

namespace {

// The file name of the object (program or library) that holds `address`, or of the program.
std::wstring ModuleFileName(const void* address) {
  Dl_info info{};
  if (address != nullptr && dladdr(address, &info) != 0 && info.dli_fname != nullptr)
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName().toStdWString();
  // Resolving the link gives the executable's real name instead of "exe".
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), -1).toStdWString();
}

}  // namespace

std::wstring ApplicationErrorText(const std::exception& error, const std::wstring& moduleName, const void* address) {
  // Two hexadecimal digits per byte, padded with zeros: with 8-byte pointers 0x401a2b reads
  // 0000000000401A2B.
  const QString addressText = QStringLiteral("%1").arg(reinterpret_cast<uintptr_t>(address), 2 * sizeof(void*), 16,
                                                       QLatin1Char('0')).toUpper();
  return L"Exception " + QString::fromStdString(ExceptionClassName(error)).toStdWString() + L" in module " +
         moduleName + L" at " + addressText.toStdWString() + L".\n" + QString::fromUtf8(error.what()).toStdWString();
}

void ShowApplicationError(const std::exception& error) {
  const auto* site = dynamic_cast<const TRaiseSite*>(&error);
  // An exception that is no TRaiseSite has no address; it is reported as zeros in the program's
  // own module.
  const void* address = site != nullptr ? site->ExceptAddr() : nullptr;
  const QString text = QString::fromStdWString(ApplicationErrorText(error, ModuleFileName(address), address));
  // Without the toolkit (no display) the report goes to the error stream alone.
  std::fprintf(stderr, "Application Error: %s\n", text.toUtf8().constData());
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text, QMessageBox::Ok);
  ExecMessageBox(box);
}
