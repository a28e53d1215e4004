// Shared helpers of the AAC decoder tests: an owned decoder instance and stage runners.
#pragma once

#include "engine/aac/aac_decoder.h"
#include "engine/aac/aac_internal.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace aactest {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// A decoder in its own 128-byte aligned block.
class Decoder {
public:
    Decoder()
        : mem_(std::aligned_alloc(AAC_MEMORY_ALIGNMENT, (AAC_MEMORY_SIZE + 127) / 128 * 128))
    {
        AacMemTab tab{mem_.get(), AAC_MEMORY_SIZE, AAC_MEMORY_ALIGNMENT};
        int dummy = 0;
        void* h = nullptr;
        status_ = aacCreate(&dummy, &tab, &h);
        handle_ = h;
    }
    int32_t createStatus() const { return status_; }
    void* handle() const { return handle_; }
    AacDecoder* dec() const { return static_cast<AacDecoder*>(handle_); }
    AacState* state() const { return dec()->state; }

    // One aacDecodeFrame call on bytes [offset, end).
    int32_t decode(const std::vector<uint8_t>& in, size_t offset, AacFrameParam& fp)
    {
        pcm.assign(2048, int16_t(0x5A5A));
        fp.input = in.data() + offset;
        fp.inputBytes = uint32_t(in.size() - offset);
        fp.output = pcm.data();
        return aacDecodeFrame(handle_, &fp);
    }

    std::vector<int16_t> pcm;

private:
    std::unique_ptr<void, FreeDeleter> mem_;
    void* handle_ = nullptr;
    int32_t status_ = 0;
};

// Decodes a whole stream call by call; returns the statuses and consumed counts.
struct CallLog {
    std::vector<int32_t> status;
    std::vector<uint32_t> consumed;
    std::vector<AacFrameParam> params;
};
inline CallLog decodeAll(Decoder& d, const std::vector<uint8_t>& in, size_t maxCalls = 100000)
{
    CallLog log;
    size_t pos = 0;
    while (pos < in.size() && log.status.size() < maxCalls) {
        AacFrameParam fp{};
        const int32_t s = d.decode(in, pos, fp);
        log.status.push_back(s);
        log.consumed.push_back(fp.consumed);
        log.params.push_back(fp);
        if (s != AAC_OK || fp.consumed == 0)
            break;
        pos += fp.consumed;
    }
    return log;
}

// Decodes a whole stream and returns its PCM (stops at the first failure).
inline std::vector<int16_t> decodePcm(const std::vector<uint8_t>& stream)
{
    Decoder d;
    std::vector<int16_t> pcm;
    size_t pos = 0;
    while (pos < stream.size()) {
        AacFrameParam fp{};
        if (d.decode(stream, pos, fp) != AAC_OK)
            break;
        pcm.insert(pcm.end(), d.pcm.begin(), d.pcm.begin() + fp.outputBytes / 2);
        pos += fp.consumed;
    }
    return pcm;
}

// Stream information of one window group of the given sequence in record 0.
inline AacIcsInfo& setIcs(AacState* st, int samplingIndex, int windowSequence, int maxSfb)
{
    st->samplingIndex = samplingIndex;
    AacIcsInfo& ics = st->ics[0];
    ics.windowSequence = uint8_t(windowSequence);
    ics.maxSfb = uint8_t(maxSfb);
    ics.numWindowGroups = 1;
    ics.windowGroupLength[0] = windowSequence == AAC_EIGHT_SHORT ? 8 : 1;
    return ics;
}

} // namespace aactest
