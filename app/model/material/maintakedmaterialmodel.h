// The current material of one window: it holds the material shown, wraps it in the
// interface of its kind, forwards every interface operation with an empty answer when
// there is none, remembers what kind of change made the material current and tells the
// listening views. It also answers the temperature under a point of the display picture.
// GUI thread only.
#pragma once

#include "app/model/material/takedmaterialinterface.h"

#include <QObject>
#include <QPoint>
#include <QVariant>

#include <cstdint>

namespace Tarvik {

class TakedMaterial;

struct MaterialChange
{
    uint32_t type = 1;
    QVariant data;
};

class MainTakedMaterialModel : public QObject
{
    Q_OBJECT
public:
    explicit MainTakedMaterialModel(QObject* parent = nullptr);
    // Deletes an owned material, then the interface.
    ~MainTakedMaterialModel() override;

    // Makes the material current (null empties the model) and announces it. An owned
    // previous material that is another object is deleted before the announcement.
    void setTakedMaterial(TakedMaterial* pNewTakedMaterial, uint32_t changeType = 1,
                          const QObject* pSender = nullptr, bool ownsMaterial = false);
    // The same, then the change's data as a second announcement.
    void setTakedMaterialWithChange(TakedMaterial* pNewTakedMaterial, const MaterialChange& change,
                                    const QObject* pSender = nullptr, bool ownsMaterial = false);
    // Back to the initial state without a signal; deletes the material only when owned.
    void reset();
    // Change type 3 and an announcement naming the sender of the signal being handled.
    void markReplaced();

    uint32_t getChangeType() const { return m_nChangeType; }
    void setChangeType(uint32_t type) { m_nChangeType = type; }
    bool getRefreshView() const { return m_bRefreshView; }
    void setRefreshView(bool refresh) { m_bRefreshView = refresh; }
    bool ownsMaterial() const { return m_bOwnsMaterial; }
    bool isEmpty() const { return m_pInterface == nullptr; }
    TakedMaterialInterface* getInterface() const { return m_pInterface; }
    TakedMaterial* getTakedMaterial() const { return m_pTakedMaterial; }

    // ---- the interface's operations (empty answers without an interface) ----
    int32_t materialType() const;
    QString getSerialNumber() const;
    QString getDeviceModel() const;
    QString getImageFeatureText() const;
    QDateTime getShootTime() const;
    QString getManufacturer() const;
    QString getExtraText() const;
    float getAltitude() const;
    float getLongitude() const;
    float getLatitude() const;
    float getDirection() const;
    uint32_t getReservedWord() const;
    float getLensMagnification() const;
    QString getFileName() const;
    QImage getDisplayQImage() const;
    MaterialSize getDisplayImageSize() const;
    QImage getVisibleQImage() const;
    QImage getPseudoColorQImage() const;
    MaterialSize getThermalSize() const;
    MaterialSize getVisibleSize() const;
    MaterialSize getDisplaySize() const;
    MaterialSize getPictureSize() const;
    MaterialSize getRawSize() const;
    std::map<uint32_t, Rule*> getRules() const;
    Rule* getRule(uint32_t id) const;
    RuleInfos getRuleInfos() const;
    RuleInfo getRuleInfo(uint32_t id) const;
    RuleResults getRuleResults() const;
    RuleResult getRuleResult(uint32_t id) const;
    int32_t getRuleType(uint32_t id) const;
    bool hasRule(uint32_t id) const;
    int32_t getNextRuleId() const;
    RuleInfo getGlobalRuleInfo() const;
    RuleResult getGlobalRuleResult() const;
    ArithmeticRuleInfos getArithmeticRuleInfos() const;
    ArithmeticRuleInfo getArithmeticRuleInfo(uint32_t id) const;
    ArithmeticRuleResults getArithmeticRuleResults() const;
    ArithmeticRuleResult getArithmeticRuleResult(uint32_t id) const;
    int32_t getArithmeticRuleKind(uint32_t id) const;
    bool hasArithmeticRule(uint32_t id) const;
    int32_t getNextArithmeticRuleId() const;
    QString getTextRemark() const;
    AudioRemarkInfo getAudioRemarkInfo() const;
    int32_t getColorTag() const;
    int32_t getAgcMode() const;
    TemperaturePair getTempRange() const;
    TemperaturePair getCameraTempRange() const;
    QList<double> getGlobalTempParamList() const;
    int32_t getPaletteType() const;
    uint32_t getPaletteOperateType() const;
    int32_t getShowMode() const;
    TemperaturePair getColoringRange() const;
    int32_t getTextShowPos() const;
    float getAmbientTemperature() const;
    float getHumidity() const;
    GlobalTempParam getGlobalTempParam() const;
    MaterialCapability getCapability() const;
    std::array<int32_t, 5> getTextShowItems() const;
    ImageResolution getImageResolution() const;
    ImageProcessParam getImageProcessParam() const;
    ObjectAreaParam getObjectAreaParam() const;
    bool isModified() const;
    takeid getMaterialId() const;
    ObjectAreaParam getReservedObjectArea() const;
    bool getRawParamBytes(std::vector<uint8_t>& out) const;

    // The temperature under a point of the display picture (snapped to a rule's marked
    // point within 3 pixels) and whether it lies outside the camera range; false for a
    // plain picture, a point outside the display picture or missing temperatures.
    bool getTemperatureAt(double& temperature, int& rangeState, const QPoint& point) const;

signals:
    void signalModelDataChanged(const QObject* pSender = nullptr);
    void signalModelDataChanged(QVariant variant);

public slots:
    void onReplaceTakeMaterial(Tarvik::takeid index, Tarvik::TakedMaterial* pNewTakedMaterial,
                               const QObject* pSender = nullptr);

private:
    TakedMaterialInterface* m_pInterface = nullptr;
    uint32_t m_nChangeType = 1;
    bool m_bOwnsMaterial = false;
    TakedMaterial* m_pTakedMaterial = nullptr;
    bool m_bRefreshView = true;
    // The registry identifier of the material when it became current: the registry deletes
    // a replaced material on another thread, so a queued replacement must not ask it.
    takeid m_nMaterialId = 0;
};

// Whether another rule or temperature difference can be added to the model's material;
// false for a missing model or material.
bool canAddRule(MainTakedMaterialModel* model);
bool canAddTempDiffRule(MainTakedMaterialModel* model);

} // namespace Tarvik
