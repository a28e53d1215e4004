// Voice-remark driver: the decoding loop of the program around aacDecodeFrame.
#include "engine/aac/aac_file_decoder.h"

#include "engine/aac/aac_decoder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Decodes a whole AAC stream, from a file or from memory, frame by frame into 16-bit samples. Both
// entry points pass a read and a write callback to one loop, which owns the decoder memory and
// both buffers while it runs. The loop creates the instance, then repeatedly decodes at the front
// of the input buffer, hands the samples on, moves the unread bytes to the front and refills. A
// result of zero or more is a frame count; negative values are failures.
constexpr size_t kBufferBytes = 8192;
constexpr size_t kFillBytes = 2048;

// A block aligned to `alignment`, with the allocation's own pointer kept in the 8 bytes
// below the aligned base for freeing.
void* alignedAlloc(size_t size, size_t alignment)
{
    // The extra bytes cover the worst case: 8 for the stored pointer plus alignment - 1 of
    // rounding.
    auto* raw = static_cast<uint8_t*>(std::malloc(size + alignment + 8));
    if (!raw)
        return nullptr;
    // The mask needs a power-of-two alignment. With 128, a raw address of 0x1010 gives 0x1097,
    // masked to 0x1080, and the pointer is stored at 0x1078.
    const uintptr_t base = (reinterpret_cast<uintptr_t>(raw) + 8 + alignment - 1) & ~uintptr_t(alignment - 1);
    auto* aligned = reinterpret_cast<uint8_t*>(base);
    std::memcpy(aligned - 8, &raw, sizeof(raw));
    return aligned;
}

void alignedFree(void* p)
{
    if (!p)
        return;
    uint8_t* raw = nullptr;
    std::memcpy(&raw, static_cast<uint8_t*>(p) - 8, sizeof(raw));
    std::free(raw);
}

struct Blocks {
    void* decoder = nullptr;
    uint8_t* input = nullptr;
    int16_t* output = nullptr;
    // Also correct when just some of the allocations succeeded, since alignedFree accepts null.
    ~Blocks()
    {
        alignedFree(decoder);
        alignedFree(input);
        alignedFree(output);
    }
};

// The decoding loop. read(dst, max) returns the bytes read (0 at the end, negative on a
// read failure); write(samples, count) returns false on a failed write.
template <typename Read, typename Write>
int decodeLoop(Read read, Write write, AacStreamFormat* format = nullptr)
{
    int params = 0;
    AacMemTab tab{};
    if (aacGetMemSize(&params, &tab) != AAC_OK)
        return AAC_DRIVER_ERR_MEMORY;
    Blocks blocks;
    blocks.decoder = alignedAlloc(tab.size, tab.alignment);
    blocks.input = static_cast<uint8_t*>(alignedAlloc(kBufferBytes, 128));
    blocks.output = static_cast<int16_t*>(alignedAlloc(kBufferBytes, 128));
    if (!blocks.decoder || !blocks.input || !blocks.output)
        return AAC_DRIVER_ERR_MEMORY;
    // aacCreate returns this same base as the handle, so the handle lives as long as blocks and
    // needs no release of its own.
    tab.base = blocks.decoder;
    void* handle = nullptr;
    int32_t status = aacCreate(&params, &tab, &handle);
    if (status != AAC_OK)
        return status;

    size_t filled = 0;
    bool atEnd = false;
    // Undecoded bytes occupy the first filled bytes of input. Short reads are repeated; only a
    // read of 0 marks the end.
    auto topUp = [&]() -> bool {
        while (!atEnd && filled < kFillBytes) {
            const long n = read(blocks.input + filled, kFillBytes - filled);
            if (n < 0)
                return false;
            if (n == 0)
                atEnd = true;
            filled += size_t(n);
        }
        return true;
    };
    if (!topUp())
        return AAC_DRIVER_ERR_READ;
    int frames = 0;
    int32_t channels = 0; // of the first decoded frame
    while (filled > 0) {
        AacFrameParam fp{};
        fp.input = blocks.input;
        fp.inputBytes = uint32_t(filled);
        fp.output = blocks.output;
        status = aacDecodeFrame(handle, &fp);
        if (status != AAC_OK) {
            // Past the end of the input, running out of bytes (no further sync word, or a
            // last frame cut short) is the normal end of a remark.
            if (atEnd && status == AAC_ERR_INPUT_EXHAUSTED)
                break;
            return status;
        }
        // Zero consumed bytes would decode the same data forever, and more than filled would wrap
        // the unsigned subtraction below.
        if (fp.consumed == 0 || fp.consumed > filled)
            break;
        // The format is stored before the write, so the caller gets it even if that write fails.
        if (channels == 0) {
            channels = fp.channels;
            if (format) {
                format->sampleRate = fp.sampleRate;
                format->channels = fp.channels;
            }
        } else if (fp.channels != channels)
            return AAC_DRIVER_ERR_CHANNELS_CHANGED;
        if (!write(blocks.output, size_t(fp.outputBytes / 2)))
            return AAC_DRIVER_ERR_WRITE;
        ++frames;
        // The ranges can overlap, hence memmove. With 2048 filled and 300 consumed, 1748 bytes
        // move and the refill asks for 300.
        std::memmove(blocks.input, blocks.input + fp.consumed, filled - fp.consumed);
        filled -= fp.consumed;
        if (!topUp())
            return AAC_DRIVER_ERR_READ;
    }
    return frames;
}

} // namespace

int aacDecodeFileToPcm(const char* aacPath, const char* pcmPath, AacStreamFormat* format)
{
    // Cleared before the argument check, so early failures also leave zeros.
    if (format)
        *format = AacStreamFormat{};
    if (!aacPath || !pcmPath)
        return AAC_DRIVER_ERR_ARGUMENT;
    FILE* in = std::fopen(aacPath, "rb");
    if (!in)
        return AAC_DRIVER_ERR_OPEN_INPUT;
    FILE* out = std::fopen(pcmPath, "wb");
    if (!out) {
        std::fclose(in);
        return AAC_DRIVER_ERR_OPEN_OUTPUT;
    }
    // Holds the largest frame the decoder reports: 2 channels x 1024 x 2 bytes, doubled with band
    // replication, is 8192.
    uint8_t bytes[kBufferBytes];
    int result = decodeLoop(
        [&](uint8_t* dst, size_t max) -> long {
            const size_t n = std::fread(dst, 1, max, in);
            // fread gives 0 both at the end and on an error; ferror tells them apart.
            if (n == 0 && std::ferror(in))
                return -1;
            return long(n);
        },
        [&](const int16_t* samples, size_t count) {
            for (size_t i = 0; i < count; ++i) {
                // Splitting the unsigned value fixes the byte order on any host: -2 becomes
                // 0xFFFE, written as FE FF.
                const auto v = uint16_t(samples[i]);
                bytes[2 * i] = uint8_t(v & 0xFF);
                bytes[2 * i + 1] = uint8_t(v >> 8);
            }
            return std::fwrite(bytes, 1, 2 * count, out) == 2 * count;
        },
        format);
    std::fclose(in);
    // Buffered data may fail to reach the file only here. An earlier decoding failure keeps its
    // own status.
    const bool flushed = std::fflush(out) == 0;
    const bool closed = std::fclose(out) == 0;
    if (result >= 0 && !(flushed && closed))
        result = AAC_DRIVER_ERR_WRITE;
    return result;
}

int aacDecodeBufferToPcm(const uint8_t* data, size_t size, std::vector<int16_t>& pcm)
{
    // Null data with size 0 is an empty stream and yields 0 frames.
    if (!data && size)
        return AAC_DRIVER_ERR_ARGUMENT;
    size_t pos = 0;
    return decodeLoop(
        [&](uint8_t* dst, size_t max) -> long {
            const size_t n = size - pos < max ? size - pos : max;
            // memcpy must not get a null pointer, even for zero bytes.
            if (n)
                std::memcpy(dst, data + pos, n);
            pos += n;
            return long(n);
        },
        [&](const int16_t* samples, size_t count) {
            pcm.insert(pcm.end(), samples, samples + count);
            return true;
        });
}
