/*
 * Lets the user pick pictures for a report, either from known materials or from disk. The add
 * button opens a dialog with a table of small thumbnails in one mode and a file chooser in the
 * other, and both report through the same signal. In the dialog, a select-all box and the
 * thumbnails' check boxes drive each other: ticking a thumbnail recomputes the box, and clicking
 * the box sets the thumbnails. One direction is disconnected while the other writes to the box,
 * which keeps the two from chasing each other. The table's cell widgets are the only record of
 * what is ticked.
 */
#include "app/ui/ExportReport/configUI/addPictures/picselectwidget.h"

#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/reportModel/boundedpicture.h"
#include "app/ui/ExportReport/configUI/configuiresources.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Tarvik {

// ---- PicSelectWidget ----

PicSelectWidget::PicSelectWidget(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(100, 100);
    setMaximumSize(100, 100);
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(0);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_pictureArea = new QLabel(this);
    m_pictureArea->setObjectName(QStringLiteral("widget"));
    m_gridLayout->addWidget(m_pictureArea, 0, 0);
    m_areaLayout = new QGridLayout(m_pictureArea);
    m_areaLayout->setObjectName(QStringLiteral("gridLayout_2"));
    m_areaLayout->setSpacing(0);
    // These margins leave a cell that starts 32 pixels from the left at the top edge, so the 16
    // pixel check box sits in the upper right part of the picture.
    m_areaLayout->setContentsMargins(32, 0, 0, 40);
    m_checkBox = new QCheckBox(m_pictureArea);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setFixedSize(16, 16);
    m_areaLayout->addWidget(m_checkBox, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    // Sets the minimum and the maximum, so it replaces the 100 x 100 given at the start. It also
    // takes effect on size() at once, which matters because setPicture() and setPixmap() scale to
    // size(), often before the widget has been shown.
    setFixedSize(60, 60);
    m_pictureArea->setFixedSize(60, 60);
    setWindowTitle(tr("ThumbnailWidget"));
    m_checkBox->setText(QString());
    connect(m_checkBox, &QCheckBox::stateChanged, this, &PicSelectWidget::onSelectPic);
}

// Shared by both setters. A null pixmap clears the label, so an earlier picture does not stay
// visible after a failed load.
void PicSelectWidget::showBrush(const QPixmap& pixmap)
{
    // The area is a label: its picture is drawn whatever style sheets the dialog sets.
    m_pictureArea->setPixmap(pixmap);
    m_pictureArea->show();
    m_checkBox->setStyleSheet(QStringLiteral("border-image:transparent"));
}

void PicSelectWidget::setPicture(const QString& path, int id)
{
    // The file is read once, bounded and at the area's size; what was decoded is what is
    // drawn. A file that cannot be shown leaves the area empty.
    const QImage image = decodeBoundedPictureExactly(path, size());
    showBrush(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    // The path and identifier are kept even when nothing could be decoded, so an empty thumbnail
    // can still be ticked and is reported like the others.
    m_path = path;
    m_id = id;
}

void PicSelectWidget::setPixmap(const QPixmap& pixmap, int id)
{
    m_pixmap = pixmap;
    // The unscaled original stays in m_pixmap and only the shown copy is stretched to the square.
    // A null pixmap is passed through because there is nothing to scale.
    showBrush(pixmap.isNull() ? pixmap : pixmap.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_id = id;
}

bool PicSelectWidget::isChecked() const
{
    return m_checkBox->isChecked();
}

// A real change runs through stateChanged and so emits selectOnePic, just as a click does; setting
// the state the box already has emits nothing.
void PicSelectWidget::setChecked(bool checked)
{
    m_checkBox->setChecked(checked);
}

// Takes a Qt::CheckState as an integer. The partial state is ignored, since a single picture is
// either chosen or not.
void PicSelectWidget::setCheckState(int state)
{
    if (state == Qt::Checked)
        m_checkBox->setChecked(true);
    else if (state == Qt::Unchecked)
        m_checkBox->setChecked(false);
}

void PicSelectWidget::onSelectAll(int state)
{
    setCheckState(state);
}

void PicSelectWidget::onSelectPic(int state)
{
    emit selectOnePic(state);
}

// ---- ClientAddWidget ----

ClientAddWidget::ClientAddWidget(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ClientAddWidget"));
    SetTitle(tr("ClientAddaQCfVeycZ"));
    SetYesAndNoText(tr("ConfirmVRJ8P15E"), tr("UndoMerge"));
    setFixedSize(460, 433);
    QWidget* form = GetSetUpUiWidget();
    form->resize(479, 283);
    m_gridLayout = new QGridLayout(form);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(6);
    m_gridLayout->setContentsMargins(0, 9, 0, m_gridLayout->contentsMargins().bottom());
    m_gridLayout2 = new QGridLayout;
    m_gridLayout2->setObjectName(QStringLiteral("gridLayout_2"));
    m_gridLayout2->setSpacing(0);
    m_label = new BrixControl::CLabel(form);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setMaximumWidth(382);
    m_label->setWordWrap(true);
    m_label->setText(tr("HereIsThePictureThatayqZSWZT"));
    m_gridLayout2->addWidget(m_label, 0, 0);
    m_gridLayout2->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    m_bar = new QWidget(form);
    m_bar->setObjectName(QStringLiteral("widget"));
    m_bar->setFixedSize(382, 24);
    auto* barOuter = new QHBoxLayout(m_bar);
    barOuter->setObjectName(QStringLiteral("horizontalLayout_2"));
    barOuter->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->addItem(new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_selectAll = new BrixControl::CCheckBox(m_bar);
    m_selectAll->setObjectName(QStringLiteral("m_pSelectAll"));
    m_selectAll->setText(tr("SelectAll"));
    m_selectAll->setMaximumHeight(20);
    bar->addWidget(m_selectAll);
    bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    barOuter->addLayout(bar);
    m_gridLayout2->addWidget(m_bar, 2, 0);
    m_table = new QTableWidget(form);
    m_table->setObjectName(QStringLiteral("m_pTableWidget"));
    // Five columns of 70 take 350 of the 382 pixels, which leaves 32 for the frame and a vertical
    // scroll bar. Two full rows and part of a third are visible at a time.
    m_table->setFixedSize(382, 166);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setShowGrid(false);
    m_gridLayout2->addWidget(m_table, 3, 0);
    m_gridLayout->addLayout(m_gridLayout2, 0, 0, Qt::AlignHCenter);
    connect(m_selectAll, &QCheckBox::stateChanged, this, &ClientAddWidget::onSelectAllStateChanged);
}

void ClientAddWidget::setPictures(const QList<int>& ids)
{
    m_table->clear();
    // The division rounds down, so one row is added for the remainder: 7 pictures need 2 rows. A
    // multiple of five gets an empty last row, which thumbnails() passes over.
    m_table->setRowCount(ids.size() / 5 + 1);
    m_table->setColumnCount(5);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(70);
    m_table->horizontalHeader()->setDefaultSectionSize(70);
    // The registry is looked up by object name among the application's direct children. Without an
    // application or a registry the pointer is null, and then each identifier is skipped and the
    // table stays without thumbnails.
    auto* registry = QCoreApplication::instance()
                         ? QCoreApplication::instance()->findChild<MaterialTakedManager*>(
                               QStringLiteral("MaterialTakedManager"), Qt::FindDirectChildrenOnly)
                         : nullptr;
    int cell = 0;
    for (int id : ids) {
        TakedMaterial* material = registry ? registry->getTakedMaterialEntry(takeid(id)).material : nullptr;
        // The cell number advances only after a thumbnail has been placed, so an unknown
        // identifier leaves no gap: of 4, 9 and 12 with 9 unknown, 4 and 12 take cells 0 and 1.
        if (!material)
            continue;
        auto* thumbnail = new PicSelectWidget(this);
        thumbnail->setPicture(QString::fromStdString(material->getFileInfo().strFilePath), id);
        thumbnail->setContentsMargins(5, 5, 5, 5);
        // Cells fill row by row: cell 7 is row 1, column 2. The table takes ownership of the
        // widget.
        m_table->setCellWidget(cell / 5, cell % 5, thumbnail);
        connect(thumbnail, &PicSelectWidget::selectOnePic, this, &ClientAddWidget::onOnePicSelected);
        ++cell;
    }
    // Skipped identifiers count too, so the select-all box cannot be fully checked then.
    m_pictureCount = ids.size();
}

// Collects the widgets in reading order, left to right and then down. Cells without a widget give
// null in the cast and are left out.
QList<PicSelectWidget*> ClientAddWidget::thumbnails() const
{
    QList<PicSelectWidget*> found;
    for (int row = 0; row < m_table->rowCount(); ++row)
        for (int column = 0; column < m_table->columnCount(); ++column)
            if (auto* thumbnail = qobject_cast<PicSelectWidget*>(m_table->cellWidget(row, column)))
                found << thumbnail;
    return found;
}

// Only adds ticks and never removes one; identifiers that are not in the table have no effect. It
// has to run after setPictures(), which creates the thumbnails. Each new tick also reaches
// onOnePicSelected(), so the select-all box is right when the dialog opens.
void ClientAddWidget::setCheckedPictures(const QList<int>& ids)
{
    for (PicSelectWidget* thumbnail : thumbnails())
        if (ids.contains(thumbnail->pictureId()))
            thumbnail->setChecked(true);
}

// The identifiers come in table order, not in the order in which they were ticked.
QList<int> ClientAddWidget::checkedPictures() const
{
    QList<int> ids;
    for (PicSelectWidget* thumbnail : thumbnails())
        if (thumbnail->isChecked())
            ids << thumbnail->pictureId();
    return ids;
}

void ClientAddWidget::onOnePicSelected(int)
{
    // Without this, writing the box below would call onSelectAllStateChanged(). With one of three
    // pictures ticked the box becomes partial, and that slot would turn partial into checked and
    // tick all three. The connection must be restored on every way out, so do not return early in
    // between.
    disconnect(m_selectAll, &QCheckBox::stateChanged, this, &ClientAddWidget::onSelectAllStateChanged);
    int checked = 0;
    for (PicSelectWidget* thumbnail : thumbnails())
        checked += thumbnail->isChecked() ? 1 : 0;
    if (checked == m_pictureCount)
        m_selectAll->setCheckState(Qt::Checked);
    else if (checked > 0)
        m_selectAll->setCheckState(Qt::PartiallyChecked);
    else
        m_selectAll->setCheckState(Qt::Unchecked);
    connect(m_selectAll, &QCheckBox::stateChanged, this, &ClientAddWidget::onSelectAllStateChanged);
}

void ClientAddWidget::onSelectAllStateChanged(int state)
{
    // A QCheckBox becomes tristate once it has been set to partial, so a user's click can then
    // land on that state. It is taken as a wish to select everything. The call below enters this
    // slot again with Checked, and that inner call ticks the thumbnails, hence the return.
    if (state == Qt::PartiallyChecked) {
        m_selectAll->setCheckState(Qt::Checked);
        return;
    }
    // Each thumbnail that changes calls onOnePicSelected(), which moves the box through partial
    // while the loop is still running. The loop passes on the state it was given and does not read
    // the box, so these steps in between do no harm.
    for (PicSelectWidget* thumbnail : thumbnails())
        thumbnail->setCheckState(state);
}

// ---- AddPicturesWidget ----

AddPicturesWidget::AddPicturesWidget(QWidget* parent) : QWidget(parent)
{
    initConfigUiResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AddPicturesWidget"));
    resize(150, 70);
    setMinimumHeight(70);
    setWindowTitle(tr("AddPicturesWidget"));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_addButton = new BrixControl::CPushButton(this);
    m_addButton->setObjectName(QStringLiteral("m_pAddPicturesBtn"));
    m_addButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_addButton->setMinimumHeight(32);
    m_addButton->setIconSize(QSize(24, 24));
    m_addButton->setLayoutExpand(true);
    QIcon add;
    add.addFile(QStringLiteral(":/Editor/Button/Images/Button/common_add.svg"), QSize(24, 24));
    m_addButton->setIcon(add);
    m_addButton->setText(tr("Add"));
    m_layout->addWidget(m_addButton);
    connect(m_addButton, &QPushButton::clicked, this, &AddPicturesWidget::onAddPicture);
}

// Source mode 1 offers the candidate identifiers and mode 0 opens the file chooser; other values
// do nothing.
void AddPicturesWidget::onAddPicture()
{
    if (m_sourceMode == 1) {
        ClientAddWidget dialog(this);
        dialog.setPictures(m_candidateIds);
        // Ticks the choice of the last confirmed dialog again. The table has to be filled first,
        // as the ticks are set on its widgets.
        dialog.setCheckedPictures(m_checkedIds);
        if (dialog.exec() == 1) {
            // Replaced only on confirmation, so a cancelled dialog keeps the earlier choice.
            // Confirming with nothing ticked does emit an empty list, which tells receivers that
            // the choice was cleared.
            m_checkedIds = dialog.checkedPictures();
            emit hasCheckedPictures(m_checkedIds);
        }
    } else if (m_sourceMode == 0) {
        const QStringList paths = BrixControl::chooseOpenFiles(this, tr("ChooseFile"), QString(),
                                                               QStringLiteral("Images Files (*.jpg *.png *.bmp *.jpeg)"));
        // Here the signal carries file paths instead of identifiers. An empty list means that no
        // file was chosen, and nothing is emitted.
        if (!paths.isEmpty())
            emit hasCheckedPictures(paths);
    }
}

void AddPicturesWidget::onSelectPicSource() {}

} // namespace Tarvik
