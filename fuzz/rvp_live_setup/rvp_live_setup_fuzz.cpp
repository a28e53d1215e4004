// The live camera's set-up and stream input on a simulated camera whose records, reported
// lengths and stream buffers come from the input: the video mode and parameter import of the
// camera's kind, then the live input's open and buffer paths.
#include "LiveSetupInput.h"

#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"
#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "rvplayModule/UsbCommunicate/RvpUsbControl.h"
#include "rvplayModule/rvPlayerControl/UvcCameraSetup.h"
#include "rvplayModule/stream/zelStreamDecoder/RealTimeDecoder.h"
#include "rvplayModule/stream/zelStreamIO/realTimeIO/UVCIO/UVCIO.h"
#include "rvplayModule/stream/zelStreamParser/packageInParser/PackageInParser.h"

#include "tests/support/rv_fixture/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    rvfuzz::silenceQtLog();
    OndraSDK::RvpUsbControl::setSleepForTests([](int) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace OndraSDK;
    const livefuzz::Input in = livefuzz::parse(data, size);
    VexSim::reset();
    VexSim::setPace(VexSim::Pace::Step);
    // The two cameras as the simulator makes them, made once: they do not depend on the input.
    static const VexSim::SimDevice kFpga = VexSim::fpgaDevice("FUZZ");
    static const VexSim::SimDevice kStandard = VexSim::standardDevice("FUZZ", 64, 48, 25);
    VexSim::SimDevice d = in.fpga ? kFpga : kStandard;
    for (size_t i = 0; i < livefuzz::kCommands.size(); ++i)
        if (!in.records[i].empty())
            d.rawRecords[livefuzz::kCommands[i]] = in.records[i];
    d.scriptedFrames = in.buffers;
    VexSim::addDevice(d);
    if (in.calibrationLength)
        VexSim::reportLength(2054, in.calibrationLength);
    if (in.ispLength)
        VexSim::reportLength(2066, in.ispLength);
    USB_Init();
    std::vector<uint8_t> login(VexRec::Login::Size, 0), result(VexRec::LoginResult::Size, 0);
    VexRec::wr32(login.data(), VexRec::Login::SizeField, VexRec::Login::Size);
    VexRec::wrText(login.data(), VexRec::Login::Serial, VexRec::Login::SerialLen, "FUZZ");
    const int user = USB_Login(login.data(), result.data());

    auto config = std::make_shared<ZelRVDataConfig>();
    config->setDeviceVersionType(in.fpga ? 0 : 1);
    if (in.fpga) {
        UvcCameraSetup::setCurrentVideoParamFpga(user, *config);
        UvcCameraSetup::importFpga(user, *config);
    } else {
        UvcCameraSetup::setCurrentVideoParam(user, *config);
        auto decoder = std::make_shared<RealTimeDecoder>(config);
        PackageInParser parser;
        parser.setDataConfig(config);
        UvcCameraSetup::importStandard(user, *config, *decoder, parser);
    }
    RVDataSettings settings = config->settings();
    const mResolution raw = config->rawResolution();
    settings.rawDataInfo.width = raw.width;
    settings.rawDataInfo.height = raw.height;
    UVCIO io(settings);
    io.setDataConfig(config);
    const uint64_t chunk = uint64_t(io.fpgaChunkBytes());
    if (io.open(StreamOpenParam{"", user})) {
        io.setStreamDataCallBack([&](const CallBackStreamData& c) {
            if (in.fpga ? c.streamDataVec.size() != chunk : c.streamDataVec.size() < VexRec::Head::Size)
                std::abort();
        });
        VexSim::pushFrames(user, uint32_t(in.buffers.size()));
        io.close();
    }
    USB_Cleanup();
    VexSim::reset();
    return 0;
}
