/*
 * Runs temperature, image, area and match analysis on pictures through one analyser, which is
 * created on first need and then kept. Standard and offline pictures are the radiometric kinds
 * that go through it; plain pictures are only copied or handed back. Copying or opening a picture
 * chains the steps in the order temperature, image, rule areas. An image analysis can also restart
 * a single-shot timer that remembers the id of the latest material, and timer calls have an effect
 * only on the object's own thread.
 */
#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"

#include "app/control/analysis/control/AnalyzControlFrame.h"
#include "app/control/analysis/picture/HotPicAnalyzer.h"
#include "app/control/analysis/picture/OfflinePicAnalyzer.h"
#include "app/control/analysis/picture/PicAnalyzer.h"
#include "app/control/material/materialparsefactory.h"
#include "core/settings/basesetting.h"

#include <QAbstractEventDispatcher>
#include <QDebug>
#include <QThread>

namespace Tarvik {

// No separator is put between name and message, so callers begin their message with ": ".
void logControlMessage(const char* name, const char* message)
{
    qDebug().nospace().noquote() << "Tarvik::TakedMaterialAnalyzControl::" << name << message;
}

bool isRadiometricKind(int32_t kind)
{
    return kind == MaterialKind_StandardPicture || kind == MaterialKind_OfflinePicture;
}

// A range test on the enumeration: a rule type placed between rectangle and circle counts as an
// area, so the order of the enumerators matters.
bool isAreaRuleType(uint32_t type)
{
    return type >= RuleType_Rectangle && type <= RuleType_Circle;
}

// Null yields a default-constructed record, so callers can test a capability without checking the
// pointer first.
MaterialCapability capabilityOf(const TakedMaterial* material)
{
    MaterialCapability capability;
    if (material)
        material->getCapability(capability);
    return capability;
}

TakedMaterialAnalyzControl::TakedMaterialAnalyzControl(int displayMode, QObject* parent)
    : QObject(parent), m_aisrTimer(this), m_displayMode(displayMode)
{
    m_aisrTimer.setSingleShot(true);
    m_aisrTimer.setInterval(m_aisrInterval);
    connect(&m_aisrTimer, &QTimer::timeout, this, &TakedMaterialAnalyzControl::onAisrTimer);
}

TakedMaterialAnalyzControl::~TakedMaterialAnalyzControl()
{
    // A QTimer may be stopped only from its own thread, hence the check even during destruction.
    if (timerUsable() && m_aisrTimer.isActive())
        m_aisrTimer.stop();
    m_analyzer.reset();
}

// ---- analyser and timer ----

PicAnalyzer* TakedMaterialAnalyzControl::ensureAnalyzer(const TakedMaterial* material)
{
    // An existing analyser is returned whatever the material, even null; the kind is looked at
    // only when one has to be created. Kinds other than the two below leave it null.
    if (m_analyzer)
        return m_analyzer.get();
    if (!material)
        return nullptr;
    if (material->getFileType() == MaterialKind_StandardPicture)
        m_analyzer = std::make_shared<HotPicAnalyzer>(m_displayMode);
    else if (material->getFileType() == MaterialKind_OfflinePicture)
        m_analyzer = std::make_shared<OfflinePicAnalyzer>(m_displayMode);
    return m_analyzer.get();
}

bool TakedMaterialAnalyzControl::timerUsable() const
{
    // Qt timers must be started and stopped on the thread they live in, and that thread needs an
    // event dispatcher to fire them.
    return QThread::currentThread() == thread() && QAbstractEventDispatcher::instance(QThread::currentThread());
}

void TakedMaterialAnalyzControl::restartAisrTimer(uint32_t materialId, int interval)
{
    if (!timerUsable())
        return;
    // There is one pending id and one timer: a new call replaces the id and starts the wait again,
    // so an earlier material's request is dropped.
    m_pendingAisrId = materialId;
    m_aisrTimer.start(interval);
}

void TakedMaterialAnalyzControl::startAisrTimer(TakedMaterial* material, int interval)
{
    if (!material)
        return;
    restartAisrTimer(uint32_t(material->getMaterialId()), interval);
}

void TakedMaterialAnalyzControl::stopAisrTimer()
{
    if (timerUsable())
        m_aisrTimer.stop();
}


// ---- analysis operations ----

TakedMaterial* TakedMaterialAnalyzControl::isIR(TakedMaterial* material)
{
    // Returns the same pointer, not a copy. A non-null result also guarantees that m_analyzer is
    // set, which imgAnalyze relies on when it uses the analyser without a check.
    if (!material || !isRadiometricKind(material->getFileType()))
        return nullptr;
    if (!ensureAnalyzer(material)) {
        logControlMessage("isIR", ": PicAnlyzer is null!");
        return nullptr;
    }
    return material;
}

void TakedMaterialAnalyzControl::tempAnalyze(TakedMaterial* material)
{
    if (!material) {
        logControlMessage("tempAnalyze", ": Material is null!");
        return;
    }
    // Plain pictures are a normal input here and are passed over without a message.
    if (!isRadiometricKind(material->getFileType()))
        return;
    PicAnalyzer* analyzer = ensureAnalyzer(material);
    if (!analyzer) {
        logControlMessage("tempAnalyze", ": PicAnlyzer is null!");
        return;
    }
    analyzer->tempAnalyze(material);
}

bool TakedMaterialAnalyzControl::imgAnalyze(TakedMaterial* material, bool restartAisr)
{
    if (!isIR(material)) {
        logControlMessage("imgAnalyze", ": Material is null!");
        return false;
    }
    // Restarted before the analysis and regardless of its result. On a thread where the timer is
    // unusable this does nothing, and the analysis still runs.
    if (restartAisr)
        restartAisrTimer(uint32_t(material->getMaterialId()), m_aisrInterval);
    return m_analyzer->imgAnalyze(material);
}

void TakedMaterialAnalyzControl::aisrAnalyze(TakedMaterial* material)
{
    if (isIR(material) && m_analyzer)
        m_analyzer->aisrAnalyze(material);
}

void TakedMaterialAnalyzControl::ruleAreaMeasure(TakedMaterial* material, uint32_t ruleId)
{
    if (!material) {
        logControlMessage("ruleAreaMeasure", ": Material is null!");
        return;
    }
    if (material->getFileType() != MaterialKind_OfflinePicture || !capabilityOf(material).byCapability23)
        return;
    material->measureRuleArea(ruleId);
}

void TakedMaterialAnalyzControl::ruleAreaMeasure(TakedMaterial* material)
{
    if (!material) {
        logControlMessage("ruleAreaMeasure", ": Material is null!");
        return;
    }
    if (material->getFileType() != MaterialKind_OfflinePicture || !capabilityOf(material).byCapability23)
        return;
    // The map key serves as the rule id; null entries and rules that are not areas are skipped.
    for (const auto& entry : material->getRules()) {
        if (entry.second && isAreaRuleType(entry.second->getType()))
            material->measureRuleArea(entry.first);
    }
}

bool TakedMaterialAnalyzControl::imgMatchAnalyze(TakedMaterial* material)
{
    if (!material) {
        logControlMessage("imgMatchAnalyze", ": Material is null!");
        return false;
    }
    // Other kinds need no matching, so this counts as success and not as failure.
    if (material->getFileType() != MaterialKind_OfflinePicture)
        return true;
    if (!m_analyzer)
        m_analyzer = std::make_shared<OfflinePicAnalyzer>(m_displayMode);
    return m_analyzer->matchAnalyze(material);
}

OndraSDK::mResolution TakedMaterialAnalyzControl::getDisplayResolution(TakedMaterial* material)
{
    return Tarvik::getDisplayResolution(material, m_displayMode);
}

// The copy must not be null. An unknown id or a rule that is not an area is ignored.
void TakedMaterialAnalyzControl::measureAreaRule(TakedMaterial* copy, uint32_t ruleId)
{
    const Rule* rule = copy->getRule(ruleId);
    if (rule && isAreaRuleType(rule->getType()))
        ruleAreaMeasure(copy, ruleId);
}

// ---- working copies ----

TakedMaterial* TakedMaterialAnalyzControl::analyzeMaterialCopy(TakedMaterial* material)
{
    if (!material)
        return nullptr;
    const int32_t kind = material->getFileType();
    // Checked before cloning, so no copy is made that could not be analysed.
    if (isRadiometricKind(kind) && !ensureAnalyzer(material))
        return nullptr;
    if (!isRadiometricKind(kind) && kind != MaterialKind_PlainPicture)
        return nullptr;
    // The given material stays as it is; the copy belongs to the caller.
    TakedMaterial* copy = material->clone();
    if (!copy)
        return nullptr;
    if (isRadiometricKind(kind)) {
        tempAnalyze(copy);
        // The result is not checked: a copy whose image analysis fails is still returned.
        imgAnalyze(copy, true);
        if (kind == MaterialKind_OfflinePicture)
            ruleAreaMeasure(copy);
    }
    // The copy is reported modified exactly when the given material was (the analyses may
    // have counted changes on the copy).
    copy->setModified(material->isModified(), false);
    return copy;
}

TakedMaterial* TakedMaterialAnalyzControl::openAndAnalyzeFile(const std::string& path)
{
    MaterialParseFactory factory;
    std::unique_ptr<TakedMaterial> material(factory.createMaterial(path, {}));
    if (!material)
        return nullptr;
    // Other pictures are returned as parsed, without analysis or recolouring.
    if (!isRadiometricKind(material->getFileType()))
        return material.release();
    if (!ensureAnalyzer(material.get()))
        return nullptr;
    tempAnalyze(material.get());
    imgAnalyze(material.get(), true);
    ruleAreaMeasure(material.get());
    // Each rule's stored colour gives way to the one in the accessibility settings; its other
    // settings are written back unchanged.
    if (capabilityOf(material.get()).byCapability1) {
        const int32_t colour = int32_t(AccessibilitySetting().ruleColor());
        for (const auto& entry : material->getRules()) {
            Rule* rule = entry.second;
            if (!rule)
                continue;
            RuleInfo info = rule->getRuleInfo();
            info.iColor = colour;
            rule->setRuleInfo(info); // the owner counts the change and is marked modified
            // A rule without an owner has nobody to report the change to, so the material is
            // marked here.
            if (!rule->owner())
                material->setModified(true, true);
        }
    }
    // Ownership passes to the caller; until this point an early return frees the material.
    return material.release();
}

} // namespace Tarvik
