/*
 * Gathers what a report shows of one picture and turns it into text, in two separate stages. A
 * cell is resolved to its material, or to a replaceable source, and the material's records are
 * copied into a plain structure; how much is copied depends on the kind of file and on whether it
 * has been analysed. The formatting functions then work from that copy and the unit settings,
 * without touching the material. The replaceable source is the one piece of state kept between
 * calls.
 */
#include "app/model/reportModel/picturepropertyfacts.h"

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"

#include <QDateTime>

#include <cmath>
#include <utility>

namespace Tarvik {

namespace {

// Divisor for two device values held as scaled numbers: a raw 7782 gives 7782 / 8192 = 0.94995,
// shown with two decimals as 0.95.
constexpr double kFactsWordScale = 8192.0;

bool factsHasTemperatureData(int32_t fileType)
{
    return fileType == MaterialKind_StandardPicture || fileType == MaterialKind_OfflinePicture;
}

int factsTempUnit()
{
    return int(InternationalSetting().tempUnit());
}

int factsLengthUnit()
{
    return int(InternationalSetting().lengthUnit());
}

// Converts before rounding. With Fahrenheit set, 36.64 becomes 97.952 and shows as 98.0; rounding
// to 36.6 first would give 97.9.
QString factsTemperatureText(double celsius)
{
    const int unit = factsTempUnit();
    return formatNumber(convertTemperature(celsius, InternationalSetting::Celsius, unit), 1) +
           temperatureUnitSymbol(unit);
}

// Values closer to zero than 0.0001 count as absent, as does NaN, so an unfilled zero is not shown
// as a reading.
bool factsValuePresent(double value)
{
    return !std::isnan(value) && std::fabs(value) >= 0.0001;
}

// One missing coordinate makes the whole position unknown, as half a position is of no use. The
// coordinates alone decide; hasPosition is not consulted.
QString factsPositionText(const PicturePropertyFacts& facts, const QString& unknown)
{
    const float longitude = float(facts.position.dLongitude);
    const float latitude = float(facts.position.dLatitude);
    if (!factsValuePresent(longitude) || !factsValuePresent(latitude))
        return unknown;
    const QString east = longitudeText(longitude);
    const QString north = latitudeText(latitude);
    if (east.isEmpty() || north.isEmpty())
        return unknown;
    return QStringLiteral("%1 %2").arg(east, north);
}

QString factsShootTimeText(int64_t seconds, const QString& unknown)
{
    // Must come before the masking below, which would turn -1 into 4294967295, a date in 2106.
    if (isUnknownShootTime(seconds))
        return unknown;
    // Keeps the low 32 bits as an unsigned number, so times past 2^31 seconds stay positive and
    // higher bits are dropped. The result is in local time.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(qint64(uint32_t(uint64_t(seconds) & 0xFFFFFFFFu)));
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

// The pointer refers into the rules vector: it is valid only while these facts exist and the
// vector is unchanged.
const PictureRuleFact* PicturePropertyFacts::globalRule() const
{
    for (const PictureRuleFact& rule : rules) {
        if (rule.type == RuleType_Global)
            return &rule;
    }
    return nullptr;
}

RuleInfos PicturePropertyFacts::ruleInfos() const
{
    RuleInfos infos;
    for (const PictureRuleFact& rule : rules)
        infos[rule.id] = rule.info;
    return infos;
}

PicturePropertyFacts picturePropertyFactsOf(TakedMaterial* material, bool analysed)
{
    PicturePropertyFacts facts;
    if (!material)
        return facts;
    facts.hasMaterial = true;
    const int32_t fileType = material->getFileType();
    const bool plain = fileType == MaterialKind_PlainPicture;
    // Both the class and the file kind must fit; otherwise the global parameters keep their
    // defaults.
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
    if (radiometric && factsHasTemperatureData(fileType))
        radiometric->getGlobalTempParam(facts.global);
    // Excludes only the plain kind, so this test is wider than the temperature data test used for
    // rules.
    if (!plain && analysed) {
        facts.hasPosition = true;
        facts.position = material->getGeoPosition();
    }
    const DeviceParams device = material->getDeviceParams();
    if (!plain) {
        facts.hasMeasureParams = true;
        facts.lensMagnification = device.fLensMagnification;
    }
    if (analysed) {
        const DeviceTexts texts = material->getDeviceTexts();
        facts.model = texts.strModel;
        facts.serialNumber = texts.strSerialNumber;
    }
    if (!plain) {
        const TakedMaterialFileInfo info = material->getFileInfo();
        facts.fileName = info.strFileName;
        facts.fileSize = info.iFileSize;
    }
    if (factsHasTemperatureData(fileType)) {
        ImageResolution resolution;
        material->getImageResolution(resolution);
        facts.thermalWidth = resolution.thermalSize.width;
        facts.thermalHeight = resolution.thermalSize.height;
    }
    facts.shootTime = device.llShootTime;
    if (factsHasTemperatureData(fileType) && analysed) {
        facts.hasRules = true;
        for (const auto& entry : material->ruleMap()) {
            if (entry.second)
                facts.rules.push_back(PictureRuleFact{entry.first, entry.second->getType(),
                                                      entry.second->getRuleInfo(), entry.second->getRuleResult()});
        }
    }
    if (factsHasTemperatureData(fileType)) {
        // Has to run before the loop, which copies the results as they stand. Unlike the rules,
        // the differences do not wait for an analysis.
        material->updateArithmeticRules();
        for (const auto& entry : material->arithmeticRuleMap()) {
            if (entry.second)
                facts.differences.push_back(
                    PictureDifferenceFact{entry.first, entry.second->getInfo(), entry.second->getResult()});
        }
    }
    return facts;
}

namespace {

// The local static is built on first use, so it is ready even if called during static
// initialisation. Returning a reference lets the setter replace it.
PictureCellFactsSource& pictureCellFactsSource()
{
    static PictureCellFactsSource source;
    return source;
}

} // namespace

PicturePropertyFacts picturePropertyFactsOfCell(RadiometricCellItem* cell)
{
    if (!cell)
        return PicturePropertyFacts();
    // Calling a copy keeps the running function alive even if it replaces the source itself.
    const PictureCellFactsSource source = pictureCellFactsSource();
    if (source)
        return source(cell);
    TakedMaterial* material = cell->findPageMaterial(cell->materialPath());
    if (!material)
        return PicturePropertyFacts();
    // If the analysis does not succeed, the facts are still returned, but without position,
    // instrument texts and rules.
    return picturePropertyFactsOf(material, cell->ensureAnalysed());
}

void setPictureCellFactsSource(PictureCellFactsSource source)
{
    pictureCellFactsSource() = std::move(source);
}

bool isUnknownShootTime(int64_t seconds)
{
    return seconds == 0 || seconds == -1 || seconds == 4291722061LL;
}

// The facts are not checked for a material here, so default facts are formatted like real ones.
QString picturePropertyValue(const PicturePropertyFacts& facts, int valueId, const QString& unknown)
{
    const GlobalTempParam& g = facts.global;
    switch (valueId) {
    case 2:
        return formatFloat(g.emissivity, 2);
    case 4: {
        const int unit = factsLengthUnit();
        return formatNumber(convertLength(g.distance, InternationalSetting::Metre, unit), 1) + lengthUnitSymbol(unit);
    }
    case 6:
        return factsTemperatureText(g.reflectedTemp);
    case 8:
        return factsTemperatureText(g.ambientTemp);
    case 10:
        return formatFloat(g.humidity, 0) + QStringLiteral("%");
    case 51:
        return formatFloat(float(g.deviceValue1 / kFactsWordScale), 2);
    case 53:
        return factsTemperatureText(g.deviceValue2 / kFactsWordScale);
    case 101:
        return factsPositionText(facts, unknown);
    case 103: {
        const float direction = float(facts.position.dDirection);
        return factsValuePresent(direction) ? compassDirectionText(direction) : unknown;
    }
    case 151:
        return QString::fromStdString(facts.model);
    case 153:
        return QString::fromStdString(facts.serialNumber);
    case 155:
        if (!facts.hasMeasureParams)
            return unknown;
        // With a measurement record present, a magnification of about zero is shown as 1 and not
        // as unknown.
        if (std::fabs(facts.lensMagnification) < 0.0001f)
            return formatInteger(1);
        return formatFloat(facts.lensMagnification, 1);
    case 201:
        return QString::fromStdString(facts.fileName);
    case 203:
        return QStringLiteral("%1*%2").arg(facts.thermalWidth).arg(facts.thermalHeight);
    case 205:
        // Bytes divided by 1024 * 1024: 1572864 bytes are 1.5 M.
        return QStringLiteral("%1 M").arg(formatNumber(double(facts.fileSize) / 1048576.0, 2));
    case 207:
        return factsShootTimeText(facts.shootTime, unknown);
    default:
        return QString();
    }
}

QString ruleTemperatureValue(float celsius, int valueFlag)
{
    const int unit = factsTempUnit();
    return temperatureValueText(celsius, valueFlag, unit) + temperatureUnitSymbol(unit);
}

QString differenceTitle(const PictureDifferenceFact& difference, const RuleInfos& rules)
{
    // Both texts are inserted in one call, so a rule name that itself contains "%2" is left as it
    // is.
    return QStringLiteral("%1(%2)").arg(QString::fromStdString(difference.result.strName),
                                       ruleTemperatureText(difference.info, rules));
}

QString differenceValue(const PictureDifferenceFact& difference)
{
    // Passing Celsius prevents a second conversion: a difference of 10 degrees Celsius is already
    // 18 in Fahrenheit, and converting again would give 64.4. Only the symbol follows the current
    // setting, so facts must be gathered again after the unit changes.
    return temperatureValueText(difference.result.difference(), difference.result.iValue2, InternationalSetting::Celsius) +
           temperatureUnitSymbol(factsTempUnit());
}

} // namespace Tarvik
