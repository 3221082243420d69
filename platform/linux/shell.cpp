#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

// The desktop's web browser, through xdg-open. As on Windows, the result is not checked.
void OpenWebPage(const std::string& address) { QDesktopServices::openUrl(QUrl(QString::fromStdString(address))); }
