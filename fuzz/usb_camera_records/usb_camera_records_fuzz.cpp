// The camera layer over records from the input: simulated cameras answer enumeration entries
// and the device information, thermometry parameters, thermometry capabilities, video code
// capabilities and video code records given; the enumeration, each camera's probe, the
// family reads and the range lookups then run on them.
#include "UsbCameraRecordsInput.h"
#include "fuzz/fuzz_folder.h"

#include "app/control/usb/uvcdevicefamilies.h"
#include "app/control/usb/vexusbsdkinterface.h"
#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdlib>
#include <unistd.h>
#include <string>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(quiet);
    // The user record (the retry count) goes to a folder of the run, not the user's, nor one
    // an earlier run of the same process id left; removed when the run ends.
    static QTemporaryDir home(fuzzfolder::folderTemplate(QStringLiteral("calidrex-usb-fuzz")));
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    Tarvik::VexUSBSdkInterface::setSleepForTests([](int) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    const usbfuzz::Input in = usbfuzz::parse(data, size);
    VexSim::reset();
    for (size_t i = 0; i < in.entries.size(); ++i) {
        VexSim::SimDevice d = (in.flags & 1) ? VexSim::fpgaDevice("") : VexSim::standardDevice("");
        d.rawEntry = in.entries[i];
        // The login finds the camera by the serial its entry carries.
        std::vector<uint8_t> entry = in.entries[i];
        entry.resize(usbfuzz::kEntrySize, 0);
        d.serial = VexRec::rdText(entry.data(), VexRec::DeviceEntry::Serial, VexRec::DeviceEntry::SerialLen);
        for (size_t c = 0; c < usbfuzz::kCommands.size(); ++c)
            if (!in.records[c].empty())
                d.rawRecords[usbfuzz::kCommands[c]] = in.records[c];
        VexSim::addDevice(d);
    }
    USB_Init();
    std::vector<USB_DEVICE_INFO> entries;
    if (VexUSBSdkInterface::enumerateUsbDevices(entries)) {
        int32_t id = 0;
        for (const USB_DEVICE_INFO& entry : entries) {
            USBDevice camera(++id, entry);
            if (!camera.probeDevice() || !camera.loginDevice())
                continue;
            const USBDeviceSnapshot snapshot = camera.snapshot();
            AppUvcBDevice app(snapshot);
            app.readResolutions();
            app.readTempRangeCapabilities();
            int32_t index = 0;
            app.readThermometryRangeIndex(index);
            app.rangeIdForBounds(-20.0f, 150.0f);
            app.rangeForId(index);
            app.rangeTypesFromCapabilities();
            for (int32_t type = 0; type <= 7; ++type)
                app.rangeIndexForType(type);
            app.thermometryCapabilityFlag();
            FPGAUvcDevice fpga(snapshot);
            fpga.readResolutions();
            fpga.readTempRangeCapabilities();
            fpga.readThermometryRangeType(index);
            fpga.rangeByteForType(index);
            USBDevice::Resolutions resolutions;
            camera.readVideoResolutions(resolutions);
            camera.logoutDevice();
        }
    }
    USB_Cleanup();
    VexSim::reset();
    return 0;
}
