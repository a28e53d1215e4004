// The live temperature record's row writer over any parameter block and stream width: the
// block is held in a buffer of exactly its size, so a read past its end stops the run
// (AddressSanitizer); a row that is written has nine fields, each ended by a comma, and one
// line feed.
#include "UvcTempRecordInput.h"

#include "app/ui/uvcAnalyze/uvctemprecordrow.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uvctempfuzz::Input in = uvctempfuzz::parse(data, size);
    // A copy in an allocation of the block's own size (a vector may hold spare capacity).
    const std::vector<uint8_t> block(in.block.begin(), in.block.end());
    std::string line;
    const bool written = DebugAndTest::composeTempRecordRow(line, 7, 36.6f, -20.5f, 25.0f, block, in.width, 1);
    const int64_t need = DebugAndTest::tempRecordBlockNeed(in.width);
    if (written != (need >= 0 && int64_t(block.size()) >= need))
        std::abort();
    if (written && (std::count(line.begin(), line.end(), ',') != 9 || line.size() < 2 ||
                    line.compare(line.size() - 2, 2, ",\n") != 0))
        std::abort();
    if (!written && !line.empty())
        std::abort();
    return 0;
}
