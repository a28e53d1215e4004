// Paints a basket row as a 177 x 139 tile (row number, hover or selection frame, picture,
// name, colour-tag icon, and the delete box while the pointer is over it) and deletes a row
// through its delete box after a question.
#pragma once

#include <QCache>
#include <QFontMetrics>
#include <QHash>
#include <QItemDelegate>
#include <QPixmap>
#include <QRect>
#include <QSize>

namespace Tarvik {

class ReportMateItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit ReportMateItemDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The size a picture takes in the tile's 122 x 92 picture area (aspect kept, rounded).
    static QSize fittedSize(const QSize& picture);
    // The picture scaled to its fitted size; null for a null picture.
    static QPixmap fitPicture(const QPixmap& picture);
    // The name as the tile shows it: elided in the middle when wider than 102 pixels.
    static QString shownName(const QFontMetrics& metrics, const QString& name);
    // The delete box of a row's rectangle.
    static QRect deleteBoxRect(const QRect& row);

signals:
    void signalRemoveMaterialGroupToCollection(int iSoleKey);

private:
    // An SVG icon drawn once at the size and pixel ratio, then kept.
    QPixmap icon(const QString& path, const QSize& size, qreal ratio) const;
    // A thumbnail scaled to its fitted size, kept by the thumbnail's cache key.
    QPixmap fitted(const QPixmap& thumbnail) const;

    mutable QHash<QString, QPixmap> m_icons;
    mutable QPixmap m_offline;
    mutable QCache<qint64, QPixmap> m_fitted{512};
};

} // namespace Tarvik
