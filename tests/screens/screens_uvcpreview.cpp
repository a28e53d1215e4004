// The live camera preview: without a camera (the empty-state picture and text, no colour
// bar), and on a frame with three rules, its temperatures in the value table and at the
// marks.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "rimage/StandardRImage.h"
#include "tests/screens/gallery.h"

#include <QImage>

#include <cmath>

using namespace Tarvik;

namespace {

// Points are stored in the order given and counted in iPointCount, so an empty list, as the global
// rule passes, leaves a count of 0. The five flags go by position into byOptions.
RuleInfo liveRule(const char* name, std::initializer_list<RulePoint> points, std::array<int, 5> flags)
{
    RuleInfo info;
    info.strName = name;
    info.iPointCount = uint32_t(points.size());
    int i = 0;
    for (const RulePoint& p : points)
        info.points[i++] = p;
    for (size_t f = 0; f < flags.size(); ++f)
        info.byOptions[f] = uint8_t(flags[f]);
    return info;
}

// Marks every value as state 0. The centre isn't passed in: it sits at 500, 500 and repeats the
// average, so a rule showing its centre shows avg there.
RuleResult liveResult(float max, RulePoint maxAt, float min, RulePoint minAt, float avg)
{
    RuleResult r;
    r.fMaxTemp = max;
    r.iMaxX = maxAt.x;
    r.iMaxY = maxAt.y;
    r.iMaxState = 0;
    r.fMinTemp = min;
    r.iMinX = minAt.x;
    r.iMinY = minAt.y;
    r.iMinState = 0;
    r.fAvgTemp = avg;
    r.iAvgState = 0;
    r.fCenterTemp = avg;
    r.iCenterX = 500;
    r.iCenterY = 500;
    r.iCenterState = 0;
    return r;
}

// A 256 x 192 frame: a warm spot on a cool background, grey-red like a palette picture.
OndraSDK::Image liveFrame()
{
    // Three bytes a pixel with no row padding: a row takes 768 bytes and the frame 147456,
    // matching the 24 bits per pixel set below.
    std::vector<uint8_t> rgb(size_t(256) * 192 * 3);
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 256; ++x) {
            const double d = std::hypot(x - 150.0, y - 70.0);
            // Heat falls by 1.6 per pixel from 230 at (150, 70) and is held at 0 from a distance
            // of about 144, where the plain background begins.
            const int heat = std::max(0, 230 - int(d * 1.6));
            uint8_t* p = rgb.data() + (size_t(y) * 256 + size_t(x)) * 3;
            // At the centre (heat 230) red is 260 capped to 255, green 145 and blue 14 raised to
            // 20; with no heat the pixel is 30, 30, 90. The limits keep the casts to a byte from
            // wrapping.
            p[0] = uint8_t(std::min(255, 30 + heat));
            p[1] = uint8_t(std::min(255, 30 + heat / 2));
            p[2] = uint8_t(std::max(20, 90 - heat / 3));
        }
    }
    OndraSDK::Image image;
    image.width = 256;
    image.height = 192;
    image.bitsPerPixel = 24;
    image.data.assign(rgb.data(), rgb.size());
    return image;
}

IRTakedMaterial* liveMaterial(int mode)
{
    OndraSDK::StandardRImage picture;
    picture.setDefault();
    auto* material = new IRTakedMaterial(picture);
    TakedMaterialFileInfo file;
    file.strFileName = "live.jpg";
    file.iFileType = MaterialKind_StandardPicture;
    material->setFileInfo(file);
    material->setDisplayImage(liveFrame());
    MaterialCapability capability;
    capability.byRadiometric = 1;
    capability.byRadiometric2 = 1;
    material->setCapabilityFlags(capability);
    // Changes a copy of the current settings, so the fields not named here keep their values.
    ImageProcessParam process = material->getImageProcessConfig();
    process.agcMode = 1;
    // Temperatures are held here as integers scaled by 8192: 18.2 becomes 149094 and 61.4 becomes
    // 502988. Both ends match the global rule's minimum and maximum below; change them together.
    process.analysedRangeLow = int32_t(18.2 * 8192);
    process.analysedRangeHigh = int32_t(61.4 * 8192);
    material->setImageProcessParam(process);
    material->setTextShowPos(mode);
    material->setTextShowItems({1, 1, 1, 0, 0});
    struct Entry
    {
        int id;
        RuleTypeEnum type;
        RuleInfo info;
        RuleResult result;
    };
    // Positions are in thousandths of the frame, which puts the hot marks on the warm spot of
    // liveFrame(): 150 of 256 is 586 and 70 of 192 is 365. A point has a single temperature, so P1
    // repeats 60.9 as maximum, minimum and average.
    const Entry entries[] = {
        {0, RuleType_Global, liveRule("Global", {}, {1, 1, 0, 0, 0}),
         liveResult(61.4f, {588, 365}, 18.2f, {90, 880}, 27.5f)},
        {1, RuleType_Point, liveRule("P1", {{590, 370}}, {1, 0, 1, 0, 0}),
         liveResult(60.9f, {590, 370}, 60.9f, {590, 370}, 60.9f)},
        {2, RuleType_Line, liveRule("L1", {{80, 800}, {700, 300}}, {1, 1, 1, 0, 0}),
         liveResult(55.3f, {620, 340}, 19.8f, {100, 790}, 31.6f)},
        {3, RuleType_Rectangle, liveRule("R1", {{420, 150}, {780, 150}, {780, 600}, {420, 600}}, {1, 1, 0, 0, 0}),
         liveResult(61.2f, {586, 368}, 24.7f, {770, 590}, 40.1f)},
    };
    for (const Entry& e : entries) {
        auto* rule = new Rule(e.id, uint32_t(e.type), e.info);
        rule->setRuleResult(e.result);
        // A refused rule still belongs to this loop and is deleted here; an accepted one must not
        // be.
        if (!material->addRule(rule))
            delete rule;
    }
    return material;
}

QWidget* previewOn(int mode)
{
    auto* preview = new UvcPreviewWidget;
    preview->resize(640, 480);
    // Both models are children of the preview, so Qt deletes them with it.
    auto* live = new UvcTakedMaterialModel(preview);
    auto* params = new ParamSettingModel(preview);
    params->setMainTakedMaterialModel(live);
    preview->setTabWindow(nullptr);
    preview->setMaterialModel(live);
    preview->setParamSettingModel(params);
    IRTakedMaterial* material = liveMaterial(mode);
    params->setTakedMaterial(material);
    // The same size as the picture from liveFrame(); keep the two in step.
    preview->preparePicture(256, 192);
    live->setFrameMaterial(material, 1, true);
    return preview;
}

// The constant exists for its initialiser, which registers the screens during static
// initialisation. A QWidget needs a running QApplication, so the widgets are made inside the
// callbacks and not here.
const bool uvcpreviewRegistered = [] {
    Screens::registerScreen(QStringLiteral("UvcPreviewWidget"), QStringLiteral("no-camera"),
                            [](Screens::GalleryContext&) {
                                auto* preview = new UvcPreviewWidget;
                                preview->resize(640, 480);
                                preview->setTabWindow(nullptr);
                                preview->resetView();
                                return preview;
                            });
    Screens::registerScreen(QStringLiteral("UvcPreviewWidget"), QStringLiteral("table"),
                            [](Screens::GalleryContext&) { return previewOn(2); });
    Screens::registerScreen(QStringLiteral("UvcPreviewWidget"), QStringLiteral("values-at-marks"),
                            [](Screens::GalleryContext&) { return previewOn(1); });
    return true;
}();

} // namespace
