// The analysis window's picture: a generated radiometric material's rules put on the picture
// view with the rule-information overlay in its three positions (corner table, along the
// rules, off) and the table beside six rules; the temperature-difference dialog for a new
// rule, with a constant operand and with a constant outside the camera's range.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/model/groupmodels.h"
#include "app/model/materialgroup.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/tempdiffdialog.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ReDiagnoseMismatchedWidget.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "app/ui/publicWidget/ruleSetting/lineeditwithtext.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "tests/screens/gallery.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>

#include <cmath>
#include <cstring>
#include <memory>

using namespace Tarvik;

namespace {

// A warm blob on a cooler background, coloured like an iron palette.
// The gallery's palette: t from 0 (coldest) to 1 (hottest).
QRgb paletteColour(double t)
{
    // With t in 0 to 1 each channel stays inside a byte: t = 0 gives (40, 10, 70), t = 0.5 gives
    // (147, 60, 38) and t = 1 gives (255, 210, 30). Nothing clamps t here, so callers have to keep
    // it in that range.
    return qRgb(int(40 + 215 * t), int(10 + 200 * t * t), int(70 * (1 - t) + 30 * t * t * t));
}

// Generates the picture from a formula, without a file or random input, so the same size gives the
// same pixels on each run. The warm spot's position and width are fractions of the size, so they
// scale with it.
QImage thermalPicture(const QSize& size)
{
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Offsets from the blob's centre as fractions of the picture; at 640 x 480 the centre
            // is pixel (352, 240).
            const double dx = (x - size.width() * 0.55) / size.width();
            const double dy = (y - size.height() * 0.5) / size.height();
            // The exponential is at most 1 and the vertical gradient stays below 0.1, so t stays
            // below 0.9, inside what paletteColour accepts. At the blob's centre t is 0.8 + 0.05 =
            // 0.85; in the top left corner it is about 0.01.
            const double t = std::exp(-(dx * dx + dy * dy) * 8) * 0.8 + 0.1 * (y / double(size.height()));
            image.setPixel(x, y, paletteColour(t));
        }
    }
    return image;
}

// The palette's colour bar as the analysis gives it with a picture: hottest at the top.
QImage colourBar()
{
    QImage bar(QSize(16, 256), QImage::Format_RGB888);
    // Dividing by height - 1 makes both ends of the palette appear: row 0 has t = 1 and row 255
    // has t = 0. Dividing by the height would stop the bar just short of the coldest colour.
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x)
            bar.setPixel(x, y, paletteColour(1.0 - y / double(bar.height() - 1)));
    return bar;
}

// Copies a QImage into the SDK's image type as tightly packed rows. The picture has to be in a
// format of three bytes per pixel, as thermalPicture and colourBar make it, because the format is
// not checked or converted here.
OndraSDK::Image displayImageOf(const QImage& picture)
{
    OndraSDK::Image image;
    image.format = 2;
    image.width = uint32_t(picture.width());
    image.height = uint32_t(picture.height());
    image.bitsPerPixel = 24;
    // The row length is worked out from the width and not taken from bytesPerLine(), since QImage
    // pads its scan lines to four bytes: a picture 5 pixels wide has 15 bytes of colour in a 16
    // byte line. The multiplication is done in 64 bits.
    const uint64_t row = uint64_t(picture.width()) * 3;
    image.data.allocate(row * uint64_t(picture.height()));
    // Copying line by line leaves that padding behind; one memcpy of the whole buffer would shear
    // the picture at widths where the padding is not zero.
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(image.data.bytes() + row * uint64_t(y), picture.constScanLine(y), row);
    return image;
}

// Builds a rule's settings from its outline. The points go in unscaled and in the order given, and
// their number must not exceed what rule.points can hold; the callers here pass one (P1) to four
// (R1).
RuleInfo info(const char* name, std::initializer_list<RulePoint> points, int32_t color)
{
    RuleInfo rule;
    rule.strName = name;
    rule.iPointCount = uint32_t(points.size());
    int i = 0;
    for (const RulePoint& p : points)
        rule.points[i++] = p;
    rule.iColor = color;
    // These three options are on for each rule built here. The fourth keeps RuleInfo's default
    // unless the caller sets it, as overlayMaterial does for the global rule.
    rule.byOptions[0] = rule.byOptions[1] = rule.byOptions[2] = 1;
    return rule;
}

// Fills in a finished result, so no temperature is measured from the picture. The centre
// temperature has no argument of its own and takes the average: R1's centre reads 38.9 although
// its maximum of 48.6 is placed at the same point.
RuleResult result(float max, RulePoint maxAt, float min, RulePoint minAt, float avg, RulePoint centreAt)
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
    r.iCenterX = centreAt.x;
    r.iCenterY = centreAt.y;
    r.iCenterState = 0;
    return r;
}

// Three rules (the rectangle in alarm), a shown temperature difference between them.
std::unique_ptr<IRTakedMaterial> overlayMaterial(const QImage& picture, int position)
{
    auto material = std::make_unique<IRTakedMaterial>();
    material->setFileType(MaterialKind_StandardPicture);
    material->setDisplayImage(displayImageOf(picture));
    material->setTextShowPos(position);
    material->setTextShowItems({1, 1, 1, 0, 1});
    // Adds a rule together with its ready result. Ids are chosen by the caller: 0 to 3 are taken
    // here, and sixRulesMaterial continues with 4 to 6 on the same material.
    const auto add = [&](int id, uint32_t type, const RuleInfo& ruleInfo, const RuleResult& r) {
        auto* rule = new Rule(id, type, ruleInfo);
        rule->setRuleResult(r);
        material->addRule(rule);
    };
    // Rule points are on a scale of 0 to 1000 in both directions, not in pixels: the global rule
    // spans the whole picture from (0, 0) to (1000, 1000). On a 640 x 480 picture R1's centre
    // (560, 470) falls at about pixel (358, 226).
    RuleInfo global = info("Global", {{0, 0}, {1000, 1000}}, 0x08FF00);
    global.byOptions[3] = 1;
    add(0, RuleType_Global, global, result(48.6f, {560, 470}, 18.2f, {60, 930}, 27.4f, {500, 500}));
    RuleInfo hot = info("R1", {{420, 300}, {700, 300}, {700, 640}, {420, 640}}, 0x08FF00);
    hot.iAlarmType = 1;
    // R1's maximum of 48.6 lies above this threshold, which is what puts it in alarm. A threshold
    // of 48.6 or more, or a lower maximum in the result below, would lose the alarm from the
    // screens.
    hot.fAlarmThreshold = 45.0f;
    add(1, RuleType_Rectangle, hot, result(48.6f, {560, 470}, 29.1f, {430, 630}, 38.9f, {560, 470}));
    add(2, RuleType_Line, info("L1", {{80, 820}, {380, 700}}, 0x00C8FF),
        result(26.3f, {380, 700}, 19.0f, {80, 820}, 22.1f, {230, 760}));
    add(3, RuleType_Point, info("P1", {{820, 200}}, 0xFFD200), result(24.8f, {820, 200}, 24.8f, {820, 200}, 24.8f, {820, 200}));
    ArithmeticRuleInfo difference;
    difference.strName = "Dt1";
    // The operands refer to rules by id, so 1 and 2 must match the ids given to R1 and L1 above.
    // The difference has its own id 1 and is added through addArithmeticRule, apart from the
    // rules.
    difference.iFirstRuleId = 1;
    difference.iFirstStat = ArithmeticStat_Max;
    difference.iSecondRuleId = 2;
    difference.iSecondStat = ArithmeticStat_Min;
    difference.byFlag = 1;
    auto* dt = new ArithmeticRule(1, ArithmeticKind_Difference, difference);
    ArithmeticRuleResult dtResult;
    dtResult.strName = "Dt1";
    // Worked out by hand from the results above: R1's maximum 48.6 minus L1's minimum 19.0 is
    // 29.6. It has to be changed together with either of them.
    dtResult.setDifference(29.6f);
    dt->setResult(dtResult);
    material->addArithmeticRule(dt);
    return material;
}

// Six rules reaching into every corner of the picture, each with its maximum and minimum,
// on the picture view of a 1366 x 768 window: the value table stands where it covers none.
std::unique_ptr<IRTakedMaterial> sixRulesMaterial(const QImage& picture)
{
    // R1, L1 and P1 come from here, and the three rules added below make six; the global rule is
    // not counted. The new extremes, 18.9 to 30.8, lie within the global rule's 18.2 to 48.6, so
    // its result still fits.
    std::unique_ptr<IRTakedMaterial> material = overlayMaterial(picture, 2);
    const auto add = [&](int id, uint32_t type, const RuleInfo& ruleInfo, const RuleResult& r) {
        auto* rule = new Rule(id, type, ruleInfo);
        rule->setRuleResult(r);
        material->addRule(rule);
    };
    add(4, RuleType_Rectangle, info("Motor bearing", {{640, 40}, {960, 40}, {960, 330}, {640, 330}}, 0x08FF00),
        result(30.8f, {900, 100}, 24.1f, {660, 320}, 27.0f, {800, 180}));
    add(5, RuleType_Ellipse, info("E5", {{40, 650}, {330, 650}, {330, 960}, {40, 960}}, 0x08FF00),
        result(27.5f, {200, 700}, 19.3f, {60, 940}, 22.8f, {185, 805}));
    add(6, RuleType_Line, info("L6", {{30, 40}, {330, 240}}, 0x00C8FF),
        result(25.9f, {330, 240}, 18.9f, {30, 40}, 21.7f, {180, 140}));
    return material;
}

// The picture view of the size with the material's rules, lines and overlay on the picture.
QWidget* ruleView(const QImage& picture, const std::unique_ptr<IRTakedMaterial>& material, const QSize& size)
{
    // The callers pass the material as a temporary, which is destroyed once this function has
    // returned, while the view lives on. The picture and the rule colours are set before the items
    // that are drawn with them.
    auto* widget = new InfraredDiagram;
    widget->setObjectName(QStringLiteral("RuleOverlay"));
    widget->resize(size);
    widget->setBackgroundBrush(QColor(32, 34, 40));
    widget->setImage(picture);
    loadRuleColors(widget->scene());
    addRuleItemsToScene(widget->scene(), material.get());
    addTempDiffItemsToScene(widget->scene(), material.get());
    addRuleInfoTableToScene(widget->scene(), material.get());
    return widget;
}

QWidget* sixRules()
{
    const QImage picture = thermalPicture(QSize(640, 480));
    return ruleView(picture, sixRulesMaterial(picture), QSize(645, 560));
}

// The position is the material's text position: the screens below use 2 for the table, 1 for
// values along the rules and 0 for no overlay.
QWidget* overlay(int position)
{
    const QImage picture = thermalPicture(QSize(640, 480));
    return ruleView(picture, overlayMaterial(picture, position), QSize(800, 600));
}

// The dialog over the overlay material (owned by a model that goes with the dialog); with a
// constant second operand of the text given.
QWidget* tempDiffDialog(bool constant, const QString& constantText = QStringLiteral("25.0"))
{
    std::unique_ptr<IRTakedMaterial> material = overlayMaterial(QImage(64, 48, QImage::Format_RGB888), 2);
    DeviceParams device = material->getDeviceParams();
    // The range decides which constants are acceptable: the default 25.0 lies between -20 and 150,
    // while the -25 of the out-of-range screen lies below it.
    device.fCameraRangeLow = -20.0f;
    device.fCameraRangeHigh = 150.0f;
    material->setDeviceParams(device);
    auto* model = new MainTakedMaterialModel;
    model->setTakedMaterial(material.release(), 1, nullptr, true);
    auto* dialog = new TempDiffDialog(model, nullptr, 2);
    // The dialog's constructor needs the model, so the parent can be set only afterwards. As a
    // child, the model is deleted by the QObject destructor, after TempDiffDialog's own destructor
    // has run, and the material goes with it.
    model->setParent(dialog);
    if (constant) {
        QComboBox* second = dialog->ui().secondRuleComboBox;
        // Entries are found by their item data, so their order in the list does not matter.
        // findData returns -1 for a missing entry, and setCurrentIndex would then clear the
        // selection.
        second->setCurrentIndex(second->findData(TempDiffDialog::kConstant));
        dialog->ui().secondConstTempLineEdit->setText(constantText);
        QComboBox* first = dialog->ui().firstRuleComboBox;
        first->setCurrentIndex(first->findData(1));
    }
    return dialog;
}

// The work widget over its own models (children of the widget, so they go with it).
// A shown material of the kind over the thermal picture (plain pictures carry their JPEG).
std::unique_ptr<IRTakedMaterial> pageMaterial(int kind, const QImage& picture)
{
    std::unique_ptr<IRTakedMaterial> material;
    if (kind == MaterialKind_PlainPicture) {
        material = std::make_unique<IRTakedMaterial>();
        material->setFileType(MaterialKind_PlainPicture);
        material->setDisplayImage(displayImageOf(picture));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG", 90);
        PictureInfo info;
        info.iPictureType = 3;
        // The JPEG record holds its size in 16 bits, so a side may be at most 65535 pixels; the
        // 640 x 480 picture fits easily.
        info.wWidth = uint16_t(picture.width());
        info.wHeight = uint16_t(picture.height());
        info.vecData.assign(jpeg.begin(), jpeg.end());
        material->setThermalJpegData(info);
    } else {
        material = overlayMaterial(picture, 2);
        // Replaces the standard kind that overlayMaterial has set, so one set of rules serves the
        // different radiometric kinds.
        material->setFileType(kind);
        material->pseudoColorImageRef() = displayImageOf(colourBar());
        ImageProcessParam process = material->getImageProcessParam();
        process.agcMode = 1;
        // Temperatures are stored here as integers scaled by 8192, with the fraction cut off: 18.2
        // becomes 149094 and 48.6 becomes 398131. The two limits repeat the global rule's minimum
        // and maximum.
        process.analysedRangeLow = int32_t(18.2 * 8192);
        process.analysedRangeHigh = int32_t(48.6 * 8192);
        material->setImageProcessParam(process);
    }
    return material;
}

// Binds the material as the page does: parameter model, material model (owning it), items.
void bindPageMaterial(ParamSettingModel* paramModel, MainTakedMaterialModel* materialModel,
                      std::unique_ptr<IRTakedMaterial> material)
{
    // Both models get the same pointer, so the unique_ptr has to let go first. The signal is sent
    // last, when both models already have the material, so that whatever reacts to it finds them
    // in step.
    IRTakedMaterial* shown = material.release();
    paramModel->setTakedMaterial(shown);
    materialModel->setTakedMaterial(shown, 2, nullptr, true);
    emit paramModel->signalModelInited();
}

QWidget* workWidget(int kind, bool inspector)
{
    const QImage picture = thermalPicture(QSize(640, 480));
    auto* widget = new WorkWidget;
    widget->resize(1000, 640);
    widget->infraredDiagram()->setBackgroundBrush(QColor(32, 34, 40));
    widget->initContextMenu();
    // The parameter model is created before the material model because children are deleted in
    // creation order: it goes while the material it points to still exists.
    auto* paramModel = new ParamSettingModel(widget);
    auto* materialModel = new MainTakedMaterialModel(widget);
    paramModel->setMainTakedMaterialModel(materialModel);
    widget->setMainTakedMaterialModel(materialModel);
    widget->setParamSettingModel(paramModel);
    std::unique_ptr<IRTakedMaterial> material = pageMaterial(kind, picture);
    // The inspector's name is the middle entry of the group set up below, so picture and group
    // agree.
    material->setFileName(inspector ? "IR_0007.jpg" : "IR_0003.jpg");
    bindPageMaterial(paramModel, materialModel, std::move(material));
    if (inspector) {
        // The bars as a start from the inspection application shows them (the gallery's
        // application object has no start-up context to carry where it was launched from).
        const Ui_WorkWidget& ui = widget->ui();
        // Calling show() on a child of a window that is not yet visible opens nothing; it marks
        // the bar to appear together with its parent.
        ui.m_pSwitchWidget->show();
        ui.diagnoseWidget->show();
        ui.m_CompareNav->show();
        ui.m_pReDiagnoseMismatchedWidget->show();
        // The model is given the group's address, so the group is static and outlives each widget
        // made here. It is built on the first inspector call and shared by later ones.
        static MaterialGroup group({1, 2, 3}, {"IR_0006.jpg", "IR_0007.jpg", "IR_0008.jpg"}, 1,
                                   QStringLiteral("Transformer T2 / phase B"));
        auto* groups = new PictureGroupModel;
        groups->setParent(widget);
        groups->setCurrentGroup(&group);
        widget->setGroupModel(groups);
        widget->onUpdateSwitchBtns({0, 0}, {1, 2});
    }
    // On the dark ground of the analysis page.
    return Screens::onGround(widget);
}

// The work area with a strip of two pictures, the picture with its rules and the chart panel.
QWidget* workArea(bool batch)
{
    const QImage picture = thermalPicture(QSize(640, 480));
    auto* area = new WorkAreaWidget;
    area->resize(1366, 768);
    area->workWidget()->infraredDiagram()->setBackgroundBrush(QColor(32, 34, 40));
    auto* strip = new FileListScene(area);
    for (int i = 0; i < 2; ++i) {
        auto* item = new FileListItem;
        // The two items get the keys 1 and 2 and the names IR_0003.jpg and IR_0004.jpg. The first
        // is selected below because the material bound later carries its name.
        item->setGroupKey(i + 1);
        item->setName(QStringLiteral("IR_000%1.jpg").arg(i + 3));
        item->setNumber(1);
        strip->addFileListItem(item);
    }
    strip->fileListItems().first()->setSelected(true);
    area->thumbnailWidget()->setFileListScene(strip);
    auto* paramModel = new ParamSettingModel(area);
    auto* materialModel = new MainTakedMaterialModel(area);
    paramModel->setMainTakedMaterialModel(materialModel);
    area->setMaterialModel(materialModel);
    area->setParamSettingModel(paramModel);
    // The reset comes after both models are attached and before a material is bound, so it runs on
    // an empty page and the picture is put in afterwards.
    area->resetWorkArea(nullptr);
    std::unique_ptr<IRTakedMaterial> material = pageMaterial(MaterialKind_StandardPicture, picture);
    material->setFileName("IR_0003.jpg");
    bindPageMaterial(paramModel, materialModel, std::move(material));
    area->publicChartWidget()->setMaterialModel(materialModel);
    area->onChartBtnClicked(true);
    QWidget* host = Screens::onGround(area);
    if (batch) {
        // The host is shown before the batch calls, so the progress state is entered on a work
        // area that is already visible.
        host->show();
        area->materialBatchParseBegin(5);
        area->materialParseStart(2);
    }
    return host;
}

// The initialiser runs during static initialisation, so registerScreen has to work before main has
// set anything up. The lambdas given to it are just stored as factories: widgets need the
// application object and are created when a factory is called.
const bool analysiswindowRegistered = [] {
    Screens::registerScreen(QStringLiteral("WorkAreaWidget"), QStringLiteral("picture"), [](auto&) { return workArea(false); });
    Screens::registerScreen(QStringLiteral("WorkAreaWidget"), QStringLiteral("batch"), [](auto&) { return workArea(true); });
    Screens::registerScreen(QStringLiteral("RemoveMaterialTipDialog"), QStringLiteral("default"), [](auto&) {
        QWidget* dialog = createRemoveMaterialTipDialog(nullptr);
        // With this attribute off, closing the dialog hides it and does not delete it, so the
        // pointer returned to the gallery stays valid.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("SizeTipDialog"), QStringLiteral("default"),
                            [](auto&) { return static_cast<QWidget*>(createTipDialog(nullptr)); });
    Screens::registerScreen(QStringLiteral("ChangedFileDialog"), QStringLiteral("default"), [](auto&) {
        return static_cast<QWidget*>(
            createChangedFileDialog(nullptr, QStringLiteral("/home/inspector/Pictures/Plant 4/Motor bearing.jpg")));
    });
    Screens::registerScreen(QStringLiteral("WorkWidget"), QStringLiteral("radiometric"),
                            [](auto&) { return workWidget(MaterialKind_StandardPicture, false); });
    Screens::registerScreen(QStringLiteral("WorkWidget"), QStringLiteral("plain"),
                            [](auto&) { return workWidget(MaterialKind_PlainPicture, false); });
    Screens::registerScreen(QStringLiteral("WorkWidget"), QStringLiteral("inspector"),
                            [](auto&) { return workWidget(MaterialKind_OfflinePicture, true); });
    Screens::registerScreen(QStringLiteral("TempDiffDialog"), QStringLiteral("new"), [](auto&) { return tempDiffDialog(false); });
    Screens::registerScreen(QStringLiteral("TempDiffDialog"), QStringLiteral("constant"), [](auto&) { return tempDiffDialog(true); });
    // A constant below the camera's range: no result, and the note under the operands.
    Screens::registerScreen(QStringLiteral("TempDiffDialog"), QStringLiteral("constant-out-of-range"),
                            [](auto&) { return tempDiffDialog(true, QStringLiteral("-25")); });
    Screens::registerScreen(QStringLiteral("RuleOverlay"), QStringLiteral("table"), [](auto&) { return overlay(2); });
    Screens::registerScreen(QStringLiteral("RuleOverlay"), QStringLiteral("six-rules"), [](auto&) { return sixRules(); });
    Screens::registerScreen(QStringLiteral("RuleOverlay"), QStringLiteral("along-rule"), [](auto&) { return overlay(1); });
    Screens::registerScreen(QStringLiteral("RuleOverlay"), QStringLiteral("off"), [](auto&) { return overlay(0); });
    return true;
}();

} // namespace
