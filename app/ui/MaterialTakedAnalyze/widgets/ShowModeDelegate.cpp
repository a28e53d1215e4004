/*
 * Draws a tile wholly by hand, without the base class, so the style adds no highlight of its own.
 * Name, icon and enabled state come from the model index; the selection comes from the style
 * option.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeDelegate.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>

namespace Tarvik {

namespace {
const QSize kPictureSize(75, 46);
const QPoint kPictureOffset(6, 9);
} // namespace

// Source-in keeps the picture's colours and multiplies its alpha by that of the fill: an opaque
// pixel ends at 120 of 255, about 47 %, and a transparent one stays transparent. The white itself
// does not show.
QPixmap ShowModeDelegate::fadedPixmap(const QPixmap& pixmap)
{
    QPixmap faded(pixmap.size());
    faded.fill(QColor(255, 255, 255, 120));
    QPainter painter(&faded);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawPixmap(0, 0, pixmap);
    return faded;
}

void ShowModeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    QFont font = painter->font();
    font.setPixelSize(14);
    painter->setFont(font);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString elided = QFontMetrics(font).elidedText(text, Qt::ElideMiddle, 75, Qt::TextWordWrap);
    const QRect pictureRect(option.rect.topLeft() + kPictureOffset, kPictureSize);
    if (text.isEmpty())
        QIcon(QStringLiteral(":/Editor/Button/Images/Button/importTemplate.svg")).paint(painter, pictureRect);
    const bool enabled = index.flags() & Qt::ItemIsEnabled;
    const QPixmap picture = index.data(Qt::DecorationRole).value<QIcon>().pixmap(kPictureSize, QIcon::Normal, QIcon::Off);
    if (!picture.isNull())
        painter->drawPixmap(pictureRect, enabled ? picture : fadedPixmap(picture));
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(QColor(7, 141, 245), 1));
        // Without this a brush left in the painter would fill the frame over the picture.
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRect(option.rect.topLeft() + QPoint(1, 1), QSize(84, 84)), 2, 2);
    }
    painter->setPen(QColor(255, 255, 255, enabled ? 255 : 102));
    // Starts 51 below the tile's top and ends at 85, inside the height of 86; the picture ends at
    // 55, so the two overlap by 4.
    const QRect textRect(option.rect.left(), option.rect.top() + 51, option.rect.width() - 4, 34);
    painter->drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, elided);
    painter->restore();
}

QSize ShowModeDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {86, 86};
}

} // namespace Tarvik
