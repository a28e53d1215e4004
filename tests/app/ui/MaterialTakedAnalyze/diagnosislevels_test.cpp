// The diagnosis levels, the labels that show them, the value provider of the formulas and
// the mismatch bar of offline pictures.
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DiagnosisLevels.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ReDiagnoseMismatchedWidget.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace Tarvik;

namespace diagnosistest {

// An offline picture with the camera's level, its comparison flag and the program's level.
std::unique_ptr<OfflinePicTakedMaterial> offlineWithLevels(int device, int client, int compare = 1)
{
    // The offline data is changed in a local copy and takes effect only when it is set back.
    auto material = std::make_unique<OfflinePicTakedMaterial>(std::string(), 0);
    OfflineExtraData data = material->getOfflineData();
    data.storedDiagnosisLevel = device;
    data.diagnosisFormulaIndex = compare;
    data.diagnosisLevel = client;
    material->setOfflineData(data);
    return material;
}

// The result of findChild is used without a null check, so the name has to be that of a QLabel
// inside the widget.
QString labelText(QWidget& widget, const char* name)
{
    return widget.findChild<QLabel*>(QLatin1String(name))->text();
}

} // namespace diagnosistest

using namespace diagnosistest;

TEST(DiagnosisLevels, TableOfLevels)
{
    // One row per level with what the lookup returns for it and what the label then shows. The key
    // is what the table stores, and the text is what a user reads.
    struct Row
    {
        int level;
        const char* key;
        const char* text; // the English text the label shows
        const char* style;
        int tag;
        Qt::GlobalColor colour;
    };
    // Colour tags do not follow the level numbers: level 2 has tag 2 but level 1 has tag 4. One
    // must not be used in place of the other.
    const Row rows[] = {
        {0, "DPMFdIVQSpVaXwllsz", "Not diagnosed", "NotDiagnosed", 0, Qt::white},
        {1, "Normal", "Normal", "Normal", 4, Qt::green},
        {2, "EmergencyDefectsfovnmUGIeZ", "Emergency defect", "Emergency", 2, Qt::red},
        {3, "ToBeDeterminedCyIYoMsUWu", "To be determined", "pending", 6, Qt::gray},
        {4, "GeneralDefectsGVRSzKRiok", "General defect", "General", 5, Qt::blue},
        {5, "SeriousDefectHyrpkQThWC", "Serious defect", "Serious", 3, Qt::yellow},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        DiagnosisLevelInfo info;
        // ASSERT, because the fields compared next are meaningful only after a successful lookup.
        ASSERT_TRUE(diagnosisLevelInfo(row.level, info));
        EXPECT_STREQ(info.textKey, row.key);
        EXPECT_STREQ(info.styleValue, row.style);
        EXPECT_EQ(info.colorTag, row.tag);
        EXPECT_EQ(info.thumbnailColor, row.colour);
        QLabel label;
        setDiagnosisResultLabel(&label, row.level);
        EXPECT_EQ(label.text(), QString::fromUtf8(row.text));
        EXPECT_EQ(label.property("DiagnosisResult").toString(), QString::fromLatin1(row.style));
    }
    // The values just outside 0..5 and one further off. The label starts with a text, so an empty
    // one afterwards proves that it was cleared and not merely left alone.
    for (int outside : {-1, 6, 9}) {
        DiagnosisLevelInfo info;
        EXPECT_FALSE(diagnosisLevelInfo(outside, info));
        QLabel label(QStringLiteral("old"));
        setDiagnosisResultLabel(&label, outside);
        EXPECT_TRUE(label.text().isEmpty());
        EXPECT_TRUE(label.property("DiagnosisResult").toString().isEmpty());
    }
    setDiagnosisResultLabel(nullptr, 1); // nothing to label
}

TEST(DiagnosisLevels, StyleRulesOnTheValueApplyAtOnce)
{
    QLabel label;
    label.setStyleSheet(QStringLiteral("QLabel[DiagnosisResult=\"Emergency\"] { color: #ff0000; }"
                                       "QLabel[DiagnosisResult=\"Normal\"] { color: #00ff00; }"));
    // Polishes the label while it has no level yet. Qt does not evaluate property selectors again
    // by itself when a property changes, so the colours below appear only if
    // setDiagnosisResultLabel has the style applied anew.
    label.ensurePolished();
    setDiagnosisResultLabel(&label, 2);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0xff, 0, 0));
    // A second change on the same label shows that the earlier colour is replaced.
    setDiagnosisResultLabel(&label, 1);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0xff, 0));
}

TEST(DiagnosisLevels, VariableProviderReadsTheRuleOfTheId)
{
    IRTakedMaterial material;
    RuleInfo info;
    // The lookup goes by the id 3 given to the rule; this name plays no part in the calls below.
    info.strName = "R3";
    auto* rule = new Rule(3, RuleType_Rectangle, info);
    RuleResult result;
    // Values chosen for their text form: six significant digits turn 36.123456 into 36.1235 and
    // 1234567 into 1.23457e+06, and 20.0 loses its decimals.
    result.fMaxTemp = 36.123456f;
    result.fMinTemp = -4.5f;
    result.fAvgTemp = 20.0f;
    result.fCenterTemp = 1234567.0f;
    rule->setRuleResult(result);
    ASSERT_TRUE(material.addRule(rule));
    struct Row
    {
        std::string name;
        int rule;
        std::string value;
    };
    // An unknown variable, an id without a rule and a negative id all give the text "Error"
    // instead of a number, as does a missing material below.
    const Row rows[] = {
        {"MaxT", 3, "36.1235"},
        {"MinT", 3, "-4.5"},
        {"AverageT", 3, "20"},
        {"CentralT", 3, "1.23457e+06"},
        {"MaxT", 4, "Error"},
        {"Hottest", 3, "Error"},
        {"MaxT", -1, "Error"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(diagnosisVariableValue(&material, row.name, row.rule), row.value) << row.name << ' ' << row.rule;
    EXPECT_EQ(diagnosisVariableValue(nullptr, "MaxT", 3), "Error");
}

TEST(ReDiagnoseMismatchedWidget, FormAndEntries)
{
    ReDiagnoseMismatchedWidget bar;
    EXPECT_EQ(bar.objectName(), QStringLiteral("ReDiagnoseMismatchedWidget"));
    EXPECT_EQ(bar.size(), QSize(650, 66));
    EXPECT_EQ(bar.minimumHeight(), 66);
    EXPECT_EQ(bar.maximumHeight(), 66);
    // These object names are the keys by which the tests find the labels, so renaming one in the
    // widget breaks the lookups here.
    for (const char* name : {"m_pWarningIconLabel", "m_pTitleLabel", "m_pDeviceLabel", "label_3",
                             "m_pDiagnosisResultLabel", "label_7", "m_pClientLabel", "label_9",
                             "m_pDiagnosisResultClientLabel", "label_12", "m_pManualDianosisLabel"})
        EXPECT_NE(bar.findChild<QLabel*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(bar.findChild<QLabel*>(QStringLiteral("m_pWarningIconLabel"))->size(), QSize(46, 46));
    auto* combo = bar.findChild<BrixControl::CComboBox*>(QStringLiteral("m_cmbBoxResult"));
    ASSERT_EQ(combo, bar.resultComboBox());
    EXPECT_EQ(combo->size(), QSize(180, 32));
    EXPECT_EQ(combo->iconSize(), QSize(24, 24));
    ASSERT_EQ(combo->count(), 6);
    // Entries are not in the order of the level numbers: index 2 holds level 4. Code that needs
    // the level has to read the item data, not the index.
    const int order[] = {0, 1, 4, 5, 2, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(combo->itemData(i, Qt::UserRole).toInt(), order[i]);
        EXPECT_EQ(combo->itemText(i), diagnosisLevelText(order[i]));
    }
    auto* ok = bar.findChild<BrixControl::CPrimaryButton*>(QStringLiteral("m_btnOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->size(), QSize(58, 32));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(labelText(bar, "m_pTitleLabel"), QStringLiteral("The diagnosis of the camera and of this program differ"));
}

TEST(ReDiagnoseMismatchedWidget, ShowsBothLevelsAndPreselectsTheCameras)
{
    struct Row
    {
        int device;
        int client;
        QString deviceText;
        QString clientText;
        QString deviceStyle;
        int selectedLevel; // -1: nothing selected
    };
    // The camera's level decides the selection, the program's level only its own label. A level
    // outside 0..5 shows "-", has no style value and selects nothing, even when the program's
    // level is a valid one, as in the third row.
    const Row rows[] = {
        {4, 1, QStringLiteral("General defect"), QStringLiteral("Normal"), QStringLiteral("General"), 4},
        {2, 5, QStringLiteral("Emergency defect"), QStringLiteral("Serious defect"),
         QStringLiteral("Emergency"), 2},
        {9, 0, QStringLiteral("-"), QStringLiteral("Not diagnosed"), QString(), -1},
        {-1, 7, QStringLiteral("-"), QStringLiteral("-"), QString(), -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.device);
        ReDiagnoseMismatchedWidget bar;
        auto material = offlineWithLevels(row.device, row.client);
        bar.setTakedMaterial(material.get());
        EXPECT_EQ(labelText(bar, "m_pDiagnosisResultLabel"), row.deviceText);
        EXPECT_EQ(labelText(bar, "m_pDiagnosisResultClientLabel"), row.clientText);
        EXPECT_EQ(bar.findChild<QLabel*>(QStringLiteral("m_pDiagnosisResultLabel"))->property("DiagnosisResult").toString(),
                  row.deviceStyle);
        if (row.selectedLevel < 0)
            EXPECT_EQ(bar.resultComboBox()->currentIndex(), -1);
        else
            EXPECT_EQ(bar.resultComboBox()->currentData().toInt(), row.selectedLevel);
    }
    ReDiagnoseMismatchedWidget untouched;
    // Without a material the labels stay empty, which differs from the "-" shown for an unknown
    // level.
    untouched.setTakedMaterial(nullptr);
    EXPECT_TRUE(labelText(untouched, "m_pDiagnosisResultLabel").isEmpty());
}

TEST(ReDiagnoseMismatchedWidget, ConfirmSendsTheChosenLevel)
{
    ReDiagnoseMismatchedWidget bar;
    auto material = offlineWithLevels(4, 1);
    bar.setTakedMaterial(material.get());
    // The spy starts after the material is set, so it counts only what the selection and the click
    // send.
    QSignalSpy chosen(&bar, &ReDiagnoseMismatchedWidget::signalDiagnosisResultChanged);
    // findData turns level 5 into its index, which is 3. Changing the selection must send nothing
    // by itself, since exactly one signal is expected after the click.
    bar.resultComboBox()->setCurrentIndex(bar.resultComboBox()->findData(5));
    bar.findChild<QPushButton*>(QStringLiteral("m_btnOK"))->click();
    ASSERT_EQ(chosen.count(), 1);
    // The signal carries the enumeration value and not the combo box index.
    EXPECT_EQ(chosen.at(0).at(0).value<DIAGNOSE_RESULT>(), DIAGNOSE_SERIOUS);
}
