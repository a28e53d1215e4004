/*
 * Paints local files and folders as detail rows and turns mouse input on rows and tiles into
 * messages to the model. The delegates keep no selection themselves: each click is a setData call
 * whose role says what happened, and the model decides what follows. Painting then reads the
 * result back from the option's state. The hit areas repeat the painted rectangles as numbers, so
 * the two must be changed together.
 */
#include "app/model/localfiledelegates.h"

#include "app/model/delegategeometry.h"
#include "app/model/localfoldermodels.h"
#include "app/model/tileicons.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

namespace Tarvik {

namespace {

const QColor kTextPen(255, 255, 255, 179);

bool isFolder(const QModelIndex& index)
{
    // Asks the file system on each call, so a path that no longer exists counts as a file.
    return QFileInfo(index.data(kFilePathRole).toString()).isDir();
}

// The double click on a row that is not on its check box: a folder or a file was opened.
void reportOpened(QAbstractItemModel* model, const QModelIndex& index)
{
    // A folder's path travels as the value; for a file the index alone tells the model which one
    // was opened.
    if (isFolder(index))
        model->setData(index, index.data(kFilePathRole), ListDataFilterModel::ItemDbDirClickedRole());
    else
        model->setData(index, QVariant(), ListDataFilterModel::ItemDbFileClickedRole());
}

// A left press that is not on the check box: Ctrl toggles, Shift extends, else a plain click.
void reportLeftPress(QAbstractItemModel* model, const QModelIndex& index, Qt::KeyboardModifiers modifiers)
{
    // The comparison is exact, so Ctrl and Shift held together count as a plain click.
    if (modifiers == Qt::ControlModifier)
        model->setData(index, QVariant(), ListDataFilterModel::SelectItemChangedRole());
    else if (modifiers == Qt::ShiftModifier)
        model->setData(index, QVariant(), ListDataFilterModel::SelIntervalItemRole());
    else
        model->setData(index, QVariant(), ListDataFilterModel::SelectedWithLeftBtnRole());
}

} // namespace

// ---- LocalDetailInfoDelegate ----

LocalDetailInfoDelegate::LocalDetailInfoDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString LocalDetailInfoDelegate::dateText(const QString& text)
{
    // Pads the parts, so month 3 becomes 03. Text in another layout gives a null string, on which
    // paint falls back to the file's own time.
    const QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy/M/d h:m"));
    return time.isValid() ? time.toString(QStringLiteral("yyyy/MM/dd hh:mm")) : QString();
}

QSize LocalDetailInfoDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    return index.isValid() ? QSize(360, 48) : QSize();
}

void LocalDetailInfoDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const QRect& row = option.rect;
    const int x = row.left(), y = row.top(), W = row.width();
    painter->save();
    if (index.column() != 0) {
        QString text = index.data(Qt::DisplayRole).toString();
        // Column 3 holds the date; the other columns after the first show their text as it is.
        if (index.column() == 3) {
            text = dateText(text);
            // The model writes the date in the system locale's short form; where that is not
            // the layout above (most Linux locales) the file's own time is shown.
            if (text.isEmpty()) {
                // The path is taken from column 0 of the same row. If the file is gone, the date
                // stays blank.
                const QFileInfo file(index.sibling(index.row(), 0).data(kFilePathRole).toString());
                if (file.exists())
                    text = file.lastModified().toString(QStringLiteral("yyyy/MM/dd hh:mm"));
            }
        }
        painter->setPen(kTextPen);
        painter->drawText(cornerRect(x + 4, y + 14, x + 253, y + 33), Qt::AlignLeft | Qt::AlignVCenter, text);
    } else {
        QImage picture;
        if (isFolder(index)) {
            ensureTileResources();
            picture = QImage(QStringLiteral(":/Editor/Button/Images/Button/smallFolder.png"));
        } else {
            // A decoration that does not convert to a pixmap gives a null image, and the row is
            // painted without a picture.
            picture = index.data(Qt::DecorationRole).value<QPixmap>().toImage();
        }
        // The height test also guards the division below.
        if (!picture.isNull() && picture.height() > 0) {
            const double ratio = double(picture.width()) / picture.height();
            // The longer side becomes 32: a 200 x 100 picture has ratio 2 and gets 32 x 16, a 100
            // x 200 one has ratio 0.5 and gets 16 x 32.
            const QSize box = ratio >= 1 ? QSize(32, int(qMin(32.0, 32 / ratio))) : QSize(int(qMin(32.0, 32 * ratio)), 32);
            const QImage scaled = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // Centres the picture in a 32-pixel square at x + 32, y + 8; one of 32 x 16 moves down
            // by 8 and starts at y + 16.
            painter->drawImage(QPoint(x + 32 + (32 - scaled.width()) / 2, y + 8 + (32 - scaled.height()) / 2), scaled);
        }
        const bool selected = option.state & QStyle::State_Selected;
        // Both corners count, so this is 24 x 24 from x + 4, y + 13, the same square that
        // editorEvent tests.
        painter->drawPixmap(cornerRect(x + 4, y + 13, x + 27, y + 36),
                            tileIcon(selected ? QStringLiteral(":/Editor/Button/Images/Button/common_check_box_sel_nor_l.svg")
                                              : QStringLiteral(":/Editor/Button/Images/Button/common_check_box_nor_l.svg"),
                                     QSize(24, 24)));
        painter->setPen(kTextPen);
        // Leaves 160 pixels of the row's width free of the name: a row 360 wide allows 200.
        const QString name = option.fontMetrics.elidedText(index.data(kFileNameRole).toString(), Qt::ElideRight, W - 160);
        painter->drawText(cornerRect(x + 68, y + 14, x + 392, y + 33), Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    // Drawn for each column, so the separator runs on across the row.
    painter->setPen(QColor(255, 255, 255, 31));
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    painter->restore();
}

bool LocalDetailInfoDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                          const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    // The box painted in column 0; the column is tested apart, as other columns have no box at
    // these coordinates.
    const QRect box(option.rect.left() + 4, option.rect.top() + 13, 24, 24);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            if (index.column() == 0 && box.contains(press->pos()))
                model->setData(index, QVariant(), ListDataFilterModel::SelectItemChangedRole());
            else
                reportLeftPress(model, index, press->modifiers());
            // True marks the press as handled, so the base class does not see it too.
            return true;
        }
        // In column 0 a right press is not reported and goes on to the base class.
        if (press->button() == Qt::RightButton && index.column() != 0) {
            model->setData(index, QVariant(), ListDataFilterModel::SelectedWithRightBtnRole());
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // Qt sends the second press of a quick pair as a double click; taking it here keeps fast
        // clicks on the box from opening the item.
        if (index.column() == 0 && box.contains(static_cast<QMouseEvent*>(event)->pos()))
            return true;
        reportOpened(model, index);
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool LocalDetailInfoDelegate::helpEvent(QHelpEvent* event, QAbstractItemView*, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
    const int x = option.rect.left(), y = option.rect.top();
    // Column 0 answers only over the name, not over the box or picture; other columns answer over
    // their first 250 pixels.
    const QRect area = index.column() == 0 ? cornerRect(x + 68, y + 14, x + 392, y + 33) : cornerRect(x, y + 14, x + 249, y + 33);
    if (!event || !area.contains(event->pos()))
        return false;
    // Shows the full display text, where the row may have shortened it.
    BrixControl::CToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString());
    return true;
}

// ---- LocalFilesDelegate ----

LocalFilesDelegate::LocalFilesDelegate(QObject* parent) : BaseDelegate(parent)
{
    checkBoxMode = true;
    showFullName = true;
}

bool LocalFilesDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    // The tile's box is at the top right: with left 0 and width 200, right() is 199 and the box
    // covers 173 to 196.
    const QRect box(option.rect.right() - 26, option.rect.top() + 4, 24, 24);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            if (box.contains(press->pos()))
                model->setData(index, QVariant(), ListDataFilterModel::SelectItemChangedRole());
            else
                reportLeftPress(model, index, press->modifiers());
            return true;
        }
        // Unlike in the detail rows, a right press is reported wherever it lands on the tile, the
        // box included.
        if (press->button() == Qt::RightButton) {
            model->setData(index, QVariant(), ListDataFilterModel::SelectedWithRightBtnRole());
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click on the box is consumed without opening anything.
        if (!box.contains(static_cast<QMouseEvent*>(event)->pos()))
            reportOpened(model, index);
        return true;
    }
    return BaseDelegate::editorEvent(event, model, option, index);
}

} // namespace Tarvik
