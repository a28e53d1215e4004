/*
 * Lets the user choose what a temperature export contains: a matrix of chosen rules or the
 * maximum, minimum and average curves per rule, over all frames or a span. The caller constructs
 * the dialog with a mode, passes the request to setExportParam(), runs it and, once accepted,
 * reads exportInfo(). The check boxes, radio buttons and sliders themselves hold the choice; the
 * two cell maps tie each table box to its rule, and both the checks in accept() and the result are
 * read from them. The slots only keep the visible table, the select-all boxes and the dialog
 * height in step with that choice.
 */
#include "app/ui/videoAnalyz/videoexporttempmatrixdlg.h"

#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Tarvik {

namespace {

// The form's texts, translated in the form's context.
const char* const kFormTitle = QT_TRANSLATE_NOOP("VideoExportTempMatrixDlg", "VideoExportTempMatrixDlg");
// QT_TRANSLATE_NOOP only marks a literal for the translation tools, so these constants hold
// untranslated keys. The translation happens when formText() or dialogText() is called, after any
// translator has been installed.
const char* const kTypeLabel = QT_TRANSLATE_NOOP("VideoExportTempMatrixDlg", "Live the hottest data set");
const char* const kMatrixText = QT_TRANSLATE_NOOP("VideoExportTempMatrixDlg", "The temperature matrName");
const char* const kStatisticsText = QT_TRANSLATE_NOOP("VideoExportTempMatrixDlg", "The temperature counName");
const char* const kRulesLabel = QT_TRANSLATE_NOOP("VideoExportTempMatrixDlg", "Rules of ChoiceName");
const char* const kSelectAllText = QT_TRANSLATE_NOOP("VideoExportTempMatrixDlg", "SelectAll");
const char* const kFramesLabel = QT_TRANSLATE_NOOP("VideoExportTempMatrixDlg", "Choose the frameName");
const char* const kAllFramesText = QT_TRANSLATE_NOOP("VideoExportTempMatrixDlg", "All framesName");
const char* const kCustomText = QT_TRANSLATE_NOOP("VideoExportTempMatrixDlg", "A self-defined frameName");
const char* const kStartLabel = QT_TRANSLATE_NOOP("VideoExportTempMatrixDlg", "Born frameName");
const char* const kEndLabel = QT_TRANSLATE_NOOP("VideoExportTempMatrixDlg", "Close frameName");
// The dialog's own texts.
const char* const kTitle = QT_TRANSLATE_NOOP("Tarvik::VideoExportTempMatrixDlg", "Digest the temperature data");
const char* const kConfirm = QT_TRANSLATE_NOOP("Tarvik::VideoExportTempMatrixDlg", "Confirm");
const char* const kCancel = QT_TRANSLATE_NOOP("Tarvik::VideoExportTempMatrixDlg", "CancelButton");
const char* const kRuleHeader = QT_TRANSLATE_NOOP("Tarvik::VideoExportTempMatrixDlg", "TheRulesgGtxqdma");
const char* const kMaxHeader = QT_TRANSLATE_NOOP("Tarvik::VideoExportTempMatrixDlg", "TheHighTemperatureuIEkCsoA");
const char* const kMinHeader = QT_TRANSLATE_NOOP("Tarvik::VideoExportTempMatrixDlg", "TheLowTemperatureDHmGCtpx");
const char* const kAvgHeader = QT_TRANSLATE_NOOP("Tarvik::VideoExportTempMatrixDlg", "TheAverageTemperatureLrWRIyq");
const char* const kNoRule = QT_TRANSLATE_NOOP("Tarvik::VideoExportTempMatrixDlg", "Please pick a rule at least");
const char* const kNoCurve = QT_TRANSLATE_NOOP("Tarvik::VideoExportTempMatrixDlg", "Please choose at least one curve");
const char* const kFrameRange = QT_TRANSLATE_NOOP("Tarvik::VideoExportTempMatrixDlg", "The frame number is %1-%2");
const char* const kEndBeforeStart = QT_TRANSLATE_NOOP("Tarvik::VideoExportTempMatrixDlg",
                                                     "The finished frame must be bigger or equal to the start of the frame");

// The key must be one marked above with this same context. Qt looks texts up by context and key
// together, and a pair it does not find comes back as the bare key.
QString formText(const char* key)
{
    return QCoreApplication::translate("VideoExportTempMatrixDlg", key);
}

// The counterpart of formText() for the keys marked with the namespace-qualified context. The two
// are not interchangeable: a key passed to the wrong one is shown untranslated.
QString dialogText(const char* key)
{
    return QCoreApplication::translate("Tarvik::VideoExportTempMatrixDlg", key);
}

QFrame* sectionFrame(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

QLabel* sectionLabel(QWidget* parent, const char* key)
{
    auto* label = new QLabel(formText(key), parent);
    // The name is built from the parent's, so "frame_4" gives "frame_4Label". The parent must
    // already have its object name, which sectionFrame() sets at creation.
    label->setObjectName(parent->objectName() + QStringLiteral("Label"));
    return label;
}

// Gives both tables the same passive look: nothing can be selected, edited or focused in the table
// itself, and only the check boxes placed in the cells react. Both headers are hidden here; the
// curve table shows its horizontal one again in setupTables().
void setupTable(QTableWidget* table)
{
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->setSectionsClickable(false);
    table->verticalHeader()->setHighlightSections(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // The rows fill the table's height exactly; the last column takes what width is left.
    table->setFrameShape(QFrame::NoFrame);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFocusPolicy(Qt::NoFocus);
    table->setMinimumSize(100, 10);
    // This limit holds until updateHeight() fixes the height of the table in use, which replaces
    // both the minimum and the maximum height. That height is capped by the same constant, so a
    // longer table scrolls instead of stretching the dialog.
    table->setMaximumHeight(VideoExportTempMatrixDlg::kMaxTableHeight);
}

// Changes one box without running its stateChanged handler, so that a select-all does not recount
// the whole table for every cell. The caller has to call followRuleCells() or followCurveCells()
// once afterwards. The earlier blocking state is put back rather than simply cleared.
void setCheckedQuietly(QCheckBox* box, bool checked)
{
    const bool blocked = box->blockSignals(true);
    box->setChecked(checked);
    box->blockSignals(blocked);
}

// The select-all box after its cells: partly checked for some, checked for all, else clear.
void followCells(QCheckBox* selectAll, int checked, bool partly)
{
    // Without the block, setting the box would run the select-all slot, which writes the state
    // back into the cells and calls here again.
    const bool blocked = selectAll->blockSignals(true);
    if (partly) {
        selectAll->setTristate(true);
        selectAll->setCheckState(Qt::PartiallyChecked);
    } else {
        selectAll->setCheckState(checked > 0 ? Qt::Checked : Qt::Unchecked);
        // Tristate is on only while the box is partly checked. Qt cycles a tristate box from clear
        // to partly to checked, so a click on a partly checked box selects everything, while a
        // clear box left in tristate would go to partly, which the select-all slots ignore.
        selectAll->setTristate(false);
    }
    selectAll->blockSignals(blocked);
}

} // namespace

VideoExportTempMatrixDlg::VideoExportTempMatrixDlg(QWidget* parent) : VideoExportTempMatrixDlg(0, parent) {}

// The mode decides which part of the form the user never sees: 1 hides the rule table, for an
// export that starts from one given rule, and 2 hides the choice between matrix and statistics,
// for an export of curves. Mode 0 shows both. The form must be built first, since everything after
// it works on the widgets it creates.
VideoExportTempMatrixDlg::VideoExportTempMatrixDlg(int mode, QWidget* parent)
    : BrixControl::CBaseDialogWithBottom(parent), m_mode(mode)
{
    setupForm();
    setAttribute(Qt::WA_ShowModal);
    SetTitle(dialogText(kTitle));
    setFixedSize(433, 622);
    SetCancelBtnVisible(true);
    SetConfirmBtnText(dialogText(kConfirm));
    SetCancelBtnText(dialogText(kCancel));
    setBtnLayout(100, 11, 12, 11);
    checkBoxMaxTemp->setChecked(true);
    checkBoxMinTemp->setChecked(true);
    checkBoxAvgTemp->setChecked(true);
    setupTables();
    if (m_mode == 1)
        frameRuleSelect->hide();
    if (m_mode == 2)
        frameExportType->hide();
    // The connections come last, so the initial states set above run no slot. From here on a
    // programmatic change, such as those in setExportParam(), does run them.
    connect(checkBoxSelAllRule, &QCheckBox::stateChanged, this, &VideoExportTempMatrixDlg::onCheckBoxSelAllRuleChange);
    connect(checkBoxSelAllCurve, &QCheckBox::stateChanged, this,
            &VideoExportTempMatrixDlg::onCheckBoxSelAllCurveChange);
    connect(m_typeGroup, QOverload<QAbstractButton*, bool>::of(&QButtonGroup::buttonToggled), this,
            &VideoExportTempMatrixDlg::onExportTypeButtonToggled);
    connect(m_frameGroup, QOverload<QAbstractButton*, bool>::of(&QButtonGroup::buttonToggled), this,
            &VideoExportTempMatrixDlg::onExportFrameCountToggled);
    // Each slider and its spin box drive one another. The loop ends because setValue() emits
    // nothing when the value stays the same, which requires both to have the same range: a
    // narrower one would clamp the value and send it back.
    connect(spinBoxStartFrame, QOverload<int>::of(&QSpinBox::valueChanged), sliderStartFrame, &QSlider::setValue);
    connect(sliderStartFrame, &QSlider::valueChanged, spinBoxStartFrame, &QSpinBox::setValue);
    connect(spinBoxEndFrame, QOverload<int>::of(&QSpinBox::valueChanged), sliderEndFrame, &QSlider::setValue);
    connect(sliderEndFrame, &QSlider::valueChanged, spinBoxEndFrame, &QSpinBox::setValue);
}

VideoExportTempMatrixDlg::~VideoExportTempMatrixDlg() = default;

// Builds the form from top to bottom inside the widget the base dialog provides and stores the
// widgets in the members. Nothing is filled in or connected here; the tables get their columns in
// setupTables() and their rows in setExportParam().
void VideoExportTempMatrixDlg::setupForm()
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("VideoExportTempMatrixDlg"));
    form->setWindowTitle(formText(kFormTitle));
    auto* layout = new QVBoxLayout(form);
    layout->setSpacing(15);
    QMargins margins = layout->contentsMargins();
    margins.setTop(1);
    layout->setContentsMargins(margins);

    // Matrix or statistics.
    frameExportType = sectionFrame(form, "frameExportType");
    auto* typeLayout = new QVBoxLayout(frameExportType);
    typeLayout->addWidget(sectionLabel(frameExportType, kTypeLabel));
    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(46);
    radioButtonTempMatrix = new BrixControl::CRadioButton(formText(kMatrixText), frameExportType);
    radioButtonTempMatrix->setObjectName(QStringLiteral("radioButtonTempMatrix"));
    radioButtonTempStatistics = new BrixControl::CRadioButton(formText(kStatisticsText), frameExportType);
    radioButtonTempStatistics->setObjectName(QStringLiteral("radioButtonTempStatistics"));
    typeRow->addWidget(radioButtonTempMatrix);
    typeRow->addWidget(radioButtonTempStatistics);
    typeRow->addStretch();
    typeLayout->addLayout(typeRow);
    // The group makes the two radio buttons exclusive and gives them one common signal. A switch
    // emits buttonToggled twice, once for the button going off and once for the one going on, so
    // the slot reads the buttons and not its arguments.
    m_typeGroup = new QButtonGroup(this);
    m_typeGroup->setExclusive(true);
    m_typeGroup->addButton(radioButtonTempMatrix);
    m_typeGroup->addButton(radioButtonTempStatistics);
    layout->addWidget(frameExportType);

    // The characteristics (always hidden; all three stay chosen).
    frameTempCharacterSelect = sectionFrame(form, "frameTempCharacterSelect");
    auto* characterLayout = new QHBoxLayout(frameTempCharacterSelect);
    characterLayout->addWidget(new QLabel(frameTempCharacterSelect));
    checkBoxMaxTemp = new BrixControl::CCheckBox(frameTempCharacterSelect);
    checkBoxMaxTemp->setObjectName(QStringLiteral("checkBoxMaxTemp"));
    checkBoxMinTemp = new BrixControl::CCheckBox(frameTempCharacterSelect);
    checkBoxMinTemp->setObjectName(QStringLiteral("checkBoxMinTemp"));
    checkBoxAvgTemp = new BrixControl::CCheckBox(frameTempCharacterSelect);
    checkBoxAvgTemp->setObjectName(QStringLiteral("checkBoxAvgTemp"));
    characterLayout->addWidget(checkBoxMaxTemp);
    characterLayout->addWidget(checkBoxMinTemp);
    characterLayout->addWidget(checkBoxAvgTemp);
    frameTempCharacterSelect->hide();
    layout->addWidget(frameTempCharacterSelect);

    // The rules of a matrix export and the curves of a statistics export.
    const auto tableFrame = [form, layout](const char* frameName, const char* boxName, const char* tableName,
                                           QFrame*& frame, BrixControl::CCheckBox*& selectAll, QTableWidget*& table) {
        // The last three parameters are references to the member pointers, so each call creates
        // one section and leaves its frame, select-all box and table in the members. The form adds
        // both sections; which one is visible is settled later by the export type and the mode.
        frame = sectionFrame(form, frameName);
        auto* frameLayout = new QVBoxLayout(frame);
        auto* head = new QHBoxLayout;
        head->addWidget(sectionLabel(frame, kRulesLabel));
        head->addStretch();
        selectAll = new BrixControl::CCheckBox(formText(kSelectAllText), frame);
        selectAll->setObjectName(QLatin1String(boxName));
        head->addWidget(selectAll);
        frameLayout->addLayout(head);
        table = new QTableWidget(frame);
        table->setObjectName(QLatin1String(tableName));
        frameLayout->addWidget(table);
        layout->addWidget(frame);
    };
    tableFrame("frameRuleSelect", "checkBoxSelAllRule", "ruleSelectionWidget", frameRuleSelect, checkBoxSelAllRule,
               ruleSelectionWidget);
    tableFrame("frameCurveSelect", "checkBoxSelAllCurve", "temperatureSelectionWidget", frameCurveSelect,
               checkBoxSelAllCurve, temperatureSelectionWidget);

    // The frames.
    frame_4 = sectionFrame(form, "frame_4");
    auto* framesLayout = new QVBoxLayout(frame_4);
    framesLayout->addWidget(sectionLabel(frame_4, kFramesLabel));
    auto* framesRow = new QHBoxLayout;
    framesRow->setSpacing(46);
    radioButtonExportAll = new BrixControl::CRadioButton(formText(kAllFramesText), frame_4);
    radioButtonExportAll->setObjectName(QStringLiteral("radioButtonExportAll"));
    radioButtonCustom = new BrixControl::CRadioButton(formText(kCustomText), frame_4);
    radioButtonCustom->setObjectName(QStringLiteral("radioButtonCustom"));
    framesRow->addWidget(radioButtonExportAll);
    framesRow->addWidget(radioButtonCustom);
    framesRow->addStretch();
    framesLayout->addLayout(framesRow);
    m_frameGroup = new QButtonGroup(this);
    m_frameGroup->setExclusive(true);
    m_frameGroup->addButton(radioButtonExportAll);
    m_frameGroup->addButton(radioButtonCustom);
    frameSpan = new QFrame(frame_4);
    frameSpan->setObjectName(QStringLiteral("frameSpan"));
    auto* span = new QFormLayout(frameSpan);
    span->setHorizontalSpacing(16);
    span->setVerticalSpacing(13);
    span->setContentsMargins(0, 0, 0, 0);
    const auto spanRow = [this, span](const char* key, const char* sliderName, const char* spinName,
                                      BrixControl::CSlider*& slider, BrixControl::CSpinBox*& spin) {
        auto* row = new QHBoxLayout;
        slider = new BrixControl::CSlider(Qt::Horizontal, frameSpan);
        slider->setObjectName(QLatin1String(sliderName));
        slider->setMinimumHeight(24);
        slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        spin = new BrixControl::CSpinBox(frameSpan);
        spin->setObjectName(QLatin1String(spinName));
        spin->setFixedSize(80, 32);
        row->addWidget(slider);
        row->addWidget(spin);
        span->addRow(formText(key), row);
    };
    spanRow(kStartLabel, "sliderStartFrame", "spinBoxStartFrame", sliderStartFrame, spinBoxStartFrame);
    spanRow(kEndLabel, "sliderEndFrame", "spinBoxEndFrame", sliderEndFrame, spinBoxEndFrame);
    framesLayout->addWidget(frameSpan);
    layout->addWidget(frame_4);
}

void VideoExportTempMatrixDlg::setupTables()
{
    setupTable(ruleSelectionWidget);
    ruleSelectionWidget->setColumnCount(3);
    // The widths add up to 403 (136 + 136 + 131), as do those of the curve table below (111 + 99 +
    // 99 + 94), so both tables fit the same fixed dialog width. Changing one column means
    // adjusting the others.
    const int ruleWidths[] = {136, 136, 131};
    for (int c = 0; c < 3; ++c)
        ruleSelectionWidget->setColumnWidth(c, ruleWidths[c]);

    setupTable(temperatureSelectionWidget);
    temperatureSelectionWidget->horizontalHeader()->show();
    temperatureSelectionWidget->setColumnCount(4);
    const QString headers[] = {QStringLiteral("  ") + dialogText(kRuleHeader), dialogText(kMaxHeader),
                               dialogText(kMinHeader), dialogText(kAvgHeader)};
    const int curveWidths[] = {111, 99, 99, 94};
    for (int c = 0; c < 4; ++c) {
        auto* item = new QTableWidgetItem(headers[c]);
        item->setToolTip(c == 0 ? dialogText(kRuleHeader) : headers[c]);
        if (c == 0)
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        temperatureSelectionWidget->setHorizontalHeaderItem(c, item);
        temperatureSelectionWidget->setColumnWidth(c, curveWidths[c]);
    }
}

// Statistics can be exported for every rule, a matrix only for the types listed here. A type added
// to the enumeration counts as unsuitable for a matrix until it is listed, and its box in the rule
// table is then disabled.
bool VideoExportTempMatrixDlg::isEligible(int ruleType, int exportType)
{
    if (exportType != 0)
        return true;
    switch (ruleType) {
    case RuleType_Global:
    case RuleType_Point:
    case RuleType_Line:
    case RuleType_Rectangle:
    case RuleType_Polyline:
    case RuleType_Other:
        return true;
    default:
        return false;
    }
}

// Puts a centred check box into a cell by way of a wrapper widget, because a cell widget is
// stretched to the whole cell. The table takes ownership of the wrapper and with it the box, so
// the returned pointer is valid only as long as the table keeps that cell. The object name carries
// the position, for instance "ruleSelectionWidget_0_2_Item".
BrixControl::CCheckBox* VideoExportTempMatrixDlg::addCheckCell(QTableWidget* table, int row, int column,
                                                               const QString& text)
{
    auto* cell = new QWidget(table);
    auto* shadow = new QGraphicsDropShadowEffect(cell);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(138, 140, 142, 255));
    shadow->setBlurRadius(0);
    cell->setGraphicsEffect(shadow);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto* box = new BrixControl::CCheckBox(text, cell);
    box->setObjectName(QStringLiteral("%1_%2_%3_Item").arg(table->objectName()).arg(row).arg(column));
    layout->addWidget(box, 0, Qt::AlignCenter);
    table->setCellWidget(row, column, cell);
    return box;
}

void VideoExportTempMatrixDlg::fillRuleTable(const std::vector<OndraSDK::MeasureRule>& rules)
{
    const int n = int(rules.size());
    // Three rules share a row and the division rounds up: 7 rules give (7 + 2) / 3 = 3 rows, and
    // no rules give none. The rule with index 4 lands in row 4 / 3 = 1, column 4 % 3 = 1.
    ruleSelectionWidget->setRowCount((n + 2) / 3);
    for (int r = 0; r < ruleSelectionWidget->rowCount(); ++r)
        ruleSelectionWidget->setRowHeight(r, kRowHeight);
    m_checkedRuleCount = 0;
    m_eligibleRuleCount = 0;
    for (int i = 0; i < n; ++i) {
        const OndraSDK::MeasureRule& rule = rules[size_t(i)];
        const int row = i / 3;
        const int column = i % 3;
        BrixControl::CCheckBox* box = addCheckCell(ruleSelectionWidget, row, column, QString::fromStdString(rule.name));
        // This uses the current m_exportType, so setExportParam() has to set it before filling the
        // table. An unsuitable rule is both cleared and disabled, which keeps it out of the count
        // of checked cells and out of the result.
        const bool eligible = isEligible(rule.type, m_exportType);
        box->setChecked(eligible);
        box->setEnabled(eligible);
        if (eligible) {
            ++m_checkedRuleCount;
            ++m_eligibleRuleCount;
        }
        m_ruleCells[row][column] = Cell{int(rule.id), int(rule.type), box};
        // Connected only after the box has its first state, so filling the table does not trigger
        // a recount per cell. The single call after the loop sets the select-all box.
        connect(box, &QCheckBox::stateChanged, this, [this] { followRuleCells(); });
    }
    followRuleCells();
}

// Builds one row per rule, with the name in column 0 and the maximum, minimum and average boxes in
// columns 1 to 3. Only the maximum starts checked. A point and a rectangle together give 1 + 3 = 4
// enabled boxes with 2 checked, so select-all starts partly checked; a point alone gives 1 of 1
// and starts it checked.
void VideoExportTempMatrixDlg::fillCurveTable(const std::vector<OndraSDK::MeasureRule>& rules)
{
    temperatureSelectionWidget->setRowCount(int(rules.size()));
    m_enabledCurveCount = 0;
    for (int row = 0; row < int(rules.size()); ++row) {
        const OndraSDK::MeasureRule& rule = rules[size_t(row)];
        temperatureSelectionWidget->setRowHeight(row, kRowHeight);
        const QString name = QString::fromStdString(rule.name);
        auto* item = new QTableWidgetItem(QStringLiteral("  ") + name);
        item->setForeground(Qt::white);
        item->setToolTip(name);
        temperatureSelectionWidget->setItem(row, 0, item);
        for (int column = 1; column <= 3; ++column) {
            BrixControl::CCheckBox* box = addCheckCell(temperatureSelectionWidget, row, column, QString());
            // The maximum of every rule; minimum and average where the rule has an area.
            const bool enabled = column == 1 || rule.type != RuleType_Point;
            box->setChecked(column == 1);
            box->setEnabled(enabled);
            if (enabled)
                ++m_enabledCurveCount;
            // The column is kept as the inner key because exportInfo() derives the number of the
            // statistic from it.
            m_curveCells[row][column] = Cell{int(rule.id), int(rule.type), box};
            connect(box, &QCheckBox::stateChanged, this, [this] { followCurveCells(); });
        }
    }
    m_checkedCurveCount = checkedCurveCount();
    followCurveCells();
}

// Brings the whole dialog to the state of the request; call it after construction and before the
// dialog is shown. The export type comes first because the rule table depends on it, and the
// height last because it depends on the row counts and on which sections are visible.
void VideoExportTempMatrixDlg::setExportParam(const VideoTempExportDlgParam& param)
{
    if (param.exportType == 0) {
        radioButtonTempMatrix->setChecked(true);
        // The visibility is set here as well as in the toggle slot, since setChecked() on a button
        // that is already checked emits nothing and the slot would not run.
        frameTempCharacterSelect->hide();
        frameCurveSelect->hide();
        frameRuleSelect->show();
    } else {
        radioButtonTempStatistics->setChecked(true);
        frameTempCharacterSelect->hide();
        frameRuleSelect->hide();
        frameCurveSelect->show();
    }
    m_exportType = param.exportType;
    // Mode 1 never shows the rule table.
    if (m_mode == 1)
        frameRuleSelect->hide();
    if (param.customRange)
        radioButtonCustom->setChecked(true);
    else
        radioButtonExportAll->setChecked(true);
    // Frames are counted from 1 here. A total of at least 1 keeps the range valid for the widgets
    // and for std::clamp, whose lower bound must not exceed its upper one: a total of 0 with
    // current frame 1 becomes the range 1 to 1.
    const int total = std::max(1, param.totalFrameCount);
    const int current = std::clamp(param.currentFrame, 1, total);
    for (QSlider* slider : {static_cast<QSlider*>(sliderStartFrame), static_cast<QSlider*>(sliderEndFrame)}) {
        slider->setRange(1, total);
        slider->setValue(current);
    }
    // The spin boxes need their own range and value even though the sliders drive them. A spin box
    // still at Qt's default maximum of 99 would clamp a current frame of 500 to 99 and pull the
    // slider back to 99; setting 500 here, with the slider's range already widened, brings both to
    // 500.
    for (QSpinBox* spin : {static_cast<QSpinBox*>(spinBoxStartFrame), static_cast<QSpinBox*>(spinBoxEndFrame)}) {
        spin->setRange(1, total);
        spin->setValue(current);
    }
    // Both tables are filled whatever the export type is, because the user may switch between them
    // while the dialog is open.
    fillRuleTable(param.ruleList);
    fillCurveTable(param.ruleList);

    // One preselected rule: no rule table; a rule without a matrix goes to the statistics.
    if (param.preselectedRuleIds.size() == 1) {
        const muint32 id = param.preselectedRuleIds.front();
        const auto same = [id](const OndraSDK::MeasureRule& rule) { return muint32(rule.id) == id; };
        // The id must match exactly one listed rule; with none or several the dialog stays as it
        // is. Hiding the table does not drop its cells, so a suitable single rule remains checked
        // and reaches the result without being shown.
        if (std::count_if(param.ruleList.begin(), param.ruleList.end(), same) == 1) {
            frameRuleSelect->hide();
            const auto rule = std::find_if(param.ruleList.begin(), param.ruleList.end(), same);
            // The rule's box in the matrix table is unchecked, so a matrix export could never be
            // accepted. Checking the statistics button runs the toggle slot, which switches
            // m_exportType and shows the curves, and the disabled matrix button bars the way back.
            if (m_exportType == 0 && !isEligible(rule->type, 0)) {
                radioButtonTempStatistics->setChecked(true);
                radioButtonTempMatrix->setEnabled(false);
            }
        }
    }
    updateHeight();
}

// Fits the fixed dialog height to the visible sections. A curve table 100 high gives 484 with the
// type section and 424 without it, as in mode 2. A matrix export in mode 1 has no table and gets
// the flat 330. isVisibleTo() is needed because isVisible() is false for every child until the
// dialog itself is shown.
void VideoExportTempMatrixDlg::updateHeight()
{
    if (radioButtonTempStatistics->isChecked() && frameCurveSelect->isVisibleTo(this)) {
        const int table = std::min(temperatureSelectionWidget->rowCount() * kRowHeight + 34, kMaxTableHeight);
        temperatureSelectionWidget->setFixedHeight(table);
        setFixedHeight(table + (frameExportType->isVisibleTo(this) ? 384 : 324));
    } else if (radioButtonTempMatrix->isChecked() && m_mode != 1) {
        const int table = std::min(ruleSelectionWidget->rowCount() * kRowHeight, kMaxTableHeight);
        ruleSelectionWidget->setFixedHeight(table);
        setFixedHeight(table + 384);
    } else {
        setFixedHeight(330);
    }
}

// By the time either of the two signals of a switch arrives, the buttons already show the new
// state, so running twice gives the same result. The check marks in the table being hidden are
// kept and return when the user switches back.
void VideoExportTempMatrixDlg::onExportTypeButtonToggled(QAbstractButton*, bool)
{
    if (radioButtonTempMatrix->isChecked()) {
        m_exportType = 0;
        frameTempCharacterSelect->hide();
        frameCurveSelect->hide();
        frameRuleSelect->setVisible(m_mode != 1);
    } else {
        m_exportType = 1;
        frameTempCharacterSelect->hide();
        frameRuleSelect->hide();
        frameCurveSelect->show();
    }
    updateHeight();
}

void VideoExportTempMatrixDlg::onExportFrameCountToggled(QAbstractButton*, bool)
{
    // Disabling the frame disables the sliders and spin boxes inside it, yet they keep their
    // values for a later return to the custom range.
    frameSpan->setEnabled(!radioButtonExportAll->isChecked());
}

void VideoExportTempMatrixDlg::onCheckBoxSelAllRuleChange(int nState)
{
    if (nState == Qt::PartiallyChecked)
        return;
    checkBoxSelAllRule->setTristate(false);
    for (auto& row : m_ruleCells) {
        for (auto& entry : row.second) {
            Cell& cell = entry.second;
            // Disabled cells are passed over, so select-all cannot check a rule that has no
            // matrix.
            if (isEligible(cell.ruleType, m_exportType) && cell.checkBox->isEnabled())
                setCheckedQuietly(cell.checkBox, nState == Qt::Checked);
        }
    }
    // One recount replaces the signals held back above. If no cell could be changed, the count is
    // 0 and the select-all box the user just checked goes clear again.
    followRuleCells();
}

void VideoExportTempMatrixDlg::onCheckBoxSelAllCurveChange(int nState)
{
    if (nState == Qt::PartiallyChecked)
        return;
    checkBoxSelAllCurve->setTristate(false);
    for (auto& row : m_curveCells) {
        for (auto& entry : row.second) {
            QCheckBox* box = entry.second.checkBox;
            // Minimum and average of a point rule are disabled and stay clear here, which is why
            // the total compared with in followCurveCells() counts enabled boxes only.
            if (box->isCheckable() && box->isEnabled())
                setCheckedQuietly(box, nState == Qt::Checked);
        }
    }
    followCurveCells();
}

// Counts from the boxes each time instead of adding and subtracting per signal, so the number
// stays right even after changes made with signals blocked.
int VideoExportTempMatrixDlg::checkedRuleCount() const
{
    int count = 0;
    for (const auto& row : m_ruleCells)
        for (const auto& entry : row.second)
            count += entry.second.checkBox->isChecked() ? 1 : 0;
    return count;
}

int VideoExportTempMatrixDlg::checkedCurveCount() const
{
    int count = 0;
    for (const auto& row : m_curveCells)
        for (const auto& entry : row.second)
            count += entry.second.checkBox->isChecked() ? 1 : 0;
    return count;
}

// With 7 suitable rules, 3 checked cells make the select-all box partly checked, 7 make it checked
// and 0 clear it.
void VideoExportTempMatrixDlg::followRuleCells()
{
    m_checkedRuleCount = checkedRuleCount();
    followCells(checkBoxSelAllRule, m_checkedRuleCount,
                m_checkedRuleCount > 0 && m_checkedRuleCount != m_eligibleRuleCount);
}

void VideoExportTempMatrixDlg::followCurveCells()
{
    m_checkedCurveCount = checkedCurveCount();
    followCells(checkBoxSelAllCurve, m_checkedCurveCount,
                m_checkedCurveCount > 0 && m_checkedCurveCount < m_enabledCurveCount);
}

// Shows the reason beside the widget after 200 ms, without blocking. The timer has the dialog as
// its context, so it does not fire once the dialog is gone, and the QPointer covers the widget
// being deleted in between.
void VideoExportTempMatrixDlg::refuse(QWidget* widget, const QString& text)
{
    QPointer<QWidget> target(widget);
    QTimer::singleShot(200, this, [target, text] {
        if (target)
            BrixControl::CToolTip::showText(target->mapToGlobal(QPoint(0, 10)), text, target);
    });
}

// Closes the dialog only if the choice can be exported; on a refusal it returns without calling
// the base class, so the dialog stays open with the user's input. Only the table of the current
// export type is checked, and the other may be empty.
void VideoExportTempMatrixDlg::accept()
{
    if (m_exportType == 0 && checkedRuleCount() == 0) {
        refuse(ruleSelectionWidget, dialogText(kNoRule));
        return;
    }
    if (m_exportType == 1 && checkedCurveCount() == 0) {
        refuse(temperatureSelectionWidget, dialogText(kNoCurve));
        return;
    }
    if (radioButtonCustom->isChecked()) {
        for (QSpinBox* spin : {static_cast<QSpinBox*>(spinBoxStartFrame), static_cast<QSpinBox*>(spinBoxEndFrame)}) {
            if (spin->value() > spin->maximum()) {
                refuse(spin, dialogText(kFrameRange).arg(1).arg(spin->maximum()));
                return;
            }
        }
        // Equal values pass and export a single frame: 12 to 12 is accepted, 12 to 11 refused.
        // With all frames selected this test is skipped, so leftover values in the disabled span
        // do not matter.
        if (spinBoxEndFrame->value() < spinBoxStartFrame->value()) {
            refuse(spinBoxStartFrame, dialogText(kEndBeforeStart));
            spinBoxStartFrame->setFocus();
            return;
        }
    }
    BrixControl::CBaseDialogWithBottom::accept();
}

// Reads the result straight from the widgets. The folder and file name are not set here; the
// caller fills them in after its own path dialog.
VideoTempExportInfo VideoExportTempMatrixDlg::exportInfo() const
{
    VideoTempExportInfo info;
    info.exportKind = radioButtonTempMatrix->isChecked() ? 0 : 1;
    info.ruleFlags[0] = checkBoxMaxTemp->isChecked();
    info.ruleFlags[1] = checkBoxMinTemp->isChecked();
    info.ruleFlags[2] = checkBoxAvgTemp->isChecked();
    if (info.exportKind == 0) {
        for (const auto& row : m_ruleCells)
            for (const auto& entry : row.second)
                if (entry.second.checkBox->isChecked())
                    info.ruleIdVec.push_back(entry.second.ruleId);
    } else {
        for (const auto& row : m_curveCells) {
            std::vector<int> statistics;
            int ruleId = 0;
            for (const auto& entry : row.second) {
                ruleId = entry.second.ruleId;
                // Columns 1 to 3 become the statistics 0, 1 and 2 for maximum, minimum and
                // average, the same order as ruleFlags. A row with maximum and average checked
                // yields {0, 2}.
                if (entry.second.checkBox->isChecked())
                    statistics.push_back(entry.first - 1);
            }
            // A rule with nothing checked is left out of both the id list and the curve map, so
            // the two name the same rules.
            if (!statistics.empty()) {
                info.ruleIdVec.push_back(ruleId);
                info.selectedCurveIDMap[ruleId] = std::move(statistics);
            }
        }
    }
    info.allFrames = radioButtonExportAll->isChecked();
    // The span is filled in even when all frames are chosen, so a reader has to look at allFrames
    // first. Both numbers count from 1 and include the last frame; the slider values equal the
    // spin box values that accept() checked, because the pairs are linked.
    info.firstFrame = sliderStartFrame->value();
    info.lastFrame = sliderEndFrame->value();
    info.totalFrameCount = sliderEndFrame->maximum();
    return info;
}

} // namespace Tarvik
