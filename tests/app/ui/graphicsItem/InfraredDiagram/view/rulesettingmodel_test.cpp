// The rule property dialog filled from the material model over generated pictures opened
// through the registry.
#include "app/control/material/materialtakedmanager.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/publicWidget/ruleSetting/lineeditwithtext.h"
#include "app/ui/publicWidget/ruleSetting/rulesettingdialog.h"
#include "core/settings/basesetting.h"
#include "tests/app/control/material/material_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Tarvik;

namespace {

// The dialog is filled by initParameterWidgets from a model, which in turn reads a picture that
// the registry has opened from a real file. Each test writes generated picture bytes into a
// temporary folder, registers the file, hands the resulting material to a model and compares the
// dialog's widgets with the values the model reports. Units are set to Celsius and metres first,
// because the expected temperature text is built from the model's numbers without any conversion.
class RuleSettingModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        InternationalSetting().setLengthUnit(InternationalSetting::Metre);
    }
    // The registry keeps the material, so callers must not delete the pointer. The EXPECT checks
    // let the function run on after a failure, so the result should be tested for null before use.
    TakedMaterial* open(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const QString path = m_dir.filePath(QString::fromStdString(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        file.close();
        takeid id = 0;
        EXPECT_TRUE(m_registry.addMaterialTaked(id, path.toStdString()));
        return m_registry.getTakedMaterial(id);
    }

    // Members are destroyed in reverse order, so the registry lets go of its materials before the
    // folder with their files is removed.
    QTemporaryDir m_dir;
    MaterialTakedManager m_registry;
};

TEST_F(RuleSettingModelTest, GlobalRuleOfAnOfflinePicture)
{
    TakedMaterial* material = open("v1.jpg", MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture()));
    ASSERT_NE(material, nullptr);
    MainTakedMaterialModel model;
    model.setTakedMaterial(material);
    ASSERT_TRUE(model.hasRule(0));

    RuleSettingDialog dialog;
    dialog.initParameterWidgets(&model, 0);
    dialog.show();
    // isVisible() is true only once the window itself is shown, so the visibility checks below
    // need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 5000));
    const RuleInfo global = model.getRuleInfo(0);
    EXPECT_EQ(dialog.nameEdit()->text(), QString::fromStdString(global.strName));
    EXPECT_TRUE(dialog.nameEdit()->isReadOnly());
    EXPECT_TRUE(dialog.enviroTempEdit()->isVisible());
    EXPECT_FALSE(dialog.colorView()->isVisible());
    const GlobalTempParam params = model.getGlobalTempParam();
    QLocale locale;
    // Without this option a limit such as 1500 could be written with a thousands separator and
    // differ from the dialog's text.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    EXPECT_EQ(dialog.tempRangeEdit()->text(), locale.toString(double(params.cameraRangeLow), 'f', 1) + "~"
                                                  + locale.toString(double(params.cameraRangeHigh), 'f', 1));
    EXPECT_EQ(dialog.refTempEdit()->isEnabled(), model.getCapability().byOffline != 0);
    // A value rounded to one decimal is off by at most 0.05, and 0.06 leaves room for
    // floating-point error.
    EXPECT_NEAR(dialog.values().reflectedTemperature, global.fReflectedTemp, 0.06);
}

TEST_F(RuleSettingModelTest, MissingRuleOrModelLeavesTheDialogUnfilled)
{
    TakedMaterial* material = open("hot.jpg", MaterialFixtures::savedPicture(*MaterialFixtures::standardPicture()));
    MainTakedMaterialModel model;
    model.setTakedMaterial(material);
    for (MainTakedMaterialModel* source : {&model, static_cast<MainTakedMaterialModel*>(nullptr)}) {
        RuleSettingDialog dialog;
        dialog.initParameterWidgets(source, 4711);
        EXPECT_TRUE(dialog.nameEdit()->text().isEmpty());
        // QDialog::accept() would set the result to Accepted, so a result that is still Rejected
        // shows that the confirmation was ignored.
        dialog.setResult(QDialog::Rejected);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << "confirm does nothing";
    }
}

} // namespace
