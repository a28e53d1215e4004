// A live chunk from the input: its payload head is read (refused when short), every field is
// looked at through the named accessors and the capture time is formatted.
#include "rvplayModule/include/StreamRecords.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace OndraSDK;
    STREAM_FARME_INFO_TEMP head{};
    if (!loadPayloadHead(data, size, head)) {
        if (size >= kPayloadHeadLength)
            std::abort();
        return 0;
    }
    uint64_t sum = payloadMagic(head) + payloadStreamLength(head) + payloadLiveWord(head)
        + payloadFrameCounter(head) + payloadTimeStamp(head) + payloadWidth(head)
        + payloadHeightWithAddLines(head) + payloadDataLength(head) + payloadFrameRate(head)
        + sampleFormatBits(payloadSampleFormatCode(head)) + payloadCompressionFlag(head);
    for (uint16_t v : payloadCaptureTime(head))
        sum += v;
    const std::string text = captureTimeText(head);
    if (text.size() > 24 || sum == UINT64_MAX)
        std::abort();
    return 0;
}
