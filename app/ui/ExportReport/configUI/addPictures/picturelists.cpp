/*
 * Keeps picture lists as item models whose column 0 carries the hidden data: a path, a row key or
 * a position, stored under custom roles and read back by the collecting methods. The filling
 * methods write only into rows that already exist, so the row count has to be set first. A drag in
 * SelectedPicModel travels as text inside QMimeData and is checked on the drop. SelectPicView
 * reads the path of the hovered column 0 cell and passes it, after a pause, to the
 * ShowThumbnailWidget it owns.
 */
#include "app/ui/ExportReport/configUI/addPictures/picturelists.h"

#include "app/model/reportModel/boundedpicture.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QGridLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace Tarvik {

namespace PictureListParts {

// The text after the last slash. Without a slash lastIndexOf gives -1, so mid starts at 0 and
// returns the whole text; in "a/b.jpg" the slash is at 1 and the result is "b.jpg".
QString fileNameOfPath(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// A decimal number that is the whole text; false for anything else.
bool wholeNumber(const QByteArray& text, int* value)
{
    // Blanks around the number pass, so " 12 " gives 12, while "12a", an empty text or a number
    // beyond int fails. A failure still overwrites the caller's value with 0, so test the result
    // before using it.
    bool ok = false;
    *value = QString::fromUtf8(text).trimmed().toInt(&ok);
    return ok;
}

} // namespace PictureListParts

using PictureListParts::fileNameOfPath;
using PictureListParts::wholeNumber;

// ---- PictureInfosModel ----

PictureInfosModel::PictureInfosModel(QObject* parent) : QStandardItemModel(0, 2, parent)
{
    setHeaderData(0, Qt::Horizontal, tr("PictureNumber"), Qt::BackgroundRole);
    setHeaderData(1, Qt::Horizontal, tr("PictureName"), Qt::DisplayRole);
    for (int section = 0; section < 2; ++section)
        setHeaderData(section, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
}

// A row outside the model is ignored, not added. Filling a row again replaces its three items, so
// an earlier check mark is lost.
void PictureInfosModel::addPicture(const QString& path, int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // The model starts with two columns; the first accepted picture adds the third, which holds
    // the file name.
    if (columnCount() < 3)
        setColumnCount(3);
    auto* check = new QStandardItem;
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    check->setData(path, kPicturePathRole);
    setItem(row, 0, check);
    setItem(row, 1, new QStandardItem(QString::number(row + 1)));
    setItem(row, 2, new QStandardItem(fileNameOfPath(path)));
    // This switches off typing into the cells; the check box in column 0 can still be clicked.
    for (int column = 0; column < 3; ++column)
        if (QStandardItem* cell = item(row, column))
            cell->setEditable(false);
}

void PictureInfosModel::setThumbnail(const QString& path, int row, int column)
{
    // A cell without an item is skipped, so the row has to be filled before its thumbnail is set.
    // A file that cannot be decoded sets an empty pixmap, which removes an earlier thumbnail.
    QStandardItem* cell = item(row, column);
    if (!cell)
        return;
    const QImage image = decodeBoundedPictureExactly(path, QSize(60, 60));
    cell->setData(image.isNull() ? QPixmap() : QPixmap::fromImage(image), Qt::DecorationRole);
}

// Paths come in row order, and two checked rows with the same path yield it twice.
QStringList PictureInfosModel::checkedPaths() const
{
    QStringList paths;
    for (int row = 0; row < rowCount(); ++row)
        if (QStandardItem* cell = item(row, 0))
            if (cell->checkState() == Qt::Checked)
                paths << cell->data(kPicturePathRole).toString();
    return paths;
}

// ---- SDataCheckBoxModel ----

SDataCheckBoxModel::SDataCheckBoxModel(QObject* parent) : BrixControl::CStandardItemModel(0, 2, parent)
{
    const int aligned = int(Qt::AlignLeft | Qt::AlignVCenter);
    // The header starts checked to agree with the rows, which addRow creates checked.
    setHeaderData(0, Qt::Horizontal, int(Qt::Checked), Qt::CheckStateRole);
    setHeaderData(0, Qt::Horizontal, true, kSelectAllHeaderRole);
    setHeaderData(0, Qt::Horizontal, aligned, Qt::TextAlignmentRole);
    setHeaderData(1, Qt::Horizontal, tr("SelectAll"), Qt::DisplayRole);
    setHeaderData(1, Qt::Horizontal, aligned, Qt::TextAlignmentRole);
}

void SDataCheckBoxModel::addRow(const QString& text, int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const int aligned = int(Qt::AlignLeft | Qt::AlignVCenter);
    auto* check = new QStandardItem;
    check->setCheckable(true);
    check->setCheckState(Qt::Checked);
    check->setEditable(false);
    check->setData(aligned, Qt::TextAlignmentRole);
    // The row's text is the key of its state in checkStates().
    check->setData(text, kPicturePathRole);
    setItem(row, 0, check);
    auto* label = new QStandardItem(text);
    label->setEditable(false);
    label->setData(aligned, Qt::TextAlignmentRole);
    setItem(row, 1, label);
}

// Rows with the same text share one key, so the last of them decides its value. The map is ordered
// by text, not by row.
QMap<QString, bool> SDataCheckBoxModel::checkStates() const
{
    QMap<QString, bool> states;
    for (int row = 0; row < rowCount(); ++row)
        if (QStandardItem* cell = item(row, 0))
            states.insert(cell->data(kPicturePathRole).toString(), cell->checkState() == Qt::Checked);
    return states;
}

// ---- SelectedPicModel ----

SelectedPicModel::SelectedPicModel(QObject* parent) : BrixControl::CStandardItemModel(parent) {}

// One entry per row in the present order, so the list reflects earlier drags. A row without a
// stored index counts as 0.
QList<int> SelectedPicModel::indexesInWorkingSet() const
{
    QList<int> indexes;
    for (int row = 0; row < rowCount(); ++row)
        indexes << index(row, 0).data(kWorkingSetIndexRole).toInt();
    return indexes;
}

QStringList SelectedPicModel::mimeTypes() const
{
    return {QStringLiteral("drag")};
}

Qt::ItemFlags SelectedPicModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QStandardItemModel::flags(index);
    // Column 0 holds the path and index, so it can be dragged and dropped on whatever flags its
    // item has.
    if (index.column() == 0)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

QMimeData* SelectedPicModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    // Just the first index is carried, even when several cells are dragged. The text is the source
    // row, which the drop needs to shift the rows between: dragging row 3 sends "3".
    const QModelIndex first = indexes.first();
    auto* data = new QMimeData;
    data->setData(QStringLiteral("drag"), first.data(kSelectedPicPathRole).toString().toUtf8());
    data->setData(QStringLiteral("PicsIndexInWorkingSet"), QByteArray::number(first.data(kWorkingSetIndexRole).toInt()));
    data->setText(QString::number(first.row()));
    return data;
}

bool SelectedPicModel::canDropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&) const
{
    // Each position is accepted while hovering; the target and the data are checked in
    // dropMimeData.
    return true;
}

bool SelectedPicModel::dropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex& parent)
{
    if (!data || !parent.isValid() || parent.column() != 0)
        return false;
    // The drop's data may come from anywhere: the row and index must be numbers and the row
    // one of this model's.
    int source = -1;
    int workingIndex = 0;
    if (!wholeNumber(data->text().toUtf8(), &source) || source < 0 || source >= rowCount() ||
        !wholeNumber(data->data(QStringLiteral("PicsIndexInWorkingSet")), &workingIndex))
        return false;
    const QString path = QString::fromUtf8(data->data(QStringLiteral("drag")));
    const int target = parent.row();
    // Moves the text, path and index only; other item data, such as an icon, stays with its row.
    auto copyRow = [this](int to, int from) {
        QStandardItem* into = item(to, 0);
        const QStandardItem* out = item(from, 0);
        if (!into || !out)
            return;
        into->setText(out->text());
        into->setData(out->data(kSelectedPicPathRole), kSelectedPicPathRole);
        into->setData(out->data(kWorkingSetIndexRole), kWorkingSetIndexRole);
    };
    // The rows between shift one place towards the source, beginning there, so no row is
    // overwritten before it has been copied. With A B C D, dragging row 3 onto row 1 first gives A
    // B B C, then row 1 is filled: A D B C.
    if (target < source)
        for (int r = source; r > target; --r)
            copyRow(r, r - 1);
    else if (target > source)
        for (int r = source; r < target; ++r)
            copyRow(r, r + 1);
    else
        return true;
    // The source row has been overwritten by now, so the dropped values come from the mime data.
    if (QStandardItem* dropped = item(target, 0)) {
        dropped->setText(fileNameOfPath(path));
        dropped->setData(path, kSelectedPicPathRole);
        dropped->setData(workingIndex, kWorkingSetIndexRole);
    }
    return true;
}

// ---- ShowThumbnailWidget ----

ShowThumbnailWidget::ShowThumbnailWidget() : QWidget(nullptr)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ShowTumbnailWidget"));
    // The width is the 280 of the picture plus two margins of 16. In height 16 + 182 + 24 leaves
    // 28 for the name.
    setFixedSize(312, 250);
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(0);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_widget = new QWidget(this);
    m_widget->setObjectName(QStringLiteral("widget"));
    m_gridLayout->addWidget(m_widget, 0, 0);
    m_verticalLayout = new QVBoxLayout(m_widget);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(16, 16, 16, 24);
    m_name = new BrixControl::CLabel(m_widget);
    m_name->setObjectName(QStringLiteral("m_pPicNameLabel"));
    m_verticalLayout->addWidget(m_name);
    m_picture = new BrixControl::CLabel(m_widget);
    m_picture->setObjectName(QStringLiteral("m_pPcitureLabel"));
    m_picture->setMinimumSize(280, 182);
    m_verticalLayout->addWidget(m_picture);
    setWindowTitle(tr("ShowTumbnailWidget"));
    setMouseTracking(true);
    // The widget library's dark panel behind the name.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, BrixControl::Look::list);
    dark.setColor(QPalette::WindowText, BrixControl::Look::text);
    setPalette(dark);
    setAutoFillBackground(true);
}

void ShowThumbnailWidget::setPicture(const QString& path)
{
    m_name->setText(fileNameOfPath(path));
    const QImage image = decodeBoundedPictureExactly(path, QSize(280, 182));
    if (!image.isNull())
        m_picture->setPixmap(QPixmap::fromImage(image));
}

void ShowThumbnailWidget::leaveEvent(QEvent* event)
{
    // The popup is a window of its own and hides itself when the pointer leaves it, as the view's
    // leaveEvent does not cover that.
    hide();
    QWidget::leaveEvent(event);
}

// ---- SelectPicView ----

SelectPicView::SelectPicView(QWidget* parent)
    : BrixControl::CTableView(parent), m_timer(new QTimer), m_popup(new ShowThumbnailWidget)
{
    m_popup->hide();
    m_popup->setMouseTracking(true);
    m_popup->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    connect(m_timer, &QTimer::timeout, this, &SelectPicView::onShowThumbnail);
    setMouseTracking(true);
}

SelectPicView::~SelectPicView()
{
    // Neither object has a parent, so Qt would not delete them with the view.
    delete m_timer;
    delete m_popup;
}

void SelectPicView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid() || !index.model() || index.column() != 0) {
        m_popup->hide();
        m_timer->stop();
        return;
    }
    // A new cell hides the preview and starts the pause afresh. Further moves on that cell let the
    // timer run on and just record the position. Once the preview has been shown the timer is
    // idle, so the next move starts another pause.
    if (index != m_hoverIndex) {
        m_popup->hide();
        m_hoverIndex = index;
        m_timer->start(m_pause);
    } else if (!m_timer->isActive()) {
        m_timer->start(m_pause);
    } else {
        // The popup goes 16 pixels below the pointer so that it does not open right under it.
        m_popupPos = event->globalPos() + QPoint(0, 16);
    }
    BrixControl::CTableView::mouseMoveEvent(event);
}

void SelectPicView::onShowThumbnail()
{
    // The timer repeats by default; stopping it shows the preview once per pause.
    m_timer->stop();
    m_popup->setPicture(m_hoverIndex.data(kSelectedPicPathRole).toString());
    m_popup->show();
    m_popup->raise();
    m_popup->move(m_popupPos);
}

void SelectPicView::leaveEvent(QEvent* event)
{
    // With the timer left running, the preview would open after the pointer has gone.
    m_popup->hide();
    m_timer->stop();
    BrixControl::CTableView::leaveEvent(event);
}

// ---- TemplateLabel ----

TemplateLabel::TemplateLabel(QWidget* parent) : QLabel(parent) {}

void TemplateLabel::mousePressEvent(QMouseEvent* event)
{
    // Reported on the press, not the release. The handler goes on after the signal, so a slot must
    // not delete the label directly.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

} // namespace Tarvik
