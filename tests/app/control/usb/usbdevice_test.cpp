// The camera object and its two families on simulated cameras: the device information read
// (texts, product code, family, display serial, model text), the range operations, the frame
// rate and range writes, and capability records that claim more entries than fit.
#include "app/control/usb/usbdevice.h"
#include "app/control/usb/uvcdevicefamilies.h"
#include "core/settings/userrecord.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "tests/app/control/usb/usb_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Tarvik::AppUvcBDevice;
using Tarvik::FPGAUvcDevice;
using Tarvik::USBDevice;
using Tarvik::USBDeviceSnapshot;

// The first enumeration entry of the simulator.
USB_DEVICE_INFO entryOf(int32_t deviceNumber)
{
    // The entry is picked by its device number. A function that returns a value cannot use ASSERT,
    // so a missing camera is recorded as a failure and an empty entry goes back to the caller.
    std::vector<USB_DEVICE_INFO> entries;
    EXPECT_TRUE(Tarvik::VexUSBSdkInterface::enumerateUsbDevices(entries));
    for (const USB_DEVICE_INFO& e : entries)
        if (int32_t(e.deviceNumber()) == deviceNumber)
            return e;
    ADD_FAILURE() << "device " << deviceNumber << " not enumerated";
    return {};
}

class CameraObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The simulator's state is shared by the whole process, so it is emptied before the SDK is
        // started and again after the test, which also drops cameras and faults left by a test
        // that stopped early.
        UsbTests::resetSimulator();
        ASSERT_TRUE(Tarvik::VexUSBSdkInterface::initSDKLib());
    }
    void TearDown() override { VexSim::reset(); }

    // A probed and logged-in camera's snapshot.
    USBDeviceSnapshot loggedIn(const VexSim::SimDevice& device, int32_t id = 1)
    {
        // Probing leaves the camera logged out, so a separate login follows. The login outlasts
        // the local object: cameras built from the returned snapshot send commands without logging
        // in again.
        const int32_t number = VexSim::addDevice(device);
        USBDevice camera(id, entryOf(number));
        EXPECT_TRUE(camera.probeDevice());
        EXPECT_EQ(camera.state(), USBDevice::kStateLoggedOut);
        EXPECT_TRUE(camera.loginDevice());
        return camera.snapshot();
    }
};

TEST_F(CameraObject, DeviceInformationGivesCodeFamilyAndTexts)
{
    // The model text is what stands before the last 21 characters. A device serial of 30
    // characters gives its first 9, "ABCDEFGHI". One of 21 or fewer leaves nothing, so this text
    // is used instead: 28 - 21 = 7 characters, "MODEL-D". The display serial is the last 9
    // characters of the device serial, so "123456789012345678901" gives "345678901".
    const std::string textD = "MODEL-D-0123456789ABCDEFGHIJ";   // 28 characters: model "MODEL-D"
    struct Case {
        const char* name;
        std::string product;
        std::string deviceSerial;
        std::string code;
        int32_t kind;
        int32_t frameRate;   // -1: as the camera had it (0)
        std::string model;
        QString displaySerial;
    };
    // The product code is the text after the last underscore, and it is empty without one. A code
    // from the FPGA list gives kind 0 and a frame rate of 25. The other codes, the empty one
    // included, give kind 1 and leave the rate alone.
    const Case cases[] = {
        {"code after the last underscore", "X_1234567890", "DS-0000000000000000000000000001", "1234567890", 1, 0,
         "DS-0000000", "000000001"},
        {"FPGA code", std::string("VX_") + VexRec::kFpgaProductCodes[2], "SHORTSER9", VexRec::kFpgaProductCodes[2], 0, 25,
         "MODEL-D", "SHORTSER9"},
        {"device serial of 30 characters", "VX_S640", "ABCDEFGHIJKLMNOPQRSTU123456789", "S640", 1, 0, "ABCDEFGHI",
         "123456789"},
        {"kind 1 with 21 characters", "VX_S640", "123456789012345678901", "S640", 1, 0, "MODEL-D", "345678901"},
        {"no underscore", "PLAINPRODUCT", "SER000001", "", 1, 0, "MODEL-D", "SER000001"},
    };
    for (const Case& c : cases) {
        VexSim::reset();
        ASSERT_TRUE(Tarvik::VexUSBSdkInterface::initSDKLib());
        // The serial of the enumeration entry differs from the one in the device's own record, so
        // the checks below can tell serialNumber() from deviceSerial().
        VexSim::SimDevice device = VexSim::standardDevice("ENTRY-SERIAL");
        device.product = c.product;
        device.serialText = c.deviceSerial;
        device.textD = textD;
        device.textA = "Text A";
        device.shortText = "S1";
        const int32_t number = VexSim::addDevice(device);
        USBDevice camera(7, entryOf(number));
        ASSERT_TRUE(camera.loginDevice()) << c.name;
        ASSERT_TRUE(camera.readDeviceInfo()) << c.name;
        EXPECT_EQ(camera.productCode(), c.code) << c.name;
        EXPECT_EQ(camera.kind(), c.kind) << c.name;
        EXPECT_EQ(camera.frameRate(), c.frameRate) << c.name;
        // The second descriptor text is the model.
        EXPECT_EQ(camera.descriptorTexts()[1], c.model) << c.name;
        EXPECT_EQ(camera.displaySerial(), c.displaySerial) << c.name;
        EXPECT_EQ(camera.deviceSerial(), c.deviceSerial) << c.name;
        EXPECT_EQ(camera.serialNumber(), "ENTRY-SERIAL") << c.name;
        EXPECT_FALSE(camera.groupLabel().isEmpty()) << c.name;
        // The thermometry parameters came along (range byte 10 of the simulator).
        EXPECT_EQ(camera.thermometryParams()[10], device.range) << c.name;
    }
}

TEST_F(CameraObject, TextsWithoutNulStayInsideTheirFields)
{
    VexSim::SimDevice device = VexSim::standardDevice("NONUL");
    // A record filled with one letter has no terminating NUL, so just the field widths can stop
    // the reading: 64 characters for the device serial and 4 for the short text.
    device.rawRecords[2011] = std::vector<uint8_t>(516, 'A');
    const int32_t number = VexSim::addDevice(device);
    USBDevice camera(1, entryOf(number));
    ASSERT_TRUE(camera.loginDevice());
    ASSERT_TRUE(camera.readDeviceInfo());
    EXPECT_EQ(camera.deviceSerial(), std::string(64, 'A'));
    EXPECT_EQ(camera.productCode(), "");   // 128 letters, no underscore: unchanged
    EXPECT_EQ(camera.snapshot().descriptor.shortInfoText, "AAAA");
    EXPECT_EQ(camera.snapshot().descriptor.infoTextC, std::string(64, 'A'));
}

TEST_F(CameraObject, RangeIndexAndTypesFromCapabilities)
{
    VexSim::SimDevice device = VexSim::standardDevice("RANGES");
    // Each entry is the range's id, its upper bound and its lower bound. Two share the upper bound
    // 400 and so the type, and 999 belongs to no known type.
    device.ranges = {{0, 150, -20}, {4, 400, 0}, {7, 400, 25}, {9, 999, 0}};
    const USBDeviceSnapshot d = loggedIn(device);
    USBDevice camera(d);
    struct Case {
        int32_t type;
        uint8_t index;
    };
    // The index is the id of the matching entry plus one: type 2 finds id 0 and gives 1, type 4
    // finds id 4 and gives 5, not the 8 of id 7. A type without an entry, such as 6 or 9, gives 1,
    // and type 0 gives 0.
    const Case cases[] = {{0, 0}, {2, 1}, {4, 5}, {6, 1}, {9, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(camera.rangeIndexForType(c.type), c.index) << c.type;
    ASSERT_TRUE(camera.rangeTypesFromCapabilities());
    // One type for each entry, in the order of the record and with duplicates kept: 150 gives 2,
    // both 400 give 4, and the unknown 999 gives 0.
    EXPECT_EQ(camera.rangeTypes(), (std::vector<int32_t>{2, 4, 4, 0}));
    EXPECT_TRUE(camera.thermometryCapabilityFlag());
    // The index is looked up in the camera's capabilities on each call. When that read fails the
    // answer is 0, where type 2 gave 1 before.
    VexSim::failCommand(2077, 37);
    EXPECT_EQ(camera.rangeIndexForType(2), 0);
}

TEST_F(CameraObject, FrameRateWithinTheCapabilitiesOnly)
{
    VexSim::SimDevice device = VexSim::standardDevice("RATES", 640, 512, 30);
    device.minFps = 5;
    device.maxFps = 30;
    device.channelType = 1;   // the second stream at 640 x 1032 until a new video code
    AppUvcBDevice camera(loggedIn(device));
    ASSERT_TRUE(camera.readResolutions());
    EXPECT_EQ(camera.resolutions()[1], (Tarvik::UsbResolution{640, 1032}));

    // A result of -1 means refused, 0 written, and 1 written with a changed resolution, after
    // which the caller's old picture size no longer holds.
    struct Case {
        int32_t rate;
        int32_t result;
    };
    // The write keeps the first stream's index and sends 0 for the second: the first write
    // changes the second resolution, the next ones do not.
    const Case cases[] = {{4, -1}, {31, -1}, {5, 1}, {30, 0}, {12, 0}};
    // 4 and 31 lie just outside the limits of 5 and 30, while the limits themselves are accepted.
    for (const Case& c : cases) {
        VexSim::clearCallLog();
        EXPECT_EQ(camera.setFrameRate(c.rate), c.result) << c.rate;
        // A refused rate must not reach the camera at all, so the number of configuration writes
        // is checked along with the result.
        EXPECT_EQ(VexSim::callCount("USB_SetDeviceConfig", 2069), c.result < 0 ? 0u : 1u) << c.rate;
        if (c.result >= 0) {
            EXPECT_EQ(camera.frameRate(), c.rate);
            // An accepted rate is also stored in the user record, read here through a fresh
            // object.
            EXPECT_EQ(UserDataRecord().uvcDeviceFrameRateClientSetting(), c.rate);
        }
    }
    EXPECT_EQ(camera.resolutions()[1], (Tarvik::UsbResolution{256, 392}));
}

TEST_F(CameraObject, RangeMapIsReadOnceAndLookedUpByBounds)
{
    VexSim::SimDevice device = VexSim::standardDevice("MAP");
    device.ranges = {{0, 150, -20}, {3, 650, 0}};
    const int32_t number = VexSim::addDevice(device);
    USBDevice base(1, entryOf(number));
    ASSERT_TRUE(base.loginDevice());
    ASSERT_TRUE(base.readDeviceInfo());
    // The family object starts from the base object's snapshot and so takes over its login and the
    // parameters it has read.
    AppUvcBDevice camera(base.snapshot());
    ASSERT_TRUE(camera.readTempRangeCapabilities());
    // A second read with changed bounds and a new entry: old ids keep their bounds.
    VexSim::update(number, [](VexSim::SimDevice& d) { d.ranges = {{0, 100, 10}, {5, 350, 100}}; });
    ASSERT_TRUE(camera.readTempRangeCapabilities());
    AppUvcBDevice::RangeMap map;
    ASSERT_TRUE(camera.copyRangeMap(map));
    // Id 0 keeps -20 to 150 although the camera now reports 10 to 100, id 3 stays although the
    // camera no longer lists it, and id 5 is new.
    EXPECT_EQ(map.keys(), (QList<int32_t>{0, 3, 5}));
    EXPECT_EQ(camera.rangeForId(0), qMakePair(-20.0f, 150.0f));
    // An unknown id gives the pair 0 and 0, whereas the opposite lookup by bounds reports a miss
    // as -1.
    EXPECT_EQ(camera.rangeForId(4), qMakePair(0.0f, 0.0f));
    EXPECT_EQ(camera.rangeIdForBounds(-20.0f, 150.0f), 0);
    EXPECT_EQ(camera.rangeIdForBounds(100.0f, 350.0f), 5);
    EXPECT_EQ(camera.rangeIdForBounds(0.0f, 400.0f), -1);

    // The range selector: byte 10 holds the range's id.
    std::array<uint8_t, 260> params = camera.thermometryParams();
    params[10] = 5;
    // The write goes straight to the SDK, past the camera object, whose own copy of the parameters
    // is still the old one until the next read.
    ASSERT_TRUE(camera.sdk()->setThermometryBasicParam(camera.userId(), params.data()));
    // No range has the id -5, so a call that succeeded without setting the index would be noticed.
    int32_t index = -5;
    ASSERT_TRUE(camera.readThermometryRangeIndex(index));
    EXPECT_EQ(index, 5);
    // Reading the index also refreshes the camera's stored parameters.
    EXPECT_EQ(camera.thermometryParams()[10], 5);
}

TEST_F(CameraObject, FpgaFamilyRangesAndResolutions)
{
    struct Case {
        bool fpgaCode;
        std::vector<uint8_t> bytes;        // rangeByteForType(1..6)
        std::vector<int32_t> rangeTypes;
    };
    // With an FPGA code, types 2 and 3 have their own byte and the other four give 0. With another
    // code all six give 0, and the range list is 2 and 6 instead of 2 and 3.
    const Case cases[] = {
        {true, {0, 2, 3, 0, 0, 0}, {2, 3}},
        {false, {0, 0, 0, 0, 0, 0}, {2, 6}},
    };
    for (const Case& c : cases) {
        VexSim::reset();
        ASSERT_TRUE(Tarvik::VexUSBSdkInterface::initSDKLib());
        VexSim::SimDevice device = VexSim::fpgaDevice("FPGA");
        // The class stays FPGAUvcDevice and just the product text changes, so the two rows show
        // that the ranges depend on the product code and not on the class.
        if (!c.fpgaCode)
            device.product = "VX_OTHER";
        FPGAUvcDevice camera(loggedIn(device));
        std::vector<uint8_t> bytes;
        for (int32_t type = 1; type <= 6; ++type)
            bytes.push_back(camera.rangeByteForType(type));
        EXPECT_EQ(bytes, c.bytes);
        ASSERT_TRUE(camera.readTempRangeCapabilities());
        std::vector<int32_t> ranges;
        ASSERT_TRUE(camera.rangeList(ranges));
        EXPECT_EQ(ranges, c.rangeTypes);
        // The log is cleared after the range calls, so an empty log below proves that the
        // resolutions are fixed at 256 x 192 and not asked from the camera.
        VexSim::clearCallLog();
        ASSERT_TRUE(camera.readResolutions());
        EXPECT_TRUE(VexSim::callLog().empty());
        for (const auto& r : camera.resolutions())
            EXPECT_EQ(r, (Tarvik::UsbResolution{256, 192}));
    }
}

TEST_F(CameraObject, CapabilitiesClaimingMoreEntriesThanFit)
{
    // Count 255 with every byte set: only the 34 entries inside the 512 bytes are read
    // (AddressSanitizer reports a read past the record).
    std::vector<uint8_t> caps(512, 0);
    caps[99] = 255;
    for (size_t i = 0; i < 34; ++i) {
        // Entries are 12 bytes long and start at byte 100. Entry 33 covers bytes 496 to 507, and
        // entry 34 would end at 519, past the last byte 511, so 34 entries fit.
        const size_t at = 100 + 12 * i;
        // The id is the first byte of an entry, the upper bound stands at offset 4 and the lower
        // at 8. Using the entry number as id and lower bound makes each entry distinct, so entry
        // 33 reads back as 33 to 400.
        caps[at] = uint8_t(i);
        VexRec::wr32(caps.data(), at + 4, uint32_t(400));
        VexRec::wr32(caps.data(), at + 8, uint32_t(i));
    }
    VexSim::SimDevice device = VexSim::standardDevice("CAPS");
    device.rawRecords[2077] = caps;
    AppUvcBDevice camera(loggedIn(device));
    ASSERT_TRUE(camera.readTempRangeCapabilities());
    AppUvcBDevice::RangeMap map;
    camera.copyRangeMap(map);
    ASSERT_EQ(map.size(), 34);
    EXPECT_EQ(map.lastKey(), 33);
    EXPECT_EQ(camera.rangeForId(33), qMakePair(33.0f, 400.0f));
    ASSERT_TRUE(camera.rangeTypesFromCapabilities());
    EXPECT_EQ(camera.rangeTypes(), std::vector<int32_t>(34, 4));
    EXPECT_EQ(camera.rangeIndexForType(4), 1);   // entry 0: bounds 0 and 400, id 0
}

TEST(CameraConversions, TablesOfTheCameraObject)
{
    // Codes without an entry, here 0, 3 and 23, convert to 0.
    const std::pair<int32_t, int32_t> codes[] = {{2, 3},   {10, 6},  {11, 2}, {12, 7}, {13, 12}, {14, 13},
                                                 {15, 10}, {16, 8},  {17, 9}, {18, 1}, {19, 14}, {20, 4},
                                                 {21, 5},  {22, 11}, {0, 0},  {23, 0}, {3, 0}};
    for (const auto& c : codes)
        EXPECT_EQ(USBDevice::convertCode(c.first), c.second) << c.first;
    // Unit 2 divides by 100, unit 3 multiplies by 0.3048, and unit 1 leaves the value as it is.
    EXPECT_DOUBLE_EQ(USBDevice::convertDistance(250.0, 2), 2.5);
    EXPECT_DOUBLE_EQ(USBDevice::convertDistance(10.0, 3), 3.048);
    EXPECT_DOUBLE_EQ(USBDevice::convertDistance(7.0, 1), 7.0);
    // The two conversions are not inverses of each other: oneToTwo(2) gives 1, but twoToOne(1)
    // gives 0.
    EXPECT_EQ(USBDevice::oneToTwo(1), 2);
    EXPECT_EQ(USBDevice::oneToTwo(2), 1);
    EXPECT_EQ(USBDevice::twoToOne(2), 1);
    EXPECT_EQ(USBDevice::twoToOne(1), 0);
    // The upper bound has to match exactly. 500 lies between the known 400 and 550 and still gives
    // 0, so nothing is rounded to a neighbour.
    const std::pair<int32_t, int32_t> uppers[] = {{45, 1}, {150, 2}, {350, 3}, {400, 4}, {550, 5}, {650, 6}, {500, 0}};
    for (const auto& u : uppers)
        EXPECT_EQ(USBDevice::rangeTypeForUpper(u.first), u.second) << u.first;
}

} // namespace
