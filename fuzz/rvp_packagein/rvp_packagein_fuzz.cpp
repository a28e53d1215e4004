// The input split into live chunks (lengths from its bytes) for a standard camera (chunks
// led by a payload head) and for the FPGA camera (raw chunks with a built head); every
// packet is taken and checked against its chunk.
#include "rvplayModule/stream/zelStreamParser/packageInParser/PackageInParser.h"

#include "tests/support/rv_fixture/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    rvfuzz::silenceQtLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace OndraSDK;
    if (size < 1)
        return 0;
    auto config = std::make_shared<ZelRVDataConfig>();
    config->setDeviceVersionType(data[0] & 1);
    config->setRawResolution(mResolution{int32_t(data[0] >> 1), 4});
    PackageInParser parser;
    parser.setDataConfig(config);
    size_t i = 1;
    std::vector<size_t> lengths;
    while (i + 2 <= size) {
        const size_t n = std::min<size_t>(size - i - 2, size_t(data[i]) | (size_t(data[i + 1]) << 8));
        i += 2;
        std::vector<uint8_t> chunk(data + i, data + i + n);
        i += n;
        if (parser.inputStream(chunk))
            lengths.push_back(n);
        if (data[0] & 2)
            parser.parseStream();
    }
    for (int step = 0; step < 64; ++step)
        parser.parseStream();
    RVPacket packet;
    while (parser.takePacket(packet)) {
        if ((data[0] & 1) && packet.rawDataVec.size() + kPayloadHeadLength > size)
            std::abort();
        if (!(data[0] & 1) && packet.headInfo.payloadHead.RawDataLen != packet.rawDataVec.size())
            std::abort();
    }
    if (data[0] & 4)
        parser.stop();
    return 0;
}
