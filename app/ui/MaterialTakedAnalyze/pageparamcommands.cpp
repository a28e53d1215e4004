// The picture page's measurement-parameter and image commands. Each command writes its change
// into the parameter model (and through it into the current material), asks the analysis
// control for a re-analysed copy and hands the copy over, so that it replaces the material in
// the registry and in the material model.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"

#include "app/control/analysis/control/AisrSignalSender.h"
#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/material/takedmaterialinterface.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/advancededitdialog.h"
#include "app/ui/MaterialTakedAnalyze/pagelookups.h"
#include "core/palette/palette.h"
#include "core/posting/posting.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace Tarvik {

namespace {

// Differences below this count as no change: going from 0.95 to 0.9505 is ignored, while 0.95 to
// 0.96 is written and analysed again.
constexpr float kValueTolerance = 0.001f;
// Fixed-point scale of the records: one step is 1/8192, about 0.00012, so 1.5 is stored as 12288.
constexpr double kParamWordScale = 8192.0;
// Of the AGC ranges posted while earlier ones still wait, only the latest runs.
const char kAgcRangePostKey[] = "MateTakedAnlyzWidgetMag::agcRange";

bool hasRadiometricKind(const TakedMaterial* material)
{
    const int32_t kind = material ? material->getFileType() : 0;
    return kind == 2 || kind == 3;
}

// One null test on the result covers three cases: no material, a kind other than 2 or 3, and an
// object of another class.
IRTakedMaterial* radiometric(TakedMaterial* material)
{
    return hasRadiometricKind(material) ? dynamic_cast<IRTakedMaterial*>(material) : nullptr;
}

int32_t toWord(double value)
{
    // The conversion cuts towards zero instead of rounding: 0.95 * 8192 = 7782.4 becomes 7782,
    // which reads back as about 0.94995. The value has to stay below 262144 in size, or the
    // product no longer fits into 32 bits.
    return int32_t(value * kParamWordScale);
}

AdvancedEditParam advancedFields(const ImageProcessParam& record)
{
    // Must stay the exact mirror of writeAdvancedFields(); a field mapped in only one of the two
    // would be lost or swapped when the dialog closes. The numbers do not follow the dialog's
    // order: sharpening is ispValue4, brightness 5 and contrast 6.
    AdvancedEditParam p;
    p.brightness = record.ispValue5;
    p.contrast = record.ispValue6;
    p.sharpening = record.ispValue4;
    p.dnrMode = record.agcFlag;
    p.dnrParam1 = record.ispValue1;
    p.dnrParam2 = record.ispValue2;
    p.noiseReductionLevel = record.ispValue3;
    return p;
}

void writeAdvancedFields(ImageProcessParam& record, const AdvancedEditParam& p)
{
    // Writes just the seven dialog fields, so palette, display range and the rest of the record
    // keep the values they had when the dialog was opened.
    record.ispValue5 = p.brightness;
    record.ispValue6 = p.contrast;
    record.ispValue4 = p.sharpening;
    record.agcFlag = p.dnrMode;
    record.ispValue1 = p.dnrParam1;
    record.ispValue2 = p.dnrParam2;
    record.ispValue3 = p.noiseReductionLevel;
}

// The user changed nothing of the look while the sharper copy was computed (the brightness
// is not compared).
bool sameLook(const ImageProcessParam& a, const ImageProcessParam& b)
{
    // All fields are compared exactly, without a tolerance. A new field that affects the look has
    // to be added here, or a result computed with its old value would be accepted.
    return a.displayRangeLow == b.displayRangeLow && a.displayRangeHigh == b.displayRangeHigh
           && a.agcMode == b.agcMode && a.agcFlag == b.agcFlag && a.paletteValue1 == b.paletteValue1
           && a.paletteValue2 == b.paletteValue2 && a.ispValue6 == b.ispValue6 && a.ispValue4 == b.ispValue4
           && a.ispValue1 == b.ispValue1 && a.ispValue2 == b.ispValue2 && a.ispValue3 == b.ispValue3
           && a.paletteIndex == b.paletteIndex && a.paletteByte == b.paletteByte;
}

} // namespace

void MateTakedAnlyzWidgetMag::resetAnalyzControl()
{
    // Every pointer to the old control is invalid after this call, so callers have to read
    // m_analyzControl again. Deleting null on the first call is allowed.
    delete m_analyzControl;
    m_analyzControl = new TakedMaterialAnalyzControl(2, this);
}

void MateTakedAnlyzWidgetMag::handOverCopy(TakedMaterial* copy, uint32_t changeKind, uint32_t materialId)
{
    // The copy belongs to this method from the call on, whatever happens to it. Null is accepted
    // and does nothing, which lets the commands pass on the analysis result without a test.
    if (!copy)
        return;
    MaterialTakedManager* manager = pageRegistry();
    // The registry is asked first, since the model must never point to a copy that was refused and
    // deleted. After a successful exchange callers should no longer use the material they started
    // from, because the registry now holds the copy in its place.
    if (!manager || !manager->replaceTakedMaterial(materialId, copy)) {
        // Nobody would own it: the picture it was made for is gone.
        delete copy;
        return;
    }
    m_materialModel->setTakedMaterial(copy, changeKind, nullptr);
}

TakedMaterial* MateTakedAnlyzWidgetMag::currentRegisteredMaterial() const
{
    // Looks up the material by the page's current id, whereas other commands start from the one
    // held by the material model. Null when there is no registry.
    MaterialTakedManager* manager = pageRegistry();
    return manager ? manager->getTakedMaterial(m_currentMaterialId) : nullptr;
}

// ---- per-rule parameters ----

template <class Change>
void MateTakedAnlyzWidgetMag::changeSelectedRule(Change&& change)
{
    // Common path of the rule commands. The callback edits a local copy of the selected rule's
    // parameters and returns false if nothing changed, which ends the command before anything is
    // written or analysed.
    TakedMaterial* material = m_materialModel->getTakedMaterial();
    if (!m_analyzControl || !material)
        return;
    const uint32_t ruleId = selectedRuleId();
    RuleInfo param;
    if (!m_paramModel->getRuleParam(param, ruleId) || !change(param))
        return;
    // The new parameters must be in the model before updateRule() runs, because that call receives
    // only the material and the rule id, not the values.
    if (!m_paramModel->setRuleParam(ruleId, param))
        return;
    handOverCopy(m_analyzControl->updateRule(material, ruleId), 5);
}

namespace {

// A change of one float field of a rule's parameters by at least the tolerance.
auto floatFieldChange(float RuleInfo::*field, float value)
{
    return [field, value](RuleInfo& param) {
        // Both sides are widened to double before the subtraction. Returning false here is what
        // makes changeSelectedRule() stop.
        if (std::fabs(double(value) - double(param.*field)) < kValueTolerance)
            return false;
        param.*field = value;
        return true;
    };
}

} // namespace

void MateTakedAnlyzWidgetMag::onEmissivityChanged(float value)
{
    changeSelectedRule(floatFieldChange(&RuleInfo::fEmissivity, value));
}

void MateTakedAnlyzWidgetMag::onDistanceChanged(float value)
{
    changeSelectedRule(floatFieldChange(&RuleInfo::fDistance, value));
}

void MateTakedAnlyzWidgetMag::onReflectTempChanged(float value)
{
    changeSelectedRule(floatFieldChange(&RuleInfo::fReflectedTemp, value));
}

void MateTakedAnlyzWidgetMag::onAlarmThresholdChanged(float value)
{
    changeSelectedRule(floatFieldChange(&RuleInfo::fAlarmThreshold, value));
}

void MateTakedAnlyzWidgetMag::onAlarmTypeChanged(int alarmType)
{
    changeSelectedRule([alarmType](RuleInfo& param) {
        // The type is a whole number, so it is compared exactly rather than with the tolerance of
        // the float fields.
        if (param.iAlarmType == alarmType)
            return false;
        param.iAlarmType = alarmType;
        return true;
    });
}

// ---- global parameters and the optical window ----

void MateTakedAnlyzWidgetMag::changeGlobalValue(float GlobalTempParam::*field, float value)
{
    TakedMaterial* material = m_materialModel->getTakedMaterial();
    if (!m_analyzControl || !material)
        return;
    GlobalTempParam global = m_paramModel->getGlobalTempParam();
    if (std::fabs(double(value) - double(global.*field)) < kValueTolerance)
        return;
    // For kinds other than 2 and 3 the new value is not written, and the control receives the
    // global record as it was read.
    if (hasRadiometricKind(material)) {
        global.*field = value;
        m_paramModel->setGlobalTempParam(global);
    }
    handOverCopy(m_analyzControl->setGlobalTempParam(global, material), 4);
}

void MateTakedAnlyzWidgetMag::onEnvTempChanged(float value)
{
    changeGlobalValue(&GlobalTempParam::ambientTemp, value);
}

void MateTakedAnlyzWidgetMag::onEnvHumidityChanged(float value)
{
    changeGlobalValue(&GlobalTempParam::humidity, value);
}

void MateTakedAnlyzWidgetMag::onOptTransmitParamChanged(float value)
{
    TakedMaterial* material = m_materialModel->getTakedMaterial();
    if (!m_analyzControl || !radiometric(material))
        return;
    GlobalTempParam global = m_paramModel->getGlobalTempParam();
    // Compared after the conversion, so two values that fall on the same 1/8192 step count as
    // equal: 0.95 and 0.95001 both give 7782.
    const int32_t word = toWord(value);
    if (word == global.deviceValue1)
        return;
    global.deviceValue1 = word;
    m_paramModel->setGlobalTempParam(global);
    handOverCopy(m_analyzControl->setGlobalTempParam(global, material), 4);
}

void MateTakedAnlyzWidgetMag::onOptTempParamChanged(float value)
{
    TakedMaterial* material = m_materialModel->getTakedMaterial();
    if (!m_analyzControl || !radiometric(material))
        return;
    GlobalTempParam global = m_paramModel->getGlobalTempParam();
    const int32_t word = toWord(value);
    // Besides the equal word, a change below the tolerance is dropped too. With 163840 stored
    // (20.0), the value 20.0005 gives 163844, a different word, but the distance of 0.0005 is
    // under 0.001 and nothing happens.
    if (word == global.deviceValue2 || std::fabs(double(value) - global.deviceValue2 / kParamWordScale) < kValueTolerance)
        return;
    global.deviceValue2 = word;
    m_paramModel->setGlobalTempParam(global);
    handOverCopy(m_analyzControl->setGlobalTempParam(global, material), 4);
}

void MateTakedAnlyzWidgetMag::onTempDiffGearChanged(QList<double> gearList)
{
    IRTakedMaterial* material = radiometric(m_materialModel->getTakedMaterial());
    // Entries 1 to 3 are the gear levels.
    if (!m_analyzControl || !material || gearList.size() < 4)
        return;
    // The record is read from the material itself here, not from the parameter model as in the
    // other global commands.
    GlobalTempParam global;
    material->getGlobalTempParam(global);
    float GlobalTempParam::*levels[] = {&GlobalTempParam::alarmLevel1, &GlobalTempParam::alarmLevel2,
                                        &GlobalTempParam::alarmLevel3};
    // One changed level is enough to write all three. With levels 10, 20, 30 and the list {0, 10,
    // 25, 30}, only the second differs, and the leading 0 is not looked at.
    bool differs = false;
    for (int i = 0; i < 3; ++i)
        differs = differs || std::fabs(gearList.at(i + 1) - double(global.*levels[i])) >= kValueTolerance;
    if (!differs)
        return;
    for (int i = 0; i < 3; ++i)
        global.*levels[i] = float(gearList.at(i + 1));
    m_paramModel->setGlobalTempParam(global);
    handOverCopy(m_analyzControl->setGlobalTempParam(global, material), 5);
}

// ---- object-area measurement ----

void MateTakedAnlyzWidgetMag::changeObjectArea(uint32_t ObjectAreaParam::*field, uint32_t value)
{
    TakedMaterialInterface* face = m_materialModel->getInterface();
    IRTakedMaterial* material = radiometric(m_materialModel->getTakedMaterial());
    if (!m_analyzControl || !face || !material)
        return;
    // The present record is read through the model's interface, but the change is written straight
    // to the material, so the re-analysis below finds it there.
    ObjectAreaParam area = face->getObjectAreaParam();
    if (area.*field == value)
        return;
    area.*field = value;
    // Storing the record counts the change.
    material->setObjectAreaParam(area);
    material->setModified();
    handOverCopy(m_analyzControl->updateRuleAboutAreaMeasure(material), 5);
}

void MateTakedAnlyzWidgetMag::onPixelSizeChange(int pixelSize)
{
    // The pixel size is stored as the plain number, while the two lengths below are stored in
    // 1/8192 steps: a length of 25 becomes 204800. The fields are unsigned, so the values have to
    // be zero or more.
    changeObjectArea(&ObjectAreaParam::pixelPitch, uint32_t(pixelSize));
}

void MateTakedAnlyzWidgetMag::onLengthChange(double length)
{
    changeObjectArea(&ObjectAreaParam::focalLength, uint32_t(toWord(length)));
}

void MateTakedAnlyzWidgetMag::onDistanceChange(double distance)
{
    changeObjectArea(&ObjectAreaParam::objectDistance, uint32_t(toWord(distance)));
}

// ---- remark, algorithm, show mode, blend ----

void MateTakedAnlyzWidgetMag::onTextRemarkChanged(QString text)
{
    TakedMaterial* material = currentRegisteredMaterial();
    if (!m_analyzControl || !material)
        return;
    handOverCopy(m_analyzControl->setTextRemark(text, material), 10);
}

void MateTakedAnlyzWidgetMag::onImageAlgorithmChanged(int algorithm)
{
    TakedMaterial* material = m_materialModel->getTakedMaterial();
    MaterialTakedManager* manager = pageRegistry();
    if (!m_analyzControl || !material || !manager)
        return;
    m_paramModel->setImageAlgorithm(algorithm);
    // The id is looked up from the material the copy is made of, so the copy replaces exactly that
    // entry. This happens before handOverCopy() exchanges the two, while the registry still knows
    // the old pointer.
    handOverCopy(m_analyzControl->setImgAlgoType(algorithm, material), 3, manager->getTakedMaterialId(material));
}

void MateTakedAnlyzWidgetMag::onShowModeChanged(int showMode)
{
    TakedMaterial* material = m_materialModel->getTakedMaterial();
    if (!m_analyzControl || !material)
        return;
    m_paramModel->setShowMode(showMode);
    handOverCopy(m_analyzControl->setShowMode(showMode, material), 7);
}

void MateTakedAnlyzWidgetMag::onMixAlphaChanged(int value)
{
    TakedMaterial* material = currentRegisteredMaterial();
    MaterialTakedManager* manager = pageRegistry();
    // Blending needs the two pictures of kind 3; for other kinds the command ends before the model
    // is touched.
    if (!m_analyzControl || !material || material->getFileType() != 3 || !manager)
        return;
    // The braces set every field to zero, so the model receives a record in which only the fusion
    // level carries a value.
    OndraSDK::ImageFusionParameters fusion{};
    fusion.fusionLevel = value;
    m_paramModel->setFusionParam(fusion);
    handOverCopy(m_analyzControl->setFusionParam(value, material), 7, manager->getTakedMaterialId(material));
}

// ---- AGC and palette ----

void MateTakedAnlyzWidgetMag::onAgcModeChanged(Tarvik::AgcMode mode)
{
    TakedMaterial* material = m_materialModel->getTakedMaterial();
    if (!m_analyzControl || !material)
        return;
    m_paramModel->setAgcMode(int(mode));
    // The copy may be null; radiometric() and handOverCopy() both accept that. Its range has to be
    // read before the hand-over, which deletes a copy that the registry refuses.
    TakedMaterial* copy = m_analyzControl->setAgcMode(int(mode), material);
    // The model takes the automatic range the new analysis computed.
    if (IRTakedMaterial* analysed = radiometric(copy))
        m_paramModel->setImageProcessParam(analysed->getImageProcessConfig());
    handOverCopy(copy, 7);
}

void MateTakedAnlyzWidgetMag::onAgcValueChanged(double bottom, double top)
{
    // Rejects a range narrower than 0.01 and also a reversed one: 20.0 to 20.005 is ignored, and
    // so is 30 to 20, whose difference is -10.
    if (top - bottom < 0.01)
        return;
    // The material the range was set on goes with the post: a switch to another picture
    // before it runs drops it.
    const uint32_t materialId = m_currentMaterialId;
    // The page can be destroyed while the call waits, and the guarded pointer is then null when
    // the call finally runs.
    QPointer<MateTakedAnlyzWidgetMag> page(this);
    execOnMainLatest(std::string(kAgcRangePostKey), [page, materialId, bottom, top] {
        if (page)
            page->applyAgcRange(materialId, bottom, top);
    });
}

void MateTakedAnlyzWidgetMag::applyAgcRange(uint32_t materialId, double low, double high)
{
    TakedMaterial* material = m_materialModel->getTakedMaterial();
    // The id is compared at the time of running, not of posting: a range set on picture 5 is
    // dropped if the page has moved on to 8 in the meantime.
    if (!m_analyzControl || !material || materialId != m_currentMaterialId)
        return;
    m_paramModel->setAgcValue(low, high);
    // The model takes the limits as plain values, the control as words: 20.0 to 36.5 is passed as
    // 163840 to 299008.
    handOverCopy(m_analyzControl->setAgcValue(toWord(low), toWord(high), material), 8);
}

void MateTakedAnlyzWidgetMag::onPseudoColorChanged(Tarvik::PseudoColorMode mode)
{
    if (!m_analyzControl)
        return;
    TakedMaterialInterface* face = m_materialModel->getInterface();
    // The record keeps the palette in its normal direction beside the reverse flag.
    const bool reversedFlag = face && face->getPaletteOperateType() == 1;
    // Works out the palette as it is displayed. If the record holds palette P with the reverse
    // flag set, current becomes the reverse of P; an index that is already reversed is left alone,
    // as a second turn would undo it.
    int current = face ? face->getPaletteType() : int(NO_PALETTE);
    if (reversedFlag && !isReversedPalette(current))
        current = reversePaletteIndex(current);
    int palette = mode.mode;
    // A reversed palette stays reversed through a change of palette.
    if (isReversedPalette(current))
        palette = reversePaletteIndex(palette);
    if (face && palette == current) {
        // The same palette is still a change if one of its levels moved by 0.01 or more; only when
        // palette and both levels agree is the command dropped.
        const TemperaturePair levels = face->getColoringRange();
        if (std::fabs(double(mode.minTemp) - levels.low) < 0.01 && std::fabs(double(mode.maxTemp) - levels.high) < 0.01)
            return;
    }
    m_paramModel->setReversePalette(reversedFlag);
    PseudoColorSetting setting;
    setting.paletteId = palette;
    // The upper temperature goes into level1 and the lower one into level2; swapping them would
    // turn the levels upside down.
    setting.level1 = mode.maxTemp;
    setting.level2 = mode.minTemp;
    m_paramModel->setPseudoColorMode(setting);
    TakedMaterial* material = m_materialModel->getTakedMaterial();
    // The choice is stored in the parameter model in any case; a new analysis follows only for a
    // radiometric material.
    if (radiometric(material))
        handOverCopy(m_analyzControl->setPseudoColorMode(material), 7);
}

void MateTakedAnlyzWidgetMag::onReversePseudoColor(bool reverse)
{
    TakedMaterial* registered = currentRegisteredMaterial();
    if (!m_analyzControl || !hasRadiometricKind(registered))
        return;
    // The flag goes into the model first, since setPseudoColorMode() is given the material alone
    // and not the direction.
    m_paramModel->setReversePalette(reverse);
    TakedMaterial* material = m_materialModel->getTakedMaterial();
    if (radiometric(material))
        handOverCopy(m_analyzControl->setPseudoColorMode(material), 7);
}

// ---- advanced edit ----

void MateTakedAnlyzWidgetMag::applyImageProcessRecord(const ImageProcessParam& record, uint32_t changeKind)
{
    TakedMaterial* material = m_materialModel->getTakedMaterial();
    if (!m_analyzControl || !material)
        return;
    // Preview, confirmation and cancelling of the advanced edit all come through here. They differ
    // only in the record and the change kind: 3 for preview and cancel, 7 for the confirmed
    // values.
    m_paramModel->setImageProcessParam(record);
    handOverCopy(m_analyzControl->setIspParam(record, material), changeKind);
}

void MateTakedAnlyzWidgetMag::onAdvancedEdit()
{
    IRTakedMaterial* material = radiometric(currentRegisteredMaterial());
    if (!m_analyzControl || !material)
        return;
    // Kept by value, because each preview exchanges the registered material for a copy. After the
    // first preview the material pointer above must not be used any more, yet cancelling still
    // needs the values from the start.
    const ImageProcessParam starting = material->getImageProcessConfig();
    ImageProcessParam working = starting;

    AdvancedEditDialog dialog;
    dialog.setAdvancedEditParam(advancedFields(starting));
    // The handler refers to local variables, which works because the button belongs to the dialog:
    // both end with this function, and the connection ends with them.
    connect(dialog.previewButton(), &QPushButton::clicked, this, [this, &dialog, &working] {
        writeAdvancedFields(working, dialog.advancedEditParam());
        applyImageProcessRecord(working, 3);
    });
    if (dialog.exec() == QDialog::Accepted) {
        // The fields are read once more, as the user may have changed them since the last preview
        // or confirmed without any preview.
        writeAdvancedFields(working, dialog.advancedEditParam());
        applyImageProcessRecord(working, 7);
    } else {
        // Cancelling puts the starting record back through the same path, which undoes every
        // preview; it does so even if none was made.
        dialog.setAdvancedEditParam(advancedFields(starting));
        applyImageProcessRecord(starting, 3);
    }
}

void MateTakedAnlyzWidgetMag::copyAdvancedEditFields(const QObject* record)
{
    // The dialog is filled from the processing record in onAdvancedEdit.
    Q_UNUSED(record);
}

// ---- sharper copy from the background super-resolution ----

void MateTakedAnlyzWidgetMag::onAisrFinish(TakedMaterial* processed, TakedMaterial* source)
{
    // Takes over the processed material at once, so each early return below frees it. The source
    // is only borrowed and stays with its owner.
    std::unique_ptr<TakedMaterial> result(processed);
    MaterialTakedManager* manager = pageRegistry();
    TakedMaterialInterface* face = m_materialModel ? m_materialModel->getInterface() : nullptr;
    if (!result || !source || !manager || !face || AisrSignalSender::getInstance()->isSuspended())
        return;
    const takeid id = face->getMaterialId();
    // The result counts only while its picture is shown and the registry still holds the very
    // object it was computed from. An edit made meanwhile, such as a new emissivity, has put a
    // copy in its place, so the pointers differ. The source must not be dereferenced before this
    // comparison, as it may have been replaced.
    if (id != takeid(result->getMaterialId()) || manager->getTakedMaterial(id) != source)
        return;
    // Materials of other kinds skip the comparison of looks and the matrix, and take over just the
    // display image.
    if (hasRadiometricKind(source)) {
        auto* irSource = dynamic_cast<IRTakedMaterial*>(source);
        auto* irResult = dynamic_cast<IRTakedMaterial*>(result.get());
        if (!irSource || !irResult || !sameLook(irSource->getImageProcessConfig(), irResult->getImageProcessConfig()))
            return;
        // The source keeps its own rules (the user's current edits) and takes the sharper
        // temperature matrix of the global rule.
        Rule* target = source->getGlobalRule();
        const Rule* sharper = result->getGlobalRule();
        if (target && sharper) {
            // Starts from the source's own result and exchanges only the matrix, so the other
            // values of the rule's result stay.
            RuleResult merged = target->getRuleResult();
            const RuleResult taken = sharper->getRuleResult();
            // The matrix is copied into a new vector, so the source shares no data with the
            // processed material that is freed on return. A missing matrix becomes an empty one,
            // not a null pointer.
            merged.spValues = std::make_shared<std::vector<double>>(taken.spValues ? *taken.spValues
                                                                                   : std::vector<double>());
            target->setRuleResult(merged);
            target->update();
        }
    }
    source->setDisplayImage(result->getDisplayImage());
    // The source object itself stays registered, so handOverCopy() is not needed; setting it again
    // makes the model take up the new image. The sender is passed along, and it is known only
    // while this runs as a slot called by a signal.
    m_materialModel->setTakedMaterial(source, 7, sender());
}

} // namespace Tarvik
