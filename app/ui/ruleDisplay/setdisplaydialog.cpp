#include "app/ui/ruleDisplay/setdisplaydialog.h"

#include "app/control/material/rule.h"
#include "app/ui/ruleDisplay/ruledisplaytables.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

QString displayFormText(const char* key)
{
    return QCoreApplication::translate("SetDisplayDialog", key);
}

QString displayOwnText(const char* key)
{
    return QCoreApplication::translate("Tarvik::SetDisplayDialog", key);
}

BrixControl::CLabel* tableLabel(QWidget* parent, const char* name)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedWidth(177);
    label->setMinimumHeight(20);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

BrixControl::CTableView* table(QWidget* parent, const char* name, const QSize& size)
{
    auto* view = new BrixControl::CTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setFixedSize(size);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setAlternatingRowColors(false);
    // The columns fill the width exactly: no frame, no horizontal scrolling.
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

// A header check state as a summary state: checked all, partial some, else none.
int32_t summaryState(int checkState)
{
    if (checkState == Qt::Checked)
        return SummaryAll;
    if (checkState == Qt::PartiallyChecked)
        return SummarySome;
    return SummaryNone;
}

} // namespace

SetDisplayDialog::SetDisplayDialog()
    : CBaseDialogWithBottom(nullptr)
{
    setupForm(GetSetUpUiWidget());
    setFixedSize(674, 435);
    SetTitle(displayOwnText("The Temp. informatioName"));
    SetConfirmBtnText(displayOwnText("Confirm"));
    SetCancelBtnText(displayOwnText("UndoMerge"));
    SetCloseBtnVisible(true);
    setBtnLayout(12, 12, 12, 12);
    m_switchLabel->setText(displayOwnText("Enable"));
    m_positionLabel->setText(displayOwnText("Position"));
    m_ruleLabel->setText(displayOwnText("RulesOfTheInformation"));
    m_positionBox->addItem(displayOwnText("TheUpperLeftCorner"), int(UpperLeftCorner));
    m_positionBox->addItem(displayOwnText("AlongRuleDisplayugxEGOiYoFSQ"), int(AlongRule));

    m_ruleModel = new TempRuleDisplayTableModel;
    m_ruleDelegate = new TempRuleDisplayDelegate(this);
    m_ruleTable->setModel(m_ruleModel);
    m_ruleTable->setItemDelegate(m_ruleDelegate);
    for (int column = 0; column < 5; ++column)
        m_ruleTable->setColumnWidth(column, 86);
    m_ruleTable->verticalHeader()->setDefaultSectionSize(36);

    m_diffModel = new TempDiffRuleDisplayTableModel;
    m_diffDelegate = new TempDiffRuleDisplayDelegate(this);
    m_diffTable->setModel(m_diffModel);
    m_diffTable->setItemDelegate(m_diffDelegate);
    m_diffTable->setColumnWidth(0, 214);
    m_diffTable->setColumnWidth(1, 214);
    m_diffTable->verticalHeader()->setDefaultSectionSize(24);
    m_diffTable->setEmptyPixmap(QPixmap());

    connect(m_switch, &QAbstractButton::toggled, this, &SetDisplayDialog::onOpenDisplaySwitchBtn);
}

SetDisplayDialog::~SetDisplayDialog()
{
    // The views go with the dialog's widgets; the models after them.
    m_ruleTable->setModel(nullptr);
    m_diffTable->setModel(nullptr);
    delete m_ruleModel;
    delete m_diffModel;
}

void SetDisplayDialog::setupForm(QWidget* form)
{
    form->setObjectName(QStringLiteral("SetDisplayDialog"));
    form->resize(674, 437);
    form->setWindowTitle(displayFormText("SetDisplayDialog"));
    auto* outer = new QGridLayout(form);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addItem(new QSpacerItem(641, 36, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0, 1, 2);

    auto* content = new QVBoxLayout;
    content->setSpacing(16);
    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(10);
    m_switchLabel = new BrixControl::CLabel(form);
    m_switchLabel->setObjectName(QStringLiteral("OpenDisplayLabel"));
    m_switchLabel->setFixedSize(177, 24);
    m_switchLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_switchLabel->setWordWrap(false);
    m_switchLabel->setText(displayFormText("Enable"));
    m_switch = new BrixControl::CSwitchControl(form);
    m_switch->setObjectName(QStringLiteral("OpenDisplaySwitch"));
    m_switch->setFixedSize(48, 24);
    m_switch->setCheckable(true);
    switchRow->addWidget(m_switchLabel);
    switchRow->addWidget(m_switch);
    switchRow->addStretch();
    content->addLayout(switchRow);

    m_frame = new QFrame(form);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::NoFrame);
    auto* grid = new QGridLayout(m_frame);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(16);
    grid->setContentsMargins(0, 0, 0, 0);
    m_positionLabel = new BrixControl::CLabel(m_frame);
    m_positionLabel->setObjectName(QStringLiteral("PositionLabel"));
    m_positionLabel->setFixedSize(177, 32);
    m_positionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_positionLabel->setText(displayFormText("Position"));
    m_positionBox = new BrixControl::CBaseComboBox(m_frame);
    m_positionBox->setObjectName(QStringLiteral("PositionComboBox"));
    m_positionBox->setFixedSize(240, 32);
    m_ruleLabel = tableLabel(m_frame, "RuleInfoLabel");
    m_ruleLabel->setText(displayFormText("RulesOfTheInformation"));
    m_ruleTable = table(m_frame, "RuleInfoTableView", QSize(432, 145));
    m_diffLabel = tableLabel(m_frame, "TempDiffLabel");
    m_diffLabel->setText(displayFormText("TemperatureDifferencName"));
    m_diffTable = table(m_frame, "TempDiffRuleInfoTableView", QSize(432, 49));
    grid->addWidget(m_positionLabel, 0, 0);
    grid->addWidget(m_positionBox, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_ruleLabel, 1, 0);
    grid->addWidget(m_ruleTable, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addWidget(m_diffLabel, 2, 0);
    grid->addWidget(m_diffTable, 2, 1);
    content->addWidget(m_frame);

    outer->addLayout(content, 1, 0);
    outer->addItem(new QSpacerItem(27, 270, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    outer->addItem(new QSpacerItem(641, 117, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0, 1, 2);
}

void SetDisplayDialog::setPositionWidgetsVisible(bool visible)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{m_positionLabel, m_positionBox, m_ruleLabel, m_ruleTable,
                                                           m_diffLabel, m_diffTable})
        widget->setVisible(visible);
}

void SetDisplayDialog::setDisplayPosition(int position)
{
    m_position = position;
    switch (position) {
    case Hidden:
        m_switch->setToggle(false);
        setPositionWidgetsVisible(false);
        break;
    case AlongRule:
        m_switch->setToggle(true);
        m_positionBox->setCurrentIndex(1);
        setPositionWidgetsVisible(true);
        break;
    case UpperLeftCorner:
        m_switch->setToggle(true);
        m_positionBox->setCurrentIndex(0);
        setPositionWidgetsVisible(true);
        break;
    default:
        break;
    }
}

int SetDisplayDialog::displayPosition() const
{
    return m_position;
}

void SetDisplayDialog::setRuleResults(std::map<int, Rule*> rules)
{
    const int count = int(rules.size());
    if (count < 3) {
        const int shrink = (3 - count) * 36;
        setFixedHeight(height() - shrink);
        m_ruleTable->setFixedHeight(m_ruleTable->height() - shrink);
    }
    m_rules = std::move(rules);
    if (!m_ruleModel)
        return;
    QList<TempRuleDisplayItem> items;
    for (const auto& entry : m_rules) {
        const Rule* rule = entry.second;
        if (!rule)
            continue;
        const RuleInfo info = rule->getRuleInfo();
        TempRuleDisplayItem item;
        item.name = QString::fromStdString(info.strName);
        item.ruleId = entry.first;
        item.maxApplicable = item.minApplicable = item.averageApplicable = true;
        item.maxTicked = info.byOptions[0] != 0;
        item.minTicked = info.byOptions[1] != 0;
        item.averageTicked = info.byOptions[2] != 0;
        item.centreApplicable = entry.first == 0;
        item.centreTicked = item.centreApplicable && info.byOptions[3] != 0;
        item.differenceApplicable = rule->getType() != RuleType_Point;
        item.differenceTicked = info.byOptions[4] != 0;
        items.append(item);
    }
    m_ruleModel->setItems(items);
}

void SetDisplayDialog::setTempDiffResults(std::map<int, ArithmeticRule*> rules)
{
    m_arithmeticRules = std::move(rules);
    if (m_arithmeticRules.empty()) {
        // The empty table goes too, so the layout matches the reduced height.
        m_diffLabel->hide();
        m_diffTable->hide();
        setFixedHeight(height() - (m_diffTable->height() + 16));
        return;
    }
    if (m_position != Hidden)
        m_diffLabel->show();
    if (!m_diffModel)
        return;
    QList<TempDiffRuleDisplayItem> items;
    for (const auto& entry : m_arithmeticRules) {
        if (!entry.second)
            continue;
        const ArithmeticRuleInfo info = entry.second->getInfo();
        items.append({QString::fromStdString(info.strName), entry.first, info.byFlag != 0});
    }
    m_diffModel->setItems(items);
}

RuleInfoDisplaySummary SetDisplayDialog::displaySummary() const
{
    return m_summary;
}

void SetDisplayDialog::setDisplaySummary(const RuleInfoDisplaySummary& summary)
{
    m_summary = summary;
}

void SetDisplayDialog::onOpenDisplaySwitchBtn(bool on)
{
    setPositionWidgetsVisible(on);
    if (on) {
        m_position = UpperLeftCorner;
        m_positionBox->setCurrentIndex(0);
    } else {
        m_position = Hidden;
    }
}

void SetDisplayDialog::accept()
{
    if (m_switch->isChecked()) {
        m_position = m_positionBox->currentData().toInt();
        for (const TempRuleDisplayItem& item : m_ruleModel->items()) {
            const auto found = m_rules.find(item.ruleId);
            if (found == m_rules.end() || !found->second)
                continue;
            Rule* rule = found->second;
            RuleInfo info = rule->getRuleInfo();
            info.byOptions[0] = item.maxTicked;
            info.byOptions[1] = item.minTicked;
            info.byOptions[2] = item.averageTicked;
            info.byOptions[3] = item.centreTicked;
            info.byOptions[4] = item.differenceTicked;
            // The assignment marks the owner material modified and counts one change.
            rule->setRuleInfo(info);
        }
        const QList<TempRuleDisplayHeaderItem> header = m_ruleModel->headerItems();
        m_summary.maximum = summaryState(header.at(TempRuleDisplayTableModel::MaxHeader).checkState);
        m_summary.minimum = summaryState(header.at(TempRuleDisplayTableModel::MinHeader).checkState);
        m_summary.average = summaryState(header.at(TempRuleDisplayTableModel::AverageHeader).checkState);
        m_summary.difference = summaryState(header.at(TempRuleDisplayTableModel::DifferenceHeader).checkState);
        m_summary.centre = summaryState(header.at(TempRuleDisplayTableModel::CentreHeader).checkState);
        for (const TempDiffRuleDisplayItem& item : m_diffModel->items()) {
            const auto found = m_arithmeticRules.find(item.ruleId);
            if (found == m_arithmeticRules.end() || !found->second)
                continue;
            ArithmeticRuleInfo info = found->second->getInfo();
            info.byFlag = item.ticked;
            found->second->setInfo(info);
        }
    }
    done(QDialog::Accepted);
}

} // namespace Tarvik
