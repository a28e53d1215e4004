// The temperature histogram of the selected rule (0 the whole picture) of a window's current
// material, with ten colours per histogram group that follow the material's palette over the
// rule's temperature range, so the bars are coloured as the picture is. The colour
// computation is posted to the GUI thread's free time, one per model and busy period; a
// computation whose model is gone does nothing. GUI thread only.
#pragma once

#include "app/model/chartModel/slotcombine.h"

#include <QList>
#include <QObject>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarvik {

class MainTakedMaterialModel;
class TakedMaterial;

namespace HistogramColours {
// groupCount x 10 temperatures from the minimum up to one step below the maximum.
std::vector<float> steps(float maximum, float minimum, int groupCount);
// 16-bit greys of the steps through the grey mapping of a fresh analyser of the material's
// kind (standard or offline picture); false for any other kind.
bool greyRamp(std::vector<uint16_t>& greys, TakedMaterial* material, const std::vector<float>& steps);
// One 0xFFRRGGBB colour per grey: the grey's 8-bit palette index through the mapping table,
// then the colour table (256 entries, 1024 bytes). Fails (out untouched) for no greys, an
// empty table or a grey at or past its end, a colour table of another size, or a palette the
// colour library refuses.
bool coloursFromGreys(std::vector<uint32_t>& out, const std::vector<uint16_t>& greys,
                      const std::vector<uint8_t>& mappingTable, const uint32_t* colourTable, size_t colourBytes);
} // namespace HistogramColours

class TempHistogramModel : public SlotCombineBase
{
    Q_OBJECT
public:
    static constexpr int DefaultGroupCount = 25;

    explicit TempHistogramModel(QObject* parent = nullptr);

    void setSourceModel(MainTakedMaterialModel* model);
    MainTakedMaterialModel* sourceModel() const { return m_sourceModel; }
    void setRuleId(int id);
    int ruleId() const { return m_ruleId; }
    void setGroupCount(int count);
    int groupCount() const { return m_groupCount; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Clears the flag without a computation (the chart panel's switch between its pages).
    void clearEnabled() { m_enabled = false; }
    // groupCount x 10 temperatures over the selected rule's range; untouched without a
    // radiometric material or such a rule.
    void stepTemperatures(QList<float>& steps) const;
    void ruleRange(float& maximum, float& minimum) const;
    std::shared_ptr<std::vector<int32_t>> ruleData() const;
    bool copyRuleData(QList<int>& out) const;
    const std::vector<uint32_t>& colours() const { return m_colours; }
    // Posts the colour computation while enabled (coalesced per model).
    void updateHistogram();
    TakedMaterial* material() const;
    // The posted computation: steps, greys, colours, then signalDataChanged (also after a
    // failed colouring, which keeps the previous colours); nothing without steps.
    void computeColours();
    // The key under which this model's computations coalesce.
    QString refreshKey() const;

    void doSlot() override;

signals:
    void signalDataChanged();

public slots:
    void onTakedMaterialDataChanged(QVariant variant);
    void onTakedMaterialDataChanged();

private:
    bool coloursOfMaterial(const std::vector<uint16_t>& greys);

    int m_ruleId = -1;
    int m_groupCount = DefaultGroupCount;
    MainTakedMaterialModel* m_sourceModel = nullptr;
    bool m_enabled = false;
    std::vector<uint32_t> m_colours;
};

} // namespace Tarvik
