#include "tests/app/ui/uvcAnalyze/uvc_live_fixtures.h"

#include "rimage/OndraJPEG.h"

#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/app/control/usb/usb_test_support.h"
#include "tests/fixtures/posted_waits.h"

#include <QFile>
#include <QStringList>

namespace UvcLive {

const char kEntryText[] = "LIVE-ENTRY";
const char kModelText[] = "LIVE-MODEL-7";
const char kDisplaySerial[] = "DS-0042";

LiveCamera::LiveCamera(int width, int height)
{
    UsbTests::resetSimulator();
    Tarvik::USBDeviceManager::resetIdCounterForTests();
    auto monitor = std::make_unique<UsbPlug::FakeMonitor>();
    UsbPlug::FakeMonitor* plug = monitor.get();
    m_manager = std::make_unique<Tarvik::USBDeviceManager>(std::move(monitor));
    if (!m_manager->init())
        return;
    auto idle = [this] { return !m_manager->enumerationPending() && !m_manager->loginPending(); };
    if (!PostedWaits::waitFor(idle))
        return;
    VexSim::addDevice(VexSim::standardDevice("LIVE-0001", uint32_t(width), uint32_t(height)));
    plug->plugIn();
    if (!PostedWaits::waitFor(idle) || !m_manager->device(1))
        return;
    Tarvik::USBDeviceSnapshot snapshot = m_manager->device(1)->snapshot();
    snapshot.descriptor.entryText = kEntryText;
    snapshot.descriptor.modelText = kModelText;
    snapshot.displaySerial = QString::fromLatin1(kDisplaySerial);
    snapshot.scaledMode = 3;
    snapshot.descriptor.resolutions = {Tarvik::UsbResolution{width, height}, Tarvik::UsbResolution{width + 1, height + 1},
                                       Tarvik::UsbResolution{width + 2, height + 2},
                                       Tarvik::UsbResolution{width + 3, height + 3}};
    m_manager->replaceDevice(new Tarvik::USBDevice(snapshot));
    m_ok = device() && device()->resolutions()[0].width == width;
}

LiveCamera::~LiveCamera()
{
    m_manager.reset();
    VexSim::reset();
}

Tarvik::USBDevice* LiveCamera::device() const
{
    return m_manager ? m_manager->device(1) : nullptr;
}

Tarvik::RuleResult globalResult()
{
    Tarvik::RuleResult r;
    r.strName = "Global";
    r.fMaxTemp = 36.6f;
    r.iMaxX = 200;
    r.iMaxY = 20;
    r.iMaxState = 0;
    r.fMinTemp = -20.5f;
    r.iMinX = 10;
    r.iMinY = 150;
    r.iMinState = 0;
    r.fCenterTemp = 25.0f;
    r.iCenterX = 128;
    r.iCenterY = 96;
    r.iCenterState = 0;
    r.fAvgTemp = 22.25f;
    r.iAvgState = 0;
    r.fExtraValue = 57.1f;
    r.iExtraState = 0;
    return r;
}

std::unique_ptr<Tarvik::OfflinePicTakedMaterial> frameMaterial(const Tarvik::RuleResult& global,
                                                               const std::vector<uint8_t>& block)
{
    auto picture = MaterialFixtures::v1Picture();
    auto material = std::make_unique<Tarvik::OfflinePicTakedMaterial>(*picture);
    if (Tarvik::Rule* rule = material->getGlobalRule())
        rule->setRuleResult(global);
    material->setTempParamBlock2(block);
    return material;
}

std::vector<uint8_t> patternBlock(size_t size)
{
    std::vector<uint8_t> block(size);
    for (size_t i = 0; i < size; ++i)
        block[i] = uint8_t((i * 37 + 11) ^ (i >> 3));
    return block;
}

void putU16(std::vector<uint8_t>& block, size_t at, uint16_t value)
{
    block[at] = uint8_t(value & 0xFF);
    block[at + 1] = uint8_t(value >> 8);
}

void putS32(std::vector<uint8_t>& block, size_t at, int32_t value)
{
    const uint32_t v = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        block[at + size_t(i)] = uint8_t(v >> (8 * i));
}

QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

std::unique_ptr<OndraSDK::ThermalImage> readPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    return std::unique_ptr<OndraSDK::ThermalImage>(OndraSDK::createImage(
        OndraSDK::BareBlock(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()))));
}

} // namespace UvcLive
