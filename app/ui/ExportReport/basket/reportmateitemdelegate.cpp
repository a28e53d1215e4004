/*
 * Draws basket rows and handles the click that deletes one. The drawing and the hit test share the
 * same rectangle helper, so the delete box answers exactly where it is painted. Painting asks the
 * row's item for whatever thumbnails are cached and scales a lone one to the picture area. Scaled
 * thumbnails, drawn icons and the offline picture are kept in mutable members, because painting is
 * const and runs often. A confirmed deletion removes the row from the model first and then signals
 * the row's key.
 */
#include "app/ui/ExportReport/basket/reportmateitemdelegate.h"

#include "app/ui/ExportReport/basket/reportmateitem.h"
#include "app/ui/mainframe/editormainframe.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace BasketTile {

// All offsets in paint() are counted from the row's top left corner. The picture area starts at x
// + 34 and the name at x + 54, so both end at x + 156 (34 + 122 and 54 + 102). Change one of these
// widths and the matching offsets there have to follow.
constexpr int kTileWidth = 177;
constexpr int kTileHeight = 139;
constexpr int kPictureWidth = 122;
constexpr int kPictureHeight = 92;
constexpr int kNameWidth = 102;
const QColor kTextColour(255, 255, 255, 179);
const QColor kFrameColour(45, 122, 255, 255);
const QColor kSelectedFill(45, 122, 255, 102);
const QColor kOutlineColour(255, 255, 255, 26);
const char* const kOfflinePicture = ":/Editor/Default/Images/Default/default_offline_image.svg";
const char* const kDeleteIcon = ":/Editor/Button/Images/Button/icon_delete_corss_nor.svg";

// Renders the SVG at its own default size and leaves the fitting to the caller. If the renderer
// reports no usable size, the picture area's size is taken, so the image always has pixels to
// paint on.
QPixmap offlinePicture()
{
    QSvgRenderer renderer{QString::fromLatin1(kOfflinePicture)};
    QSize size = renderer.defaultSize();
    if (!size.isValid() || size.isEmpty())
        size = QSize(kPictureWidth, kPictureHeight);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace BasketTile

ReportMateItemDelegate::ReportMateItemDelegate(QObject* parent) : QItemDelegate(parent) {}

QSize ReportMateItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(BasketTile::kTileWidth, BasketTile::kTileHeight);
}

// Fills the longer side and derives the other from the aspect: 1920 x 1080 gives 122 / 1.778 =
// 68.6, so 122 x 69, and 480 x 640 gives 0.75 * 92 = 69, so 69 x 92. An empty picture gives an
// invalid size, which fitPicture() tests for.
QSize ReportMateItemDelegate::fittedSize(const QSize& picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return QSize();
    const double aspect = double(picture.width()) / double(picture.height());
    double width = BasketTile::kPictureWidth;
    double height = BasketTile::kPictureHeight;
    if (aspect >= 1)
        height = std::min(double(BasketTile::kPictureHeight), BasketTile::kPictureWidth / aspect);
    else
        width = std::min(double(BasketTile::kPictureWidth), aspect * BasketTile::kPictureHeight);
    // Very thin pictures would round to nothing: 5000 x 10 gives a height of 0.24, which is raised
    // to 1 so that there is still something to scale to.
    return QSize(std::max(1, int(std::lround(width))), std::max(1, int(std::lround(height))));
}

QPixmap ReportMateItemDelegate::fitPicture(const QPixmap& picture)
{
    const QSize target = fittedSize(picture.size());
    if (picture.isNull() || !target.isValid())
        return QPixmap();
    // The target keeps the picture's aspect already; scaling to it exactly keeps the
    // rounding (640 x 480 fills the whole area).
    return picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString ReportMateItemDelegate::shownName(const QFontMetrics& metrics, const QString& name)
{
    if (metrics.horizontalAdvance(name) > BasketTile::kNameWidth)
        return metrics.elidedText(name, Qt::ElideMiddle, BasketTile::kNameWidth);
    return name;
}

// The box ends at x + 163 (139 + 24), level with the right edge of the 136 pixel frame that starts
// at x + 27.
QRect ReportMateItemDelegate::deleteBoxRect(const QRect& row)
{
    return QRect(row.x() + 139, row.y(), 24, 24);
}

// The pixel ratio is part of the key, so a window moved to a screen with another scaling gets a
// freshly drawn icon instead of a stretched one.
QPixmap ReportMateItemDelegate::icon(const QString& path, const QSize& size, qreal ratio) const
{
    const QString key = QStringLiteral("%1|%2x%3|%4").arg(path).arg(size.width()).arg(size.height()).arg(ratio);
    auto found = m_icons.constFind(key);
    if (found != m_icons.constEnd())
        return found.value();
    QPixmap drawn;
    QSvgRenderer renderer(path);
    if (renderer.isValid()) {
        // At ratio 1.5 a 20 x 20 icon is drawn on 30 x 30 pixels; setting the ratio on the pixmap
        // below makes it cover 20 x 20 again when painted.
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        drawn = QPixmap::fromImage(image);
        drawn.setDevicePixelRatio(ratio);
    }
    // A file that is not a valid SVG is stored too, as a null pixmap, so it is not read again at
    // each repaint. Callers have to expect null.
    m_icons.insert(key, drawn);
    return drawn;
}

QPixmap ReportMateItemDelegate::fitted(const QPixmap& thumbnail) const
{
    if (thumbnail.isNull())
        return QPixmap();
    if (const QPixmap* kept = m_fitted.object(thumbnail.cacheKey()))
        return *kept;
    const QPixmap picture = fitPicture(thumbnail);
    // The cache owns the copy and may evict entries once it holds 512, so the local picture is
    // returned rather than the stored pointer's content.
    m_fitted.insert(thumbnail.cacheKey(), new QPixmap(picture));
    return picture;
}

void ReportMateItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    auto* model = qobject_cast<const QStandardItemModel*>(index.model());
    if (!painter || !index.isValid() || !model)
        return;
    // A row that is not a ReportMateItem is left blank. Both early returns come before save(),
    // which keeps save() and restore() paired.
    auto* item = dynamic_cast<ReportMateItem*>(model->itemFromIndex(index));
    if (!item)
        return;
    const int x = option.rect.x();
    const int y = option.rect.y();
    const QRect frame(x + 27, y, 136, 122);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (hovered) {
        painter->setPen(BasketTile::kFrameColour);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
    }
    // Drawn after the hover frame and before the picture, so the translucent fill tints the tile's
    // background and not the thumbnail.
    if (option.state & QStyle::State_Selected) {
        painter->setPen(BasketTile::kFrameColour);
        painter->setBrush(BasketTile::kSelectedFill);
        painter->drawRect(frame);
        painter->setBrush(Qt::NoBrush);
    }
    painter->setPen(BasketTile::kTextColour);
    painter->drawText(QRect(x, y + 6, 24, 12), Qt::AlignRight | Qt::AlignVCenter, QString::number(index.row() + 1));

    // The picture: one thumbnail, the offline picture when the file is gone, nothing for
    // several pictures or while a thumbnail is still being decoded.
    bool pending = false;
    const QList<QPixmap> thumbnails = item->thumbnails(&pending);
    QPixmap picture;
    if (!pending && thumbnails.isEmpty()) {
        if (m_offline.isNull())
            m_offline = fitPicture(BasketTile::offlinePicture());
        picture = m_offline;
    } else if (!pending && thumbnails.size() == 1) {
        picture = fitted(thumbnails.first());
    }
    if (!picture.isNull()) {
        // Centred across but not down: a picture 69 wide gets (122 - 69) * 0.5 = 26 pixels on its
        // left, while its top stays at y + 6.
        const int left = x + 34 + int((BasketTile::kPictureWidth - picture.width()) * 0.5);
        painter->drawPixmap(left, y + 6, picture);
        // The outline marks the picture area only when the picture leaves part of it uncovered; a
        // full 122 x 92 picture needs none.
        if (picture.width() < BasketTile::kPictureWidth || picture.height() < BasketTile::kPictureHeight) {
            painter->setPen(BasketTile::kOutlineColour);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRect(x + 34, y + 5, 123, 93));
        }
    }

    // The metrics passed to shownName() come from this same font, otherwise the name would be
    // elided for another text size than the one drawn.
    QFont font = painter->font();
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(BasketTile::kTextColour);
    painter->drawText(QRect(x + 54, y + 102, BasketTile::kNameWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      shownName(QFontMetrics(font), item->name()));

    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (!item->tagIconPath().isEmpty()) {
        const QPixmap tag = icon(item->tagIconPath(), QSize(20, 20), ratio);
        if (!tag.isNull())
            painter->drawPixmap(QPoint(x + 34, y + 102), tag);
    }
    if (hovered) {
        const QRect box = deleteBoxRect(option.rect);
        painter->drawPixmap(box.topLeft(), icon(QString::fromLatin1(BasketTile::kDeleteIcon), box.size(), ratio));
    }
    painter->restore();
}

bool ReportMateItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                         const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // A press outside the box, or one answered with "No", falls through to the base class and is
    // handled like an ordinary press on the row.
    if (event && model && index.isValid() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (deleteBoxRect(option.rect).contains(press->pos())) {
            BrixControl::CModalTipDialog question(EditorMainFrame::instance());
            question.setObjectName(QStringLiteral("RemoveBasketRowQuestion"));
            question.SetCloseBtnVisible(true);
            question.setDialogSize(1);
            question.setDialogModel(3);
            question.SetCancelBtnText(tr("No"));
            question.SetConfirmBtnVisible(true);
            question.SetConfirmBtnText(tr("Yes"));
            question.setContentText(tr("ThepieceofmateriaMsg"));
            if (question.exec() == 1) {
                // The key has to be read before removeRow(), since the row's data is gone
                // afterwards. It is the text of column 0 turned into a number, and text that is no
                // number gives 0. Receivers of the signal find the model already without the row.
                // The index is stale by then too, which is why the base class is not called on
                // this path.
                const int key = model->index(index.row(), 0, index.parent()).data(Qt::DisplayRole).toString().toInt();
                model->removeRow(index.row(), index.parent());
                emit signalRemoveMaterialGroupToCollection(key);
                return true;
            }
        }
    }
    return QItemDelegate::editorEvent(event, model, option, index);
}

} // namespace Tarvik
