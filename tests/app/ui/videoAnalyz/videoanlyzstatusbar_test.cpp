// The video variant of the analysis pages' bottom bar: the ruler's check-button mode, the
// manual AGC controls kept hidden and the device texts shown once the parameter model is
// ready, and material changes that leave the bar alone.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/doublesliderruler.h"
#include "app/ui/MaterialTakedAnalyze/hintlabel.h"
#include "app/ui/videoAnalyz/videoanlyzstatusbar.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <memory>
#include <vector>

using namespace Tarvik;

namespace {

// Binds the bar and the parameter model to one shared material model, so a test can drive the bar
// through m_params or go past it and change m_model directly.
class VideoStatusBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_params.setMainTakedMaterialModel(&m_model);
        m_bar = std::make_unique<VideoAnlyzStatusBar>();
        m_bar->initAgcControls();
        m_bar->setMainTakedMaterialModel(&m_model);
        m_bar->setParamSettingModel(&m_params);
        m_bar->resize(1052, 48);
        m_bar->show();
    }
    void TearDown() override
    {
        // The bar goes first, then the model is reset while the materials in m_materials are still
        // alive, since the models are given raw pointers only.
        m_bar.reset();
        m_model.reset();
    }
    // Builds a picture material with one global rule and the given device model text. The fixture
    // keeps ownership, so the returned pointer stays valid until the fixture is destroyed, even
    // when the vector grows.
    IRTakedMaterial* material(const QString& deviceModel)
    {
        auto made = std::make_unique<IRTakedMaterial>();
        made->setFileType(MaterialKind_StandardPicture);
        made->addRule(new Rule(0, RuleType_Global, RuleInfo()));
        DeviceTexts texts;
        texts.strModel = deviceModel.toStdString();
        texts.strSerialNumber = "SN-7";
        made->setDeviceTexts(texts);
        m_materials.push_back(std::move(made));
        return m_materials.back().get();
    }
    // isHidden() reports the widget's own hidden state, whereas isVisible() would also depend on
    // whether the parents are shown.
    bool agcControlsHidden() const { return m_bar->slider()->isHidden() && m_bar->switchButton()->isHidden(); }
    bool deviceTextsShown() const { return !m_bar->deviceModelLabel()->isHidden() && !m_bar->hintLabel()->isHidden(); }

    VideoTakedMaterialModel m_model;
    ParamSettingModel m_params;
    std::vector<std::unique_ptr<IRTakedMaterial>> m_materials;
    std::unique_ptr<VideoAnlyzStatusBar> m_bar;
};

} // namespace

TEST_F(VideoStatusBarTest, ReadyModelShowsTheDeviceTextsAndKeepsTheAgcControlsHidden)
{
    EXPECT_TRUE(m_bar->slider()->isAutoSwitchEnabled());
    EXPECT_TRUE(agcControlsHidden());

    // This path goes through the parameter model, and it is the one that fills the device texts.
    ASSERT_TRUE(m_params.setTakedMaterial(material(QStringLiteral("TX-640"))));
    EXPECT_TRUE(agcControlsHidden());
    EXPECT_TRUE(deviceTextsShown());
    EXPECT_EQ(m_bar->deviceModelLabel()->text(), QStringLiteral("TX-640"));

    // Frames replace the material: the bar neither follows nor brings the controls back.
    for (uint32_t change : {7u, 1u, 2u}) {
        SCOPED_TRACE(change);
        // This path sets the material on the main model only. The label still reads TX-640
        // although the new material says OTHER, for each of the three change values.
        m_model.setTakedMaterial(material(QStringLiteral("OTHER")), change);
        EXPECT_TRUE(agcControlsHidden());
        EXPECT_TRUE(deviceTextsShown());
        EXPECT_EQ(m_bar->deviceModelLabel()->text(), QStringLiteral("TX-640"));
    }

    m_bar->hideDeviceTexts();
    EXPECT_TRUE(m_bar->deviceModelLabel()->isHidden());
    EXPECT_TRUE(m_bar->hintLabel()->isHidden());
}

TEST_F(VideoStatusBarTest, NullModelsAreIgnored)
{
    // A null must not undo the binding made in SetUp: the text TX-320 can reach the label only if
    // the bar still listens to m_params.
    m_bar->setMainTakedMaterialModel(nullptr);
    m_bar->setParamSettingModel(nullptr);
    ASSERT_TRUE(m_params.setTakedMaterial(material(QStringLiteral("TX-320"))));
    EXPECT_EQ(m_bar->deviceModelLabel()->text(), QStringLiteral("TX-320"));
}
