#pragma once

#include <QProxyStyle>
#include <QStylePlugin>

namespace QestaStyleToolkit {

// The application's widget style: the platform's default style without focus frames,
// with single-line item texts elided on the right and two sizes of its own.
class CQestaStyle : public QProxyStyle
{
    Q_OBJECT
public:
    CQestaStyle() = default;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

class CQestaStylePlugin : public QStylePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QStyleFactoryInterface" FILE "cqestastyle.json")
public:
    QStyle* create(const QString& key) override;
};

} // namespace QestaStyleToolkit
