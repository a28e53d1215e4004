/*
 * Holds two separate pieces of drawing: an icon engine that keeps a pixmap per icon mode and
 * scales it on painting, and a button that paints its own highlight, icon and shortened label. The
 * button's hover flag is set in event() and read in paintEvent().
 */
#include "app/ui/materialsMgmt/customiconengine.h"

#include <QDebug>
#include <QEvent>
#include <QPainter>

namespace Tarvik {

CustomIconEngine::CustomIconEngine(const CustomIconEngine& other) : QIconEngine(other), m_pixmaps(other.m_pixmaps) {}

CustomIconEngine::~CustomIconEngine() = default;

void CustomIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State)
{
    const auto found = m_pixmaps.find(int(mode));
    if (found == m_pixmaps.end()) {
        painter->drawPixmap(rect, QPixmap());
        qDebug() << "null icon";
        return;
    }
    painter->drawPixmap(rect, found->second);
}

void CustomIconEngine::addFile(const QString& fileName, const QSize&, QIcon::Mode mode, QIcon::State)
{
    if (fileName.isEmpty() || m_pixmaps.count(int(mode)))
        return;
    // Even a file that fails to load takes the mode's place, as a null pixmap, and later files for
    // that mode are ignored.
    m_pixmaps.emplace(int(mode), QPixmap(fileName));
}

QIconEngine* CustomIconEngine::clone() const
{
    return new CustomIconEngine(*this);
}

QString CustomIconPushBtn::displayText() const
{
    QString text = this->text().trimmed();
    const int open = text.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return text;
    // "Substation North (12/350)" splits into "Substation North" and "12/350)"; the bracket at the
    // split is dropped and put back below, so the count is never shortened.
    const QString name = text.left(open).trimmed();
    const QString elided = fontMetrics().elidedText(name, Qt::ElideMiddle, width() - 116);
    return elided + QStringLiteral(" (") + text.mid(open + 1);
}

bool CustomIconPushBtn::event(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter)
        m_hovered = true;
    else if (event->type() == QEvent::HoverLeave)
        m_hovered = false;
    return BrixControl::CIconTextPushButton::event(event);
}

void CustomIconPushBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString text = displayText();
    if (isChecked() || m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.fillRect(rect(), QColor(7, 141, 245));
    }
    // Asks for the Normal picture even when the button is checked or hovered.
    painter.drawPixmap(4, 4, icon().pixmap(24, 24, QIcon::Normal, QIcon::Off));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(QRect(36, 6, width() - 36, height()), Qt::AlignLeft, text);
}

} // namespace Tarvik
