// Entry points of the AAC decoder: memory request, instance creation and the per-block
// decoding loop that runs the parsing stages and the signal-processing stages in order.
#include "engine/aac/aac_decoder.h"
#include "engine/aac/aac_internal.h"
#include "engine/aac/aac_tables.h"

#include <cstring>

namespace {

// Parses one syntax element and, for channel elements, each channel's side information
// and spectrum. Used both by the decoding loop and by implicit channel mapping.
int32_t parseElement(AacDecoder* dec, AacCursor& cur, int* channelsOut)
{
    int32_t s = aacRunStage(cur, [&](AacBitReader& br) { return aacParseSyntaxElement(dec, br); });
    if (s != AAC_OK)
        return s;
    const int id = dec->currentElementId;
    *channelsOut = kAacElementChannels[id];
    return AAC_OK;
}

int32_t parseChannel(AacDecoder* dec, AacCursor& cur, int ch)
{
    int32_t s = aacRunStage(cur, [&](AacBitReader& br) { return aacParseChannelStream(dec, br, ch); });
    if (s != AAC_OK)
        return s;
    return aacRunStage(cur, [&](AacBitReader& br) { return aacParseSpectrum(dec, br, ch); });
}

// Channel configuration 0: counts the channels of the first block's elements on a copy
// of the cursor; the block is decoded again afterwards.
int32_t implicitChannelMapping(AacDecoder* dec, AacCursor cur)
{
    AacState* st = dec->state;
    int32_t total = 0;
    for (;;) {
        int c = 0;
        int32_t s = parseElement(dec, cur, &c);
        if (s != AAC_OK)
            return s;
        for (int ch = 0; ch < c; ++ch) {
            s = parseChannel(dec, cur, ch);
            if (s != AAC_OK)
                return s;
        }
        total += c;
        if (dec->currentElementId == AAC_ID_END)
            break;
    }
    if (total <= 0)
        return AAC_ERR_NO_CHANNELS;
    st->channelCount = total;
    st->implicitMapping = 1;
    dec->channels = total;
    return AAC_OK;
}

// Keeps a finished single-channel element (spectrum transformed up to synthesis) in
// element slot 1 until the block shows that a second channel follows: synthesis writes
// the caller's output, and a block that fills only one of two declared channels must
// write nothing.
void holdForSynthesis(AacState* st)
{
    std::memcpy(st->coef[1], st->coef[0], sizeof st->coef[0]);
    st->ics[1] = st->ics[0];
    st->guardBits[1] = st->guardBits[0];
}

int32_t decodeBlock(AacDecoder* dec, AacFrameParam* frame, AacCursor& cur)
{
    int base = 0;
    bool held = false;
    for (;;) {
        int c = 0;
        int32_t s = parseElement(dec, cur, &c);
        if (s != AAC_OK)
            return s;
        // The elements may not need more channels than the stream declares: the caller's
        // output holds exactly the declared channels.
        if (base + c > 2 || base + c > dec->channels)
            return AAC_ERR_CHANNEL_COUNT;
        for (int ch = 0; ch < c; ++ch) {
            s = parseChannel(dec, cur, ch);
            if (s != AAC_OK)
                return s;
            if (aacStageRescale(dec, ch) != AAC_OK)
                return AAC_ERR_RESCALE;
        }
        if (dec->currentElementId == AAC_ID_CPE && aacStageJointStereo(dec) != AAC_OK)
            return AAC_ERR_JOINT_STEREO;
        // A single channel opening a two-channel block waits for the second one.
        const bool hold = c == 1 && base == 0 && dec->channels == 2;
        for (int ch = 0; ch < c; ++ch) {
            if (aacStageNoiseSubstitution(dec, ch) != AAC_OK)
                return AAC_ERR_NOISE_SUBSTITUTION;
            if (dec->reorderNeeded[ch]) {
                if (aacStageReorder(dec, ch) != AAC_OK)
                    return AAC_ERR_REORDER;
                dec->reorderNeeded[ch] = 0;
            }
            if (aacStageTns(dec, ch) != AAC_OK)
                return AAC_ERR_TNS;
            if (hold) {
                holdForSynthesis(dec->state);
                held = true;
                continue;
            }
            if (held) {
                if (aacStageSynthesis(dec, 1, 0, frame->output) != AAC_OK)
                    return AAC_ERR_SYNTHESIS;
                held = false;
            }
            if (aacStageSynthesis(dec, ch, base + ch, frame->output) != AAC_OK)
                return AAC_ERR_SYNTHESIS;
        }
        if (dec->currentElementId == AAC_ID_END) {
            // Every declared channel must have been written: a block whose elements give
            // fewer channels would leave the rest of the output as the caller's memory.
            return base == dec->channels ? AAC_OK : AAC_ERR_CHANNEL_COUNT;
        }
        base += c;
    }
}

int32_t decode(AacDecoder* dec, AacFrameParam* frame)
{
    AacState* st = dec->state;
    AacCursor cur{frame->input, 0, int64_t(frame->inputBytes) * 8};

    if (dec->format == AAC_FORMAT_UNKNOWN) {
        if (cur.bitsAvail < 32)
            return AAC_ERR_INPUT_EXHAUSTED;
        if (std::memcmp(cur.ptr, "ADIF", 4) == 0) {
            dec->format = AAC_FORMAT_ADIF;
            const int32_t s = aacRunStage(cur, [&](AacBitReader& br) { return aacParseAdifHeader(dec, br); });
            if (s != AAC_OK)
                return s;
        } else {
            dec->format = AAC_FORMAT_ADTS;
        }
    }

    if (dec->format == AAC_FORMAT_ADTS) {
        if (dec->adtsBlocksLeft <= 0) {
            const int64_t n = cur.bitsAvail >> 3;
            int64_t i = 0;
            while (i < n - 1 && !(cur.ptr[i] == 0xFF && cur.ptr[i + 1] >= 0xF0))
                ++i;
            if (i >= n - 1)
                return AAC_ERR_INPUT_EXHAUSTED;
            cur.ptr += i;
            cur.bitsAvail -= i * 8;
            int32_t s = aacRunStage(cur, [&](AacBitReader& br) { return aacParseAdtsHeader(dec, br); });
            if (s != AAC_OK)
                return s;
            if (dec->channels == -1) {
                s = implicitChannelMapping(dec, cur);
                if (s != AAC_OK)
                    return s;
            }
        }
        dec->adtsBlocksLeft--;
    } else if (dec->format == AAC_FORMAT_RAW) {
        dec->previousElementId = dec->currentElementId = dec->currentInstanceTag = -1;
    }

    if (dec->channels < 1 || dec->channels > 2)
        return AAC_ERR_CHANNEL_COUNT;
    dec->tnsUsed = 0;
    dec->pnsUsed = 0;
    (void)st;

    const int32_t s = decodeBlock(dec, frame, cur);
    if (s != AAC_OK)
        return s;
    if (cur.bitOffset) {
        const int64_t pad = 8 - cur.bitOffset;
        if (cur.bitsAvail < pad)
            return AAC_ERR_INPUT_EXHAUSTED;
        cur.bitsAvail -= pad;
        cur.ptr += 1;
        cur.bitOffset = 0;
    }
    frame->consumed = uint32_t(cur.ptr - frame->input);
    frame->channels = dec->channels;
    frame->sampleRate = dec->sampleRate * (dec->bandReplication ? 2 : 1);
    frame->profile = dec->profile;
    frame->outputBytes = uint32_t(dec->channels) * 1024u * 2u * (dec->bandReplication ? 2u : 1u);
    return AAC_OK;
}

} // namespace

extern "C" int32_t aacGetMemSize(const void* params, AacMemTab* memTab)
{
    if (!params || !memTab)
        return AAC_ERR_NULL_ARGUMENT;
    memTab->base = nullptr;
    memTab->size = AAC_MEMORY_SIZE;
    memTab->alignment = AAC_MEMORY_ALIGNMENT;
    return AAC_OK;
}

extern "C" int32_t aacCreate(const void* params, const AacMemTab* memTab, void** handleOut)
{
    if (!params || !handleOut)
        return AAC_ERR_NULL_ARGUMENT;
    if (!memTab || !memTab->base || memTab->size < AAC_MEMORY_SIZE ||
        reinterpret_cast<uintptr_t>(memTab->base) % alignof(AacDecoder) != 0)
        return AAC_ERR_MEMORY_TABLE;
    std::memset(memTab->base, 0, AAC_MEMORY_SIZE);
    auto* dec = static_cast<AacDecoder*>(memTab->base);
    dec->state = reinterpret_cast<AacState*>(static_cast<uint8_t*>(memTab->base) + sizeof(AacDecoder));
    *handleOut = memTab->base;
    return AAC_OK;
}

extern "C" int32_t aacDecodeFrame(void* handle, AacFrameParam* frame)
{
    auto* dec = static_cast<AacDecoder*>(handle);
    if (!dec || !dec->state)
        return AAC_ERR_NULL_INSTANCE;
    if (!frame)
        return AAC_ERR_NULL_ARGUMENT;
    dec->callCount++;
    frame->consumed = 0;
    frame->outputBytes = 0;
    if ((!frame->input && frame->inputBytes) || !frame->output)
        return AAC_ERR_NULL_ARGUMENT;
    return decode(dec, frame);
}

extern "C" int32_t aacGetFrameInfo(const void* handle, int32_t info[3])
{
    if (!info)
        return AAC_ERR_NULL_ARGUMENT;
    const auto* dec = static_cast<const AacDecoder*>(handle);
    if (!dec) {
        info[0] = info[1] = info[2] = 0;
        return AAC_OK;
    }
    info[0] = dec->channels;
    info[1] = dec->sampleRate * (dec->bandReplication ? 2 : 1);
    info[2] = dec->profile;
    return AAC_OK;
}
