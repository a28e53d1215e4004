// The input as a video file (an anonymous memory file): bound to the file parser, indexed,
// read and parsed with every packet taken, and positions asked for frame numbers taken from
// its last bytes. The parse loop is bounded: it must end on any input.
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"
#include "rvplayModule/stream/zelStreamParser/byteInParser/ZelRawParser.h"

#include "tests/support/rv_fixture/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    rvfuzz::silenceQtLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace OndraSDK;
    const rvfuzz::MemFile file(data, size);
    if (!file.ok())
        return 0;
    {
        ZelFileIO io;
        ZelRawParser parser(64);
        parser.setDataConfig(std::make_shared<ZelRVDataConfig>());
        if (io.openFile(file.path()) && parser.setStreamIO(&io)) {
            parser.buildFrameIndex();
            for (int round = 0; round < 64 && parser.parseState() != ParseState::Complete; ++round) {
                io.read(16 * 1024);
                for (int step = 0; step < 64 && parser.parseStream(); ++step) {
                    RVPacket packet;
                    while (parser.takePacket(packet))
                        if (packet.rawDataVec.size() > parser.ringCapacity())
                            std::abort();
                }
            }
            const size_t tail = size < 8 ? size : 8;
            for (size_t i = 0; i < tail; ++i) {
                const int64_t k = int64_t(int8_t(data[size - 1 - i])) * 37;
                const uint64_t at = parser.framePosition(k);
                if (k < 0 && at != 0)
                    std::abort();
            }
        }
    }
    return 0;
}
