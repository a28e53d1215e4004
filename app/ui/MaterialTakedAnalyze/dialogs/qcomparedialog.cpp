/*
 * Compares the pictures of a material group in up to three panels, one for each phase from 1 to 3.
 * Each material is copied and analysed, the rules tagged with a phase are drawn into its thermal
 * and visible pictures, and the outcome is kept as a PhaseInfo in m_phaseInfos and as item data in
 * that phase's combo box. Later choices show these ready-made pictures and refill a table without
 * analysing again. The records hold raw rule pointers into m_copies, so the copies must live as
 * long as the records do.
 */
#include "app/ui/MaterialTakedAnalyze/dialogs/qcomparedialog.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/model/groupmodels.h"
#include "app/model/materialgroup.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/pictureimages.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DiagnosisLevels.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace Tarvik {

namespace {

constexpr int kPanelPictureWidth = 265;
constexpr int kPanelPictureHeight = 200;
constexpr int kRowHeight = 32;
// Larger pictures are shrunk before the rules are drawn: 4096 x 3072 is rendered at 2048 x 1536.
constexpr int kLargestSide = 2048;

// Three translation contexts are in use: QCompareDialog for the form, Tarvik::QCompareDialog for
// the frame's texts and the diagnosis level, QObject for table captions and phase names. A key
// looked up in a context that lacks it is shown as the key itself.
QString compareFormText(const char* key)
{
    return QCoreApplication::translate("QCompareDialog", key);
}

QString compareDialogText(const char* key)
{
    return QCoreApplication::translate("Tarvik::QCompareDialog", key);
}

QString objectText(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

// The registration under the name the combo boxes' item data use.
const int kPhaseInfoType = qRegisterMetaType<Tarvik::PhaseInfo>("PhaseInfo");

// The item stays enabled but can be neither edited nor selected. Callers hand it straight to a
// model, which then owns it.
QStandardItem* fixedItem(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setFlags(item->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsSelectable));
    return item;
}

void layoutMargins(QBoxLayout* layout, const char* name, int spacing, int margin)
{
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margin, margin, margin, margin);
}

// Restores the cursor however the constructor ends.
class WaitCursor
{
public:
    // Override cursors form a stack, so each push needs exactly one pop. A copied object would pop
    // twice, hence the deleted copy operations.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The tables are sized to hold all their rows and columns: no frame or scroll bars eat into them.
void fitTable(QTableView* table)
{
    table->setFrameShape(QFrame::NoFrame);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Fits the picture inside 265 x 200 without distorting it: 500 x 500 becomes 200 x 200, which the
// label centres.
QPixmap panelPixmap(const QImage& picture)
{
    return QPixmap::fromImage(picture.scaled(QSize(kPanelPictureWidth, kPanelPictureHeight), Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
}

} // namespace

// initConnections has to come last: adding the first entry to an empty combo box and choosing the
// initial entry both change the current index, and with the signals connected each change would
// run showPhaseInfo once more. initUi has to precede fillResults, which writes into the models
// created there.
QCompareDialog::QCompareDialog(int currentIndex, PictureGroupModel* groupModel, QWidget* parent)
    : BrixControl::CBaseDialogWithBottom(parent), m_currentIndex(currentIndex), m_groupModel(groupModel)
{
    Q_UNUSED(kPhaseInfoType);
    const WaitCursor waiting;
    setObjectName(QStringLiteral("QCompareDialog"));
    buildForm();
    collectPhaseInfos();
    initUi();
    fillResults();
    initConnections();
}

// The combo boxes are child widgets and are destroyed after the members, so without this order
// they would still hold rule pointers into released copies. Clearing emits index -1, which
// onComboBoxIndexChanged ignores.
QCompareDialog::~QCompareDialog()
{
    // The combo boxes' records point into the copies: drop them first.
    for (const Panel& panel : m_panels)
        panel.combo->clear();
    m_phaseInfos.clear();
    m_copies.clear();
}

QList<PhaseInfo> QCompareDialog::phaseInfos(int phase) const
{
    // Looked up with find because a key in m_phaseInfos means that the phase has entries;
    // operator[] would create an empty list and break that rule.
    const auto found = m_phaseInfos.find(phase);
    return found == m_phaseInfos.end() ? QList<PhaseInfo>() : found->second;
}

QString QCompareDialog::ruleNameText(const Rule& rule)
{
    return QString::fromStdString(rule.getRuleInfo().strName);
}

void QCompareDialog::buildForm()
{
    QWidget* form = GetSetUpUiWidget();
    form->resize(857, 511);
    form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* outer = new QVBoxLayout(form);
    layoutMargins(outer, "verticalLayout_4", 6, 11);

    auto* scroll = new BrixControl::CScrollArea(form);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    // The dialog's dark colour behind the light texts; the scroll area shows it through.
    scroll->viewport()->setAutoFillBackground(false);
    // The tables' rows fill their fixed heights exactly: the cells' grid lines close them at
    // the right and the bottom, so only the top and left edges get a border line.
    form->setStyleSheet(QStringLiteral("QScrollArea#scrollArea, QWidget#scrollAreaWidgetContents"
                                       " { background: transparent; border: none; }"
                                       " QTableView { border: none; border-left: 1px solid #3A3F48;"
                                       " border-top: 1px solid #3A3F48; }"));
    outer->addWidget(scroll);
    // Created without a parent; setWidget at the end of this method hands it to the scroll area,
    // which then owns it.
    m_scrollContents = new QWidget;
    m_scrollContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_scrollContents->setGeometry(0, 0, 836, 490);
    auto* contents = new QVBoxLayout(m_scrollContents);
    layoutMargins(contents, "verticalLayout_5", 6, 11);

    auto* choice = new QHBoxLayout;
    choice->setObjectName(QStringLiteral("horizontalLayout"));
    choice->setSpacing(6);
    auto* caption = new BrixControl::CLabel(m_scrollContents);
    caption->setObjectName(QStringLiteral("label"));
    caption->setFixedHeight(32);
    caption->setText(compareFormText("showPictrueName"));
    choice->addWidget(caption);
    m_thermalRadio = new BrixControl::CRadioButton(m_scrollContents);
    m_thermalRadio->setObjectName(QStringLiteral("radioButton_thermal"));
    // Auto-exclusive buttons switch each other off only among siblings, so both radio buttons need
    // the same parent.
    m_thermalRadio->setAutoExclusive(true);
    m_thermalRadio->setText(compareFormText("ThermalImaging"));
    choice->addWidget(m_thermalRadio);
    m_visibleRadio = new BrixControl::CRadioButton(m_scrollContents);
    m_visibleRadio->setObjectName(QStringLiteral("radioButton_vis"));
    m_visibleRadio->setAutoExclusive(true);
    m_visibleRadio->setText(compareFormText("VisibleLight"));
    choice->addWidget(m_visibleRadio);
    choice->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    contents->addLayout(choice);

    m_resultTable = new QTableView(m_scrollContents);
    m_resultTable->setObjectName(QStringLiteral("tableView"));
    m_resultTable->setFixedHeight(100);
    m_resultTable->setMaximumWidth(813);
    contents->addWidget(m_resultTable);

    auto* gap = new QLabel(m_scrollContents);
    gap->setObjectName(QStringLiteral("label_2"));
    gap->setFixedHeight(12);
    contents->addWidget(gap);

    auto* panels = new QHBoxLayout;
    panels->setObjectName(QStringLiteral("horizontalLayout_2"));
    // The three panels take 3 x 265 + 2 x 7 = 809 pixels side by side.
    panels->setSpacing(7);
    static const char* const kNames[3][5] = {
        {"widgetA", "verticalLayout", "comboBox_A", "label_APix", "tableView_A"},
        {"widgetB", "verticalLayout_2", "comboBox_B", "label_BPix", "tableView_B"},
        {"widgetC", "verticalLayout_3", "comboBox_C", "label_CPix", "tableView_C"},
    };
    // Panel i belongs to phase i + 1; the other methods rely on this when they index m_panels with
    // phase - 1.
    for (int i = 0; i < 3; ++i) {
        Panel& panel = m_panels[size_t(i)];
        panel.widget = new QWidget(m_scrollContents);
        panel.widget->setObjectName(QLatin1String(kNames[i][0]));
        auto* column = new QVBoxLayout(panel.widget);
        layoutMargins(column, kNames[i][1], 6, 11);
        // No side margins: the three panels fit the dialog's width side by side.
        column->setContentsMargins(0, 11, 0, 11);
        panel.combo = new BrixControl::CBaseComboBox(panel.widget);
        panel.combo->setObjectName(QLatin1String(kNames[i][2]));
        column->addWidget(panel.combo);
        panel.picture = new QLabel(panel.widget);
        panel.picture->setObjectName(QLatin1String(kNames[i][3]));
        panel.picture->setFixedSize(kPanelPictureWidth, kPanelPictureHeight);
        panel.picture->setAlignment(Qt::AlignCenter);
        column->addWidget(panel.picture);
        panel.table = new QTableView(panel.widget);
        panel.table->setObjectName(QLatin1String(kNames[i][4]));
        panel.table->setFixedWidth(kPanelPictureWidth);
        // Room for two rows of 32 pixels. showPhaseInfo later sets the exact height and counts
        // only what exceeds these 64.
        panel.table->setMaximumHeight(64);
        column->addWidget(panel.table);
        column->addItem(new QSpacerItem(263, 13, QSizePolicy::Minimum, QSizePolicy::Expanding));
        panels->addWidget(panel.widget);
    }
    panels->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    contents->addLayout(panels);
    scroll->setWidget(m_scrollContents);
}

// Fills m_phaseInfos in the order of the group's ids. A material can appear under several phases,
// once for each phase that has drawable rules. Without a group or a manager the map stays empty
// and fillResults finds no entries.
void QCompareDialog::collectPhaseInfos()
{
    MaterialGroup* group = m_groupModel ? m_groupModel->currentGroup() : nullptr;
    if (!group)
        return;
    const std::vector<unsigned> ids = group->getTakedIds();
    MaterialTakedManager* manager = ::findTakedManager();
    if (!manager)
        return;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const TakedMaterial* source = manager->getTakedMaterial(ids[i]);
        if (!source)
            continue;
        const std::shared_ptr<TakedMaterial> copy(createMaterialCopy(source));
        if (!copy)
            continue;
        // The list keeps the copy alive after this pass, because the PhaseInfo records point to
        // its rules.
        m_copies.append(copy);
        // m_currentIndex counts from one: with 3, the material at i = 2 is the current one. Its
        // copy keeps its image data, while the others release theirs below.
        const bool current = int(i) == m_currentIndex - 1;
        if (!current)
            copy->uncacheImages();
        {
            // The three analyses finish before makePhaseInfo reads the copy's rules, results and
            // pictures.
            const auto control = std::make_shared<TakedMaterialAnalyzControl>(0);
            control->tempAnalyze(copy.get());
            control->imgAnalyze(copy.get(), false);
            control->imgMatchAnalyze(copy.get());
        }
        for (int phase = 1; phase <= 3; ++phase) {
            PhaseInfo info;
            // The position in the group, not in m_copies, as skipped materials are counted too.
            // chooseInitialEntries uses it to recognise the same material in different phases.
            info.index = int(i);
            // The map entry is created only on success, so each list in m_phaseInfos holds at
            // least one record.
            if (makePhaseInfo(copy.get(), phase, info))
                m_phaseInfos[phase].append(info);
        }
        if (!current) {
            // Must wait until all three phases are rendered, since each call of makePhaseInfo
            // reads the copy's pictures again.
            copy->releaseImageData(2);
            copy->cacheImages();
        }
    }
}

// Succeeds only if the material has a display picture, at least one rule drawn for this phase and
// an analysed visible picture. On failure info may be partly filled, and the caller discards it.
bool QCompareDialog::makePhaseInfo(TakedMaterial* material, int phase, PhaseInfo& info) const
{
    const std::map<uint32_t, Rule*> rules = material->getRules();
    // Fetched anew for each phase, because renderPhaseRules replaces the picture with one that has
    // this phase's rules drawn in.
    QImage thermal = displayPictureImage(*material);
    if (thermal.isNull())
        return false;
    if (!renderPhaseRules(thermal, phase, material, rules, info))
        return false;
    info.thermalPixmap = panelPixmap(thermal);
    info.name = QString::fromStdString(material->getFileInfo().strFileName);
    info.phase = phase;

    QImage visible = analysedPictureImage(*material);
    if (visible.isNull())
        return false;
    // thermal is by now the rendered picture, so the visible one is fitted to that size and the
    // rules come out at a similar scale in both.
    visible = visible.scaled(thermal.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The rule ids were already recorded by the first call; writing them again under the same keys
    // adds no duplicates.
    renderPhaseRules(visible, phase, material, rules, info);
    info.visiblePixmap = panelPixmap(visible);
    return true;
}

// Draws the rules of one phase into the picture by way of a temporary scene and records them in
// info.rules. The picture is both input and output: it becomes the rendered scene, or null when no
// rule could be drawn.
bool QCompareDialog::renderPhaseRules(QImage& picture, int phase, const TakedMaterial* material,
                                      const std::map<uint32_t, Rule*>& rules, PhaseInfo& info)
{
    DiagramScene scene;
    scene.setBackgroundBrush(QColor(0x1A, 0x1F, 0x26));
    scene.setRulePenColor(QColor(0x08, 0xFF, 0x00));
    if (picture.width() > kLargestSide || picture.height() > kLargestSide)
        scene.setImage(picture.scaled(kLargestSide, kLargestSide, Qt::KeepAspectRatio, Qt::FastTransformation));
    else
        scene.setImage(picture);
    // The rules are placed by the size of the picture in the scene, which can be smaller than the
    // one passed in; using the original size would shift them on a shrunk picture.
    const QSize size = scene.pictureItem()->pixmap().size();

    for (const auto& [id, rule] : rules) {
        if (!rule || rule->getType() == 1 || int(rule->getGroupTag(material)) != phase)
            continue;
        // Recorded before any drawing, so a rule whose item the scene refuses still appears in the
        // panel's table.
        info.rules[id] = rule;
        QGraphicsItem* created = makeRuleItem(int32_t(rule->getType()), int(id));
        MeasureItem* item = measureItemCast(created);
        if (!item) {
            delete created; // listed, not drawn
            continue;
        }
        const RuleInfo ruleInfo = rule->getRuleInfo();
        placeRuleItem(item, RulePointBlock::of(ruleInfo), size.width(), size.height());
        if (!scene.addMeasureItem(item))
            continue; // the scene takes a refused item out and deletes it
        item->applyAdornment(MeasureItem::NameLabel, ruleNameText(*rule), QString());
        item->setPenColor(rulePenColor(ruleInfo, rule->getRuleResult().bAlarm));
    }
    // Has to run before the rendering, so that no rule is drawn in its selected state.
    deselectRuleItems(&scene);
    // Counts the items the scene accepted, not the recorded rules: a phase whose rules are all
    // undrawable yields no entry for this material.
    if (scene.measureItems().isEmpty()) {
        picture = QImage();
        return false;
    }
    picture = scene.renderPreviewImage();
    return true;
}

void QCompareDialog::initUi()
{
    setFixedSize(870, 640);
    SetCloseBtnVisible(true);
    SetCancelBtnVisible(false);
    SetConfirmBtnText(compareDialogText("Close"));
    SetTitle(compareDialogText("ComparisonResultsName"));
    m_thermalRadio->setChecked(true);

    // Every cell gets an item first, because item() returns null for an unset cell and the setText
    // calls here and in fillResults do not check. Columns 0 and 2 hold captions, 1 and 3 values.
    m_resultModel = new QStandardItemModel(3, 4, this);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            m_resultModel->setItem(row, column, fixedItem(QString()));
    m_resultTable->setModel(m_resultModel);
    // The widths add up to 812; with the 1 pixel border on the left this is the maximum width of
    // 813 set in buildForm.
    const int widths[4] = {160, 246, 160, 246};
    for (int column = 0; column < 4; ++column)
        m_resultTable->setColumnWidth(column, widths[column]);
    fitTable(m_resultTable);
    m_resultTable->horizontalHeader()->hide();
    m_resultTable->verticalHeader()->hide();
    for (int row = 0; row < 3; ++row)
        m_resultTable->setRowHeight(row, kRowHeight);
    m_resultModel->item(0, 0)->setText(objectText("TheNameOfTheMeasurin"));
    m_resultModel->item(1, 0)->setText(objectText("TheEnvironmentTemperCOFDvJQz"));
    m_resultModel->item(2, 0)->setText(objectText("EnvironmentalHumiditTnAZdyfF"));
    m_resultModel->item(0, 2)->setText(objectText("TheDiagnosisOrBwMcWbz"));
    m_resultModel->item(1, 2)->setText(objectText("TemperatureMeasuringKTWOLjCh"));
    m_resultModel->item(2, 2)->setText(objectText("Emissivity"));

    for (Panel& panel : m_panels) {
        panel.model = new QStandardItemModel(0, 2, this);
        // The proxy sorts the view by rule name while the source model keeps the order in which
        // the rows were added.
        panel.proxy = new QSortFilterProxyModel(this);
        panel.proxy->setSourceModel(panel.model);
        panel.table->setModel(panel.proxy);
        fitTable(panel.table);
        panel.table->horizontalHeader()->hide();
        panel.table->verticalHeader()->hide();
        panel.table->verticalHeader()->setDefaultSectionSize(kRowHeight);
        // Without mouse tracking a view emits entered only while a mouse button is held, and the
        // tool tip with the cell's text would not appear on hovering.
        panel.table->setMouseTracking(true);
        QTableView* table = panel.table;
        connect(table, &QTableView::entered, table, [table](const QModelIndex& index) {
            QToolTip::showText(QCursor::pos(), index.data(Qt::DisplayRole).toString(), table);
        });
    }
}

void QCompareDialog::fillResults()
{
    MaterialGroup* group = m_groupModel ? m_groupModel->currentGroup() : nullptr;
    MaterialTakedManager* manager = ::findTakedManager();
    if (!group || group->takedIdCount() == 0 || !manager)
        return;

    // The upper table describes the group by its first material, read from the manager's object
    // and not from a copy. If that material is missing or not an IRTakedMaterial, the cast gives
    // null and the value cells stay empty, the group name included.
    const auto* first = dynamic_cast<const IRTakedMaterial*>(manager->getTakedMaterial(group->materialIdAt(0)));
    if (first) {
        GlobalTempParam param;
        first->getGlobalTempParam(param);
        InternationalSetting units;
        const int tempUnit = units.tempUnit();
        const int lengthUnit = units.lengthUnit();
        m_resultModel->item(0, 1)->setText(group->getName());
        m_resultModel->item(1, 1)->setText(formatNumber(convertTemperature(param.ambientTemp, 0, tempUnit), 1)
                                           + temperatureUnitSymbol(tempUnit));
        m_resultModel->item(2, 1)->setText(formatNumber(param.humidity, 0) + QStringLiteral("%"));
        m_resultModel->item(1, 3)->setText(formatNumber(convertLength(param.distance, 0, lengthUnit), 1)
                                           + lengthUnitSymbol(lengthUnit));
        m_resultModel->item(2, 3)->setText(formatFloat(param.emissivity, 2));
        if (first->getFileType() == MaterialKind_OfflinePicture) {
            const OfflineExtraData data = first->getOfflineData();
            // The camera's level when the camera diagnosed, else the program's.
            const int level = data.word0 != 0 ? data.storedDiagnosisLevel : data.diagnosisLevel;
            DiagnosisLevelInfo levelInfo;
            // A level that diagnosisLevelInfo does not accept leaves the cell empty.
            if (diagnosisLevelInfo(level, levelInfo))
                m_resultModel->item(0, 3)->setText(compareDialogText(levelInfo.textKey));
        }
    }

    static const char* const kPhaseNames[3] = {"PhaseAName", "PhaseBName", "PhaseCName"};
    for (int phase = 1; phase <= 3; ++phase) {
        const Panel& panel = m_panels[size_t(phase - 1)];
        const auto found = m_phaseInfos.find(phase);
        // A phase without records has no key in the map, so its panel disappears from the row.
        if (found == m_phaseInfos.end()) {
            panel.widget->hide();
            continue;
        }
        // Entries are added in list order, so a position in the list is also the index in the
        // combo box; chooseInitialEntries depends on that. Each item carries its own copy of the
        // record.
        for (const PhaseInfo& info : found->second)
            panel.combo->addItem(objectText(kPhaseNames[phase - 1]) + QStringLiteral("-") + info.name,
                                 QVariant::fromValue(info));
    }
    chooseInitialEntries();
}

// Suppose phase 1 has the pictures 0 and 1 and phase 2 only picture 0. Phase 2 is shorter and goes
// first, taking picture 0; phase 1 then finds 0 in shown and takes picture 1. In the opposite
// order both panels would show picture 0.
void QCompareDialog::chooseInitialEntries()
{
    // Each panel gets a picture no other panel shows, where it can: the shortest lists first
    // (every list compared with the first remaining one).
    QList<int> lists;
    for (const auto& entry : m_phaseInfos)
        lists.append(entry.first);
    QSet<int> shown;
    while (!lists.isEmpty()) {
        int chosen = 0;
        const int firstCount = m_phaseInfos[lists.first()].size();
        for (int k = 1; k < lists.size(); ++k)
            if (m_phaseInfos[lists[k]].size() < firstCount)
                chosen = k;
        const int phase = lists[chosen];
        const QList<PhaseInfo>& entries = m_phaseInfos[phase];
        // Stays at the first entry when every picture of this phase is already shown elsewhere;
        // the list is never empty, so index 0 exists.
        int pick = 0;
        for (int j = 0; j < entries.size(); ++j) {
            if (!shown.contains(entries[j].index)) {
                shown.insert(entries[j].index);
                pick = j;
                break;
            }
        }
        // Called directly, since the combo boxes' signals are not connected yet and
        // setCurrentIndex alone would leave the panel blank.
        showPhaseInfo(entries[pick]);
        m_panels[size_t(phase - 1)].combo->setCurrentIndex(pick);
        lists.removeAt(chosen);
    }
}

void QCompareDialog::initConnections()
{
    connect(m_thermalRadio, &QRadioButton::clicked, this, &QCompareDialog::onRadioBtnClicked);
    connect(m_visibleRadio, &QRadioButton::clicked, this, &QCompareDialog::onRadioBtnClicked);
    // The three combo boxes share one slot, which finds out through sender() which of them
    // changed.
    for (const Panel& panel : m_panels)
        connect(panel.combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &QCompareDialog::onComboBoxIndexChanged);
}

void QCompareDialog::showPanelPicture(const Panel& panel, const PhaseInfo& info) const
{
    panel.picture->setPixmap(m_visibleRadio->isChecked() ? info.visiblePixmap : info.thermalPixmap);
}

void QCompareDialog::showPhaseInfo(const PhaseInfo& info)
{
    // A phase outside 1 to 3 has no panel and would index past the array.
    if (info.phase < 1 || info.phase > 3)
        return;
    const Panel& panel = m_panels[size_t(info.phase - 1)];
    // clear() removes the columns too, so they are restored before the widths are set; a width for
    // a missing column would be lost. 135 and 130 add up to the panel's 265 pixels.
    panel.model->clear();
    panel.model->setColumnCount(2);
    panel.table->setColumnWidth(0, 135);
    panel.table->setColumnWidth(1, 130);
    const int unit = InternationalSetting().tempUnit();
    for (const auto& entry : info.rules) {
        // Points into one of m_copies, so the result read below is that of the analysed copy.
        const Rule* rule = entry.second;
        if (!rule || rule->getType() == 1)
            continue;
        const double maximum = convertTemperature(rule->getRuleResult().fMaxTemp, 0, unit);
        panel.model->appendRow({fixedItem(ruleNameText(*rule)),
                                fixedItem(formatNumber(maximum, 1) + temperatureUnitSymbol(unit))});
        panel.table->setRowHeight(panel.model->rowCount() - 1, kRowHeight);
    }
    panel.proxy->sort(0, Qt::AscendingOrder);

    // The table is made exactly as high as its rows, as it has no scroll bars: 5 rows give 160
    // pixels.
    const int height = panel.model->rowCount() * kRowHeight;
    panel.table->setFixedHeight(height);
    // Only grows, because the three panels share the contents' height and a shorter choice in one
    // must not cut off a longer table in another. 5 rows exceed the two already counted by 96, so
    // the contents become at least 596 high.
    m_tallestTable = std::max(m_tallestTable, height - 64);
    m_scrollContents->setFixedHeight(m_tallestTable + 500);
    showPanelPicture(panel, info);
}

void QCompareDialog::onComboBoxIndexChanged(int index)
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    // Index -1 comes from clearing a combo box and has no record behind it.
    if (!combo || index < 0)
        return;
    // The record names its own phase, so showPhaseInfo finds the right panel without being told
    // which combo box was used.
    showPhaseInfo(combo->itemData(index, Qt::UserRole).value<PhaseInfo>());
}

void QCompareDialog::onRadioBtnClicked()
{
    for (const Panel& panel : m_panels) {
        // Hidden panels have no record to show. isHidden reports only an explicit hide(), so the
        // test also works while the dialog itself is not yet on screen.
        if (panel.widget->isHidden() || panel.combo->currentIndex() < 0)
            continue;
        // Only the pixmap is exchanged; the table lists the same rules for both kinds of picture
        // and stays as it is.
        showPanelPicture(panel, panel.combo->currentData(Qt::UserRole).value<PhaseInfo>());
    }
}

} // namespace Tarvik
