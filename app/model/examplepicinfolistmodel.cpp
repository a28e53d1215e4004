/*
 * Lists picture files by path and paints each as a small tile, the picture above its file name.
 * The delegate asks the model for both through roles 0 and 1, so these numbers must stay the same
 * on both sides.
 */
#include "app/model/examplepicinfolistmodel.h"
#include "core/files/boundedimage.h"

#include <QImage>
#include <QPainter>

namespace Tarvik {

ExamplePicInfoListModel::ExamplePicInfoListModel(QObject* parent) : QAbstractListModel(parent) {}

void ExamplePicInfoListModel::setPicturePaths(const QStringList& paths)
{
    for (int i = 0; i < paths.size(); ++i)
        m_paths.insert(i, paths.at(i));
}

int ExamplePicInfoListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_paths.size();
}

QVariant ExamplePicInfoListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // A row without an entry yields an empty path.
    const QString path = m_paths.value(index.row());
    switch (role) {
    case 0: {
        QString name = path;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // "pics\a.jpg" becomes "a.jpg"; without a slash lastIndexOf gives -1, so the text is taken
        // from 0, whole.
        return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    }
    case 1:
        // Read from the file on each request; the model keeps only paths.
        return readBoundedImageFile(path).image;
    default:
        return {};
    }
}

ExamplePicInfoDelegate::ExamplePicInfoDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize ExamplePicInfoDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {75, 70};
}

void ExamplePicInfoDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (!index.isValid() || !index.model())
        return;
    const QRect tile = option.rect;
    painter->save();
    const QImage picture = index.data(1).value<QImage>();
    if (!picture.isNull()) {
        // Stretched to 75 x 46, the room a 75 x 70 tile leaves above its 24-pixel name strip.
        const QImage scaled = picture.scaled(75, 46, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter->drawImage(QRect(tile.topLeft(), QSize(tile.width(), tile.height() - 24)), scaled);
    }
    painter->setPen(QColor(255, 255, 255, 179));
    const QString name = option.fontMetrics.elidedText(index.data(0).toString(), Qt::ElideMiddle,
                                                       tile.width() - 4, Qt::TextShowMnemonic);
    // Both corners count, so the name gets 75 x 20 pixels.
    const QRect nameRect(QPoint(tile.left(), tile.bottom() - 20), QPoint(tile.left() + 74, tile.bottom() - 1));
    painter->drawText(nameRect, Qt::AlignCenter, name);
    painter->restore();
}

} // namespace Tarvik
