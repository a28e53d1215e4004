// The material interface of each kind and the material model, over materials opened from
// generated files through the registry (so their JPEGs are parked as in the program).
#include "app/control/material/generictakedmaterial.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "tests/app/control/material/material_fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace Tarvik;

namespace {

using Bytes = std::vector<uint8_t>;

// Camera range (-20, 150), lens magnification 512, the given shoot time and stored tag.
template <class Picture>
void setDevice(Picture& picture, int64_t shootTime, int colorTag)
{
    OndraSDK::DeviceInfo device = picture.deviceInfo();
    device.rangeLow = -20 * 512;
    device.rangeHigh = 150 * 512;
    device.digitalZoom = 512;
    device.shootTime = shootTime;
    device.serialNumber = "SER1";
    picture.setDeviceInfo(device);
    OndraSDK::ImageFeatureInfo feature = picture.imageFeatureInfo();
    feature.colorTag = colorTag;
    feature.ssid = "second";
    const uint8_t voice[3] = {1, 2, 3};
    feature.voiceData.assign(voice, 3);
    picture.setImageFeatureInfo(feature);
}

class MaterialViews : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    std::string write(const std::string& name, const Bytes& bytes) const
    {
        const QString path = m_dir.filePath(QString::fromStdString(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path.toStdString();
    }
    TakedMaterial* open(const std::string& path)
    {
        takeid id = 0;
        EXPECT_TRUE(m_registry.addMaterialTaked(id, path));
        return m_registry.getTakedMaterial(id);
    }
    TakedMaterial* offline(int64_t shootTime = 1000, int tag = 3)
    {
        auto picture = MaterialFixtures::v1Picture();
        setDevice(*picture, shootTime, tag);
        return open(write("v1_" + std::to_string(m_count++) + ".jpg", MaterialFixtures::savedPicture(*picture)));
    }
    TakedMaterial* hot(int64_t shootTime = 1000, int tag = 4)
    {
        auto picture = MaterialFixtures::standardPicture();
        setDevice(*picture, shootTime, tag);
        return open(write("hot_" + std::to_string(m_count++) + ".jpg", MaterialFixtures::savedPicture(*picture)));
    }
    TakedMaterial* generic()
    {
        return open(write("plain_" + std::to_string(m_count++) + ".jpg", MaterialFixtures::jpegBytes(40, 30, 2)));
    }

    QTemporaryDir m_dir;
    MaterialTakedManager m_registry;
    int m_count = 0;
};

// The base bodies of the interface, through the smallest implementation.
class BaseOnly : public TakedMaterialInterface
{
public:
    int32_t materialType() const override { return 0; }
    QString getSerialNumber() const override { return {}; }
    QString getDeviceModel() const override { return {}; }
    QString getImageFeatureText() const override { return {}; }
    QDateTime getShootTime() const override { return {}; }
    QString getManufacturer() const override { return {}; }
    QString getExtraText() const override { return {}; }
    float getAltitude() const override { return 0; }
    float getLongitude() const override { return 0; }
    float getLatitude() const override { return 0; }
    float getDirection() const override { return 0; }
    uint32_t getReservedWord() const override { return 0; }
    float getLensMagnification() const override { return 0; }
    QString getFileName() const override { return {}; }
    QImage getDisplayQImage() const override { return {}; }
    MaterialSize getDisplayImageSize() const override { return {}; }
    MaterialSize getPictureSize() const override { return {}; }
    MaterialSize getRawSize() const override { return {}; }
    Rule* getGlobalRule() const override { return nullptr; }
    ArithmeticRuleInfo getArithmeticRuleInfo(uint32_t) const override { return {}; }
    MaterialCapability getCapability() const override { return {}; }
    bool isModified() const override { return false; }
};

} // namespace

TEST_F(MaterialViews, KindTables)
{
    TakedMaterial* h = hot();
    TakedMaterial* o = offline();
    TakedMaterial* g = generic();
    HotPicTakedMaterialInterface hi(h);
    OfflinePicTakedMaterialInterface oi(o);
    GenericPicTakedMaterialInterface gi(g);
    HotPicTakedMaterialInterface none(nullptr);
    GenericPicTakedMaterialInterface noneGeneric(nullptr);
    BaseOnly base;

    EXPECT_EQ(hi.materialType(), 2);
    EXPECT_EQ(oi.materialType(), 3);
    EXPECT_EQ(gi.materialType(), 4);

    // Plain picture.
    EXPECT_EQ(gi.getPaletteType(), 39);
    EXPECT_EQ(gi.getAgcMode(), 1);
    EXPECT_EQ(gi.getTextShowPos(), 2);
    EXPECT_TRUE(gi.getRuleInfos().empty());
    EXPECT_TRUE(gi.getRules().empty());
    EXPECT_EQ(gi.getNextRuleId(), -1);
    g->setModified();
    EXPECT_FALSE(gi.isModified());
    ASSERT_NE(g->thermalJpegCacheId(), 0u) << "parked";
    EXPECT_EQ(gi.getPictureSize(), (MaterialSize{40, 30}));
    const QImage plainPicture = gi.getDisplayQImage();
    EXPECT_EQ(plainPicture.size(), QSize(40, 30));
    EXPECT_EQ(gi.getThermalSize(), (MaterialSize{0, 0}));

    // Hot picture.
    ASSERT_TRUE(static_cast<IRTakedMaterial*>(h)->addArithmeticRule(new ArithmeticRule(4, 1, ArithmeticRuleInfo{})));
    EXPECT_EQ(hi.getArithmeticRules().size(), 1u);
    EXPECT_FALSE(hi.hasArithmeticRule(4));
    EXPECT_EQ(hi.getNextArithmeticRuleId(), -1);
    EXPECT_TRUE(hi.getAudioRemarkInfo().data.empty());
    EXPECT_EQ(hi.getObjectAreaParam().pixelPitch, 0u);
    std::vector<uint8_t> raw{9};
    EXPECT_FALSE(hi.getRawParamBytes(raw));
    EXPECT_EQ(raw, std::vector<uint8_t>{9});
    EXPECT_EQ(hi.getPictureSize(), hi.getDisplaySize());

    // Offline picture.
    const MaterialSize rawSize = oi.getRawSize();
    EXPECT_EQ(rawSize, (MaterialSize{64, 48}));
    EXPECT_EQ(oi.getDisplaySize(), (MaterialSize{128, 96}));
    EXPECT_EQ(oi.getPictureSize(), (MaterialSize{oi.getImageResolution().displaySize.width,
                                                 oi.getImageResolution().displaySize.height}));
    EXPECT_EQ(oi.getNextArithmeticRuleId(), 1);
    EXPECT_TRUE(oi.getRawParamBytes(raw));
    std::vector<uint8_t> block;
    static_cast<IRTakedMaterial*>(o)->getTempParamBlock2(block);
    EXPECT_EQ(raw, block);
    EXPECT_EQ(oi.getAudioRemarkInfo().data, (Bytes{1, 2, 3}));
    EXPECT_EQ(oi.getImageFeatureText(), QStringLiteral("second"));
    EXPECT_EQ(oi.getSerialNumber(), QStringLiteral("SER1"));
    EXPECT_FLOAT_EQ(oi.getLensMagnification(), 1.0f);

    // No material.
    const MaterialCapability c = none.getCapability();
    EXPECT_TRUE(c.byCapability6 && c.byCapability8);
    EXPECT_FALSE(c.byRadiometric || c.byOffline || c.byCapability1 || c.byCapability2 || c.byRadiometric2 ||
                 c.byVisible || c.byCapability10 || c.byVisible2 || c.byVoiceRemark || c.byCapability23);
    EXPECT_EQ(none.getDisplayImageSize(), (MaterialSize{-1, -1}));
    EXPECT_EQ(none.getPictureSize(), (MaterialSize{0, 0}));
    EXPECT_EQ(noneGeneric.getPictureSize(), (MaterialSize{-1, -1}));
    EXPECT_EQ(none.getColorTag(), 1);
    EXPECT_EQ(none.getPaletteType(), 39);
    EXPECT_EQ(none.getNextRuleId(), -1);
    EXPECT_TRUE(none.getDisplayQImage().isNull());
    EXPECT_FALSE(none.getShootTime().isValid());
    double stored = 7.0;
    EXPECT_EQ(none.checkTempInRange(stored, 1.0), 4);
    EXPECT_EQ(noneGeneric.checkTempInRange(stored, 1.0), 4);
    EXPECT_EQ(stored, 7.0);

    // Base bodies.
    EXPECT_EQ(base.getThermalSize(), (MaterialSize{-1, -1}));
    EXPECT_EQ(base.getColorTag(), 0);
    EXPECT_EQ(base.getAgcMode(), 0);
    EXPECT_EQ(base.getPaletteType(), 0);
    EXPECT_EQ(base.getNextRuleId(), -1);
    EXPECT_EQ(base.checkTempInRange(stored, 1.0), 0);
    EXPECT_FALSE(base.getRawParamBytes(raw));
}

TEST_F(MaterialViews, TimesTagsAndRanges)
{
    const struct
    {
        int64_t stored;
        bool valid;
    } times[] = {{4291722061, false}, {-1, false}, {0, true}};
    for (const auto& t : times) {
        OfflinePicTakedMaterialInterface view(offline(t.stored));
        EXPECT_EQ(view.getShootTime().isValid(), t.valid) << t.stored;
        if (t.valid)
            EXPECT_EQ(view.getShootTime(), QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0), Qt::UTC));
    }
    const std::pair<int, int> tags[] = {{3, 5}, {4, 4}, {9, 1}, {0, 1}, {1, 2}};
    for (const auto& [stored, tag] : tags)
        EXPECT_EQ(OfflinePicTakedMaterialInterface(offline(0, stored)).getColorTag(), tag) << stored;

    auto* material = static_cast<IRTakedMaterial*>(offline());
    OfflinePicTakedMaterialInterface view(material);
    ImageProcessParam p = material->getImageProcessParam();
    p.agcMode = 1;
    p.analysedRangeLow = 10 * 8192;
    p.analysedRangeHigh = 40 * 8192;
    p.manualRangeLow = 15 * 8192;
    p.manualRangeHigh = 35 * 8192;
    material->setImageProcessParam(p);
    EXPECT_FLOAT_EQ(view.getTempRange().low, 10.0f);
    EXPECT_FLOAT_EQ(view.getTempRange().high, 40.0f);
    p.agcMode = 2;
    material->setImageProcessParam(p);
    EXPECT_FLOAT_EQ(view.getTempRange().low, 15.0f);
    EXPECT_FLOAT_EQ(view.getTempRange().high, 35.0f);

    EXPECT_FLOAT_EQ(view.getCameraTempRange().low, -20.0f);
    EXPECT_FLOAT_EQ(view.getCameraTempRange().high, 150.0f);
    const std::pair<double, int> checks[] = {{55.0, 0}, {151.0, 1}, {-20.0, 0}, {-20.5, 1}};
    for (const auto& [t, answer] : checks) {
        double stored = 0.0;
        EXPECT_EQ(view.checkTempInRange(stored, t), answer) << t;
        EXPECT_EQ(stored, t);
    }
}

TEST_F(MaterialViews, RuleMaps)
{
    auto* material = static_cast<IRTakedMaterial*>(offline());
    OfflinePicTakedMaterialInterface view(material);
    const RuleInfos infos = view.getRuleInfos();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos.begin()->first, 0u);
    EXPECT_EQ(view.getNextRuleId(), 1);
    EXPECT_EQ(view.getGlobalRule(), view.getRule(0));
    EXPECT_NE(view.getGlobalRule(), nullptr);

    // A renamed rule shows its new name in its result at once.
    Rule* global = material->getRule(0);
    RuleInfo renamed = global->getRuleInfo();
    renamed.strName = "Whole";
    global->setRuleInfo(renamed);
    EXPECT_EQ(view.getRuleResult(0).strName, "Whole");
    EXPECT_EQ(view.getRuleResults().at(0).strName, "Whole");

    // A map entry holding a null rule.
    std::map<uint32_t, Rule*> rules = material->getRules();
    std::map<uint32_t, Rule*> withNull = rules;
    withNull[5] = nullptr;
    material->replaceRules(withNull);
    EXPECT_EQ(view.getRuleInfos().at(5).strName, "");
    EXPECT_EQ(view.getRuleResults().at(5).strName, "");
    EXPECT_EQ(view.getRules().at(5), nullptr);
    std::map<uint32_t, Rule*> back = rules;
    material->replaceRules(back);

    // Differences of an offline picture refresh before reading; a hot picture's do not.
    ArithmeticRuleInfo difference;
    difference.strName = "D1";
    difference.iFirstRuleId = 9; // a deleted rule
    difference.iSecondRuleId = 0;
    difference.iSecondStat = 1;
    ASSERT_TRUE(material->addArithmeticRule(new ArithmeticRule(1, 1, difference)));
    const int32_t changes = material->getChangeCount();
    const ArithmeticRuleResults results = view.getArithmeticRuleResults();
    EXPECT_EQ(results.at(1).strName, "D1");
    EXPECT_EQ(material->getArithmeticRule(1)->getInfo().iFirstRuleId, 0);
    EXPECT_GT(material->getChangeCount(), changes);
    EXPECT_TRUE(view.hasArithmeticRule(1));
    EXPECT_EQ(view.getNextArithmeticRuleId(), 2);

    auto* standard = static_cast<IRTakedMaterial*>(hot());
    HotPicTakedMaterialInterface hotView(standard);
    ASSERT_TRUE(standard->addArithmeticRule(new ArithmeticRule(1, 1, difference)));
    const int32_t hotChanges = standard->getChangeCount();
    hotView.getArithmeticRuleResults();
    hotView.getArithmeticRuleResult(1);
    EXPECT_EQ(standard->getArithmeticRule(1)->getInfo().iFirstRuleId, 9);
    EXPECT_EQ(standard->getChangeCount(), hotChanges);
}

TEST_F(MaterialViews, DisplayPictures)
{
    takeid id = 0;
    ASSERT_TRUE(m_registry.addMaterialTaked(id, write("d.jpg", MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture()))));
    TakedMaterial* material = m_registry.getTakedMaterial(id);
    OndraSDK::Image display;
    display.format = 2;
    display.width = 4;
    display.height = 2;
    display.bitsPerPixel = 24;
    display.data.allocate(3 * 4 * 2);
    for (int i = 0; i < 24; ++i)
        display.data.bytes()[i] = uint8_t(10 * i);
    material->setDisplayImage(display);
    QImage kept;
    {
        OfflinePicTakedMaterialInterface view(material);
        kept = view.getDisplayQImage();
        ASSERT_FALSE(kept.isNull());
        EXPECT_NE(view.getVisibleQImage().constBits(), view.getVisibleQImage().constBits()) << "deep copies";
    }
    ASSERT_TRUE(m_registry.removeTakedMaterial(id));
    display = OndraSDK::Image();
    EXPECT_EQ(kept.pixel(3, 1), qRgb(210, 220, 230)) << "read after the material is gone";

    TakedMaterial* other = offline();
    OndraSDK::Image shortBlock;
    shortBlock.format = 2;
    shortBlock.width = 4;
    shortBlock.height = 2;
    shortBlock.data.allocate(3 * 4 * 2 - 1);
    other->setDisplayImage(shortBlock);
    EXPECT_TRUE(OfflinePicTakedMaterialInterface(other).getDisplayQImage().isNull());
}

TEST_F(MaterialViews, ModelOwnership)
{
    MainTakedMaterialModel model;
    QSignalSpy spy(&model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged));
    QSignalSpy variants(&model, qOverload<QVariant>(&MainTakedMaterialModel::signalModelDataChanged));

    auto* a = new GenericTakedMaterial(*MaterialFixtures::plainPicture());
    a->setFileType(4);
    model.setTakedMaterial(a, 1, nullptr, true);
    TakedMaterialInterface* first = model.getInterface();
    ASSERT_NE(first, nullptr);
    model.setTakedMaterial(a, 5, nullptr, true);
    EXPECT_EQ(model.getTakedMaterial(), a);
    EXPECT_EQ(model.getChangeType(), 5u);
    EXPECT_EQ(spy.count(), 2);

    // Owning A, given B: A is gone before the announcement.
    bool aliveInSlot = true;
    auto* b = new GenericTakedMaterial(*MaterialFixtures::plainPicture());
    b->setFileType(4);
    struct Watch : GenericTakedMaterial
    {
        using GenericTakedMaterial::GenericTakedMaterial;
        bool* flag = nullptr;
        ~Watch() override
        {
            if (flag)
                *flag = false;
        }
    };
    auto* watched = new Watch(*MaterialFixtures::plainPicture());
    watched->setFileType(4);
    bool watchedAlive = true;
    watched->flag = &watchedAlive;
    model.setTakedMaterial(watched, 1, nullptr, true); // deletes a
    const auto connection = QObject::connect(&model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged),
                                             [&] { aliveInSlot = watchedAlive; });
    model.setTakedMaterial(b, 1, nullptr, false);
    QObject::disconnect(connection);
    EXPECT_FALSE(aliveInSlot);

    // A non-owning model never deletes; reset leaves the material alive.
    const int beforeNull = spy.count();
    model.setTakedMaterial(nullptr);
    EXPECT_EQ(spy.count(), beforeNull + 1);
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ(model.getTakedMaterial(), nullptr);
    std::unique_ptr<TakedMaterial> keep(b);
    model.setTakedMaterial(b, 1, nullptr, false);
    model.reset();
    EXPECT_EQ(model.getTakedMaterial(), nullptr);
    EXPECT_EQ(b->getFileType(), 4);

    // A video material has no interface but is the current material.
    GenericTakedMaterial video(*MaterialFixtures::plainPicture());
    video.setFileType(7);
    const int before = spy.count();
    MaterialChange change{6, QVariant(42)};
    model.setTakedMaterialWithChange(&video, change);
    EXPECT_EQ(spy.count(), before + 1);
    ASSERT_EQ(variants.count(), 1);
    EXPECT_EQ(variants.at(0).at(0).value<QVariant>().toInt(), 42);
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ(model.getTakedMaterial(), &video);
    EXPECT_EQ(model.getChangeType(), 6u);
    EXPECT_EQ(model.materialType(), 1);
    EXPECT_EQ(model.getPaletteType(), 39);
    EXPECT_EQ(model.getTextShowPos(), 2);
    EXPECT_EQ(model.getNextRuleId(), -1);
    EXPECT_EQ(model.getColorTag(), 1);
    EXPECT_EQ(model.getAgcMode(), 1);
    for (const MaterialSize& s : {model.getThermalSize(), model.getVisibleSize(), model.getDisplaySize(),
                                  model.getPictureSize(), model.getRawSize()})
        EXPECT_EQ(s, (MaterialSize{0, 0}));
    EXPECT_EQ(model.getDisplayImageSize(), (MaterialSize{-1, -1}));
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(model.getRawParamBytes(bytes));
    EXPECT_TRUE(model.getCapability().byCapability6);
    double t = 0;
    int state = 0;
    EXPECT_FALSE(model.getTemperatureAt(t, state, QPoint(0, 0)));
    model.reset();

    // The destructor deletes an owned material.
    bool ownedAlive = true;
    {
        MainTakedMaterialModel owner;
        auto* owned = new Watch(*MaterialFixtures::plainPicture());
        owned->flag = &ownedAlive;
        owned->setFileType(4);
        owner.setTakedMaterial(owned, 1, nullptr, true);
    }
    EXPECT_FALSE(ownedAlive);
}

TEST_F(MaterialViews, ModelFollowsTheRegistry)
{
    takeid id = 0;
    ASSERT_TRUE(m_registry.addMaterialTaked(id, write("r.jpg", MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture()))));
    takeid other = 0;
    ASSERT_TRUE(m_registry.addMaterialTaked(other, write("o.jpg", MaterialFixtures::jpegBytes(8, 8, 1))));
    MainTakedMaterialModel model;
    model.setTakedMaterial(m_registry.getTakedMaterial(id));
    QObject::connect(&m_registry, &MaterialTakedManager::signalReplaceTakeMaterial, &model,
                     qOverload<takeid, TakedMaterial*, const QObject*>(&MainTakedMaterialModel::onReplaceTakeMaterial),
                     Qt::QueuedConnection);
    QSignalSpy spy(&model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged));
    QObject sender;
    TakedMaterial* clone = m_registry.getTakedMaterial(id)->clone();
    ASSERT_TRUE(m_registry.replaceTakedMaterialAndNotify(id, clone, &sender));
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_EQ(model.getTakedMaterial(), clone);
    EXPECT_EQ(model.getChangeType(), 3u);
    EXPECT_FALSE(model.ownsMaterial());
    EXPECT_EQ(spy.at(0).at(0).value<const QObject*>(), &sender);

    // Another id: nothing happens.
    TakedMaterial* otherClone = m_registry.getTakedMaterial(other)->clone();
    ASSERT_TRUE(m_registry.replaceTakedMaterialAndNotify(other, otherClone, &sender));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(model.getTakedMaterial(), clone);

    // markReplaced names the sender of the signal being handled.
    QObject::connect(&sender, &QObject::objectNameChanged, &model, &MainTakedMaterialModel::markReplaced);
    sender.setObjectName(QStringLiteral("changed"));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).value<const QObject*>(), &sender);
    EXPECT_EQ(model.getChangeType(), 3u);
    model.reset();
}

TEST_F(MaterialViews, TemperatureUnderAPoint)
{
    MainTakedMaterialModel model;
    model.setTakedMaterial(generic());
    double t = 0;
    int state = -1;
    EXPECT_FALSE(model.getTemperatureAt(t, state, QPoint(1, 1)));

    // An offline picture 64 x 48 raw with a display picture of 128 x 96 and a matrix where
    // each raw pixel holds its column (x 8192), the maximum marked at (500, 500) per mille.
    auto* material = static_cast<IRTakedMaterial*>(offline());
    OndraSDK::Image display;
    display.format = 2;
    display.width = 128;
    display.height = 96;
    display.data.allocate(3 * 128 * 96);
    material->setDisplayImage(display);
    Rule* global = material->getRule(0);
    ASSERT_NE(global, nullptr);
    RuleResult result = global->getRuleResult();
    auto matrix = std::make_shared<std::vector<int32_t>>(64 * 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            (*matrix)[size_t(y * 64 + x)] = x * 8192 + (x == 32 && y == 24 ? 200 * 8192 : 0);
    result.spPointTemps = matrix;
    result.iMaxX = 500;
    result.iMaxY = 500;
    global->setRuleResult(result);
    model.setTakedMaterial(material);

    // The marker is at display (64, 48) -> raw (32, 24), which holds 232 (outside the range).
    ASSERT_TRUE(model.getTemperatureAt(t, state, QPoint(66, 48)));
    EXPECT_DOUBLE_EQ(t, 232.0);
    EXPECT_EQ(state, 1);
    ASSERT_TRUE(model.getTemperatureAt(t, state, QPoint(127, 10)));
    EXPECT_DOUBLE_EQ(t, 63.0) << "the last display column maps to the last raw column";
    EXPECT_EQ(state, 0);
    EXPECT_FALSE(model.getTemperatureAt(t, state, QPoint(-1, -1)));
    EXPECT_FALSE(model.getTemperatureAt(t, state, QPoint(128, 0)));
    OndraSDK::Image empty;
    empty.format = 2;
    empty.data.allocate(3);
    material->setDisplayImage(empty);
    EXPECT_FALSE(model.getTemperatureAt(t, state, QPoint(0, 0)));
    model.reset();
}

TEST_F(MaterialViews, RuleLimits)
{
    EXPECT_FALSE(canAddRule(nullptr));
    EXPECT_FALSE(canAddTempDiffRule(nullptr));
    MainTakedMaterialModel model;
    EXPECT_FALSE(canAddRule(&model));
    auto* material = static_cast<IRTakedMaterial*>(offline());
    model.setTakedMaterial(material);
    for (uint32_t i = 0; i < 31; ++i)
        ASSERT_TRUE(material->addArithmeticRule(new ArithmeticRule(int32_t(i + 1), 1, ArithmeticRuleInfo{})));
    EXPECT_TRUE(canAddRule(&model));
    ASSERT_TRUE(material->addArithmeticRule(new ArithmeticRule(32, 1, ArithmeticRuleInfo{})));
    EXPECT_FALSE(canAddRule(&model));
    EXPECT_FALSE(canAddTempDiffRule(&model));
    model.reset();

    MainTakedMaterialModel few;
    auto* second = static_cast<IRTakedMaterial*>(offline());
    few.setTakedMaterial(second);
    for (uint32_t i = 0; i < 3; ++i)
        ASSERT_TRUE(second->addArithmeticRule(new ArithmeticRule(int32_t(i + 1), 1, ArithmeticRuleInfo{})));
    EXPECT_TRUE(canAddTempDiffRule(&few));
    ASSERT_TRUE(second->addArithmeticRule(new ArithmeticRule(4, 1, ArithmeticRuleInfo{})));
    EXPECT_FALSE(canAddTempDiffRule(&few));
    few.reset();
}
