/*
 * Answers questions about a material through one interface with three layers of bodies.
 * TakedMaterialInterface supplies neutral answers, MaterialInterfaceBase adds what can be read
 * from any material, such as device data and file name, and the radiometric classes add rules,
 * temperatures and palettes. Plain pictures override a few getters with fixed values. Objects keep
 * a pointer to the material and read it again on each call, so later edits show up without
 * rebuilding the interface. Parts specific to infrared materials are reached through ir(), whose
 * result may be null.
 */
#include "app/model/material/takedmaterialinterface.h"

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/takedmaterial.h"
#include "core/files/boundedimage.h"
#include "core/tags/colortags.h"

#include <QByteArray>

namespace Tarvik {

namespace {

// Fixed-point scale of stored temperatures. Being a double, it keeps fractions in a division: 4096
// / kTemp is 0.5.
constexpr double kTemp = 8192.0;
// A stored shoot time with all 64 bits set, treated as "no time" by getShootTime.
constexpr int64_t kAllOnes = -1;

// The length is passed explicitly, so conversion does not stop at a zero byte inside the text.
QString utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

// Gives a null QImage for empty input and for sizes beyond the signed 32-bit range, before the
// decoder is called.
QImage decodeJpeg(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX))
        return QImage();
    return decodeBoundedImage(bytes.data(), bytes.size(), "JPG");
}

MaterialSize sizeOf(const PictureSize& s)
{
    return {s.width, s.height};
}

// The result with its name replaced by the info's name; empty records for a null rule.
RuleResult namedResult(const Rule* rule)
{
    if (!rule)
        return RuleResult();
    // Works on a copy, so replacing the name leaves the rule's own result unchanged.
    RuleResult result = rule->getRuleResult();
    result.strName = rule->getRuleInfo().strName;
    return result;
}

// The counterpart for arithmetic rules. The offline kind uses it, while the general radiometric
// getters return the result with the name it already carries.
ArithmeticRuleResult namedResult(const ArithmeticRule* rule)
{
    if (!rule)
        return ArithmeticRuleResult();
    ArithmeticRuleResult result = rule->getResult();
    result.strName = rule->getInfo().strName;
    return result;
}

} // namespace

// ---- base bodies ----

TakedMaterialInterface::~TakedMaterialInterface() = default;

QImage TakedMaterialInterface::getVisibleQImage() const
{
    return QImage();
}
QImage TakedMaterialInterface::getPseudoColorQImage() const
{
    return QImage();
}
// The neutral size is -1 x -1. Derived kinds may answer with a default MaterialSize instead, so
// callers should not rely on one particular value for "no size".
MaterialSize TakedMaterialInterface::getThermalSize() const
{
    return {-1, -1};
}
MaterialSize TakedMaterialInterface::getVisibleSize() const
{
    return {-1, -1};
}
MaterialSize TakedMaterialInterface::getDisplaySize() const
{
    return {-1, -1};
}
std::map<uint32_t, Rule*> TakedMaterialInterface::getRules() const
{
    return {};
}
Rule* TakedMaterialInterface::getRule(uint32_t) const
{
    return nullptr;
}
RuleInfos TakedMaterialInterface::getRuleInfos() const
{
    return {};
}
RuleInfo TakedMaterialInterface::getRuleInfo(uint32_t) const
{
    return RuleInfo();
}
RuleResults TakedMaterialInterface::getRuleResults() const
{
    return {};
}
RuleResult TakedMaterialInterface::getRuleResult(uint32_t) const
{
    return RuleResult();
}
int32_t TakedMaterialInterface::getRuleType(uint32_t) const
{
    return 0;
}
bool TakedMaterialInterface::hasRule(uint32_t) const
{
    return false;
}
// -1 tells the caller that this kind has no rule identifiers to give out.
int32_t TakedMaterialInterface::getNextRuleId() const
{
    return -1;
}
RuleInfo TakedMaterialInterface::getGlobalRuleInfo() const
{
    return RuleInfo();
}
RuleResult TakedMaterialInterface::getGlobalRuleResult() const
{
    return RuleResult();
}
std::map<uint32_t, ArithmeticRule*> TakedMaterialInterface::getArithmeticRules() const
{
    return {};
}
ArithmeticRule* TakedMaterialInterface::getArithmeticRule(uint32_t) const
{
    return nullptr;
}
ArithmeticRuleInfos TakedMaterialInterface::getArithmeticRuleInfos() const
{
    return {};
}
ArithmeticRuleResults TakedMaterialInterface::getArithmeticRuleResults() const
{
    return {};
}
ArithmeticRuleResult TakedMaterialInterface::getArithmeticRuleResult(uint32_t) const
{
    return ArithmeticRuleResult();
}
int32_t TakedMaterialInterface::getArithmeticRuleKind(uint32_t) const
{
    return 0;
}
// Neutral answer, like -1 in getNextArithmeticRuleId; the offline kind replaces both with a real
// lookup.
bool TakedMaterialInterface::hasArithmeticRule(uint32_t) const
{
    return false;
}
int32_t TakedMaterialInterface::getNextArithmeticRuleId() const
{
    return -1;
}
QString TakedMaterialInterface::getTextRemark() const
{
    return QString();
}
AudioRemarkInfo TakedMaterialInterface::getAudioRemarkInfo() const
{
    return AudioRemarkInfo();
}
int32_t TakedMaterialInterface::getColorTag() const
{
    return 0;
}
int32_t TakedMaterialInterface::getAgcMode() const
{
    return 0;
}
TemperaturePair TakedMaterialInterface::getTempRange() const
{
    return {};
}
TemperaturePair TakedMaterialInterface::getCameraTempRange() const
{
    return {};
}
QList<double> TakedMaterialInterface::getGlobalTempParamList() const
{
    return {};
}
int32_t TakedMaterialInterface::getPaletteType() const
{
    return 0;
}
uint32_t TakedMaterialInterface::getPaletteOperateType() const
{
    return 0;
}
int32_t TakedMaterialInterface::getShowMode() const
{
    return 0;
}
TemperaturePair TakedMaterialInterface::getColoringRange() const
{
    return {};
}
int32_t TakedMaterialInterface::getTextShowPos() const
{
    return 0;
}
float TakedMaterialInterface::getAmbientTemperature() const
{
    return 0.0f;
}
float TakedMaterialInterface::getHumidity() const
{
    return 0.0f;
}
GlobalTempParam TakedMaterialInterface::getGlobalTempParam() const
{
    return GlobalTempParam();
}
std::array<int32_t, 5> TakedMaterialInterface::getTextShowItems() const
{
    return {};
}
ImageResolution TakedMaterialInterface::getImageResolution() const
{
    return ImageResolution();
}
ImageProcessParam TakedMaterialInterface::getImageProcessParam() const
{
    return emptyImageProcessParam();
}

// Marked by version 0, while the other fields keep the values set by the type itself. Getters such
// as getAgcMode and getPaletteType read those fields when the material is not an infrared one.
ImageProcessParam emptyImageProcessParam()
{
    ImageProcessParam empty;
    empty.version = 0;
    return empty;
}
ObjectAreaParam TakedMaterialInterface::getObjectAreaParam() const
{
    return ObjectAreaParam();
}
// Leaves the first argument unwritten, unlike the radiometric body, so callers should initialise
// it.
int32_t TakedMaterialInterface::checkTempInRange(double&, double) const
{
    return 0;
}
takeid TakedMaterialInterface::getMaterialId() const
{
    return 0;
}
ObjectAreaParam TakedMaterialInterface::getReservedObjectArea() const
{
    return ObjectAreaParam();
}
bool TakedMaterialInterface::getRawParamBytes(std::vector<uint8_t>&) const
{
    return false;
}

// The capabilities reported when there is no material: two flags are set, the rest keep their
// defaults. Both the empty model and an interface without a material use it, so the two answers
// agree.
MaterialCapability noMaterialCapability()
{
    MaterialCapability c;
    c.byCapability6 = 1;
    c.byCapability8 = 1;
    return c;
}

// ---- shared by every kind ----

QString MaterialInterfaceBase::getSerialNumber() const
{
    return m_pTakedMaterial ? utf8(m_pTakedMaterial->deviceInfo().serialNumber) : QString();
}
QString MaterialInterfaceBase::getDeviceModel() const
{
    return m_pTakedMaterial ? utf8(m_pTakedMaterial->deviceInfo().model) : QString();
}
QString MaterialInterfaceBase::getImageFeatureText() const
{
    return m_pTakedMaterial ? utf8(m_pTakedMaterial->imageFeatureInfo().ssid) : QString();
}
QDateTime MaterialInterfaceBase::getShootTime() const
{
    if (!m_pTakedMaterial)
        return QDateTime();
    const int64_t stored = m_pTakedMaterial->deviceInfo().shootTime;
    // Either marker yields an invalid QDateTime, which callers can detect with isValid().
    if (stored == kNoTimeValue || stored == kAllOnes)
        return QDateTime();
    // Only the low 32 bits are used, read as unsigned seconds in UTC. A value with the top bit set
    // thus means a date after 2038 and not one before 1970: -2 becomes 4294967294.
    return QDateTime::fromSecsSinceEpoch(int64_t(uint32_t(stored)), Qt::UTC);
}
QString MaterialInterfaceBase::getManufacturer() const
{
    return m_pTakedMaterial ? utf8(m_pTakedMaterial->deviceInfo().manufacturer) : QString();
}
QString MaterialInterfaceBase::getExtraText() const
{
    return QString();
}
float MaterialInterfaceBase::getAltitude() const
{
    // Stored with 65536 steps per unit, as are longitude and latitude: 98304 gives 1.5. The
    // division is done in double and narrowed to float afterwards.
    return m_pTakedMaterial ? float(m_pTakedMaterial->deviceInfo().altitude / 65536.0) : 0.0f;
}
float MaterialInterfaceBase::getLongitude() const
{
    return m_pTakedMaterial ? float(m_pTakedMaterial->deviceInfo().longitude / 65536.0) : 0.0f;
}
float MaterialInterfaceBase::getLatitude() const
{
    return m_pTakedMaterial ? float(m_pTakedMaterial->deviceInfo().latitude / 65536.0) : 0.0f;
}
float MaterialInterfaceBase::getDirection() const
{
    // Direction uses 512 steps per unit: 46080 gives 90.0.
    return m_pTakedMaterial ? float(m_pTakedMaterial->deviceInfo().direction / 512.0) : 0.0f;
}
uint32_t MaterialInterfaceBase::getReservedWord() const
{
    return 0;
}
float MaterialInterfaceBase::getLensMagnification() const
{
    // Same scale as the direction: 1024 gives a magnification of 2.0.
    return m_pTakedMaterial ? float(m_pTakedMaterial->deviceInfo().digitalZoom / 512.0) : 0.0f;
}
QString MaterialInterfaceBase::getFileName() const
{
    return m_pTakedMaterial ? utf8(m_pTakedMaterial->getFileInfo().strFileName) : QString();
}
MaterialSize MaterialInterfaceBase::getDisplayImageSize() const
{
    if (!m_pTakedMaterial)
        return {-1, -1};
    // Takes the size from the display image itself and not from the resolution record.
    // getTemperatureAt checks its point against this size.
    const OndraSDK::Image display = m_pTakedMaterial->getDisplayImage();
    return {display.width, display.height};
}
Rule* MaterialInterfaceBase::getGlobalRule() const
{
    return nullptr;
}
ArithmeticRuleInfo MaterialInterfaceBase::getArithmeticRuleInfo(uint32_t) const
{
    return ArithmeticRuleInfo();
}
MaterialCapability MaterialInterfaceBase::getCapability() const
{
    if (!m_pTakedMaterial)
        return noMaterialCapability();
    // The material fills in the record, which starts out with its default values.
    MaterialCapability c;
    m_pTakedMaterial->getCapability(c);
    return c;
}
int32_t MaterialInterfaceBase::checkTempInRange(double&, double) const
{
    // Without a range to compare with, a present material counts as inside (0); 4 reports that
    // there is no material.
    return m_pTakedMaterial ? 0 : 4;
}
takeid MaterialInterfaceBase::getMaterialId() const
{
    return m_pTakedMaterial ? takeid(m_pTakedMaterial->getMaterialId()) : 0;
}

// ---- radiometric kinds ----

RadiometricMaterialInterface::RadiometricMaterialInterface(TakedMaterial* material) : MaterialInterfaceBase(material)
{
}

// Null both for a missing material and for one of another class, so one test by the caller covers
// both cases.
IRTakedMaterial* RadiometricMaterialInterface::ir() const
{
    return dynamic_cast<IRTakedMaterial*>(m_pTakedMaterial);
}

QImage RadiometricMaterialInterface::getDisplayQImage() const
{
    return m_pTakedMaterial ? rgbImageOverBlock(m_pTakedMaterial->getDisplayImage()) : QImage();
}
QImage RadiometricMaterialInterface::getVisibleQImage() const
{
    if (!m_pTakedMaterial)
        return QImage();
    // The shared pointer keeps the picture bytes alive while they are decoded.
    const std::shared_ptr<PictureInfo> visible = m_pTakedMaterial->getVisiblePicture();
    return visible ? decodeJpeg(visible->vecData) : QImage();
}
QImage RadiometricMaterialInterface::getPseudoColorQImage() const
{
    return m_pTakedMaterial ? m_pTakedMaterial->getPseudoColorImage() : QImage();
}
MaterialSize RadiometricMaterialInterface::getThermalSize() const
{
    return m_pTakedMaterial ? sizeOf(getImageResolution().thermalSize) : MaterialSize{};
}
MaterialSize RadiometricMaterialInterface::getVisibleSize() const
{
    return m_pTakedMaterial ? sizeOf(getImageResolution().visibleSize) : MaterialSize{};
}
MaterialSize RadiometricMaterialInterface::getDisplaySize() const
{
    return m_pTakedMaterial ? sizeOf(getImageResolution().displaySize) : MaterialSize{};
}
MaterialSize RadiometricMaterialInterface::getPictureSize() const
{
    // Reports the display size of the resolution record. For the offline kind this can differ from
    // getDisplaySize, which is overridden there.
    return m_pTakedMaterial ? sizeOf(getImageResolution().displaySize) : MaterialSize{};
}
MaterialSize RadiometricMaterialInterface::getRawSize() const
{
    return m_pTakedMaterial ? sizeOf(getImageResolution().rawSize) : MaterialSize{};
}
std::map<uint32_t, Rule*> RadiometricMaterialInterface::getRules() const
{
    return m_pTakedMaterial ? m_pTakedMaterial->getRules() : std::map<uint32_t, Rule*>();
}
Rule* RadiometricMaterialInterface::getRule(uint32_t id) const
{
    return m_pTakedMaterial ? m_pTakedMaterial->getRule(id) : nullptr;
}
RuleInfos RadiometricMaterialInterface::getRuleInfos() const
{
    RuleInfos infos;
    // The map returned by getRules lives until the loop ends. A null rule still gets an entry with
    // an empty record, so the result has the same keys as getRules.
    for (const auto& [id, rule] : getRules())
        infos[id] = rule ? rule->getRuleInfo() : RuleInfo();
    return infos;
}
RuleInfo RadiometricMaterialInterface::getRuleInfo(uint32_t id) const
{
    const Rule* rule = getRule(id);
    return rule ? rule->getRuleInfo() : RuleInfo();
}
RuleResults RadiometricMaterialInterface::getRuleResults() const
{
    RuleResults results;
    for (const auto& [id, rule] : getRules())
        results[id] = namedResult(rule);
    return results;
}
RuleResult RadiometricMaterialInterface::getRuleResult(uint32_t id) const
{
    // An unknown id leads to a null rule, which namedResult turns into an empty result.
    return namedResult(getRule(id));
}
int32_t RadiometricMaterialInterface::getRuleType(uint32_t id) const
{
    const Rule* rule = getRule(id);
    return rule ? int32_t(rule->getType()) : 0;
}
bool RadiometricMaterialInterface::hasRule(uint32_t id) const
{
    return getRule(id) != nullptr;
}
int32_t RadiometricMaterialInterface::getNextRuleId() const
{
    return m_pTakedMaterial ? int32_t(m_pTakedMaterial->getNextRuleId()) : -1;
}
Rule* RadiometricMaterialInterface::getGlobalRule() const
{
    // Identifier 0 is the global rule. Its result carries the temperature matrix that
    // getTemperatureAt reads.
    return getRule(0);
}
RuleInfo RadiometricMaterialInterface::getGlobalRuleInfo() const
{
    return getRuleInfo(0);
}
RuleResult RadiometricMaterialInterface::getGlobalRuleResult() const
{
    return getRuleResult(0);
}
std::map<uint32_t, ArithmeticRule*> RadiometricMaterialInterface::getArithmeticRules() const
{
    // The whole map comes from the general material class, whereas the lookup of a single rule
    // goes through ir() and gives null for a material that is not infrared.
    return m_pTakedMaterial ? m_pTakedMaterial->getArithmeticRules() : std::map<uint32_t, ArithmeticRule*>();
}
ArithmeticRule* RadiometricMaterialInterface::getArithmeticRule(uint32_t id) const
{
    IRTakedMaterial* material = ir();
    return material ? material->getArithmeticRule(id) : nullptr;
}
ArithmeticRuleInfos RadiometricMaterialInterface::getArithmeticRuleInfos() const
{
    ArithmeticRuleInfos infos;
    for (const auto& [id, rule] : getArithmeticRules())
        infos[id] = rule ? rule->getInfo() : ArithmeticRuleInfo();
    return infos;
}
ArithmeticRuleInfo RadiometricMaterialInterface::getArithmeticRuleInfo(uint32_t id) const
{
    const ArithmeticRule* rule = getArithmeticRule(id);
    return rule ? rule->getInfo() : ArithmeticRuleInfo();
}
ArithmeticRuleResults RadiometricMaterialInterface::getArithmeticRuleResults() const
{
    ArithmeticRuleResults results;
    for (const auto& [id, rule] : getArithmeticRules())
        results[id] = rule ? rule->getResult() : ArithmeticRuleResult();
    // Reads the results as they stand, with no recalculation; the offline kind overrides this to
    // refresh them first.
    return results;
}
ArithmeticRuleResult RadiometricMaterialInterface::getArithmeticRuleResult(uint32_t id) const
{
    const ArithmeticRule* rule = getArithmeticRule(id);
    return rule ? rule->getResult() : ArithmeticRuleResult();
}
int32_t RadiometricMaterialInterface::getArithmeticRuleKind(uint32_t id) const
{
    const ArithmeticRule* rule = getArithmeticRule(id);
    return rule ? rule->getKind() : 0;
}
QString RadiometricMaterialInterface::getTextRemark() const
{
    return m_pTakedMaterial ? utf8(m_pTakedMaterial->imageFeatureInfo().textRemark) : QString();
}
int32_t RadiometricMaterialInterface::getColorTag() const
{
    if (!m_pTakedMaterial)
        return ColorTag_None;
    // Stored tag -> tag number -> colour name -> tag number.
    return colorTagFromName(colorTagName(colorTagFromStored(m_pTakedMaterial->imageFeatureInfo().colorTag)));
}
int32_t RadiometricMaterialInterface::getAgcMode() const
{
    return m_pTakedMaterial ? getImageProcessParam().agcMode : 1;
}
TemperaturePair RadiometricMaterialInterface::getTempRange() const
{
    if (!m_pTakedMaterial)
        return {};
    const ImageProcessParam p = getImageProcessParam();
    // Mode 1 reports the analysed range, other modes the range chosen for display. Both are stored
    // in steps of 1/8192: a low of 163840 and a high of 286720 come out as 20.0 to 35.0.
    if (p.agcMode == 1)
        return {float(p.analysedRangeLow / kTemp), float(p.analysedRangeHigh / kTemp)};
    return {float(p.displayRangeLow / kTemp), float(p.displayRangeHigh / kTemp)};
}
TemperaturePair RadiometricMaterialInterface::getCameraTempRange() const
{
    if (!m_pTakedMaterial)
        return {};
    const GlobalTempParam g = getGlobalTempParam();
    // These bounds are taken over as they are, without division by kTemp.
    return {g.cameraRangeLow, g.cameraRangeHigh};
}
QList<double> RadiometricMaterialInterface::getGlobalTempParamList() const
{
    if (!m_pTakedMaterial)
        return {};
    const GlobalTempParam g = getGlobalTempParam();
    // Callers have to rely on the position in the list: range gap, alarm levels 1 to 3, then
    // camera span. Without a material the list is empty, so check its size before indexing.
    return {double(g.rangeGap), double(g.alarmLevel1), double(g.alarmLevel2), double(g.alarmLevel3),
            double(g.cameraSpan)};
}
int32_t RadiometricMaterialInterface::getPaletteType() const
{
    return m_pTakedMaterial ? getImageProcessParam().paletteIndex : 39;
}
uint32_t RadiometricMaterialInterface::getPaletteOperateType() const
{
    return m_pTakedMaterial ? uint32_t(m_pTakedMaterial->imagePaletteParams().colorRangeEnabled) : 0;
}
int32_t RadiometricMaterialInterface::getShowMode() const
{
    IRTakedMaterial* material = ir();
    // Preset to 0, which is the answer when there is no infrared material to fill it in.
    int32_t mode = 0;
    if (material)
        material->getShowMode(mode);
    return mode;
}
TemperaturePair RadiometricMaterialInterface::getColoringRange() const
{
    if (!m_pTakedMaterial)
        return {};
    const ImageProcessParam p = getImageProcessParam();
    // paletteValue2 comes first, in the place where getCameraTempRange puts its low bound, and
    // paletteValue1 second. Swapping them would turn the range around.
    return {p.paletteValue2, p.paletteValue1};
}
int32_t RadiometricMaterialInterface::getTextShowPos() const
{
    IRTakedMaterial* material = ir();
    return material ? material->getTextShowPos() : 2;
}
float RadiometricMaterialInterface::getAmbientTemperature() const
{
    return getGlobalTempParam().ambientTemp;
}
float RadiometricMaterialInterface::getHumidity() const
{
    return getGlobalTempParam().humidity;
}
// Starts from a default record that stays unchanged without an infrared material, so ambient
// temperature, humidity and camera range then come from those defaults.
GlobalTempParam RadiometricMaterialInterface::getGlobalTempParam() const
{
    GlobalTempParam g;
    if (IRTakedMaterial* material = ir())
        material->getGlobalTempParam(g);
    return g;
}
std::array<int32_t, 5> RadiometricMaterialInterface::getTextShowItems() const
{
    IRTakedMaterial* material = ir();
    return material ? material->getTextShowItems() : std::array<int32_t, 5>{};
}
ImageResolution RadiometricMaterialInterface::getImageResolution() const
{
    ImageResolution r;
    if (m_pTakedMaterial)
        m_pTakedMaterial->getImageResolution(r);
    return r;
}
ImageProcessParam RadiometricMaterialInterface::getImageProcessParam() const
{
    IRTakedMaterial* material = ir();
    return material ? ImageProcessParam(material->getImageProcessConfig()) : emptyImageProcessParam();
}
bool RadiometricMaterialInterface::isModified() const
{
    return m_pTakedMaterial && m_pTakedMaterial->isModified();
}
// Returns 0 inside the camera range, 1 outside and 4 without a material, in which case stored is
// not written.
int32_t RadiometricMaterialInterface::checkTempInRange(double& stored, double temperature) const
{
    if (!m_pTakedMaterial)
        return 4;
    const TemperaturePair range = getCameraTempRange();
    stored = temperature;
    // Both bounds belong to the range: with -20 to 150, a temperature of 150.0 gives 0 and 150.5
    // gives 1. The conditional applies to the whole "or" expression.
    return temperature < double(range.low) || temperature > double(range.high) ? 1 : 0;
}

HotPicTakedMaterialInterface::HotPicTakedMaterialInterface(TakedMaterial* material)
    : RadiometricMaterialInterface(material)
{
}

OfflinePicTakedMaterialInterface::OfflinePicTakedMaterialInterface(TakedMaterial* material)
    : RadiometricMaterialInterface(material)
{
}

QImage OfflinePicTakedMaterialInterface::getVisibleQImage() const
{
    // copy() makes a deep copy, so the returned image has pixels of its own.
    return RadiometricMaterialInterface::getVisibleQImage().copy();
}
MaterialSize OfflinePicTakedMaterialInterface::getDisplaySize() const
{
    if (!m_pTakedMaterial)
        return {};
    const MaterialSize raw = getRawSize();
    // The offline display is twice the raw grid on each side: 256 x 192 becomes 512 x 384.
    // Doubling in 64 bits avoids signed overflow in the multiplication.
    return {int32_t(int64_t(raw.width) * 2), int32_t(int64_t(raw.height) * 2)};
}
ArithmeticRuleResults OfflinePicTakedMaterialInterface::getArithmeticRuleResults() const
{
    if (!m_pTakedMaterial)
        return {};
    // Has to come before the results are read, or they could still reflect rules as they were
    // before the latest change. It acts on the material even though this getter is const.
    m_pTakedMaterial->updateArithmeticRules();
    ArithmeticRuleResults results;
    for (const auto& [id, rule] : getArithmeticRules())
        results[id] = namedResult(rule);
    return results;
}
ArithmeticRuleResult OfflinePicTakedMaterialInterface::getArithmeticRuleResult(uint32_t id) const
{
    if (!m_pTakedMaterial)
        return ArithmeticRuleResult();
    // The update runs on each call, so use getArithmeticRuleResults, which runs it once, to read
    // several results.
    m_pTakedMaterial->updateArithmeticRules();
    return namedResult(getArithmeticRule(id));
}
bool OfflinePicTakedMaterialInterface::hasArithmeticRule(uint32_t id) const
{
    return getArithmeticRule(id) != nullptr;
}
int32_t OfflinePicTakedMaterialInterface::getNextArithmeticRuleId() const
{
    // The material's own type is narrowed to a signed number so that -1 can stand for "no
    // material".
    return m_pTakedMaterial ? int32_t(m_pTakedMaterial->getNextArithmeticRuleId()) : -1;
}
AudioRemarkInfo OfflinePicTakedMaterialInterface::getAudioRemarkInfo() const
{
    AudioRemarkInfo remark;
    if (IRTakedMaterial* material = ir())
        material->getAudioRemarkInfo(remark);
    return remark;
}
ObjectAreaParam OfflinePicTakedMaterialInterface::getObjectAreaParam() const
{
    ObjectAreaParam area;
    if (IRTakedMaterial* material = ir())
        material->getObjectAreaParam(area);
    return area;
}
bool OfflinePicTakedMaterialInterface::getRawParamBytes(std::vector<uint8_t>& out) const
{
    IRTakedMaterial* material = ir();
    if (!material)
        return false;
    // True means that an infrared material was asked for its block, so the caller still has to
    // look at the size of out.
    material->getTempParamBlock2(out);
    return true;
}

// ---- plain pictures ----

GenericPicTakedMaterialInterface::GenericPicTakedMaterialInterface(TakedMaterial* material)
    : MaterialInterfaceBase(material)
{
}

// The JPEG is decoded anew on each call, so keep the image if it is needed repeatedly. Empty bytes
// give a null image.
QImage GenericPicTakedMaterialInterface::getDisplayQImage() const
{
    // The current thermal JPEG wherever its bytes are (edited, parked or held).
    return m_pTakedMaterial ? decodeJpeg(m_pTakedMaterial->getThermalJpegData().vecData) : QImage();
}
MaterialSize GenericPicTakedMaterialInterface::getThermalSize() const
{
    return {};
}
MaterialSize GenericPicTakedMaterialInterface::getVisibleSize() const
{
    return {};
}
MaterialSize GenericPicTakedMaterialInterface::getDisplaySize() const
{
    return {};
}
MaterialSize GenericPicTakedMaterialInterface::getPictureSize() const
{
    if (!m_pTakedMaterial)
        return {-1, -1};
    const std::shared_ptr<PictureInfo> picture = m_pTakedMaterial->getThermalPicture();
    // Uses the width and height recorded with the thermal picture, so nothing is decoded. Both a
    // missing material and a missing picture give -1 x -1.
    return picture ? MaterialSize{picture->wWidth, picture->wHeight} : MaterialSize{-1, -1};
}
MaterialSize GenericPicTakedMaterialInterface::getRawSize() const
{
    return {};
}
int32_t GenericPicTakedMaterialInterface::getColorTag() const
{
    return ColorTag_None;
}
int32_t GenericPicTakedMaterialInterface::getAgcMode() const
{
    // This value, the palette type and the text position match what the model returns when it has
    // no interface, so views treat a plain picture and an empty model alike in these settings.
    return 1;
}
int32_t GenericPicTakedMaterialInterface::getPaletteType() const
{
    return 39;
}
int32_t GenericPicTakedMaterialInterface::getTextShowPos() const
{
    return 2;
}
bool GenericPicTakedMaterialInterface::isModified() const
{
    // Plain pictures always report themselves as unmodified, whatever the state of the material.
    return false;
}

} // namespace Tarvik
