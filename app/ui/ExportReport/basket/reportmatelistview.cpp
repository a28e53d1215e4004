/*
 * Shows the basket and is both a drag source and a drop target. Dragging out bundles the selected
 * rows' material references into a custom MIME type together with a stacked preview picture.
 * Dropping in works on file URLs, which are checked when the drag enters and passed on as paths by
 * a signal; the list itself adds no rows. As its own drags carry no URLs, rows dragged from the
 * list are refused when they come back over it.
 */
#include "app/ui/ExportReport/basket/reportmatelistview.h"

#include "app/ui/ExportReport/basket/reportmateitem.h"
#include "app/ui/ExportReport/basket/reportmateitemdelegate.h"
#include "app/ui/ExportReport/editor/basketpayload.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QStandardItemModel>
#include <QSvgRenderer>
#include <QUrl>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace BasketList {

const char* const kEmptyIcon = ":/Editor/DockWidget/Images/DockWidget/default_no_data_d.svg";

// Gives null for an invalid index or another kind of item, so callers test the result. The model
// itself is not tested and must not be null when the index is valid.
ReportMateItem* itemAt(QStandardItemModel* model, const QModelIndex& index)
{
    return index.isValid() ? dynamic_cast<ReportMateItem*>(model->itemFromIndex(index)) : nullptr;
}

} // namespace BasketList

ReportMateListView::ReportMateListView(QWidget* parent) : BrixControl::CListView(parent)
{
    setAcceptDrops(true);
    // Drag events of a scroll area arrive through its viewport, so accepting drops on the outer
    // widget alone is not enough.
    viewport()->setAcceptDrops(true);
}

void ReportMateListView::paintEvent(QPaintEvent* event)
{
    if (model() && model()->rowCount() > 0) {
        BrixControl::CListView::paintEvent(event);
        return;
    }
    {
        // The enclosing block ends this painter before the base class paints; two painters cannot
        // be active on the viewport at once.
        QPainter painter(viewport());
        const QString first = tr("NoMateriallWNYhAPOPR");
        const QString second = tr("Vote for additional Msg");
        const QFontMetrics metrics(painter.font());
        const int textWidth = std::max(1, width() - 20);
        // Estimates the wrapped lines from the text's width on one line: 500 pixels of text in 280
        // available give 1.79, so 2 lines. The lower limit of 1 on textWidth prevents a division
        // by zero in a very narrow list.
        const int lines1 = std::max(1, int(std::ceil(double(metrics.horizontalAdvance(first)) / textWidth)));
        const int lines2 = std::max(1, int(std::ceil(double(metrics.horizontalAdvance(second)) / textWidth)));
        const int lineHeight = metrics.height();
        // 84 is the icon's 64 plus the two gaps of 10. In a list 400 high with two single lines of
        // 16, the block is 116 high and starts at 142.
        const int iconTop = (height() - (lines1 * lineHeight + lines2 * lineHeight + 84)) / 2;
        const int iconLeft = (width() - 64) / 2;
        painter.setPen(QColor(255, 255, 255, 255));
        painter.setOpacity(0.4);
        QSvgRenderer icon{QString::fromLatin1(BasketList::kEmptyIcon)};
        icon.render(&painter, QRectF(iconLeft, iconTop, 64, 64));
        const QRect firstRect(10, iconTop + 64 + 10, width() - 20, lines1 * lineHeight);
        // QRect::bottom() is the last row inside the rectangle, so 1 is added before the gap.
        const QRect secondRect(10, firstRect.bottom() + 1 + 10, width() - 20, lines2 * lineHeight);
        painter.drawText(firstRect, Qt::AlignCenter | Qt::TextWordWrap, first);
        painter.drawText(secondRect, Qt::AlignCenter | Qt::TextWordWrap, second);
    }
    BrixControl::CListView::paintEvent(event);
}

// The caller owns the result. Each selected row contributes one list of reference texts, in the
// order of selectedIndexes(), which Qt does not sort. An empty selection still gives a data
// object, holding an encoded empty list.
QMimeData* ReportMateListView::mimeDataForSelection() const
{
    auto* standard = qobject_cast<QStandardItemModel*>(model());
    if (!standard)
        return nullptr;
    QVector<QStringList> rows;
    for (const QModelIndex& index : selectedIndexes())
        if (ReportMateItem* item = BasketList::itemAt(standard, index))
            rows.append(item->materialUrlTexts());
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(BasketPayload::kMimeType), BasketPayload::encode(rows));
    return data;
}

QPixmap ReportMateListView::dragPixmap(QStandardItemModel* standard) const
{
    if (!standard)
        return QPixmap();
    const QModelIndexList selected = selectedIndexes();
    const int count = selected.size();
    const int shown = std::min(count, 6);
    // One row gives 122 x 92, exactly the picture area, and each further one adds 5 pixels both
    // ways, up to 147 x 117 for six.
    const int width = 117 + 5 * shown;
    const int height = 87 + 5 * shown;
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < shown; ++i) {
        ReportMateItem* item = BasketList::itemAt(standard, selected.at(i));
        if (!item)
            continue;
        // A drag's picture is set once before the drag starts, so the thumbnail is decoded on the
        // spot instead of being queued for a later repaint.
        const QPixmap thumbnail = ReportMateItemDelegate::fitPicture(item->firstThumbnailNow());
        if (!thumbnail.isNull())
            painter.drawPixmap(width - 5 * i - 122, height - 5 * i - 92, thumbnail);
    }
    // The badge counts all selected rows, not just the six drawn, and is centred on (61, 46), the
    // middle of a 122 x 92 picture.
    if (count > 1) {
        QFont font = painter.font();
        font.setFamily(QStringLiteral("Microsoft YaHei UI"));
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const QString text = QString::number(count);
        const int badgeWidth = metrics.horizontalAdvance(text) + 10;
        const int badgeHeight = metrics.height();
        const QRect badge(61 - badgeWidth / 2, 46 - badgeHeight / 2, badgeWidth, badgeHeight);
        painter.setPen(Qt::white);
        painter.setBrush(QColor(QStringLiteral("#0074CC")));
        painter.drawRect(badge);
        painter.drawText(badge, Qt::AlignCenter, text);
    }
    painter.end();
    return picture;
}

// Replaces the view's own drag handling. The result of exec() is not used, so the rows stay in the
// basket even after a move. The drag takes ownership of the MIME data.
void ReportMateListView::startDrag(Qt::DropActions supportedActions)
{
    auto* standard = qobject_cast<QStandardItemModel*>(model());
    if (!standard)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeDataForSelection());
    drag->setPixmap(dragPixmap(standard));
    drag->setHotSpot(QPoint(30, 46));
    drag->exec(supportedActions);
}

bool ReportMateListView::acceptsDrop(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    // One unsuitable file refuses the whole drop. "a.b.JPG" passes by its last part, while "jpg"
    // has no dot and fails. Empty parts are kept, so the list has at least one entry for last()
    // and "photo.jpg." fails on its empty ending.
    for (const QUrl& url : data->urls()) {
        const QStringList parts = url.fileName(QUrl::FullyDecoded).split(QLatin1Char('.'), Qt::KeepEmptyParts);
        const QString suffix = parts.last().toLower();
        if (parts.size() < 2 || (suffix != QLatin1String("jpeg") && suffix != QLatin1String("jpg")))
            return false;
    }
    return true;
}

void ReportMateListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData())
        return;
    if (acceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ReportMateListView::dragMoveEvent(QDragMoveEvent* event)
{
    // Accepts without looking at the data again, because a drag refused in dragEnterEvent() is not
    // followed by move events here.
    event->acceptProposedAction();
}

void ReportMateListView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls())
        return;
    std::vector<std::string> paths;
    // The paths are UTF-8 bytes, so receivers must convert them back as UTF-8 and not with the
    // system's local encoding.
    for (const QUrl& url : data->urls())
        paths.push_back(url.toLocalFile().toUtf8().toStdString());
    event->acceptProposedAction();
    emit signalDropAddMaterial(paths);
}

} // namespace Tarvik
