#include "style/cqestastyle.h"

#include <QFontMetrics>
#include <QPainter>

namespace QestaStyleToolkit {

void CQestaStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                               const QPalette& palette, bool enabled, const QString& text,
                               QPalette::ColorRole textRole) const
{
    if (text.isEmpty())
        return;
    const bool singleLine = !text.contains(QLatin1String("\n"))
                            && !(flags & (Qt::TextWrapAnywhere | Qt::TextWordWrap));
    if (!singleLine) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QString elided = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width(),
                                                             flags | Qt::TextShowMnemonic);
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, elided, textRole);
}

void CQestaStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const
{
    if (element == QStyle::PE_FrameFocusRect)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int CQestaStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const
{
    switch (metric) {
    case QStyle::PM_MenuPanelWidth:
        return 3;
    case QStyle::PM_SmallIconSize:
        return 24;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QStyle* CQestaStylePlugin::create(const QString& key)
{
    if (key.toLower() == QLatin1String("cqestastyle"))
        return new CQestaStyle;
    return nullptr;
}

} // namespace QestaStyleToolkit
