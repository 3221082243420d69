#pragma once
// The desktop theme's cursors and colours for the portable names.

#include "platform/linux/backend.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QPalette>

#include "platform/graphics.h"

inline QCursor SystemCursor(TCursor cursor) {
  return QCursor(cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

inline QColor SystemColor(TSystemColor color) {
  switch (color) {
    case clHotLight:
      break;
  }
  return QApplication::palette().color(QPalette::Link);
}
