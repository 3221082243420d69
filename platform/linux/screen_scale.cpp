#include "platform/linux/screen_scale.h"

#include <QString>
#include <QtGlobal>

namespace {

double gUserScaleFactor = 1.0;

// The variable's value as a positive factor; 1 when it is unset or not one number. A list of
// factors by screen name is not read: it is dropped with the rest of Qt's scaling.
double FactorOf(const char* name) {
  bool ok = false;
  const double factor = qEnvironmentVariable(name).toDouble(&ok);
  return ok && factor > 0 ? factor : 1.0;
}

}  // namespace

void TakeOverQtScaling() {
  gUserScaleFactor = FactorOf("QT_SCALE_FACTOR") * FactorOf("QT_SCREEN_SCALE_FACTORS");
  // Qt applies these two even with its scaling off.
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

double UserScaleFactor() { return gUserScaleFactor; }
