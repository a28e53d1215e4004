/*
 * Builds the filter panel and the drop-down its remark field opens, and turns what the user has
 * set into one filter record. initUi() must run first: it makes the fields, the drop-down and the
 * connections, and until then resetFilter() and the Filter handler do nothing. The drop-down's
 * rows act as a single choice; a changed choice travels by signal to the panel, which keeps its
 * number until Filter is pressed. Whether the drop-down is open is learned from its own show and
 * hide events. Filter reads the fields into a record and emits it, while Reset restores the fields
 * and emits a default record.
 */
#include "app/ui/materialsMgmt/filterstatewidget.h"

#include "app/model/ItemRoles.h"
#include "app/model/materialInfoListModel/materialroles.h"
#include "app/model/recententrymodels.h"
#include "app/ui/MaterialTakedAnalyze/widgets/AnalysisWidgetResources.h"
#include "app/ui/publicWidget/flowlayout.h"
#include "core/tags/colortags.h"
#include "platform/brixcontrol/brixcalendar.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// The down arrow stands for a closed drop-down and the up arrow for an open one; onViewHidden()
// and onViewShown() swap them.
const char* const kDownIcon = ":/Editor/Button/Images/Button/common_angle_down_sm.svg";
const char* const kUpIcon = ":/Editor/Button/Images/Button/common_angle_up_sm.svg";

} // namespace

int AnnotationWidget::annotationFlagRole()
{
    // The role number is fetched on the first call and then kept, so the constructor writes the
    // row states under the same role that onAnnotationChanged() reads.
    static const int role = customItemRole("AnnotationFlagRole");
    return role;
}

AnnotationWidget::AnnotationWidget(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
    setObjectName(QStringLiteral("AnnotationWidget"));
    // A pop-up window of its own: it brings the dark ground of the panel it drops from.
    // Its list's check marks look like the widget set's check boxes.
    setStyleSheet(QStringLiteral(
        "QFrame#AnnotationWidget{background-color: #282B30; border: 1px solid #3A3F48;}"
        "QListView#listView::indicator{width: 14px; height: 14px; border: 1px solid #5A606B; border-radius: 2px;"
        " background: #282B30;}"
        "QListView#listView::indicator:checked{background: #078DF5; border-color: #078DF5;"
        " image: url(:/brixcontrol/icons/check.svg);}"));
    resize(365, 209);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_listView = new QListView(this);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setFixedHeight(96);
    m_listView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_listView);
    auto* grid = new QGridLayout();
    grid->setSpacing(0);
    grid->setContentsMargins(10, 2, 10, 10);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, 0);
    m_searchTextEdit = new BrixControl::CFieldTextEdit(this);
    m_searchTextEdit->setObjectName(QStringLiteral("SearchTextEdit"));
    grid->addWidget(m_searchTextEdit, 1, 0);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), 2, 0);
    layout->addLayout(grid);

    m_model = new QStandardItemModel(this);
    // The state is stored with the row because it differs from the row number: row 1 holds 4 and
    // row 2 holds 1. Code that needs the state has to read the role and not count rows.
    const struct
    {
        QString text;
        int state;
    } rows[] = {
        {QCoreApplication::translate("Tarvik::AnnotationWidget", "All"), 0},
        {QCoreApplication::translate("Tarvik::AnnotationWidget", "ThereIsNoCommentFlAreIyjgF"), 4},
        {QCoreApplication::translate("Tarvik::AnnotationWidget", "HaveCommentsRezhoUMIdR"), 1},
    };
    for (const auto& row : rows) {
        auto* item = new QStandardItem(row.text);
        item->setCheckable(true);
        item->setEditable(false);
        // The row with state 0 starts checked, and m_lastIndex is set to that same row further
        // down. The two must agree, because onAnnotationChanged() unchecks only the row that
        // m_lastIndex names.
        item->setCheckState(row.state == 0 ? Qt::Checked : Qt::Unchecked);
        item->setData(row.state, annotationFlagRole());
        m_model->appendRow(item);
    }
    m_listView->setModel(m_model);
    auto* bars = new BrixControl::CScrollBarDelegate(m_listView);
    bars->hideScrollBar(Qt::Horizontal);
    bars->hideScrollBar(Qt::Vertical);
    m_listView->setViewMode(QListView::ListMode);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setCurrentIndex(m_model->index(0, 0));
    m_lastIndex = m_model->index(0, 0);
    const QString tip = QCoreApplication::translate("Tarvik::AnnotationWidget", "EnterTheFuzzySearchKBDvEVZNN");
    m_searchTextEdit->setPlaceholderText(tip);
    m_searchTextEdit->setToolTip(tip);

    // A press anywhere on a row chooses it, while itemChanged catches a check box toggled by the
    // mouse release or by the keyboard. Both ways end in onAnnotationChanged().
    connect(m_listView, &QListView::pressed, this, &AnnotationWidget::onAnnotationChanged);
    connect(m_searchTextEdit, &BrixControl::CTextEdit::SignalFousOut, this, &AnnotationWidget::onEditFinished);
    connect(m_model, &QStandardItemModel::itemChanged, this, &AnnotationWidget::onItemChanged);
}

QString AnnotationWidget::currentText() const
{
    return m_listView->currentIndex().data(Qt::DisplayRole).toString();
}

// Makes selIndex the one checked row and tells the panel its state. With All chosen, pressing row
// 2 checks row 2, unchecks row 0, stores row 2 in m_lastIndex and emits state 1. An invalid index
// changes nothing.
void AnnotationWidget::onAnnotationChanged(QModelIndex selIndex)
{
    QStandardItem* item = selIndex.isValid() ? m_model->itemFromIndex(selIndex) : nullptr;
    if (!item)
        return;
    {
        // setCheckState() makes the model emit itemChanged, which would lead back here through
        // onItemChanged(). The block stops that loop, but it also hides the change from the view,
        // so the viewport has to be repainted by hand before the method ends.
        const QSignalBlocker block(m_model);
        item->setCheckState(Qt::Checked);
    }
    // Choosing the row that is already chosen just puts its check mark back. No signal goes out,
    // so listeners hear only of real changes.
    if (QModelIndex(m_lastIndex) == selIndex) {
        m_listView->viewport()->update();
        return;
    }
    if (QStandardItem* last = m_lastIndex.isValid() ? m_model->itemFromIndex(m_lastIndex) : nullptr) {
        const QSignalBlocker block(m_model);
        last->setCheckState(Qt::Unchecked);
    }
    // Stored before the signal is emitted, so that a slot which calls back into this method is
    // compared with the new row and not the old one.
    m_lastIndex = selIndex;
    m_listView->viewport()->update();
    const int state = item->data(annotationFlagRole()).toInt();
    // State 4 is the row for materials without a remark, where there is no text to search for.
    // Choosing either of the other rows enables the search field again.
    m_searchTextEdit->setEnabled(state != 4);
    emit signalItemPressed(AnnotationFlag(state));
}

// Keeps the chosen row from being switched off. The mouse press has already checked it in
// onAnnotationChanged(), and the release on its check box then toggles it to unchecked; this slot
// sees that change and has the row checked again.
void AnnotationWidget::onItemChanged(QStandardItem* item)
{
    if (!item)
        return;
    const QModelIndex index = item->index();
    if (item->checkState() == Qt::Checked) {
        // The current index has to move first. onAnnotationChanged() may signal the panel, whose
        // slot reads currentText(), and that goes by the current index; in the other order the
        // field would show the previous row's text.
        m_listView->setCurrentIndex(index);
        onAnnotationChanged(index);
        return;
    }
    const bool isLast = QModelIndex(m_lastIndex) == index;
    if (isLast && m_listView->currentIndex() == index)
        onAnnotationChanged(index);
    else if (!isLast)
        onAnnotationChanged(index);
}

// An empty search text is replaced by the text of the current row, so the panel's remark field
// shows the chosen state again and does not go blank.
void AnnotationWidget::onEditFinished(QString strText)
{
    emit signalEditFinished(strText.isEmpty() ? currentText() : strText);
}

void AnnotationWidget::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    emit signalAnnotationShown();
}

// Signalled from the event and not from the code that calls hide(), because a pop-up window also
// closes by itself, for instance on a click outside it. The panel would otherwise go on taking it
// for open.
void AnnotationWidget::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    emit signalAnnotationHidden();
}

// Makes only the search model; the field pointers stay null until initUi(). A set m_flowWidget is
// the sign that initUi() has run.
FilterStateWidget::FilterStateWidget(QWidget* parent) : QWidget(parent)
{
    registerFilterStateData();
    registerMaterialMetaTypes();
    ensureAnalysisWidgetResources();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_instrumentSearchModel = new InstrumentSearchModel(this);
}

// Puts a field and a label without text into one named row. The field comes in without a parent
// and belongs to the row afterwards. m_flowWidget must already exist, as it is the row's parent,
// and initUi() later finds the label by labelName to give it its text.
QWidget* FilterStateWidget::makeRow(const char* rowName, const char* labelName, QWidget* field)
{
    auto* row = new QWidget(m_flowWidget);
    row->setObjectName(QString::fromLatin1(rowName));
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(8);
    // Two rows and the buttons fit the panel's height with room below the buttons.
    layout->setContentsMargins(11, 8, 11, 8);
    auto* label = new BrixControl::CLabel(row);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setFixedHeight(32);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setParent(row);
    layout->addWidget(label);
    layout->addWidget(field);
    return row;
}

void FilterStateWidget::initUi()
{
    // A second call returns here, so the widgets and the connections are not made twice.
    if (m_flowWidget)
        return;
    setObjectName(QStringLiteral("FilterStateWidget"));
    setWindowTitle(QCoreApplication::translate("Tarvik::FilterStateWidget", "FilterStateWidget"));
    resize(889, 162);
    setMinimumHeight(136);
    setMaximumHeight(162);
    m_flowWidget = new QWidget(this);
    m_flowWidget->setObjectName(QStringLiteral("FlowLayoutWidgt"));
    m_btnWidget = new QWidget(this);
    m_btnWidget->setObjectName(QStringLiteral("BtnWidget"));

    m_colorTagComboBox = new QComboBox();
    m_colorTagComboBox->setObjectName(QStringLiteral("ColorTagComboBox"));
    m_colorTagComboBox->setFixedSize(186, 32);
    m_dateTimeEdit = new BrixControl::CRangeDateTimeEdit();
    m_dateTimeEdit->setObjectName(QStringLiteral("DuringDateTimeEdit"));
    m_dateTimeEdit->setMinimumSize(186, 32);
    m_dateTimeEdit->setMaximumHeight(32);
    auto line = [](const char* name) {
        auto* edit = new BrixControl::CLineEdit();
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedSize(186, 32);
        return edit;
    };
    m_nameEdit = line("MaterialNameEdit");
    m_annotationEdit = line("AnnotationLineEdit");
    m_instrumentEdit = line("InstrumentNameLineEdit");
    m_deviceInfoEdit = line("DeviceInfoLineEdit");
    QWidget* timeRow = makeRow("DuringTimeWidget", "DuringDateTimeLabel", m_dateTimeEdit);
    QWidget* nameRow = makeRow("NameEditWidget", "MaterialNameLabel", m_nameEdit);
    QWidget* colorRow = makeRow("ColorTagWidget", "ColorTagLabel", m_colorTagComboBox);
    QWidget* annotationRow = makeRow("AnnotationEditWidget", "AnnotationLabel", m_annotationEdit);
    QWidget* instrumentRow = makeRow("InstrumentEditWidget", "InstrumentNameLabel", m_instrumentEdit);
    QWidget* deviceRow = makeRow("DeviceInfoWidget", "DeviceInfoLabel", m_deviceInfoEdit);

    auto* buttons = new QHBoxLayout(m_btnWidget);
    buttons->setSpacing(8);
    // The rows' own margins already space the buttons from the fields; the buttons line up with
    // the fields' right edge, so two rows of fields and the buttons fit the panel's 162 pixels.
    buttons->setContentsMargins(11, 0, 11, 0);
    // The expanding spacer takes up the free width and pushes both buttons to the right edge.
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_filterBtn = new BrixControl::CPushButton(m_btnWidget);
    m_filterBtn->setObjectName(QStringLiteral("FilterBtn"));
    m_filterBtn->setFixedSize(96, 32);
    m_resetBtn = new BrixControl::CPushButton(m_btnWidget);
    m_resetBtn->setObjectName(QStringLiteral("ResetBtn"));
    m_resetBtn->setFixedSize(96, 32);
    buttons->addWidget(m_filterBtn);
    buttons->addWidget(m_resetBtn);

    // 1. Texts; the asset number row stays hidden.
    auto label = [this](const char* name) { return findChild<BrixControl::CLabel*>(QString::fromLatin1(name)); };
    // The labels are found by the names handed to makeRow() above, and the result is used without
    // a null check. A name changed there must be changed here as well.
    label("DuringDateTimeLabel")->setText(QCoreApplication::translate("Tarvik::FilterStateWidget", "TheTimeIntervalPKgRyuemF"));
    label("MaterialNameLabel")->setText(QCoreApplication::translate("Tarvik::FilterStateWidget", "mateName"));
    label("ColorTagLabel")->setText(QCoreApplication::translate("Tarvik::FilterStateWidget", "Tag"));
    label("AnnotationLabel")->setText(QCoreApplication::translate("Tarvik::FilterStateWidget", "TheTextRemarksMRIZhdaCec"));
    label("InstrumentNameLabel")->setText(QCoreApplication::translate("Tarvik::FilterStateWidget", "InstrumentModelgIjAkWrhgo"));
    label("DeviceInfoLabel")->setText(QCoreApplication::translate("Tarvik::FilterStateWidget", "TheassetnumberName"));
    label("DeviceInfoLabel")->hide();
    m_deviceInfoEdit->hide();
    m_filterBtn->setText(QCoreApplication::translate("Tarvik::FilterStateWidget", "Filter"));
    m_resetBtn->setText(QCoreApplication::translate("Tarvik::FilterStateWidget", "Reset"));

    // 2. Empty range and the "All" placeholders.
    m_dateTimeEdit->ClearContent();
    const QString all = QCoreApplication::translate("Tarvik::FilterStateWidget", "All");
    m_nameEdit->setPlaceholder(all);
    m_instrumentEdit->setPlaceholder(all);
    m_deviceInfoEdit->setPlaceholder(all);

    // 3. The colour tags in the library's order.
    m_colorTagComboBox->setIconSize(QSize(24, 24));
    // Each entry carries its tag number as user data, which onFilterBtnCliched() reads back. The
    // position in the list is not the tag: Blue is entry 3 with tag 5, and None is entry 6 with
    // tag 1. All carries 0.
    m_colorTagComboBox->addItem(all, 0);
    const struct
    {
        QString text;
        int tag;
    } tags[] = {
        {QCoreApplication::translate("Tarvik::FilterStateWidget", "Red"), 2},
        {QCoreApplication::translate("Tarvik::FilterStateWidget", "Yellow"), 3},
        {QCoreApplication::translate("Tarvik::FilterStateWidget", "Blue"), 5},
        {QCoreApplication::translate("Tarvik::FilterStateWidget", "Green"), 4},
        {QCoreApplication::translate("Tarvik::FilterStateWidget", "Grey"), 6},
        {QCoreApplication::translate("Tarvik::FilterStateWidget", "None"), 1},
    };
    for (const auto& tag : tags)
        m_colorTagComboBox->addItem(QIcon(colorTagIconPath(tag.tag)), tag.text, tag.tag);
    m_colorTagComboBox->setCurrentIndex(0);
    m_colorTagComboBox->setItemDelegate(new QStyledItemDelegate(m_colorTagComboBox));

    // 4. The read-only remark field with its arrow.
    m_annotationEdit->setReadOnly(true);
    m_annotationEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_arrowButton = new BrixControl::CIconPushButton(m_annotationEdit);
    m_arrowButton->setObjectName(QStringLiteral("AnnotationArrowBtn"));
    m_arrowButton->setFixedSize(24, 24);
    m_arrowButton->setNormalIcon(QString::fromLatin1(kDownIcon));
    m_arrowButton->setCursor(Qt::ArrowCursor);
    auto* inField = new QHBoxLayout(m_annotationEdit);
    inField->setSpacing(0);
    inField->setContentsMargins(0, 0, 4, 0);
    inField->addStretch();
    inField->addWidget(m_arrowButton);
    const QMargins margins = m_annotationEdit->textMargins();
    // The arrow lies on top of the field, so the right text margin is set to the arrow's width of
    // 24 pixels; otherwise a long text would run beneath it.
    m_annotationEdit->setTextMargins(margins.left(), margins.top(), m_arrowButton->width(), margins.bottom());

    // 5. The drop-down.
    // Made a pop-up at once: changing a built widget's window flags styles it all anew.
    m_annotationPopup = new AnnotationWidget(this, Qt::Popup);
    m_annotationPopup->hide();
    m_annotationEdit->setText(m_annotationPopup->currentText());
    // Qt's line edit has no clicked signal, so eventFilter() watches the field's mouse presses to
    // let the whole field, and not just the arrow, open the drop-down.
    m_annotationEdit->installEventFilter(this);

    // 6. Rows in a flow layout, buttons below.
    auto* flow = new FlowLayout(m_flowWidget);
    for (QWidget* row : {timeRow, nameRow, colorRow, annotationRow, instrumentRow, deviceRow})
        flow->addWidget(row);
    auto* grid = new QGridLayout(this);
    // A row is 48 pixels high, 32 for the field and 8 above and below. With two rows, the top
    // margin and the buttons, 12 + 48 + 48 + 32 = 140 of at most 162 pixels are used, before any
    // spacing the flow layout adds.
    grid->setContentsMargins(23, 12, 23, 0);
    grid->setSpacing(0);
    grid->addWidget(m_flowWidget, 0, 0);
    grid->addWidget(m_btnWidget, 1, 0);

    // 7. Connections.
    connect(m_arrowButton, &QPushButton::clicked, this, &FilterStateWidget::onArrowIconClicked);
    connect(m_filterBtn, &QPushButton::clicked, this, &FilterStateWidget::onFilterBtnCliched);
    connect(m_resetBtn, &QPushButton::clicked, this, &FilterStateWidget::onResetBtnClicked);
    connect(m_annotationPopup, &AnnotationWidget::signalItemPressed, this, &FilterStateWidget::onSelAnnotationShow);
    connect(m_annotationPopup, &AnnotationWidget::signalEditFinished, this, &FilterStateWidget::onTextEditFinished);
    connect(m_annotationPopup, &AnnotationWidget::signalAnnotationHidden, this, &FilterStateWidget::onViewHidden);
    connect(m_annotationPopup, &AnnotationWidget::signalAnnotationShown, this, &FilterStateWidget::onViewShown);
    // Names announced from here on reach the search model. Names added before initUi() would enter
    // m_instrumentNames without reaching it, and adding them again would not announce them, so
    // initUi() has to come before addInstrumentModel().
    connect(this, &FilterStateWidget::signalInstrumentModelDataUpdate, m_instrumentSearchModel,
            &InstrumentSearchModel::onUpdateRecordLoadData);
    connect(this, &FilterStateWidget::signalInstrumentModelDataRemove, m_instrumentSearchModel,
            &InstrumentSearchModel::onRemoveLoadData);
}

void FilterStateWidget::resetFilter()
{
    if (!m_flowWidget)
        return;
    m_dateTimeEdit->setEnabled(true);
    m_dateTimeEdit->ClearContent();
    m_nameEdit->clear();
    m_colorTagComboBox->setCurrentIndex(0);
    const QModelIndex first = m_annotationPopup->itemModel()->index(0, 0);
    // Moved before onAnnotationChanged() is called, because a change of row signals
    // onSelAnnotationShow(), which sets m_annotationFlag back to 0 and reads the text of the
    // current row.
    m_annotationPopup->listView()->setCurrentIndex(first);
    m_annotationPopup->searchTextEdit()->clear();
    m_annotationPopup->onAnnotationChanged(first);
    // Needed even after the call above: if All was already chosen no signal is sent, and the field
    // may still show a search text put there by onTextEditFinished().
    m_annotationEdit->setText(m_annotationPopup->currentText());
    m_instrumentEdit->clear();
    m_deviceInfoEdit->clear();
    m_filterData = FilterStateData();
}

// Adds names to the set and announces them. Into an empty set the batch is announced entry by
// entry as given; later only names new to the set are. With A known, a batch of A and B announces
// just B.
void FilterStateWidget::addInstrumentModel(const std::vector<std::string>& names)
{
    if (m_instrumentNames.empty()) {
        m_instrumentNames.insert(names.begin(), names.end());
        for (const std::string& name : names)
            emit signalInstrumentModelDataUpdate(QString::fromStdString(name));
        return;
    }
    for (const std::string& name : names)
        if (m_instrumentNames.insert(name).second)
            emit signalInstrumentModelDataUpdate(QString::fromStdString(name));
}

void FilterStateWidget::removeInstrumentModel(const std::vector<std::string>& names)
{
    // erase() returns 0 for a name that is not in the set, so unknown names, and the second of two
    // equal ones, send no signal.
    for (const std::string& name : names)
        if (m_instrumentNames.erase(name))
            emit signalInstrumentModelDataRemove(QString::fromStdString(name));
}

// A left press on the remark field toggles the drop-down and is consumed, so the line edit does
// not handle it. Other buttons and events take the normal path. The event type is tested before
// the cast, which is valid only for mouse events.
bool FilterStateWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_annotationEdit && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        onArrowIconClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Index 0 filters by the chosen interval. Any other index empties and disables the interval field,
// and the next record then carries the unset time in both bounds.
void FilterStateWidget::onRadioGroupClicked(int iRadioIndex)
{
    if (!m_dateTimeEdit)
        return;
    if (iRadioIndex == 0) {
        m_dateTimeEdit->setEnabled(true);
        m_useTimeRange = true;
    } else {
        m_dateTimeEdit->setEnabled(false);
        m_dateTimeEdit->ClearContent();
        m_useTimeRange = false;
    }
}

void FilterStateWidget::onArrowIconClicked()
{
    if (!m_annotationPopup)
        return;
    // The flag is not changed here. show() and hide() raise the drop-down's events, and these
    // reach onViewShown() and onViewHidden(), which set it.
    if (m_popupShown)
        m_annotationPopup->hide();
    else
        m_annotationPopup->show();
}

void FilterStateWidget::onFilterBtnCliched()
{
    if (!m_flowWidget)
        return;
    FilterStateData record;
    record.enabled = true;
    record.colorTag = m_colorTagComboBox->currentData(Qt::UserRole).toInt();
    // The remark state comes from the last signal of the drop-down and not from its list, so it is
    // only as current as onSelAnnotationShow() has made it.
    record.annotationFlag = m_annotationFlag;
    record.annotationText = m_annotationPopup->searchTextEdit()->toPlainText();
    record.name = m_nameEdit->text();
    record.instrumentModel = m_instrumentEdit->text();
    record.assetNumber = m_deviceInfoEdit->text().toStdString();
    if (m_useTimeRange) {
        const QPair<QDateTime, QDateTime> range = m_dateTimeEdit->GetDateTimeRange();
        record.startTime = range.first;
        record.endTime = range.second;
    } else {
        // Materials without a known shooting time: both bounds are the stored unset value.
        const QDateTime unset = QDateTime::fromTime_t(uint(kUnsetShootTime));
        record.startTime = unset;
        record.endTime = unset;
    }
    // The record is emitted before it is stored. A directly connected slot should use its
    // argument, since filterData() still returns the previous record at that moment.
    emit signalFilterBtnClicked(record);
    m_filterData = record;
}

void FilterStateWidget::onResetBtnClicked()
{
    resetFilter();
    emit signalResetBtnClicked(FilterStateData());
}

void FilterStateWidget::onSelAnnotationShow(AnnotationFlag annotationFlag)
{
    // Kept as a plain number until the next press of Filter. The row's text also replaces any
    // search text that the field was showing.
    m_annotationFlag = int(annotationFlag);
    m_annotationEdit->setText(m_annotationPopup->currentText());
}

void FilterStateWidget::onTextEditFinished(QString qstrContent)
{
    m_annotationEdit->setText(qstrContent);
}

// Runs from within the drop-down's show event and fits it to the field each time, as the panel may
// have moved since. The width follows the field, 186 pixels, and the height stays as it was.
void FilterStateWidget::onViewShown()
{
    m_popupShown = true;
    m_annotationPopup->resize(m_annotationEdit->width(), m_annotationPopup->height());
    // The drop-down is a window of its own, so its place is given in screen coordinates. With a
    // field 32 pixels high it starts 37 pixels below the field's top edge, leaving a gap of 5.
    m_annotationPopup->move(m_annotationEdit->mapToGlobal(QPoint(0, m_annotationEdit->height() + 5)));
    m_arrowButton->setNormalIcon(QString::fromLatin1(kUpIcon));
}

void FilterStateWidget::onViewHidden()
{
    m_popupShown = false;
    m_arrowButton->setNormalIcon(QString::fromLatin1(kDownIcon));
}

} // namespace Tarvik
