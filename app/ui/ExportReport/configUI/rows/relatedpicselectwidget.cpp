/*
 * Fills combo boxes with a report's picture cells or with temperature rules and reports what the
 * user links. Picture entries hold raw cell pointers, so a PictureCellWatch observes the cells,
 * and its live() check stands between a stored pointer and its use in the delegate and the
 * getters. The delegate paints the thumbnails and also shows a number on the hovered entry's cell;
 * the event filters remove it when the mouse leaves the list. Filling blocks the box's signals, so
 * a refill is not taken for a choice. In the multi-row selector, candidates have to be set before
 * pictures.
 */
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"

#include "app/control/material/rule.h"
#include "app/ui/ExportReport/configUI/configuiresources.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace Tarvik {

class Ui_RelatedPicSelectWidget
{
public:
    QGridLayout* gridLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    BrixControl::CComboBox* pRelatedPicComboBox = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "RelatedPicSelectWidget", QSize(284, 54));
        form->setMinimumSize(0, 54);
        form->setMaximumSize(16777215, 50);
        // Created with the form as parent, which installs the grid as the form's layout.
        gridLayout = FormParts::child<QGridLayout>(form, "gridLayout");
        gridLayout->setSpacing(6);
        // setSpacing() sets both directions, so the horizontal value has to be set after it; 6
        // stays between the rows.
        gridLayout->setHorizontalSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        label = FormParts::child<BrixControl::CLabel>(form, "label");
        label->setMinimumSize(0, 0);
        gridLayout->addWidget(label, 0, 0);
        pRelatedPicComboBox = FormParts::child<BrixControl::CComboBox>(form, "pRelatedPicComboBox");
        pRelatedPicComboBox->setMinimumHeight(28);
        gridLayout->addWidget(pRelatedPicComboBox, 1, 0);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("RelatedPicSelectWidget", "RelatedPicSelectWidget"));
        label->setText(QCoreApplication::translate("RelatedPicSelectWidget", "AssociatedHeatMapDMbVPDrOuZ"));
    }
};

class Ui_RelatedTempRuleSelectWidget
{
public:
    QGridLayout* gridLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    BrixControl::CComboBox* pRelatedTempRuleComboBox = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "RelatedTempRuleSelectWidget", QSize(228, 50));
        form->setMinimumHeight(50);
        form->setMaximumHeight(50);
        gridLayout = FormParts::child<QGridLayout>(form, "gridLayout");
        gridLayout->setSpacing(6);
        gridLayout->setHorizontalSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        label = FormParts::child<BrixControl::CLabel>(form, "label");
        gridLayout->addWidget(label, 0, 0);
        pRelatedTempRuleComboBox = FormParts::child<BrixControl::CComboBox>(form, "pRelatedTempRuleComboBox");
        pRelatedTempRuleComboBox->setMinimumHeight(24);
        gridLayout->addWidget(pRelatedTempRuleComboBox, 1, 0);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(
            QCoreApplication::translate("RelatedTempRuleSelectWidget", "RelatedTempRuleSelectWidget"));
        label->setText(QCoreApplication::translate("RelatedTempRuleSelectWidget", "AssociationRulesqQRYggAqjc"));
    }
};

// The fixed part of the multi-row form: label and add button in grid row 0. The rows below them
// are added at run time by addRow().
class Ui_ElectricRelatedPicsSelectWidget
{
public:
    QGridLayout* gridLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    BrixControl::CIconPushButton* addButton = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "ElectricRelatedPicsSelectWidget", QSize(302, 40));
        form->setMinimumSize(0, 0);
        form->setMaximumSize(16777215, 16777215);
        gridLayout = FormParts::child<QGridLayout>(form, "gridLayout");
        gridLayout->setSpacing(6);
        // Set after setSpacing(): 8 pixels between the columns, 6 between the rows.
        gridLayout->setHorizontalSpacing(8);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        label = FormParts::child<BrixControl::CLabel>(form, "label");
        gridLayout->addWidget(label, 0, 0);
        addButton = FormParts::child<BrixControl::CIconPushButton>(form, "addButton");
        addButton->setFixedSize(20, 20);
        addButton->setText(QString());
        gridLayout->addWidget(addButton, 0, 1);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(
            QCoreApplication::translate("ElectricRelatedPicsSelectWidget", "ElectricRelatedPicsSelectWidget"));
        label->setText(QCoreApplication::translate("ElectricRelatedPicsSelectWidget", "AssociatedHeatMapDMbVPDrOuZ"));
    }
};

namespace {

// Size of a thumbnail in the list; an entry adds a 20 pixel strip below it for the name.
constexpr int kThumbWidth = 174;
constexpr int kThumbHeight = 134;
const QColor kSelectionBlue(7, 141, 245);

ISubject<RadiometricCellItem>* subjectOf(RadiometricCellItem* cell)
{
    return static_cast<ISubject<RadiometricCellItem>*>(cell);
}

// A picture cell of a page: type 65795 with a line and a page above it.
RadiometricCellItem* usablePictureCell(QGraphicsItem* item)
{
    if (!item || item->type() != RadiometricCellTypeId)
        return nullptr;
    QGraphicsItem* line = item->parentItem();
    if (!line || !line->parentItem())
        return nullptr;
    // Also yields null for an item that carries the type number but is of another class.
    return dynamic_cast<RadiometricCellItem*>(item);
}

// Fills the box with the usable cells (signals blocked by the caller) and watches them.
void fillPictureBox(QComboBox* box, const QList<QGraphicsItem*>& cells, PictureCellWatch& watch)
{
    // Entries are built anew from the present state of the cells; their names and pictures are
    // copies that stay as they are until the next fill.
    box->clear();
    for (QGraphicsItem* item : cells) {
        RadiometricCellItem* cell = usablePictureCell(item);
        // Skipped items leave no gap: with the second of four cells unusable, entry 1 is the third
        // cell, so entry and list positions can differ.
        if (!cell)
            continue;
        QPixmap picture;
        cell->renderPicture(picture, false);
        // live() rejects a cell that is not watched, so an entry must not be added without this
        // call.
        watch.watch(cell);
        box->addItem(QIcon(picture), cell->pictureName(), QVariant::fromValue(cell));
    }
}

// The thumbnail list of a picture box: icons left to right, painted by the delegate, hovered
// entries reported to the owner.
void setUpPictureList(QComboBox* box, QObject* owner, const std::shared_ptr<PictureCellWatch>& watch)
{
    box->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    auto* view = new QListView(box);
    view->setObjectName(QStringLiteral("relatedPicListView"));
    box->setView(view);
    view->setViewMode(QListView::IconMode);
    view->setFlow(QListView::LeftToRight);
    // The delegate goes with its list.
    view->setItemDelegate(new RelatedPicDelegate(watch, view));
    view->setResizeMode(QListView::Adjust);
    // Icon mode makes entries movable by default; Static, set after the mode, keeps them in place.
    view->setMovement(QListView::Static);
    view->setSpacing(16);
    // Without tracking a widget gets mouse moves just while a button is down, and the hover number
    // has to follow the bare pointer.
    view->setMouseTracking(true);
    // The owner's eventFilter() waits for the list's Leave event.
    view->installEventFilter(owner);
}

// Takes the mark off every watched cell that shows it.
void clearMarks(const PictureCellWatch& watch)
{
    for (RadiometricCellItem* cell : watch.cells()) {
        // Cells without a mark are skipped, which spares them a repaint.
        if (cell->pictureNumberVisible()) {
            cell->setPictureNumberVisible(false);
            cell->update();
        }
    }
}

} // namespace

// ---- PictureCellWatch ----

PictureCellWatch::~PictureCellWatch()
{
    // Destroyed cells were already erased by subjectDestroyed(), so the ones left can still be
    // called.
    for (RadiometricCellItem* cell : m_cells)
        subjectOf(cell)->detach(this);
}

void PictureCellWatch::watch(RadiometricCellItem* cell)
{
    // A cell is attached once, however often boxes are refilled or rows share the same candidates.
    if (!cell || m_cells.count(cell))
        return;
    m_cells.insert(cell);
    subjectOf(cell)->attach(this);
}

// Turns entry data back into a cell that may be used, or null. The pointer is first looked up by
// value among the watched cells and dereferenced after that, because it may be stale; the order of
// the two tests must stay. Invalid data converts to null, and a cell with a negative index on its
// page is refused as well.
RadiometricCellItem* PictureCellWatch::live(const QVariant& entryData) const
{
    auto* cell = entryData.value<RadiometricCellItem*>();
    if (!cell || !m_cells.count(cell))
        return nullptr;
    return cell->pictureIndexOnPage() >= 0 ? cell : nullptr;
}

QList<RadiometricCellItem*> PictureCellWatch::cells() const
{
    // A copy for immediate use: a pointer in it is not cleared when its cell goes.
    return QList<RadiometricCellItem*>(m_cells.begin(), m_cells.end());
}

void PictureCellWatch::update(RadiometricCellItem* subject)
{
    // Nothing about a cell is cached here, since live() asks it for its page index at the time of
    // use.
    Q_UNUSED(subject)
}

void PictureCellWatch::subjectDestroyed(RadiometricCellItem* subject)
{
    // The pointer serves just as a key; the cell is not called.
    m_cells.erase(subject);
}

// ---- RelatedPicDelegate ----

RelatedPicDelegate::RelatedPicDelegate(std::shared_ptr<PictureCellWatch> watch, QObject* parent)
    : QStyledItemDelegate(parent), m_watch(std::move(watch))
{
    initConfigUiResources();
    // Scaled once, with the aspect ratio ignored, so that it fills the thumbnail area. paint()
    // shows it for an entry whose icon is null, as when no picture was rendered.
    defaultPixmap = QPixmap(QStringLiteral(":/Editor/Default/Images/Default/default_offline_thermal_image2.svg"))
                        .scaled(kThumbWidth, kThumbHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// 134 for the picture plus 20 for the name gives 154; the numbers must be kept in step with
// kThumbWidth and kThumbHeight.
QSize RelatedPicDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option)
    Q_UNUSED(index)
    return QSize(174, 154);
}

// Draws thumbnail, hover number, selection frame and name, in that order. It also acts outside the
// list: painting a hovered entry shows the number on the picture cell itself, and painting it
// without hover takes the number away. That works because the list repaints an entry when the
// hover moves off it.
void RelatedPicDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int x = option.rect.x();
    const int y = option.rect.y();
    const QRect pictureRect(x, y, kThumbWidth, kThumbHeight);
    // The option is used as passed, without initStyleOption(), so icon and name are read from the
    // index.
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QPixmap picture =
        icon.isNull() ? defaultPixmap : icon.pixmap(QSize(kThumbWidth, kThumbHeight), QIcon::Normal, QIcon::Off);
    painter->drawPixmap(pictureRect, picture);

    // Null for an entry whose cell is gone: its thumbnail and name are still drawn, without a
    // number.
    RadiometricCellItem* cell = m_watch ? m_watch->live(index.data(Qt::UserRole)) : nullptr;
    const bool hovered = option.state & QStyle::State_MouseOver;
    if (hovered && cell) {
        // The index counts from 0, the shown number from 1: index 2 shows 3.
        const int number = cell->pictureIndexOnPage() + 1;
        painter->save();
        QFont font = option.font;
        font.setPixelSize(64);
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(pictureRect, Qt::AlignCenter, QString::number(number));
        painter->restore();
        // Acts on the change alone, so repainting a hovered entry does not make the cell repaint
        // again.
        if (!cell->pictureNumberVisible()) {
            cell->setPictureNumber(number);
            cell->setPictureNumberVisible(true);
            cell->update();
        }
    } else if (cell && cell->pictureNumberVisible()) {
        cell->setPictureNumberVisible(false);
        cell->update();
    }

    // The list paints its entries with one painter, so pen, brush and render hint must be put
    // back.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        painter->setPen(QPen(kSelectionBlue, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(pictureRect, 2, 2, Qt::AbsoluteSize);
    }
    const QString name = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                       kThumbWidth, Qt::TextShowMnemonic);
    // Measured after eliding, so the blue plate fits the visible name and not the full one.
    const int width = option.fontMetrics.horizontalAdvance(name);
    if (selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(kSelectionBlue.red(), kSelectionBlue.green(), kSelectionBlue.blue(), 255));
        // Centred in the entry: a name 100 wide in an entry 174 wide starts at x + 37.
        painter->drawRoundedRect(QRectF(x + (option.rect.width() - width) / 2.0, y + 136, width, 20), 2, 2);
    }
    // Needed after the plate, which left the painter without a pen and would make the text
    // invisible.
    painter->setPen(QColor(255, 255, 255));
    painter->drawText(QRect(x, y + kThumbHeight, kThumbWidth, 20), Qt::AlignCenter, name);
    painter->restore();
}

// ---- RelatedPicSelectWidget ----

RelatedPicSelectWidget::RelatedPicSelectWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui_RelatedPicSelectWidget>()),
      m_watch(std::make_shared<PictureCellWatch>())
{
    qRegisterMetaType<RadiometricCellItem*>("RadiometricCellItem*");
    ui->setupUi(this);
    setUpPictureList(ui->pRelatedPicComboBox, this, m_watch);
    ui->pRelatedPicComboBox->setMaxVisibleItems(2);
    connect(ui->pRelatedPicComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RelatedPicSelectWidget::signalPicSelected);
}

// The members go before the child widgets do. The delegate holds its own share of the watch, so
// the watch lives on until the list is destroyed.
RelatedPicSelectWidget::~RelatedPicSelectWidget() = default;

void RelatedPicSelectWidget::setPictureCells(const QList<QGraphicsItem*>& cells)
{
    // clear() and the first insertion would otherwise emit signalPicSelected().
    const QSignalBlocker blocker(ui->pRelatedPicComboBox);
    fillPictureBox(ui->pRelatedPicComboBox, cells, *m_watch);
    // The first entry becomes current without a signal, so the caller has to read currentData()
    // itself; with no usable cell nothing is current.
    ui->pRelatedPicComboBox->setCurrentIndex(ui->pRelatedPicComboBox->count() > 0 ? 0 : -1);
}

QVariant RelatedPicSelectWidget::itemData(int index) const
{
    // An entry whose cell is gone or off its page names no picture.
    const QVariant data = ui->pRelatedPicComboBox->itemData(index, Qt::UserRole);
    // An index out of range has no data and gives the same invalid value.
    return m_watch->live(data) ? data : QVariant();
}

QVariant RelatedPicSelectWidget::currentData() const
{
    return itemData(ui->pRelatedPicComboBox->currentIndex());
}

void RelatedPicSelectWidget::setCurrentIndex(int index)
{
    const QSignalBlocker blocker(ui->pRelatedPicComboBox);
    ui->pRelatedPicComboBox->setCurrentIndex(index);
}

int RelatedPicSelectWidget::findData(const QVariant& value) const
{
    // Compares the stored pointers without checking them: an index found here can still give no
    // value in itemData() when the cell is gone.
    return ui->pRelatedPicComboBox->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

BrixControl::CComboBox* RelatedPicSelectWidget::comboBox() const
{
    return ui->pRelatedPicComboBox;
}

bool RelatedPicSelectWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The last hovered entry may not be painted again without hover, so its number is taken off
    // here. The event still goes on to the base class.
    if (event->type() == QEvent::Leave && watched == ui->pRelatedPicComboBox->view())
        clearMarks(*m_watch);
    return QWidget::eventFilter(watched, event);
}

// ---- RelatedTempRuleSelectWidget ----

RelatedTempRuleSelectWidget::RelatedTempRuleSelectWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui_RelatedTempRuleSelectWidget>())
{
    ui->setupUi(this);
    connect(ui->pRelatedTempRuleComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RelatedTempRuleSelectWidget::signalActive);
}

RelatedTempRuleSelectWidget::~RelatedTempRuleSelectWidget() = default;

// Entries come in ascending rule id, the order of the map. With rules 3, 7 and 9, rule 7 is entry
// 1.
void RelatedTempRuleSelectWidget::setRules(const std::map<uint32_t, Rule*>& rules)
{
    BrixControl::CComboBox* box = ui->pRelatedTempRuleComboBox;
    const QSignalBlocker blocker(box);
    box->clear();
    for (const auto& entry : rules) {
        // A null rule still gets an entry, with an empty name, so entry and map positions stay
        // equal.
        const QString name = entry.second ? QString::fromStdString(entry.second->getRuleInfo().strName) : QString();
        box->AddItem(name, name, static_cast<uint>(entry.first));
    }
    // The first insertion made an entry current; this leaves no rule chosen until one is picked or
    // set.
    box->setCurrentIndex(-1);
}

void RelatedTempRuleSelectWidget::setCurrentIndex(int index)
{
    const QSignalBlocker blocker(ui->pRelatedTempRuleComboBox);
    ui->pRelatedTempRuleComboBox->setCurrentIndex(index);
}

// Emits exactly once, even when the index is already current and the box itself would report
// nothing.
void RelatedTempRuleSelectWidget::activateIndex(int index)
{
    setCurrentIndex(index);
    emit signalActive(index);
}

QVariant RelatedTempRuleSelectWidget::itemData(int index) const
{
    return ui->pRelatedTempRuleComboBox->itemData(index, Qt::UserRole);
}

int RelatedTempRuleSelectWidget::indexOfRule(int ruleId) const
{
    const BrixControl::CComboBox* box = ui->pRelatedTempRuleComboBox;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i, Qt::UserRole).toInt() == ruleId)
            return i;
    }
    return -1;
}

BrixControl::CComboBox* RelatedTempRuleSelectWidget::comboBox() const
{
    return ui->pRelatedTempRuleComboBox;
}

// ---- ElectricRelatedPicsSelectWidget ----

ElectricRelatedPicsSelectWidget::ElectricRelatedPicsSelectWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui_ElectricRelatedPicsSelectWidget>()),
      m_watch(std::make_shared<PictureCellWatch>())
{
    initConfigUiResources();
    qRegisterMetaType<RadiometricCellItem*>("RadiometricCellItem*");
    ui->setupUi(this);
    ui->addButton->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/common_add.svg"));
    connect(ui->addButton, &QPushButton::clicked, this, &ElectricRelatedPicsSelectWidget::onAddBtnClicked);
}

ElectricRelatedPicsSelectWidget::~ElectricRelatedPicsSelectWidget()
{
    // Frees the row records; their boxes and buttons are children of this widget and go with it.
    qDeleteAll(m_rows);
}

void ElectricRelatedPicsSelectWidget::fillRow(RelatedPicRow* row)
{
    // Without the blocker, clear() would reach onRowIndexChanged(), which would reset pictureCell
    // and lose the choice needed below.
    const QSignalBlocker blocker(row->comboBox);
    fillPictureBox(row->comboBox, candidatePictures, *m_watch);
    // A chosen cell that is not among the candidates leaves the box without a current entry, while
    // pictureCell keeps it.
    const int index = row->pictureCell ? row->comboBox->findData(QVariant::fromValue(row->pictureCell)) : -1;
    row->comboBox->setCurrentIndex(index);
}

void ElectricRelatedPicsSelectWidget::setCandidatePictures(const QList<QGraphicsItem*>& cells)
{
    // Kept for addRow(), which reads the cells again; they must stay valid until the next call
    // replaces them.
    candidatePictures = cells;
    for (RelatedPicRow* row : m_rows)
        fillRow(row);
}

// Replaces the rows by one per picture. setCandidatePictures() has to come first, as addRow()
// fills the box from that list.
void ElectricRelatedPicsSelectWidget::setPictures(const QList<RadiometricCellItem*>& pictures)
{
    clearRows();
    for (RadiometricCellItem* picture : pictures) {
        addRow();
        RelatedPicRow* row = m_rows.last();
        row->pictureCell = picture;
        // Not blocked: a picture found in the box goes through onRowIndexChanged() and emits
        // signalPicLinkChanged().
        row->comboBox->setCurrentIndex(row->comboBox->findData(QVariant::fromValue(picture)));
    }
}

QList<RadiometricCellItem*> ElectricRelatedPicsSelectWidget::selectedPictures() const
{
    QList<RadiometricCellItem*> pictures;
    for (const RelatedPicRow* row : m_rows) {
        // Rows without a usable choice are left out: three rows with the second empty give two
        // pictures, so positions need not match rows.
        if (RadiometricCellItem* cell = m_watch->live(QVariant::fromValue(row->pictureCell)))
            pictures.append(cell);
    }
    return pictures;
}

void ElectricRelatedPicsSelectWidget::addRow()
{
    auto* row = new RelatedPicRow;
    // Grid row 0 holds the label and the add button, so the first row goes to grid row 1.
    const int gridRow = m_rows.size() + 1;
    row->comboBox = new BrixControl::CComboBox(this);
    row->comboBox->setObjectName(QStringLiteral("pRelatedPicComboBox"));
    row->comboBox->setMinimumHeight(32);
    ui->gridLayout->addWidget(row->comboBox, gridRow, 0);
    connect(row->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ElectricRelatedPicsSelectWidget::onRowIndexChanged);
    setUpPictureList(row->comboBox, this, m_watch);
    row->deleteButton = new BrixControl::CIconPushButton(this);
    row->deleteButton->setObjectName(QStringLiteral("delButton"));
    row->deleteButton->setFixedSize(20, 20);
    row->deleteButton->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/common_delete.svg"));
    ui->gridLayout->addWidget(row->deleteButton, gridRow, 1);
    connect(row->deleteButton, &QPushButton::clicked, this, &ElectricRelatedPicsSelectWidget::onDelBtnClicked);
    m_rows.append(row);
    fillRow(row);
    if (m_rows.size() >= kMaximumRows)
        ui->addButton->setEnabled(false);
}

void ElectricRelatedPicsSelectWidget::removeRow(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    // Taken off the list before its widgets go, so that slots walking m_rows no longer meet them.
    RelatedPicRow* row = m_rows.takeAt(index);
    ui->gridLayout->removeWidget(row->comboBox);
    row->comboBox->hide();
    delete row->comboBox;
    ui->gridLayout->removeWidget(row->deleteButton);
    row->deleteButton->hide();
    delete row->deleteButton;
    delete row;
    // The rows below move up a grid row.
    for (int i = index; i < m_rows.size(); ++i) {
        // Adding a widget again moves it out of its old cell. After index 0 of three rows is
        // removed, the former index 1 goes from grid row 2 to 1.
        ui->gridLayout->addWidget(m_rows[i]->comboBox, i + 1, 0);
        ui->gridLayout->addWidget(m_rows[i]->deleteButton, i + 1, 1);
    }
    if (m_rows.size() < kMaximumRows)
        ui->addButton->setEnabled(true);
}

void ElectricRelatedPicsSelectWidget::clearRows()
{
    // From the end, so that no row has to move up and the remaining indexes stay valid.
    for (int i = m_rows.size() - 1; i >= 0; --i)
        removeRow(i);
}

QVariant ElectricRelatedPicsSelectWidget::itemData(int index) const
{
    // With several boxes there is no single entry to answer for; the choices are read through
    // selectedPictures().
    Q_UNUSED(index)
    return QVariant();
}

QVariant ElectricRelatedPicsSelectWidget::currentData() const
{
    return QVariant();
}

const QList<RelatedPicRow*>& ElectricRelatedPicsSelectWidget::rows() const
{
    // The records stay owned here and are deleted by removeRow(), so pointers from this list must
    // not be kept.
    return m_rows;
}

BrixControl::CIconPushButton* ElectricRelatedPicsSelectWidget::addButton() const
{
    return ui->addButton;
}

bool ElectricRelatedPicsSelectWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Leave) {
        for (const RelatedPicRow* row : m_rows) {
            if (watched == row->comboBox->view()) {
                // One call covers the other rows' cells too, because the rows share one watch.
                clearMarks(*m_watch);
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ElectricRelatedPicsSelectWidget::onAddBtnClicked()
{
    if (m_rows.size() >= kMaximumRows)
        return;
    // No signal yet: the new box has no current entry, and the link changes when one is chosen.
    addRow();
    // The row can be deleted during the 100 ms delay: the QPointer then turns null. With this
    // widget as context, the call is dropped when the whole widget is gone.
    QPointer<BrixControl::CComboBox> box = m_rows.last()->comboBox;
    QTimer::singleShot(100, this, [box] {
        if (box)
            box->showPopup();
    });
}

void ElectricRelatedPicsSelectWidget::onDelBtnClicked()
{
    // The clicked button identifies the row, since a row's index changes when one above it is
    // removed.
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->deleteButton == button) {
            removeRow(i);
            // Emitted after the removal, so receivers already get the new list from
            // selectedPictures().
            emit signalPicLinkChanged();
            return;
        }
    }
}

void ElectricRelatedPicsSelectWidget::onRowIndexChanged()
{
    auto* box = qobject_cast<QComboBox*>(sender());
    for (RelatedPicRow* row : m_rows) {
        if (row->comboBox == box) {
            // Stored before the signal below, so its receivers read the new choice. An entry whose
            // cell is gone stores null, the same as no choice.
            row->pictureCell = m_watch->live(box->currentData(Qt::UserRole));
            break;
        }
    }
    emit signalPicLinkChanged();
}

} // namespace Tarvik
