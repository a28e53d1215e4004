// The rule colour dialog (a colour preselected) and the two tick-box tables of the display
// settings with a partly ticked header, a rule without a centre value and three
// temperature-difference rules.
#include "app/ui/ruleDisplay/ruledisplaytables.h"
#include "app/ui/publicWidget/ruleSetting/rulesettingdialog.h"
#include "app/ui/ruleDisplay/selecolordialog.h"
#include "app/ui/ruleDisplay/setdisplaydialog.h"
#include "app/control/material/rule.h"
#include "platform/brixcontrol/brixviews.h"
#include "tests/screens/gallery.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <memory>
#include <vector>

using namespace Tarvik;

namespace {

// Makes one table row. Maximum, minimum and average apply to each rule and the average is ticked
// throughout; only the first two ticks and whether a centre value applies differ between rows. The
// centre tick is left at its default.
TempRuleDisplayItem rule(const QString& name, bool max, bool min, bool centreApplicable)
{
    TempRuleDisplayItem item;
    item.name = name;
    item.maxApplicable = item.minApplicable = item.averageApplicable = true;
    item.centreApplicable = centreApplicable;
    item.maxTicked = max;
    item.minTicked = min;
    item.averageTicked = true;
    return item;
}

// A template, so that each call uses the functions of the view's own class. With both scroll bars
// off, rows or columns beyond the view's size cannot be reached by a bar, so the callers' sizes
// have to fit the content.
template <class View>
void plainTable(View* view)
{
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setShowGrid(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QWidget* tables()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("RuleDisplayTables"));
    auto* layout = new QVBoxLayout(panel);
    auto* ruleView = new BrixControl::CTableView(panel);
    // A view does not take ownership of its model or delegate, so both get the view as parent and
    // are deleted with it.
    auto* ruleModel = new TempRuleDisplayTableModel(ruleView);
    // The maximum is ticked for R1 and Line L1 but not R2, the minimum for R1 and R2 but not Line
    // L1, so both columns are mixed, while the average is ticked in all three rows.
    ruleModel->setItems({rule(QStringLiteral("R1"), true, true, true), rule(QStringLiteral("R2"), false, true, true),
                         rule(QStringLiteral("Line L1"), true, false, false)});
    ruleView->setModel(ruleModel);
    ruleView->setItemDelegate(new TempRuleDisplayDelegate(ruleView));
    plainTable(ruleView);
    // Five columns of 86 fill the fixed width of 430 exactly.
    for (int column = 0; column < 5; ++column)
        ruleView->setColumnWidth(column, 86);
    // Row heights come from the delegate's size hints for the model's data, so this has to follow
    // setModel and setItemDelegate.
    ruleView->resizeRowsToContents();
    // Room for four rows of 36, one more than the three rules.
    ruleView->setFixedSize(430, 4 * 36);
    layout->addWidget(ruleView);

    auto* diffView = new BrixControl::CTableView(panel);
    auto* diffModel = new TempDiffRuleDisplayTableModel(diffView);
    // The third name is much longer than its 214 pixel column, so the picture also shows how the
    // delegate deals with a text that does not fit.
    diffModel->setItems({{QStringLiteral("Dt1"), 1, true}, {QStringLiteral("Dt2"), 2, false},
                         {QStringLiteral("A very long temperature difference name"), 3, true}});
    diffView->setModel(diffModel);
    diffView->setItemDelegate(new TempDiffRuleDisplayDelegate(diffView));
    plainTable(diffView);
    diffView->setColumnWidth(0, 214);
    diffView->setColumnWidth(1, 214);
    diffView->resizeRowsToContents();
    diffView->setFixedSize(430, 49);
    layout->addWidget(diffView);
    panel->resize(460, 250);
    // On the ground of the display settings dialog.
    return Screens::onGround(panel);
}

const bool ruledisplayRegistered = [] {
    Screens::registerScreen(QStringLiteral("SelecColorDialog"), QStringLiteral("rule colour red"),
                            [](Screens::GalleryContext&) -> QWidget* {
                                auto* dialog = new SelecColorDialog;
                                dialog->setRuleColor(QColor(QStringLiteral("#FF0000")));
                                dialog->setAlarmColor(QColor(QStringLiteral("#FFBE00")));
                                return dialog;
                            });
    Screens::registerScreen(QStringLiteral("RuleDisplayTables"), QStringLiteral("partly ticked"),
                            [](Screens::GalleryContext&) { return tables(); });
    return true;
}();

} // namespace

namespace {

// Id 0 gives the global rule with alarm type 0, and another id gives R1 with alarm type 1. The
// threshold and the other measuring values are the same for both, so the two screens differ only
// by the rule.
Tarvik::RuleSettingInput sampleRule(int id, bool offline)
{
    Tarvik::RuleSettingInput input;
    input.ruleId = id;
    input.ruleType = 4;
    input.name = id == 0 ? QStringLiteral("Global") : QStringLiteral("R1");
    input.colour = 0xFF08FF00;
    input.emissivity = 0.95f;
    input.distance = 1.5f;
    input.reflectedTemperature = 20;
    input.alarmType = id == 0 ? 0 : 1;
    input.alarmThreshold = 60;
    input.cameraRangeLow = -20;
    input.cameraRangeHigh = 150;
    input.ambientTemperature = 25;
    input.humidity = 60;
    input.offline = offline;
    // Both rules are listed whichever one is opened, so ids 0 and 1 find themselves in the list.
    // Another id would be named R1 but have no entry here.
    input.rules = {{0, {QStringLiteral("Global"), 0}}, {1, {QStringLiteral("R1"), 0}}};
    return input;
}

const bool registeredRuleSetting = [] {
    Screens::registerScreen(QStringLiteral("RuleSettingDialog"), QStringLiteral("rule with alarm"),
                            [](Screens::GalleryContext&) -> QWidget* {
                                auto* dialog = new Tarvik::RuleSettingDialog;
                                dialog->setRuleInput(sampleRule(1, true));
                                return dialog;
                            });
    Screens::registerScreen(QStringLiteral("RuleSettingDialog"), QStringLiteral("global rule"),
                            [](Screens::GalleryContext&) -> QWidget* {
                                auto* dialog = new Tarvik::RuleSettingDialog;
                                dialog->setRuleInput(sampleRule(0, true));
                                return dialog;
                            });
    return true;
}();

} // namespace

namespace {

// Keeps the sample rules as long as the dialog that shows them.
class SampleRules : public QObject
{
public:
    explicit SampleRules(QObject* parent)
        : QObject(parent)
    {
    }
    // Held by pointer, so the rules stay at the same address when the vector grows, and the raw
    // pointers given to the dialog remain valid.
    std::vector<std::unique_ptr<Tarvik::Rule>> rules;
    std::vector<std::unique_ptr<Tarvik::ArithmeticRule>> differences;
};

// Fills the display dialog with three rules and three differences. The dialog gets maps of raw
// pointers, while the objects themselves belong to the holder.
QWidget* displayDialog(int position)
{
    auto* dialog = new Tarvik::SetDisplayDialog;
    // As a child of the dialog, the holder is deleted by the QWidget base destructor, after the
    // destructor of SetDisplayDialog has run, so the rules outlive that code too.
    auto* holder = new SampleRules(dialog);
    std::map<int, Tarvik::Rule*> rules;
    const std::pair<int, uint32_t> kinds[] = {{0, RuleType_Global}, {1, RuleType_Rectangle}, {2, RuleType_Point}};
    for (const auto& kind : kinds) {
        RuleInfo info;
        info.strName = kind.first == 0 ? "Global" : "R" + std::to_string(kind.first);
        info.byOptions[0] = 1;
        // Option 1 is off for the point rule, id 2, and on for the other two; options 0 and 2 are
        // on for all three. The rules thus disagree in one option only.
        info.byOptions[1] = kind.first != 2;
        info.byOptions[2] = 1;
        holder->rules.push_back(std::make_unique<Tarvik::Rule>(kind.first, kind.second, info));
        rules[kind.first] = holder->rules.back().get();
    }
    std::map<int, Tarvik::ArithmeticRule*> differences;
    for (int id = 1; id <= 3; ++id) {
        ArithmeticRuleInfo info;
        info.strName = "Dt" + std::to_string(id);
        // Dt1 and Dt3 are flagged and Dt2 is not, which gives the differences a mixed state as
        // well.
        info.byFlag = id != 2;
        holder->differences.push_back(std::make_unique<Tarvik::ArithmeticRule>(id, Tarvik::ArithmeticKind_Difference, info));
        // The map key is the same id the rule was constructed with, here and for the rules above.
        differences[id] = holder->differences.back().get();
    }
    dialog->setDisplayPosition(position);
    dialog->setRuleResults(rules);
    dialog->setTempDiffResults(differences);
    return dialog;
}

// Both screens use the same rules and differences and differ only in the display position.
const bool registeredDisplay = [] {
    Screens::registerScreen(QStringLiteral("SetDisplayDialog"), QStringLiteral("upper-left corner"),
                            [](Screens::GalleryContext&) { return displayDialog(Tarvik::UpperLeftCorner); });
    Screens::registerScreen(QStringLiteral("SetDisplayDialog"), QStringLiteral("off"),
                            [](Screens::GalleryContext&) { return displayDialog(Tarvik::Hidden); });
    return true;
}();

} // namespace
