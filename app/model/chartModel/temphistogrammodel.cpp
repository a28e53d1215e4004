/*
 * Turns the selected rule's temperature range into evenly spaced steps, the steps into greys
 * through an analyzer, and the greys into colours through the material's mapping and colour
 * tables. A new rule id or group count, enabling, the source model's changes and doSlot all lead
 * to updateHistogram, which does nothing while disabled and otherwise hands computeColours to the
 * main thread. computeColours fills m_colours and then emits signalDataChanged. The range and data
 * queries read the rule afresh on each call and do not need an earlier computation.
 */
#include "app/model/chartModel/temphistogrammodel.h"

#include "app/control/analysis/picture/HotPicAnalyzer.h"
#include "app/control/analysis/picture/OfflinePicAnalyzer.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "core/posting/posting.h"
#include "ia/ImageConversions.h"
#include "ia/PseudoColorMap.h"

#include <QPointer>

#include <algorithm>

namespace Tarvik {

namespace HistogramColours {

// Gives ten steps per group, starting at the minimum and stopping one step short of the maximum.
// With 40, 20 and 2 groups, n is 20 and the step 1.0, so the values run from 20 to 39. A group
// count of zero or less gives an empty list, which later ends computeColours without a signal.
std::vector<float> steps(float maximum, float minimum, int groupCount)
{
    std::vector<float> out;
    if (groupCount <= 0)
        return out;
    const int n = groupCount * 10;
    out.reserve(size_t(n));
    const double step = (double(maximum) - double(minimum)) / n;
    for (int i = 0; i < n; ++i)
        out.push_back(float(double(minimum) + step * i));
    return out;
}

// Only the first and last temperature go through the analyzer; the greys between them are
// interpolated linearly. Returns false for a material that is neither of the two picture kinds,
// leaving greys as it was.
bool greyRamp(std::vector<uint16_t>& greys, TakedMaterial* material, const std::vector<float>& steps)
{
    if (!material || steps.empty())
        return false;
    std::unique_ptr<PicAnalyzer> analyzer;
    if (material->getFileType() == MaterialKind_StandardPicture)
        analyzer = std::make_unique<HotPicAnalyzer>(2);
    else if (material->getFileType() == MaterialKind_OfflinePicture)
        analyzer = std::make_unique<OfflinePicAnalyzer>(2);
    else
        return false;
    analyzer->setAnalyzeParam(material);
    // The analyzer takes fixed-point temperatures, scaled by 8192: 20.5 becomes 167936.
    const int low = int(analyzer->tempToGray(int(steps.front() * 8192)));
    const int high = int(analyzer->tempToGray(int(steps.back() * 8192)));
    const uint16_t n = uint16_t(steps.size());
    greys.assign(n, 0);
    const double d = double(high - low) / n;
    // With low 100, high 200 and 20 steps, d is 5 and the last grey is 195; the minimum keeps
    // rounding from passing high.
    for (uint16_t i = 0; i < n; ++i)
        greys[i] = uint16_t(std::min(double(high), low + i * d));
    return true;
}

// Builds the colours in a local vector and swaps them in at the end, so a failure at any stage
// leaves out unchanged.
bool coloursFromGreys(std::vector<uint32_t>& out, const std::vector<uint16_t>& greys,
                      const std::vector<uint8_t>& mappingTable, const uint32_t* colourTable, size_t colourBytes)
{
    // 1024 bytes are 256 entries of four bytes, one for each value an 8-bit index can have.
    if (greys.empty() || mappingTable.empty() || !colourTable || colourBytes != 1024)
        return false;
    // Checking the largest grey once makes every table access in the loop below valid.
    const uint16_t largest = *std::max_element(greys.begin(), greys.end());
    if (largest >= mappingTable.size())
        return false;
    std::vector<uint8_t> indices;
    indices.reserve(greys.size());
    for (uint16_t grey : greys)
        indices.push_back(mappingTable[grey]);
    OndraSDK::PseudoColorMap palette(OndraSDK::ImageProcessModeInfo::GrayMode, OndraSDK::PseudoColorMap::YCbYCrFormat);
    if (!palette.add(colourTable, colourBytes))
        return false;
    std::vector<uint32_t> colours;
    if (!OndraSDK::grayToRGB(colours, indices, palette))
        return false;
    out.swap(colours);
    return true;
}

} // namespace HistogramColours

TempHistogramModel::TempHistogramModel(QObject* parent) : SlotCombineBase(parent) {}

void TempHistogramModel::setSourceModel(MainTakedMaterialModel* model)
{
    if (!model)
        return;
    m_sourceModel = model;
    connect(model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged), this,
            qOverload<>(&TempHistogramModel::onTakedMaterialDataChanged), Qt::UniqueConnection);
}

TakedMaterial* TempHistogramModel::material() const
{
    return radiometricMaterialOf(m_sourceModel);
}

// Takes the id without looking for its rule, unlike TempCurveModel; when no rule has it,
// computeColours finds no steps and stops.
void TempHistogramModel::setRuleId(int id)
{
    if (id == m_ruleId)
        return;
    m_ruleId = id;
    updateHistogram();
}

void TempHistogramModel::setGroupCount(int count)
{
    if (count == m_groupCount)
        return;
    m_groupCount = count;
    updateHistogram();
}

// Changes that arrive while disabled are not computed, so enabling catches up with a refresh.
void TempHistogramModel::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        updateHistogram();
}

namespace {
// The sign is tested before the cast, which would turn -1 into the id 4294967295.
const Rule* selectedRule(TakedMaterial* material, int id)
{
    if (!material || id < 0)
        return nullptr;
    return material->getRule(uint32_t(id));
}
} // namespace

void TempHistogramModel::stepTemperatures(QList<float>& steps) const
{
    const Rule* rule = selectedRule(material(), m_ruleId);
    if (!rule)
        return;
    const RuleResult result = rule->getRuleResult();
    const std::vector<float> values = HistogramColours::steps(result.fMaxTemp, result.fMinTemp, m_groupCount);
    steps = QList<float>(values.begin(), values.end());
}

// Leaves both arguments untouched when no rule is found, so the caller should initialise them.
void TempHistogramModel::ruleRange(float& maximum, float& minimum) const
{
    const Rule* rule = selectedRule(material(), m_ruleId);
    if (!rule)
        return;
    const RuleResult result = rule->getRuleResult();
    maximum = result.fMaxTemp;
    minimum = result.fMinTemp;
}

std::shared_ptr<std::vector<int32_t>> TempHistogramModel::ruleData() const
{
    const Rule* rule = selectedRule(material(), m_ruleId);
    if (!rule)
        return nullptr;
    return rule->getRuleResult().spPointTemps;
}

bool TempHistogramModel::copyRuleData(QList<int>& out) const
{
    const std::shared_ptr<std::vector<int32_t>> data = ruleData();
    if (!data || data->empty())
        return false;
    out = QList<int>(data->begin(), data->end());
    return true;
}

// The object's address in hex keeps models with the same object name from sharing a key.
QString TempHistogramModel::refreshKey() const
{
    return QStringLiteral("TempHistogramModel::updateHistogram/%1/%2")
        .arg(objectName())
        .arg(quintptr(this), 0, 16);
}

void TempHistogramModel::updateHistogram()
{
    if (!m_enabled)
        return;
    // The posted call may run after the model is destroyed; the guarded pointer is then null and
    // the call does nothing.
    QPointer<TempHistogramModel> self(this);
    execOnMainLatest(refreshKey(), [self] {
        if (self)
            self->computeColours();
    }, true);
}

bool TempHistogramModel::coloursOfMaterial(const std::vector<uint16_t>& greys)
{
    // The cast of a null material is null as well, so one test covers both cases.
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(material());
    if (!radiometric)
        return false;
    // The mapping table is the configuration's 8-bit table; the colours are the analysis
    // result's colour table.
    const ImageProcessConfig config = radiometric->getImageProcessConfig();
    // Gives the reference something lasting to bind to when there is no colour table; its size of
    // 0 bytes makes coloursFromGreys return false.
    static const std::vector<uint32_t> none;
    const std::vector<uint32_t>& table = config.colourTable ? *config.colourTable : none;
    return HistogramColours::coloursFromGreys(m_colours, greys, config.temperatureData, table.data(),
                                              table.size() * sizeof(uint32_t));
}

void TempHistogramModel::computeColours()
{
    QList<float> steps;
    stepTemperatures(steps);
    if (steps.isEmpty())
        return;
    std::vector<uint16_t> greys;
    if (HistogramColours::greyRamp(greys, material(), std::vector<float>(steps.begin(), steps.end())))
        coloursOfMaterial(greys);
    // Sent even when no colours could be made, since the steps are available; m_colours then keeps
    // its earlier content.
    emit signalDataChanged();
}

// Goes through updateHistogram, so combined requests are dropped while the model is disabled.
void TempHistogramModel::doSlot()
{
    updateHistogram();
}

void TempHistogramModel::onTakedMaterialDataChanged()
{
    if (!sender() || !m_sourceModel || sender() != m_sourceModel)
        return;
    switch (m_sourceModel->getChangeType()) {
    case 2:
        // Reset even while disabled, because the enabled flag is tested only in updateHistogram; a
        // later enabling then starts with rule 0.
        m_ruleId = 0;
        updateHistogram();
        break;
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
        updateHistogram();
        break;
    default:
        break;
    }
}

void TempHistogramModel::onTakedMaterialDataChanged(QVariant variant)
{
    if (!sender() || !m_sourceModel || sender() != m_sourceModel)
        return;
    // A change of another rule does not affect this histogram and is ignored.
    if (m_sourceModel->getChangeType() == 5 && m_ruleId >= 0 && variant.toUInt() == uint(m_ruleId))
        updateHistogram();
}

} // namespace Tarvik
