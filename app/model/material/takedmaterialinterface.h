// The read-only view through which windows, docks, charts and report cells look at one
// opened material without knowing its kind, and its implementations for standard (hot),
// offline (V1) and plain pictures. A radiometric video has none. Every operation only
// reads, except that the offline kind refreshes its temperature differences before it
// reports them. The rule operations answer copies of the maps (pointer maps or new maps of
// record copies); the rule objects stay owned by the material. GUI thread only.
#pragma once

#include "app/control/material/materialrecords.h"
#include "app/control/material/materialviews.h"
#include "app/control/material/rule.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace Tarvik {

// Both materials appear below only as pointers, so these declarations are enough here. Code that
// calls into a material must include its real definition.
class TakedMaterial;
class IRTakedMaterial;

using takeid = uint32_t;
using RuleResults = std::map<uint32_t, RuleResult>;
using ArithmeticRuleResults = std::map<uint32_t, ArithmeticRuleResult>;

// A (width, height) pair in pixels.
struct MaterialSize
{
    // A default size is 0 x 0. Equality needs both sides to match, so 640 x 480 differs from 480 x
    // 640. The numbers are signed, so the difference of two sizes may be negative without
    // wrapping.
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const MaterialSize& o) const { return width == o.width && height == o.height; }
};

// A pair of temperatures in degrees Celsius: (low, high) or (min, max).
struct TemperaturePair
{
    // A default pair is 0 to 0, which the pair alone cannot tell from a real reading of that
    // range.
    float low = 0.0f;
    float high = 0.0f;
};

// The pure functions must be answered by each kind; the others have a default body for kinds that
// do not override them. The trailing numbers count the virtual functions in declaration order from
// 0, so one inserted in the middle shifts all later numbers. After a change to the order or the
// set, everything that uses this header must be rebuilt.
class TakedMaterialInterface
{
public:
    // Virtual, so that deleting a kind through a pointer to this interface also runs the
    // destructor of that kind.
    virtual ~TakedMaterialInterface();                                  // 0

    // ---- identity and device data ----
    virtual int32_t materialType() const = 0;                             // 1
    virtual QString getSerialNumber() const = 0;                          // 2
    virtual QString getDeviceModel() const = 0;                           // 3
    virtual QString getImageFeatureText() const = 0;                      // 4
    virtual QDateTime getShootTime() const = 0;                           // 5
    virtual QString getManufacturer() const = 0;                          // 6
    virtual QString getExtraText() const = 0;                             // 7
    virtual float getAltitude() const = 0;                                // 8
    virtual float getLongitude() const = 0;                               // 9
    virtual float getLatitude() const = 0;                                // 10
    virtual float getDirection() const = 0;                               // 11
    virtual uint32_t getReservedWord() const = 0;                         // 12
    virtual float getLensMagnification() const = 0;                       // 13
    virtual QString getFileName() const = 0;                              // 14

    // ---- pictures and sizes ----
    virtual QImage getDisplayQImage() const = 0;                          // 15
    virtual MaterialSize getDisplayImageSize() const = 0;                 // 16
    // A plain picture overrides getVisibleSize but not this function, so for the picture itself it
    // gives the default answer of this class.
    virtual QImage getVisibleQImage() const;                              // 17
    virtual QImage getPseudoColorQImage() const;                          // 18
    virtual MaterialSize getThermalSize() const;                          // 19
    virtual MaterialSize getVisibleSize() const;                          // 20
    virtual MaterialSize getDisplaySize() const;                          // 21
    virtual MaterialSize getPictureSize() const = 0;                      // 22
    virtual MaterialSize getRawSize() const = 0;                          // 23

    // ---- rules and arithmetic rules ----
    virtual std::map<uint32_t, Rule*> getRules() const;                   // 24
    // Hands out the live rule, where getRuleInfo returns a record by value. Look the rule up again
    // by id after rules may have been removed instead of keeping the pointer.
    virtual Rule* getRule(uint32_t id) const;                             // 25
    virtual RuleInfos getRuleInfos() const;                               // 26
    virtual RuleInfo getRuleInfo(uint32_t id) const;                      // 27
    virtual RuleResults getRuleResults() const;                           // 28
    virtual RuleResult getRuleResult(uint32_t id) const;                  // 29
    virtual int32_t getRuleType(uint32_t id) const;                       // 30
    virtual bool hasRule(uint32_t id) const;                              // 31
    // Ids are uint32_t in the lookups but the next id comes back as int32_t, so a caller has to
    // convert it before passing it to hasRule or getRule.
    virtual int32_t getNextRuleId() const;                                // 32
    // Pure, although most rule operations around it have defaults: MaterialInterfaceBase supplies
    // the answer used for plain pictures, and RadiometricMaterialInterface replaces it.
    virtual Rule* getGlobalRule() const = 0;                              // 33
    virtual RuleInfo getGlobalRuleInfo() const;                           // 34
    virtual RuleResult getGlobalRuleResult() const;                       // 35
    virtual std::map<uint32_t, ArithmeticRule*> getArithmeticRules() const; // 36
    virtual ArithmeticRule* getArithmeticRule(uint32_t id) const;         // 37
    virtual ArithmeticRuleInfos getArithmeticRuleInfos() const;           // 38
    // Follows the same pattern as getGlobalRule: pure here, answered in MaterialInterfaceBase and
    // answered again for the radiometric kinds.
    virtual ArithmeticRuleInfo getArithmeticRuleInfo(uint32_t id) const = 0; // 39
    virtual ArithmeticRuleResults getArithmeticRuleResults() const;       // 40
    virtual ArithmeticRuleResult getArithmeticRuleResult(uint32_t id) const; // 41
    virtual int32_t getArithmeticRuleKind(uint32_t id) const;             // 42
    virtual bool hasArithmeticRule(uint32_t id) const;                    // 43
    virtual int32_t getNextArithmeticRuleId() const;                      // 44

    // ---- remarks, colour tag and parameters ----
    virtual QString getTextRemark() const;                                // 45
    // Of the kinds below only the offline one overrides this; a hot picture has its own text
    // remark but gives the default audio answer.
    virtual AudioRemarkInfo getAudioRemarkInfo() const;                   // 46
    virtual int32_t getColorTag() const;                                  // 47
    virtual int32_t getAgcMode() const;                                   // 48
    virtual TemperaturePair getTempRange() const;                         // 49
    virtual TemperaturePair getCameraTempRange() const;                   // 50
    virtual QList<double> getGlobalTempParamList() const;                 // 51
    virtual int32_t getPaletteType() const;                               // 52
    virtual uint32_t getPaletteOperateType() const;                       // 53
    virtual int32_t getShowMode() const;                                  // 54
    virtual TemperaturePair getColoringRange() const;                     // 55
    virtual int32_t getTextShowPos() const;                               // 56
    virtual float getAmbientTemperature() const;                          // 57
    virtual float getHumidity() const;                                    // 58
    virtual GlobalTempParam getGlobalTempParam() const;                   // 59
    virtual MaterialCapability getCapability() const = 0;                 // 60
    // Returned by value with a fixed length, so a caller may index 0 to 4 without checking a size.
    virtual std::array<int32_t, 5> getTextShowItems() const;              // 61
    virtual ImageResolution getImageResolution() const;                   // 62
    virtual ImageProcessParam getImageProcessParam() const;               // 63
    virtual ObjectAreaParam getObjectAreaParam() const;                   // 64
    virtual bool isModified() const = 0;                                  // 65
    // 0 inside the camera range (the temperature stored), 1 outside; 4 without a material.
    virtual int32_t checkTempInRange(double& stored, double temperature) const; // 66
    virtual takeid getMaterialId() const;                                 // 67
    // No kind in this header overrides this, so all three give the answer of this class. It is
    // separate from getObjectAreaParam, which the offline kind does override.
    virtual ObjectAreaParam getReservedObjectArea() const;                // 68
    // The bytes come back through out and the bool is the return value, so a caller has to test
    // the bool before it reads out. Only the offline kind overrides this.
    virtual bool getRawParamBytes(std::vector<uint8_t>& out) const;       // 69
};

// The capability answer without a material: only capabilities 6 and 8 (the ninth and
// tenth flags) are set.
MaterialCapability noMaterialCapability();
// The image-process record without a material: every number 0, vectors empty.
ImageProcessParam emptyImageProcessParam();

// What every kind reads the same way from its material.
class MaterialInterfaceBase : public TakedMaterialInterface
{
public:
    // Keeps the pointer as given; null is accepted and means "without a material". The class stays
    // abstract, since materialType, getDisplayQImage, getPictureSize, getRawSize and isModified
    // are still pure here and have to come from the kind.
    explicit MaterialInterfaceBase(TakedMaterial* material) : m_pTakedMaterial(material) {}

    QString getSerialNumber() const override;
    QString getDeviceModel() const override;
    QString getImageFeatureText() const override;
    QDateTime getShootTime() const override;
    QString getManufacturer() const override;
    QString getExtraText() const override;
    float getAltitude() const override;
    float getLongitude() const override;
    float getLatitude() const override;
    float getDirection() const override;
    uint32_t getReservedWord() const override;
    float getLensMagnification() const override;
    QString getFileName() const override;
    MaterialSize getDisplayImageSize() const override;
    Rule* getGlobalRule() const override;
    ArithmeticRuleInfo getArithmeticRuleInfo(uint32_t id) const override;
    // Not overridden further down, so the hot, offline and plain kinds share this one answer. A
    // capability that differs by kind has to be told apart inside it or through a new override.
    MaterialCapability getCapability() const override;
    // 4 without a material, else 0 (the radiometric kinds judge the camera range).
    int32_t checkTempInRange(double& stored, double temperature) const override;
    takeid getMaterialId() const override;

protected:
    // A raw pointer does not turn null when the material is deleted, so this object must no longer
    // be used after that. Deleting this object leaves the material alone.
    TakedMaterial* m_pTakedMaterial = nullptr; // not owned
};

// The rows the standard and offline kinds share.
class RadiometricMaterialInterface : public MaterialInterfaceBase
{
public:
    // Accepts the general material type, so the compiler does not check that a radiometric one is
    // passed; the caller has to see to that.
    explicit RadiometricMaterialInterface(TakedMaterial* material);

    // With this and the overrides that follow, materialType is the only pure function left. A new
    // radiometric kind therefore needs just its type number and whatever it reads differently.
    QImage getDisplayQImage() const override;
    QImage getVisibleQImage() const override;
    QImage getPseudoColorQImage() const override;
    MaterialSize getThermalSize() const override;
    MaterialSize getVisibleSize() const override;
    MaterialSize getDisplaySize() const override;
    MaterialSize getPictureSize() const override;
    MaterialSize getRawSize() const override;
    std::map<uint32_t, Rule*> getRules() const override;
    Rule* getRule(uint32_t id) const override;
    RuleInfos getRuleInfos() const override;
    RuleInfo getRuleInfo(uint32_t id) const override;
    RuleResults getRuleResults() const override;
    RuleResult getRuleResult(uint32_t id) const override;
    int32_t getRuleType(uint32_t id) const override;
    bool hasRule(uint32_t id) const override;
    int32_t getNextRuleId() const override;
    Rule* getGlobalRule() const override;
    RuleInfo getGlobalRuleInfo() const override;
    RuleResult getGlobalRuleResult() const override;
    std::map<uint32_t, ArithmeticRule*> getArithmeticRules() const override;
    ArithmeticRule* getArithmeticRule(uint32_t id) const override;
    ArithmeticRuleInfos getArithmeticRuleInfos() const override;
    ArithmeticRuleInfo getArithmeticRuleInfo(uint32_t id) const override;
    ArithmeticRuleResults getArithmeticRuleResults() const override;
    ArithmeticRuleResult getArithmeticRuleResult(uint32_t id) const override;
    // hasArithmeticRule and getNextArithmeticRuleId are not overridden in this class, unlike
    // hasRule and getNextRuleId. A hot picture therefore uses the defaults of the interface, while
    // the offline kind brings its own.
    int32_t getArithmeticRuleKind(uint32_t id) const override;
    QString getTextRemark() const override;
    int32_t getColorTag() const override;
    int32_t getAgcMode() const override;
    TemperaturePair getTempRange() const override;
    TemperaturePair getCameraTempRange() const override;
    QList<double> getGlobalTempParamList() const override;
    int32_t getPaletteType() const override;
    uint32_t getPaletteOperateType() const override;
    int32_t getShowMode() const override;
    TemperaturePair getColoringRange() const override;
    int32_t getTextShowPos() const override;
    float getAmbientTemperature() const override;
    float getHumidity() const override;
    GlobalTempParam getGlobalTempParam() const override;
    std::array<int32_t, 5> getTextShowItems() const override;
    ImageResolution getImageResolution() const override;
    ImageProcessParam getImageProcessParam() const override;
    bool isModified() const override;
    // Replaces the fixed 0 of MaterialInterfaceBase by a real judgement. With a camera range of
    // -20 to 150, a temperature of 36.5 gives 0 and is stored, while 200 gives 1. Test the result
    // before using stored.
    int32_t checkTempInRange(double& stored, double temperature) const override;

protected:
    // The radiometric view of m_pTakedMaterial. It is const but returns a pointer to a non-const
    // material, so a const function of this class can still call material functions that change
    // it.
    IRTakedMaterial* ir() const;
};

// Adds nothing but the type number; every other answer is inherited. A change in
// RadiometricMaterialInterface therefore reaches hot pictures directly.
class HotPicTakedMaterialInterface : public RadiometricMaterialInterface
{
public:
    explicit HotPicTakedMaterialInterface(TakedMaterial* material);
    // The three kinds answer 2, 3 and 4, so a caller can tell them apart without a cast. The
    // numbers must stay distinct.
    int32_t materialType() const override { return 2; }
};

// Overrides the shared radiometric rows where an offline picture is read differently, and the
// interface defaults for audio remark, object area and raw parameter bytes. A change to one of
// these rows in the base class does not reach offline pictures.
class OfflinePicTakedMaterialInterface : public RadiometricMaterialInterface
{
public:
    explicit OfflinePicTakedMaterialInterface(TakedMaterial* material);
    int32_t materialType() const override { return 3; }
    QImage getVisibleQImage() const override;
    MaterialSize getDisplaySize() const override;
    // The refresh of the temperature differences happens behind a const function, so reading
    // results here can change the material. Copies of results taken earlier are not updated by it.
    ArithmeticRuleResults getArithmeticRuleResults() const override;
    // Overridden next to the map version, so that a lookup by one id and a read of all results can
    // follow the same offline handling.
    ArithmeticRuleResult getArithmeticRuleResult(uint32_t id) const override;
    bool hasArithmeticRule(uint32_t id) const override;
    int32_t getNextArithmeticRuleId() const override;
    AudioRemarkInfo getAudioRemarkInfo() const override;
    ObjectAreaParam getObjectAreaParam() const override;
    bool getRawParamBytes(std::vector<uint8_t>& out) const override;
};

// Derives from MaterialInterfaceBase directly and so has no ir(). Rule maps, temperature ranges
// and remarks keep the defaults of the interface, so callers can ask for them without testing the
// kind first.
class GenericPicTakedMaterialInterface : public MaterialInterfaceBase
{
public:
    explicit GenericPicTakedMaterialInterface(TakedMaterial* material);
    int32_t materialType() const override { return 4; }
    QImage getDisplayQImage() const override;
    MaterialSize getThermalSize() const override;
    MaterialSize getVisibleSize() const override;
    MaterialSize getDisplaySize() const override;
    MaterialSize getPictureSize() const override;
    MaterialSize getRawSize() const override;
    int32_t getColorTag() const override;
    int32_t getAgcMode() const override;
    int32_t getPaletteType() const override;
    int32_t getTextShowPos() const override;
    // Pure in the interface and not answered by MaterialInterfaceBase, so without this override
    // the class could not be instantiated.
    bool isModified() const override;
};

} // namespace Tarvik
