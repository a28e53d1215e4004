/*
 * Keeps the player's rules, settings and counters behind one mutex, so that threads feeding the
 * stream, editing rules and recording can share them. Setters change the stored records and the
 * recorder's getters return copies of the same records, so an edit shows in the next answer. The
 * mutex is not recursive: a method that holds it must not call another one that locks, and only
 * renumberRules expects it to be held already. Two separate calls are not atomic together.
 */
#include "rvplayModule/dataConfig/ZelRVDataConfig.h"
#include "rimage/NumberRules.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace OndraSDK {

namespace {

// The rule in `rules` whose key equals that of `wanted` (normal rules by their id, arithmetic
// rules by their first field), or end().
template <typename Rules, typename Rule, typename Key>
auto findByKey(Rules& rules, const Rule& wanted, Key key)
{
    // The first match wins and later rules with the same key are not reached. The iterator is
    // valid only while the caller keeps the lock, since another thread could otherwise change the
    // list.
    return std::find_if(rules.begin(), rules.end(), [&](const Rule& r) { return key(r) == key(wanted); });
}

} // namespace

ZelRVDataConfig::ZelRVDataConfig() = default;

ZelRVDataConfig::ZelRVDataConfig(const ZelRVDataConfig& other)
    : OndraRVR::AddiInfoQuery(other)
{
    // Only the source needs locking, as no other thread can know the object under construction
    // yet. A new member must be added to this list by hand, or copies silently get its default.
    Lock lock(other.m_configMutex);
    m_measureRuleInfo = other.m_measureRuleInfo;
    m_settings = other.m_settings;
    m_compressedFlag = other.m_compressedFlag;
    m_receivedKilobytes = other.m_receivedKilobytes;
    m_deviceFrames = other.m_deviceFrames;
    m_decoderStatics = other.m_decoderStatics;
    // Atomics cannot be copied, so their values are carried over by load and store.
    m_rulesEdited.store(other.m_rulesEdited.load());
    m_agcByUser.store(other.m_agcByUser.load());
    m_rawResolution = other.m_rawResolution;
    m_unpackedResolution = other.m_unpackedResolution;
    m_deviceHandle = other.m_deviceHandle;
    m_deviceVersionType = other.m_deviceVersionType;
}

ZelRVDataConfig::~ZelRVDataConfig() = default;

// ---- Rules ------------------------------------------------------------------------------------

void ZelRVDataConfig::renumberRules()
{
    // Ids become list positions, whatever they were: 7, 7, 2 turn into 0, 1, 2. Arithmetic rules
    // are not touched.
    int32_t uid = 0;
    for (MeasureRule& rule : m_measureRuleInfo.rules)
        rule.id = uid++;
}

void ZelRVDataConfig::setMeasureRuleInfo(const MeasureRuleInfo& info)
{
    Lock lock(m_configMutex);
    m_measureRuleInfo = info;
    // Done under the same lock as the assignment, so no reader sees the caller's ids. A caller
    // that wants to edit a rule afterwards must use the new ids, which measureRuleInfo returns.
    renumberRules();
}

bool ZelRVDataConfig::setNoramlTempMeasureRule(const MeasureRule& rule)
{
    // Emissivity is a whole number of 1/65536 parts: 62259 is logged as about 0.95.
    qDebug() << "start changeNormalMeasureInfo.\n" << double(rule.emissivity) / 65536.0;
    Lock lock(m_configMutex);
    auto& rules = m_measureRuleInfo.rules;
    const auto it = findByKey(rules, rule, ruleUID);
    if (it == rules.end())
        return false;
    // Only the fields below are taken over, and anything else in the stored rule stays as it was.
    it->type = rule.type;
    it->name = rule.name;
    it->id = rule.id;
    it->points = rule.points;
    it->reflectedTemperature = rule.reflectedTemperature;
    it->distance = rule.distance;
    it->emissivity = rule.emissivity;
    return true;
}

bool ZelRVDataConfig::addNormalMeasureInfo(const MeasureRule& rule)
{
    qDebug() << "start addNormalMeasureInfo.\n";
    Lock lock(m_configMutex);
    // With 32 rules stored one more is accepted; with 33 the call is refused and the list stays
    // unchanged.
    if (m_measureRuleInfo.rules.size() >= kMaxNormalRules)
        return false;
    // The rule keeps the id it came with and duplicates are not checked, so the caller has to
    // choose an unused one for later edits to find it.
    m_measureRuleInfo.rules.push_back(rule);
    return true;
}

bool ZelRVDataConfig::delNormalMeasureInfo(const MeasureRule& rule)
{
    qDebug() << "start changeNormalMeasureInfo.\n";
    if (ruleUID(rule) == 0) {
        qWarning() << "[FAIL]" << "delNormalMeasureInfo failed， uID = 0 ";
        return false;
    }
    Lock lock(m_configMutex);
    auto& rules = m_measureRuleInfo.rules;
    const auto it = findByKey(rules, rule, ruleUID);
    if (it == rules.end())
        return false;
    // The remaining rules keep their ids: removing 2 from 1, 2, 3 leaves 1, 3 until the next
    // renumbering.
    rules.erase(it);
    return true;
}

bool ZelRVDataConfig::setArithmeticTempMeasureRule(const DeltaMeasureRule& rule)
{
    qDebug() << "start setArithmeticTempMeasureRule.\n";
    Lock lock(m_configMutex);
    auto& rules = m_measureRuleInfo.arithmeticRules;
    const auto it = findByKey(rules, rule, deltaRuleIdentifier);
    // An unknown rule is refused, not appended; new arithmetic rules come in only with a whole
    // list through setMeasureRuleInfo.
    if (it == rules.end())
        return false;
    *it = rule;
    return true;
}

bool ZelRVDataConfig::delArithmeticTempMeasureInfo(const DeltaMeasureRule& rule)
{
    qDebug() << "start delArithmeticTempMeasureInfo.\n";
    Lock lock(m_configMutex);
    auto& rules = m_measureRuleInfo.arithmeticRules;
    const auto it = findByKey(rules, rule, deltaRuleIdentifier);
    if (it == rules.end())
        return false;
    rules.erase(it);
    return true;
}

bool ZelRVDataConfig::setModAllTempMeasureRule(const ModAllTempMeasureRuleParam& param)
{
    qDebug() << "start changeAllMeasureInfo.\n";
    Lock lock(m_configMutex);
    renumberRules();
    // These conditions apply to the whole picture and live in the settings, not in the single
    // rules. Values are stored unconverted, and setCameraConditions writes the same ambient and
    // humidity fields, so the later call wins.
    MeasureModelParameters& m = m_settings.measureModelParams;
    m.iAmbientTempd3 = param.ambientTemperature;
    m.u8Humidity = param.humidity;
    m.iOpticalTransmittanced3 = param.opticalTransmittance;
    m.iOpticalTempd3 = param.opticalTemperature;
    return true;
}

MeasureRuleInfo ZelRVDataConfig::measureRuleInfo() const
{
    // The helper takes the field by reference, so naming it here reads nothing; the copy is made
    // once the lock is held.
    return lockedCopy(m_measureRuleInfo);
}

// ---- Settings ---------------------------------------------------------------------------------

RVDataSettings ZelRVDataConfig::settings() const
{
    return lockedCopy(m_settings);
}

void ZelRVDataConfig::setSettings(const RVDataSettings& settings)
{
    // Replaces the whole record, including the gain block, even when the gain is marked as the
    // user's. Changes made by others between settings() and this call are lost, so use the
    // narrower setters for single values.
    lockedAssign(m_settings, settings);
}

void ZelRVDataConfig::setRawDataInfo(const RawDataInfo& info)
{
    lockedAssign(m_settings.rawDataInfo, info);
}

RawDataInfo ZelRVDataConfig::rawDataInfo() const
{
    return lockedCopy(m_settings.rawDataInfo);
}

ImageISPInitParameters ZelRVDataConfig::ispArchive() const
{
    Lock lock(m_configMutex);
    ImageISPInitParameters init;
    init.archive = m_settings.imageISPParams.ispData;
    init.sceneMode = static_cast<ImageISPInitParameters::ISPSceneMode>(m_settings.imageISPParams.ispLevel);
    return init;
}

void ZelRVDataConfig::setImageISPParams(const StreamISPParameters& params)
{
    Lock lock(m_configMutex);
    // Must be taken before the assignment below, which overwrites the gain block along with the
    // other ISP values.
    const AGCParameters kept = agcOf(m_settings.imageISPParams);
    m_settings.imageISPParams = params;
    if (m_agcByUser.load())
        setAgc(m_settings.imageISPParams, kept);
}

ImageProcessingParameters ZelRVDataConfig::imageProcessingParams() const
{
    // One lock covers all three sections, so they belong to the same moment.
    Lock lock(m_configMutex);
    ImageProcessingParameters p;
    p.imageISPParams = m_settings.imageISPParams;
    p.imagePaletteParams = m_settings.imagePaletteParams;
    p.imageFusionParams = m_settings.imageFusionParams;
    return p;
}

bool ZelRVDataConfig::setPalette(const ImagePaletteParameters& palette)
{
    Lock lock(m_configMutex);
    m_settings.imagePaletteParams = palette;
    return true;
}

bool ZelRVDataConfig::setManualAGCRange(double low, double high)
{
    // 36.5 degrees becomes 299008. 300000 degrees would need 2457600000, more than an int32 holds,
    // and gives INVALID_INT32.
    const int32_t lowQ13 = truncToInt32(low * 8192.0);
    const int32_t highQ13 = truncToInt32(high * 8192.0);
    // Both ends are checked before either is stored, so a refused call never leaves half a range.
    if (lowQ13 == INVALID_INT32 || highQ13 == INVALID_INT32) {
        qDebug() << "setManualAGCRange refused" << low << high;
        return false;
    }
    Lock lock(m_configMutex);
    m_settings.imageISPParams.agcLowTemperature = lowQ13;
    m_settings.imageISPParams.agcHighTemperature = highQ13;
    // Set under the same lock as the values, so setImageISPParams cannot run between the two and
    // replace the new range.
    m_agcByUser.store(true);
    return true;
}

void ZelRVDataConfig::setAgcMode(AGCParameters::AGCMode mode)
{
    Lock lock(m_configMutex);
    m_settings.imageISPParams.agcMode = mode;
    m_agcByUser.store(true);
}

void ZelRVDataConfig::setAGCAlgoType(AGCParameters::AGCAlgoType type)
{
    // Does not mark the gain as the user's, so this call alone does not make setImageISPParams
    // keep the stored block.
    lockedAssign(m_settings.imageISPParams.agcFlag, type);
}

void ZelRVDataConfig::setCapabilities(CapabilityMap capabilities)
{
    // The caller's copy is made before the lock is taken; only the move happens under it.
    lockedAssign(m_settings.capabilities, std::move(capabilities));
}

void ZelRVDataConfig::setCompressedFlag(int32_t flag)
{
    lockedAssign(m_compressedFlag, flag);
}

int32_t ZelRVDataConfig::compressedFlag() const
{
    return lockedCopy(m_compressedFlag);
}

void ZelRVDataConfig::setRulesEdited()
{
    Lock lock(m_configMutex);
    // The rule methods do not raise this flag themselves, so whoever edits rules has to call this
    // too. Nothing in the class lowers it again.
    m_rulesEdited.store(true);
}

mResolution ZelRVDataConfig::rawResolution() const
{
    return lockedCopy(m_rawResolution);
}

mResolution ZelRVDataConfig::unpackedResolution() const
{
    return lockedCopy(m_unpackedResolution);
}

void ZelRVDataConfig::setRawResolution(const mResolution& resolution)
{
    lockedAssign(m_rawResolution, resolution);
}

void ZelRVDataConfig::setUnpackedResolution(const mResolution& resolution)
{
    lockedAssign(m_unpackedResolution, resolution);
}

int32_t ZelRVDataConfig::deviceHandle() const
{
    return lockedCopy(m_deviceHandle);
}

void ZelRVDataConfig::setDeviceHandle(int32_t handle)
{
    lockedAssign(m_deviceHandle, handle);
}

int32_t ZelRVDataConfig::deviceVersionType() const
{
    return lockedCopy(m_deviceVersionType);
}

void ZelRVDataConfig::setDeviceVersionType(int32_t type)
{
    lockedAssign(m_deviceVersionType, type);
}

// ---- Counters ---------------------------------------------------------------------------------

void ZelRVDataConfig::addReceivedBytes(uint64_t bytes)
{
    Lock lock(m_configMutex);
    // The division is done per call and drops the remainder: 2500 bytes add 2.
    m_receivedKilobytes += bytes / 1024;
}

void ZelRVDataConfig::addDeviceFrame()
{
    Lock lock(m_configMutex);
    ++m_deviceFrames;
}

uint64_t ZelRVDataConfig::takeReceivedKilobytes()
{
    Lock lock(m_configMutex);
    // Reading and clearing under one lock means that an addition from another thread counts either
    // in this result or in the next, never in both or neither.
    return std::exchange(m_receivedKilobytes, 0);
}

uint64_t ZelRVDataConfig::takeDeviceFrames()
{
    Lock lock(m_configMutex);
    return std::exchange(m_deviceFrames, 0);
}

DecoderStatics ZelRVDataConfig::decoderStatics() const
{
    // These are running totals: unlike the take methods, reading them resets nothing.
    return lockedCopy(m_decoderStatics);
}

void ZelRVDataConfig::countDecoded()
{
    Lock lock(m_configMutex);
    ++m_decoderStatics.decodedFrames;
}

void ZelRVDataConfig::countDecodeFailed()
{
    Lock lock(m_configMutex);
    ++m_decoderStatics.failedFrames;
}

// ---- Answers to the recorder ------------------------------------------------------------------

MeasureRuleInfo ZelRVDataConfig::getMeasureRuleInfo()
{
    // Takes no lock here, because measureRuleInfo does and locking twice on one thread would hang
    // or worse.
    return measureRuleInfo();
}

void ZelRVDataConfig::setCameraConditions(int32_t ambientQ13, uint8_t humidity)
{
    Lock lock(m_configMutex);
    m_settings.measureModelParams.iAmbientTempd3 = ambientQ13;
    m_settings.measureModelParams.u8Humidity = humidity;
}

MeasureModelParameters ZelRVDataConfig::getEnvironmentParam()
{
    return lockedCopy(m_settings.measureModelParams);
}

TempInitParameters ZelRVDataConfig::getTempInitParam()
{
    return lockedCopy(m_settings.tempInitParams);
}

AGCParameters ZelRVDataConfig::getAGCParam()
{
    Lock lock(m_configMutex);
    // The gain block is extracted from the ISP settings while the lock is held, so mode and range
    // come from the same state.
    return agcOf(m_settings.imageISPParams);
}

ImagePaletteParameters ZelRVDataConfig::getPaletteParam()
{
    return lockedCopy(m_settings.imagePaletteParams);
}

DeviceInfo ZelRVDataConfig::getDeviceParam()
{
    return lockedCopy(m_settings.deviceInfo);
}

int32_t ZelRVDataConfig::getMeasureParamMode()
{
    return 0;
}

bool ZelRVDataConfig::getAddiInfo(SharedBlock&)
{
    // The configuration alone builds no block; ZelRVAddInfoDataConfig does.
    return false;
}

} // namespace OndraSDK
