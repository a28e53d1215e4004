// Helpers shared by the widgets of the library (not part of its interface).
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace BrixControl {
namespace Internal {

// A picture of the library (":/brixcontrol/icons/<name>.svg") or any resource path, rendered
// at the size; null when nothing is there.
QPixmap pixmap(const QString& nameOrPath, const QSize& size);
// Applies the library's style sheet to a top-level window of the library, unless the
// application's sheet carries it already.
void applyLook(QWidget* window);
// The available geometry of the widget's screen (of the point's without a widget); null
// without any screen.
QRect availableArea(QWidget* widget, const QPoint& fallbackPoint);

} // namespace Internal
} // namespace BrixControl
