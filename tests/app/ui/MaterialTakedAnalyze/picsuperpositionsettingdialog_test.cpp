// The picture page's superposition dialog: defaults, master switch, confirm and cancel.
#include "tests/app/ui/MaterialTakedAnalyze/userrecord_fixture.h"

#include "app/ui/MaterialTakedAnalyze/picsuperpositionsettingdialog.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/superpositionitems.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"

#include <QFile>
#include <QSettings>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

class SuperpositionDialogTest : public UserRecordTest
{
protected:
    void TearDown() override
    {
        // The override is set outside the fixture object and would outlast the test that set it,
        // changing the texts seen by later tests in the same process.
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt);
        UserRecordTest::TearDown();
    }
    // Looks the box up by its object name. findChild gives null for a name no child has, so the
    // names must match those set in the dialog.
    static QCheckBox* box(QWidget& dialog, const char* name) { return dialog.findChild<QCheckBox*>(QLatin1String(name)); }
};

} // namespace

TEST_F(SuperpositionDialogTest, DefaultsSwitchAndConfirm)
{
    PicSuperpositionSettingDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(800, 466));
    auto* sw = dialog.findChild<BrixControl::CSwitchControl*>(QStringLiteral("pSuperpositionSwitch"));
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(sw->isChecked());
    struct Row
    {
        const char* name;
        bool checked;
    } rows[] = {{"pEmissityCheckBox", false}, {"pDistanceCheckBox", false},   {"pEnvTempCheckBox", false},
                {"pRuleNameCheckBox", true},  {"pRuleResCheckBox", true},     {"pPseudoColBarCheckBox", true},
                {"pLogoCheckBox", true}};
    // The rows serve twice: here for the defaults, and below to check that each box is hidden
    // while the master switch is off.
    for (const Row& row : rows)
        EXPECT_EQ(box(dialog, row.name)->isChecked(), row.checked) << row.name;
    EXPECT_EQ(dialog.findChild<InfraredDiagram*>(QStringLiteral("pPreviewView"))->size(), QSize(328, 240));
    const SuperpositionPreview& preview = dialog.preview();
    EXPECT_EQ(preview.view()->foregroundText().isEmpty(), false);
    // The dialog's marker places and texts.
    const auto* max = preview.sampleRuleItem()->adornment(MeasureItem::MaxMarker);
    // Both pointers are checked in a fatal assertion because the next line reads through them.
    ASSERT_TRUE(max && max->label);
    EXPECT_EQ(static_cast<TextItem*>(max->label)->text(), QStringLiteral("15.4"));

    // Master switch off: options and overlays hidden, texts empty; on: back.
    dialog.show();
    // The dialog is shown before this click because a child widget of a window that is not shown
    // reports isVisible as false. Without that, the checks for hidden boxes would pass whatever
    // the switch did.
    sw->click();
    EXPECT_FALSE(dialog.flags().enable);
    for (const Row& row : rows)
        EXPECT_FALSE(box(dialog, row.name)->isVisible()) << row.name;
    EXPECT_FALSE(preview.logoItem()->isVisible());
    EXPECT_FALSE(preview.paletteBarItem()->isVisible());
    EXPECT_FALSE(preview.sampleRuleItem()->isVisible());
    EXPECT_FALSE(preview.parameterItem()->isVisible());
    EXPECT_TRUE(preview.view()->foregroundText().isEmpty());
    sw->click();
    EXPECT_TRUE(box(dialog, "pLogoCheckBox")->isVisible());
    EXPECT_TRUE(preview.logoItem()->isVisible());
    EXPECT_TRUE(preview.sampleRuleItem()->isVisible());
    EXPECT_FALSE(preview.view()->foregroundText().isEmpty());

    // Confirm stores the eight choices.
    box(dialog, "pEmissityCheckBox")->setChecked(true);
    // Both boxes now differ from their defaults (emissivity was off, logo was on), so the values
    // read back below cannot be defaults that were never stored.
    box(dialog, "pLogoCheckBox")->setChecked(false);
    // The answerer must exist before exec, which blocks in its own event loop until the dialog is
    // closed.
    T::ScopedModalAnswerer answerer(T::clickConfirm());
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    QSettings record(BaseRecord::filePath(), QSettings::IniFormat);
    record.beginGroup(QStringLiteral("UserDataRecord"));
    // The keys are looked up in the settings file itself, including those of the boxes the test
    // left alone: confirming writes the whole set. Only their presence is checked here, the values
    // follow through UserDataRecord.
    for (const char* key : {"SuperpositionEnable", "Emissity", "Distance", "EnvTemp", "RuleName", "RuleRes",
                            "PseudoColorBar", "Logo"})
        EXPECT_TRUE(record.contains(QStringLiteral("SuperpositionSetting/") + QLatin1String(key))) << key;
    const SuperpositionSetting stored = UserDataRecord().superpositionSetting();
    EXPECT_TRUE(stored.emissivity);
    EXPECT_FALSE(stored.logo);
}

TEST_F(SuperpositionDialogTest, CancelLeavesTheRecordAlone)
{
    // Stores a record first, so that there is a file to open and compare.
    UserDataRecord().setSuperpositionSetting(SuperpositionSetting());
    QFile file(BaseRecord::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // A QFile that is already open cannot be opened again, and the same object reads the file a
    // second time below.
    file.close();
    PicSuperpositionSettingDialog dialog;
    box(dialog, "pRuleNameCheckBox")->setChecked(false);
    dialog.findChild<BrixControl::CSwitchControl*>(QStringLiteral("pSuperpositionSwitch"))->click();
    T::ScopedModalAnswerer answerer(T::reject());
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing the raw bytes also catches a cancel that writes equal settings in another form.
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(SuperpositionDialogTest, NeutralIdentityNamesTheLogoBoxShootingTime)
{
    // Set before the dialog is built, so that the override is already in force when the
    // constructor runs.
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(true);
    PicSuperpositionSettingDialog dialog;
    EXPECT_EQ(box(dialog, "pLogoCheckBox")->text(), QStringLiteral("Shooting time"));
    EXPECT_EQ(box(dialog, "pLogoCheckBox")->toolTip(), QStringLiteral("Shooting time"));
    box(dialog, "pLogoCheckBox")->setChecked(false);
    // Called directly, without exec or a click: accepting is enough to store the choices. The box
    // still sets the logo value although its text now names the shooting time.
    dialog.accept();
    EXPECT_FALSE(UserDataRecord().superpositionSetting().logo);
}
