// The live material model on a simulated camera with offline pictures as frames: the frame
// flag over the frames, the AGC modes and their display ranges, the camera texts on a frame,
// the camera queries, and the capture (file names, the folder checks, the written picture).
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "core/settings/userrecord.h"
#include "platform/os/osservices.h"
#include "rimage/OndraJPEG.h"
#include "tests/app/control/usb/usb_test_support.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_fixtures.h"
#include "tests/fixtures/write_lock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace Tarvik;
using namespace UvcLive;

class UvcLiveModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(camera.ok());
        ASSERT_TRUE(dir.isValid());
        model.setDeviceId(1);
    }
    void TearDown() override
    {
        model.setTakedMaterial(nullptr);
        Os::TestControl::clearFreeBytes();
        UserDataRecord().setCapPicturePath(QString());
    }
    OfflinePicTakedMaterial* current()
    {
        auto m = frameMaterial(globalResult(), patternBlock(64));
        OfflinePicTakedMaterial* raw = m.get();
        model.setFrameMaterial(m.release(), 1, true);
        return raw;
    }

    LiveCamera camera{256, 192};
    QTemporaryDir dir;
    UvcTakedMaterialModel model;
};

TEST_F(UvcLiveModel, FrameFlagOpensEveryFifthFrame)
{
    std::vector<int> flagged;
    std::vector<uint32_t> kinds;
    QList<QVariant> numbers;
    QObject::connect(&model, qOverload<QVariant>(&MainTakedMaterialModel::signalModelDataChanged),
                     [&](QVariant v) { numbers << v; });
    for (int frame = 1; frame <= 11; ++frame) {
        model.setFrameMaterial(frameMaterial(globalResult(), {}).release(), 100 + frame, true);
        kinds.push_back(model.getChangeType());
        if (model.frameFlag())
            flagged.push_back(frame);
    }
    EXPECT_EQ(flagged, (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(model.frameCount(), 11);
    EXPECT_EQ(kinds, std::vector<uint32_t>(11, 7u));
    ASSERT_EQ(numbers.size(), 11);
    EXPECT_EQ(numbers.last().toInt(), 111);
}

TEST_F(UvcLiveModel, AgcModeChoosesEachEndOfTheDisplayRange)
{
    const int32_t autoLow = -10 * 8192, autoHigh = 120 * 8192;
    struct Case
    {
        int mode;
        int32_t manualLow, manualHigh;
        int32_t low, high;
    };
    const Case cases[] = {
        {1, 5 * 8192, 350 * 8192, autoLow, autoHigh},
        {5, 5 * 8192, 350 * 8192, autoLow, autoHigh},
        {2, 0, 350 * 8192, autoLow, 350 * 8192},
        {2, 5 * 8192, 0, 5 * 8192, autoHigh},
        {3, -4 * 8192, 90 * 8192, -4 * 8192, 90 * 8192},
    };
    EXPECT_FALSE(model.setAgcMode(1));   // no material
    for (const Case& c : cases) {
        OfflinePicTakedMaterial* material = current();
        ImageProcessParam p = material->getImageProcessConfig();
        p.analysedRangeLow = autoLow;
        p.analysedRangeHigh = autoHigh;
        p.manualRangeLow = c.manualLow;
        p.manualRangeHigh = c.manualHigh;
        p.displayRangeLow = p.displayRangeHigh = 777;
        material->setImageProcessParam(p);
        ASSERT_TRUE(model.setAgcMode(c.mode));
        const ImageProcessParam after = material->getImageProcessConfig();
        EXPECT_EQ(int(after.agcMode), c.mode);
        EXPECT_EQ(after.displayRangeLow, c.low) << c.mode;
        EXPECT_EQ(after.displayRangeHigh, c.high) << c.mode;
    }
}

TEST_F(UvcLiveModel, FrameGetsTheCameraTexts)
{
    auto material = frameMaterial(globalResult(), {});
    ASSERT_TRUE(model.takeOneFrame(material.get()));
    const DeviceTexts texts = material->getDeviceTexts();
    EXPECT_EQ(texts.strMaker, kEntryText);
    EXPECT_EQ(texts.strModel, kModelText);
    EXPECT_EQ(texts.strSerialNumber, kDisplaySerial);

    UsbTests::LogCapture log;
    EXPECT_FALSE(model.takeOneFrame(nullptr));
    model.setDeviceId(9);
    EXPECT_FALSE(model.takeOneFrame(material.get()));
    EXPECT_EQ(log.countContaining(QStringLiteral("Device object or TakedMaterail object is null.")), 2);
}

TEST_F(UvcLiveModel, CameraQueries)
{
    EXPECT_EQ(model.currentDevice(), camera.device());
    EXPECT_EQ(model.scaledMode(), 3);
    UsbResolution r;
    ASSERT_TRUE(model.firstResolution(r));
    EXPECT_EQ(r, (UsbResolution{256, 192}));
    ASSERT_TRUE(model.firstResolution(r, true));
    EXPECT_EQ(r, (UsbResolution{512, 384}));
    UvcTakedMaterialModel::ResolutionRecord record;
    ASSERT_TRUE(model.resolutionRecord(record));
    EXPECT_EQ(record.first, (UsbResolution{256, 192}));
    EXPECT_EQ(record.fourth, (UsbResolution{259, 195}));
    EXPECT_EQ(record.third, (UsbResolution{258, 194}));

    model.setDeviceId(0);
    EXPECT_EQ(model.currentDevice(), nullptr);
    EXPECT_EQ(model.scaledMode(), 0);
    EXPECT_FALSE(model.firstResolution(r));
    EXPECT_FALSE(model.resolutionRecord(record));
}

TEST_F(UvcLiveModel, DestructorLogsItsEnd)
{
    UsbTests::LogCapture log;
    {
        UvcTakedMaterialModel other;
        other.recordTemperatures();
    }
    EXPECT_TRUE(log.has(QStringLiteral("UvcTakedMaterialModel delete")));
}

// ---- capture ----

struct CaptureCase
{
    const char* name;
    QStringList present;       // files in the folder before
    const char* sub;           // capture folder below the temporary folder ("" for itself)
    std::optional<quint64> freeBytes;
    bool readOnly;
    bool ok;
    const char* error;         // key of the reason
    const char* written;       // file written ("" for none)
};

TEST_F(UvcLiveModel, CaptureNamesAndRefusals)
{
    QStringList all;
    for (int n = 1; n <= 999; ++n)
        all << QStringLiteral("IR_%1.jpeg").arg(n, 3, 10, QLatin1Char('0'));
    const CaptureCase cases[] = {
        {"next free", {"IR_001.jpeg", "IR_002.jpeg"}, "a", std::nullopt, false, true, "", "IR_003.jpeg"},
        {"first gap", {"IR_002.jpeg"}, "b", std::nullopt, false, true, "", "IR_001.jpeg"},
        {"missing folder", {}, "c/d/e", std::nullopt, false, true, "", "IR_001.jpeg"},
        {"space", {}, "f", 10485759, false, false, "Not enough disk space", ""},
        {"exact space", {}, "g", 10485760, false, true, "", "IR_001.jpeg"},
        {"read only", {}, "h", std::nullopt, true, false, "The capture folder cannot be written", ""},
        {"all taken", all, "i", std::nullopt, false, false, "Capture failed", ""},
    };
    current();
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QString::fromLatin1(c.sub));
        if (!c.present.isEmpty() || c.readOnly)
            ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : c.present) {
            QFile f(QDir(folder).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("taken");
        }
        if (c.readOnly)
            ASSERT_TRUE(WriteLock::lock(folder));
        if (c.freeBytes)
            Os::TestControl::setFreeBytes(c.freeBytes);
        else
            Os::TestControl::clearFreeBytes();
        UserDataRecord().setCapPicturePath(folder);
        UsbTests::LogCapture log;
        QString error = QStringLiteral("untouched");
        EXPECT_EQ(model.capturePicture(error), c.ok);
        EXPECT_EQ(error, c.ok ? QStringLiteral("untouched") : QString::fromLatin1(c.error));
        if (!c.ok)
            EXPECT_GE(log.lines().size(), 1);
        if (QString::fromLatin1(c.name) == QLatin1String("all taken"))
            EXPECT_EQ(log.countContaining(QStringLiteral("[FAIL]")), 1);
        QStringList after = QDir(folder).entryList(QDir::Files, QDir::Name);
        QStringList expected = c.present;
        if (*c.written)
            expected << QString::fromLatin1(c.written);
        expected.sort();
        EXPECT_EQ(after, expected);
        // Existing captures are never replaced.
        for (const QString& name : c.present) {
            QFile f(QDir(folder).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("taken"));
        }
        if (c.readOnly)
            WriteLock::unlock(folder);
    }
}

TEST_F(UvcLiveModel, CapturedPictureCarriesCameraAndTime)
{
    current();
    const QString folder = dir.filePath(QStringLiteral("captures"));
    UserDataRecord().setCapPicturePath(folder);
    QString error;
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(model.capturePicture(error)) << error.toStdString();
    const std::unique_ptr<OndraSDK::ThermalImage> picture = readPicture(QDir(folder).filePath(QStringLiteral("IR_001.jpeg")));
    ASSERT_NE(picture, nullptr);
    const OndraSDK::DeviceInfo info = picture->deviceInfo();
    EXPECT_EQ(info.manufacturer, kEntryText);
    EXPECT_EQ(info.model, kModelText);
    EXPECT_EQ(info.serialNumber, kDisplaySerial);
    EXPECT_GE(info.shootTime, before);
    EXPECT_LE(info.shootTime, QDateTime::currentSecsSinceEpoch());
    EXPECT_LE(std::llabs(info.shootTime - QDateTime::currentSecsSinceEpoch()), 2);
}

TEST_F(UvcLiveModel, CaptureWithoutFrameOrCamera)
{
    UserDataRecord().setCapPicturePath(dir.filePath(QStringLiteral("none")));
    QString error;
    EXPECT_FALSE(model.capturePicture(error));   // no frame
    EXPECT_EQ(error, QStringLiteral("Capture failed"));
    current();
    model.setDeviceId(5);
    error.clear();
    EXPECT_FALSE(model.capturePicture(error));   // no camera
    EXPECT_EQ(error, QStringLiteral("Capture failed"));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("none"))).entryList(QDir::Files).isEmpty());
}

} // namespace
