// The input becomes a video file (an anonymous memory file): it is opened, described, and
// read and positioned with block sizes and offsets taken from its last 32 bytes.
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"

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
    const std::string path = file.path();
    {
        ZelFileIO io;
        int64_t delivered = 0;
        io.setDataCallBack([&](int64_t pos, const uint8_t* bytes, int64_t count) {
            if (pos < 0 || count < 0 || uint64_t(pos) + uint64_t(count) > size)
                std::abort();
            for (int64_t i = 0; i < count; ++i)
                if (bytes[i] != data[pos + i])
                    std::abort();
            delivered += count;
            return true;
        });
        if (io.open(StreamOpenParam{path, 0})) {
            if (io.size() != int64_t(size))
                std::abort();
            StreamDataInfo info;
            if (io.fetchStreamDataInfo(&info) && info.videoInfo.size() != 144)
                std::abort();
            const size_t script = size < 32 ? size : 32;
            const uint8_t* ops = data + size - script;
            for (size_t i = 0; i + 2 <= script; i += 2) {
                const int64_t value = int64_t(ops[i] | (ops[i + 1] << 8));
                if (ops[i] & 1)
                    io.seek(value * 7 - 3);
                else
                    io.read(value % 3000);
                (void)io.tell();
                (void)io.isEnd();
            }
            io.close();
        }
    }
    return 0;
}
