// A packet and its head built from the input, through the file decoder and the live decoder
// (standard and FPGA camera): samples and add lines must come from inside the packet.
#include "rvplayModule/stream/zelStreamDecoder/OfflineDecoder.h"
#include "rvplayModule/stream/zelStreamDecoder/RealTimeDecoder.h"
#include "tests/support/rv_fixture/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    rvfuzz::silenceQtLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace OndraSDK;
    if (size < 12)
        return 0;
    const uint32_t w = 1 + data[1] % 96;
    const uint32_t h = 1 + data[2] % 48;
    uint32_t rawLength = 0, stamp = 0;
    std::memcpy(&rawLength, data + 3, 4);
    std::memcpy(&stamp, data + 7, 4);
    if (data[0] & 8)
        rawLength %= 65536;
    RVPacket packet;
    packet.rawDataVec.assign(data + 12, data + size);
    packet.headInfo.width = w;
    packet.headInfo.height = h;
    packet.headInfo.rawLength = rawLength;
    packet.headInfo.timeStamp = stamp;
    packet.headInfo.compressed = data[0] & 1;

    auto config = std::make_shared<ZelRVDataConfig>();
    RawDataInfo raw;
    raw.width = int32_t(w);
    raw.height = int32_t(h);
    config->setRawDataInfo(raw);
    config->setRawResolution(mResolution{int32_t(w), int32_t(h)});
    config->setDeviceVersionType((data[0] >> 1) & 1);

    OfflineDecoder offline(config);
    RealTimeDecoder live(config);
    StreamBasicInfo info;
    info.frameRate = data[11];
    offline.setStreamBasicInfo(info);
    live.setStreamBasicInfo(info);
    for (IZelTempDecoder* decoder : {static_cast<IZelTempDecoder*>(&offline), static_cast<IZelTempDecoder*>(&live)}) {
        OndraRVFrame frame;
        if (!decoder->decodeFrame(frame, packet))
            continue;
        const uint64_t samples = frame.rawDataInfo.data.isEmpty() ? 0 : frame.rawDataInfo.data.length;
        if (samples < uint64_t(frame.rawDataInfo.width) * uint64_t(frame.rawDataInfo.height) * 2)
            std::abort();
        if (!packet.headInfo.compressed && samples > packet.rawDataVec.size())
            std::abort();
    }
    return 0;
}
