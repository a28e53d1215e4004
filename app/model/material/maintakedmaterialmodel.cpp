/*
 * Keeps one current material together with an interface object built for its kind, and answers
 * queries through that interface. setTakedMaterial is the central step: it rebuilds the interface
 * from the file type, settles ownership of the old material, stores the new state and then signals
 * the listeners. The replacement slot and the variant with extra change data go through it, while
 * reset clears the same state silently. The forwarding getters test m_pInterface first and
 * otherwise return a fixed fallback, so views can query an empty model. getTemperatureAt combines
 * several interface answers to turn a display point into a temperature.
 */
#include "app/model/material/maintakedmaterialmodel.h"

#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "core/units/units.h"

#include <cmath>
#include <cstdlib>

namespace Tarvik {

MainTakedMaterialModel::MainTakedMaterialModel(QObject* parent) : QObject(parent)
{
}

MainTakedMaterialModel::~MainTakedMaterialModel()
{
    // A borrowed material is left alone here; the flag comes from the latest setTakedMaterial
    // call.
    if (m_bOwnsMaterial)
        delete m_pTakedMaterial;
    delete m_pInterface;
}

// With ownsMaterial true the caller hands over a heap object that this model later frees with
// delete. With false the pointer is borrowed and has to stay valid for as long as it is current.
// Passing null still emits the signal, so listeners learn that the model is now empty.
void MainTakedMaterialModel::setTakedMaterial(TakedMaterial* pNewTakedMaterial, uint32_t changeType,
                                              const QObject* pSender, bool ownsMaterial)
{
    // The interface refers to the previous material, so it goes before that material can be
    // deleted below. The pointer is cleared because a null material or an unlisted file type
    // builds no successor.
    delete m_pInterface;
    m_pInterface = nullptr;
    m_nChangeType = changeType;
    if (pNewTakedMaterial) {
        switch (pNewTakedMaterial->getFileInfo().iFileType) {
        case MaterialKind_StandardPicture:
            m_pInterface = new HotPicTakedMaterialInterface(pNewTakedMaterial);
            break;
        case MaterialKind_OfflinePicture:
            m_pInterface = new OfflinePicTakedMaterialInterface(pNewTakedMaterial);
            break;
        case MaterialKind_PlainPicture:
            m_pInterface = new GenericPicTakedMaterialInterface(pNewTakedMaterial);
            break;
        // For another kind the material is still stored below while m_pInterface stays null:
        // isEmpty() is then true although getTakedMaterial() is not null, and the getters give
        // their fallback values.
        default:
            break;
        }
    }
    // Tests the ownership flag of the old material, so it has to run before the flag is
    // overwritten. The pointer comparison keeps a material alive when it is set again: repeating
    // an owned material with ownsMaterial false just turns it into a borrowed one.
    if (m_bOwnsMaterial && pNewTakedMaterial != m_pTakedMaterial) {
        delete m_pTakedMaterial;
        m_pTakedMaterial = nullptr;
    }
    m_bOwnsMaterial = ownsMaterial;
    m_pTakedMaterial = pNewTakedMaterial;
    // Stays 0 when no interface was built. onReplaceTakeMaterial compares against this copy.
    m_nMaterialId = m_pInterface ? m_pInterface->getMaterialId() : 0;
    // Emitted last, so a slot that reads the model directly finds the new material, interface,
    // change type and identifier in agreement.
    emit signalModelDataChanged(pSender);
}

void MainTakedMaterialModel::setTakedMaterialWithChange(TakedMaterial* pNewTakedMaterial, const MaterialChange& change,
                                                        const QObject* pSender, bool ownsMaterial)
{
    setTakedMaterial(pNewTakedMaterial, change.type, pSender, ownsMaterial);
    // The QVariant argument selects the other overload of the signal. A listener connected to both
    // overloads is called twice, and by the second call the model has already switched.
    emit signalModelDataChanged(change.data);
}

void MainTakedMaterialModel::reset()
{
    // Same order as in setTakedMaterial: the wrapper first, then the material it refers to.
    delete m_pInterface;
    m_pInterface = nullptr;
    // A material this model does not own belongs to someone else (the registry).
    if (m_bOwnsMaterial)
        delete m_pTakedMaterial;
    // Cleared whether or not the object was deleted, so no old pointer remains. The values set
    // from here on equal the member initialisers in the class.
    m_pTakedMaterial = nullptr;
    m_nChangeType = 1;
    m_bOwnsMaterial = false;
    m_bRefreshView = true;
    m_nMaterialId = 0;
}

void MainTakedMaterialModel::markReplaced()
{
    // Material and interface stay as they are, only the reported change type differs. Outside a
    // slot invoked by a signal, Qt's sender() is null, and listeners then receive a null sender.
    m_nChangeType = 3;
    emit signalModelDataChanged(sender());
}

void MainTakedMaterialModel::onReplaceTakeMaterial(takeid index, TakedMaterial* pNewTakedMaterial,
                                                   const QObject* pSender)
{
    // Reacts just to a replacement of the material shown: one for identifier 7 is ignored while 9
    // is current. The pointer test makes a repeated delivery of the same replacement do nothing.
    // The new material is taken as borrowed, and a null one empties the model.
    if (m_pInterface && m_nMaterialId == index && pNewTakedMaterial != m_pTakedMaterial)
        setTakedMaterial(pNewTakedMaterial, 3, pSender, false);
}

// Works in three steps: snap the point to a nearby rule mark, map it from display pixels to the
// raw temperature grid, then read that cell from the matrix held in the result of rule 0. When it
// returns false, temperature and rangeState keep the values the caller gave them.
bool MainTakedMaterialModel::getTemperatureAt(double& temperature, int& rangeState, const QPoint& point) const
{
    if (!m_pInterface || !m_pInterface->getCapability().byRadiometric)
        return false;
    const MaterialSize display = m_pInterface->getDisplayImageSize();
    const ImageResolution resolution = m_pInterface->getImageResolution();
    const int64_t dispW = display.width, dispH = display.height;
    const int64_t rawW = resolution.rawSize.width, rawH = resolution.rawSize.height;
    // The sizes are divisors and clamp limits further down, so zero or negative ones end the query
    // here.
    if (dispW <= 0 || dispH <= 0 || rawW <= 0 || rawH <= 0)
        return false;
    if (point.x() < 0 || point.y() < 0 || point.x() >= dispW || point.y() >= dispH)
        return false;

    // Snap to a marked point of a rule within 3 pixels; the last match wins.
    int64_t x = point.x(), y = point.y();
    // Rule marks are stored in thousandths of a side: 250 on a side of 640 gives 0.25 * 639 =
    // 159.75, rounded to pixel 160, and 1000 gives the last pixel, 639. The unsigned cast turns a
    // negative mark such as -1 into 4294967295, which lands far outside a picture of ordinary size
    // and therefore never attracts the point.
    auto toDisplay = [](int32_t permille, int64_t side) {
        return int64_t(std::llround(double(uint32_t(permille)) * 0.001 * double(side - 1)));
    };
    for (const auto& entry : m_pInterface->getRules()) {
        if (!entry.second)
            continue;
        const RuleResult result = entry.second->getRuleResult();
        // The order sets the priority inside a rule, since later matches overwrite earlier ones:
        // centre beats minimum, and minimum beats maximum. Between rules the higher map key wins.
        const int32_t marks[3][2] = {{result.iMaxX, result.iMaxY}, {result.iMinX, result.iMinY},
                                     {result.iCenterX, result.iCenterY}};
        for (const auto& mark : marks) {
            const int64_t px = toDisplay(mark[0], dispW), py = toDisplay(mark[1], dispH);
            // The distance is taken from the original point and not from an already snapped x and
            // y, so marks cannot pull the position along in a chain. Each axis may differ by at
            // most 2 pixels.
            if (std::llabs(px - point.x()) < 3 && std::llabs(py - point.y()) < 3) {
                x = px;
                y = py;
            }
        }
    }

    // Pixel centres are mapped, hence the half added before scaling and taken off after it. With a
    // display of 640 x 480 over a raw grid of 160 x 120, y = 238 gives 238.5 / 4 - 0.5 = 59.125,
    // so row 59, and x = 100 gives 24.625, so column 25.
    int64_t row = qRound((double(y) + 0.5) * double(rawH) / double(float(dispH)) - 0.5);
    int64_t column = qRound((double(x) + 0.5) * double(rawW) / double(float(dispW)) - 0.5);
    // A mark above 1000 thousandths can snap the point slightly past the right or bottom edge, so
    // the cell is forced back into the grid.
    row = std::min(std::max<int64_t>(row, 0), rawH - 1);
    column = std::min(std::max<int64_t>(column, 0), rawW - 1);

    // The result is kept in a local because it holds the shared pointer to the matrix that the
    // reference below reads from.
    const RuleResult global = m_pInterface->getRuleResult(0);
    if (!global.spPointTemps || global.spPointTemps->empty())
        return false;
    const std::vector<int32_t>& matrix = *global.spPointTemps;
    // The matrix has to cover the whole raw grid, otherwise the index below could run past its
    // end. The product is formed in 64 bits.
    if (uint64_t(matrix.size()) < uint64_t(rawW) * uint64_t(rawH))
        return false;
    // Row-major order: row 59 and column 25 in a grid 160 wide give 59 * 160 + 25 = 9465.
    const uint64_t index = uint64_t(row) * uint64_t(rawW) + uint64_t(column);
    // Matrix values are fixed point with 8192 steps per unit: 204800 becomes 25.0.
    temperature = double(float(matrix[index]) / 8192.0f);
    double stored = temperature;
    // checkTempInRange writes into its first argument, so it gets a separate variable, which is
    // not used afterwards. For radiometric kinds the state is 0 inside the camera range and 1
    // outside it.
    rangeState = m_pInterface->checkTempInRange(stored, temperature);
    return true;
}

// ---- forwarding ----

int32_t MainTakedMaterialModel::materialType() const
{
    return m_pInterface ? m_pInterface->materialType() : 1;
}

QString MainTakedMaterialModel::getSerialNumber() const
{
    return m_pInterface ? m_pInterface->getSerialNumber() : QString();
}

QString MainTakedMaterialModel::getDeviceModel() const
{
    return m_pInterface ? m_pInterface->getDeviceModel() : QString();
}

QString MainTakedMaterialModel::getImageFeatureText() const
{
    return m_pInterface ? m_pInterface->getImageFeatureText() : QString();
}

QDateTime MainTakedMaterialModel::getShootTime() const
{
    return m_pInterface ? m_pInterface->getShootTime() : QDateTime();
}

QString MainTakedMaterialModel::getManufacturer() const
{
    return m_pInterface ? m_pInterface->getManufacturer() : QString();
}

QString MainTakedMaterialModel::getExtraText() const
{
    return m_pInterface ? m_pInterface->getExtraText() : QString();
}

float MainTakedMaterialModel::getAltitude() const
{
    return m_pInterface ? m_pInterface->getAltitude() : 0.0f;
}

float MainTakedMaterialModel::getLongitude() const
{
    return m_pInterface ? m_pInterface->getLongitude() : 0.0f;
}

float MainTakedMaterialModel::getLatitude() const
{
    return m_pInterface ? m_pInterface->getLatitude() : 0.0f;
}

float MainTakedMaterialModel::getDirection() const
{
    return m_pInterface ? m_pInterface->getDirection() : 0.0f;
}

uint32_t MainTakedMaterialModel::getReservedWord() const
{
    return m_pInterface ? m_pInterface->getReservedWord() : 0;
}

float MainTakedMaterialModel::getLensMagnification() const
{
    return m_pInterface ? m_pInterface->getLensMagnification() : 0.0f;
}

QString MainTakedMaterialModel::getFileName() const
{
    return m_pInterface ? m_pInterface->getFileName() : QString();
}

QImage MainTakedMaterialModel::getDisplayQImage() const
{
    return m_pInterface ? m_pInterface->getDisplayQImage() : QImage();
}

MaterialSize MainTakedMaterialModel::getDisplayImageSize() const
{
    // -1 x -1 stands for "no picture" and is also what the shared interface body returns without a
    // material.
    return m_pInterface ? m_pInterface->getDisplayImageSize() : MaterialSize{-1, -1};
}

QImage MainTakedMaterialModel::getVisibleQImage() const
{
    return m_pInterface ? m_pInterface->getVisibleQImage() : QImage();
}

QImage MainTakedMaterialModel::getPseudoColorQImage() const
{
    return m_pInterface ? m_pInterface->getPseudoColorQImage() : QImage();
}

MaterialSize MainTakedMaterialModel::getThermalSize() const
{
    return m_pInterface ? m_pInterface->getThermalSize() : MaterialSize{};
}

MaterialSize MainTakedMaterialModel::getVisibleSize() const
{
    return m_pInterface ? m_pInterface->getVisibleSize() : MaterialSize{};
}

MaterialSize MainTakedMaterialModel::getDisplaySize() const
{
    return m_pInterface ? m_pInterface->getDisplaySize() : MaterialSize{};
}

MaterialSize MainTakedMaterialModel::getPictureSize() const
{
    return m_pInterface ? m_pInterface->getPictureSize() : MaterialSize{};
}

MaterialSize MainTakedMaterialModel::getRawSize() const
{
    return m_pInterface ? m_pInterface->getRawSize() : MaterialSize{};
}

std::map<uint32_t, Rule*> MainTakedMaterialModel::getRules() const
{
    // The map is a copy but its Rule pointers are not, so a change made through them reaches the
    // rule objects themselves.
    return m_pInterface ? m_pInterface->getRules() : std::map<uint32_t, Rule*>();
}

Rule* MainTakedMaterialModel::getRule(uint32_t id) const
{
    return m_pInterface ? m_pInterface->getRule(id) : nullptr;
}

RuleInfos MainTakedMaterialModel::getRuleInfos() const
{
    return m_pInterface ? m_pInterface->getRuleInfos() : RuleInfos();
}

RuleInfo MainTakedMaterialModel::getRuleInfo(uint32_t id) const
{
    return m_pInterface ? m_pInterface->getRuleInfo(id) : RuleInfo();
}

RuleResults MainTakedMaterialModel::getRuleResults() const
{
    return m_pInterface ? m_pInterface->getRuleResults() : RuleResults();
}

RuleResult MainTakedMaterialModel::getRuleResult(uint32_t id) const
{
    return m_pInterface ? m_pInterface->getRuleResult(id) : RuleResult();
}

int32_t MainTakedMaterialModel::getRuleType(uint32_t id) const
{
    return m_pInterface ? m_pInterface->getRuleType(id) : 0;
}

bool MainTakedMaterialModel::hasRule(uint32_t id) const
{
    return m_pInterface ? m_pInterface->hasRule(id) : false;
}

int32_t MainTakedMaterialModel::getNextRuleId() const
{
    // -1 means that no identifier can be given out, so test for it before converting to the
    // unsigned ids used by the rule getters.
    return m_pInterface ? m_pInterface->getNextRuleId() : -1;
}

RuleInfo MainTakedMaterialModel::getGlobalRuleInfo() const
{
    return m_pInterface ? m_pInterface->getGlobalRuleInfo() : RuleInfo();
}

RuleResult MainTakedMaterialModel::getGlobalRuleResult() const
{
    return m_pInterface ? m_pInterface->getGlobalRuleResult() : RuleResult();
}

ArithmeticRuleInfos MainTakedMaterialModel::getArithmeticRuleInfos() const
{
    return m_pInterface ? m_pInterface->getArithmeticRuleInfos() : ArithmeticRuleInfos();
}

ArithmeticRuleInfo MainTakedMaterialModel::getArithmeticRuleInfo(uint32_t id) const
{
    return m_pInterface ? m_pInterface->getArithmeticRuleInfo(id) : ArithmeticRuleInfo();
}

ArithmeticRuleResults MainTakedMaterialModel::getArithmeticRuleResults() const
{
    return m_pInterface ? m_pInterface->getArithmeticRuleResults() : ArithmeticRuleResults();
}

ArithmeticRuleResult MainTakedMaterialModel::getArithmeticRuleResult(uint32_t id) const
{
    return m_pInterface ? m_pInterface->getArithmeticRuleResult(id) : ArithmeticRuleResult();
}

int32_t MainTakedMaterialModel::getArithmeticRuleKind(uint32_t id) const
{
    return m_pInterface ? m_pInterface->getArithmeticRuleKind(id) : 0;
}

bool MainTakedMaterialModel::hasArithmeticRule(uint32_t id) const
{
    return m_pInterface ? m_pInterface->hasArithmeticRule(id) : false;
}

int32_t MainTakedMaterialModel::getNextArithmeticRuleId() const
{
    return m_pInterface ? m_pInterface->getNextArithmeticRuleId() : -1;
}

QString MainTakedMaterialModel::getTextRemark() const
{
    return m_pInterface ? m_pInterface->getTextRemark() : QString();
}

AudioRemarkInfo MainTakedMaterialModel::getAudioRemarkInfo() const
{
    return m_pInterface ? m_pInterface->getAudioRemarkInfo() : AudioRemarkInfo();
}

int32_t MainTakedMaterialModel::getColorTag() const
{
    return m_pInterface ? m_pInterface->getColorTag() : 1;
}

int32_t MainTakedMaterialModel::getAgcMode() const
{
    return m_pInterface ? m_pInterface->getAgcMode() : 1;
}

TemperaturePair MainTakedMaterialModel::getTempRange() const
{
    return m_pInterface ? m_pInterface->getTempRange() : TemperaturePair{};
}

TemperaturePair MainTakedMaterialModel::getCameraTempRange() const
{
    return m_pInterface ? m_pInterface->getCameraTempRange() : TemperaturePair{};
}

QList<double> MainTakedMaterialModel::getGlobalTempParamList() const
{
    return m_pInterface ? m_pInterface->getGlobalTempParamList() : QList<double>();
}

int32_t MainTakedMaterialModel::getPaletteType() const
{
    // The same fallback as for a plain picture, so an empty model and a plain one report the same
    // palette.
    return m_pInterface ? m_pInterface->getPaletteType() : 39;
}

uint32_t MainTakedMaterialModel::getPaletteOperateType() const
{
    return m_pInterface ? m_pInterface->getPaletteOperateType() : 0;
}

int32_t MainTakedMaterialModel::getShowMode() const
{
    return m_pInterface ? m_pInterface->getShowMode() : 0;
}

TemperaturePair MainTakedMaterialModel::getColoringRange() const
{
    return m_pInterface ? m_pInterface->getColoringRange() : TemperaturePair{};
}

int32_t MainTakedMaterialModel::getTextShowPos() const
{
    return m_pInterface ? m_pInterface->getTextShowPos() : 2;
}

float MainTakedMaterialModel::getAmbientTemperature() const
{
    return m_pInterface ? m_pInterface->getAmbientTemperature() : 0.0f;
}

float MainTakedMaterialModel::getHumidity() const
{
    return m_pInterface ? m_pInterface->getHumidity() : 0.0f;
}

GlobalTempParam MainTakedMaterialModel::getGlobalTempParam() const
{
    return m_pInterface ? m_pInterface->getGlobalTempParam() : GlobalTempParam();
}

MaterialCapability MainTakedMaterialModel::getCapability() const
{
    return m_pInterface ? m_pInterface->getCapability() : noMaterialCapability();
}

std::array<int32_t, 5> MainTakedMaterialModel::getTextShowItems() const
{
    return m_pInterface ? m_pInterface->getTextShowItems() : std::array<int32_t, 5>{};
}

ImageResolution MainTakedMaterialModel::getImageResolution() const
{
    return m_pInterface ? m_pInterface->getImageResolution() : ImageResolution();
}

ImageProcessParam MainTakedMaterialModel::getImageProcessParam() const
{
    return m_pInterface ? m_pInterface->getImageProcessParam() : emptyImageProcessParam();
}

ObjectAreaParam MainTakedMaterialModel::getObjectAreaParam() const
{
    return m_pInterface ? m_pInterface->getObjectAreaParam() : ObjectAreaParam();
}

bool MainTakedMaterialModel::isModified() const
{
    return m_pInterface ? m_pInterface->isModified() : false;
}

takeid MainTakedMaterialModel::getMaterialId() const
{
    // Asks the interface, which asks the material itself. Code that may run after the material is
    // gone has to compare m_nMaterialId instead, as onReplaceTakeMaterial does.
    return m_pInterface ? m_pInterface->getMaterialId() : 0;
}

ObjectAreaParam MainTakedMaterialModel::getReservedObjectArea() const
{
    return m_pInterface ? m_pInterface->getReservedObjectArea() : ObjectAreaParam();
}

bool MainTakedMaterialModel::getRawParamBytes(std::vector<uint8_t>& out) const
{
    // Without an interface, out is not touched.
    return m_pInterface ? m_pInterface->getRawParamBytes(out) : false;
}

bool canAddRule(MainTakedMaterialModel* model)
{
    if (!model || !model->getTakedMaterial())
        return false;
    // Plain rules and arithmetic rules are both passed on, so both counts take part in the
    // decision. The limits are kept in canAddRuleForCounts.
    return canAddRuleForCounts(model->getRuleInfos().size(), model->getArithmeticRuleInfos().size());
}

bool canAddTempDiffRule(MainTakedMaterialModel* model)
{
    if (!model || !model->getTakedMaterial())
        return false;
    // Here just the arithmetic rules count.
    return canAddTempDiffRuleForCount(model->getArithmeticRuleInfos().size());
}

} // namespace Tarvik
