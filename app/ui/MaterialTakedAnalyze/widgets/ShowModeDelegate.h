// Paints the tiles of the show-mode popup: 86 x 86, a 75 x 46 picture, the name under it,
// faded when disabled and framed when selected.
#pragma once

#include <QStyledItemDelegate>

namespace Tarvik {

class ShowModeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The picture a disabled tile shows: the icon drawn source-in on white at alpha 120.
    static QPixmap fadedPixmap(const QPixmap& pixmap);
};

} // namespace Tarvik
