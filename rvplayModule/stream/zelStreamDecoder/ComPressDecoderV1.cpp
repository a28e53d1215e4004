/*
 * Wraps the decompressor for single frames. Construction sizes, allocates and creates the
 * instance, and a failure on the way leaves m_handle null, so isValid() answers false and
 * deCompressData refuses its input. A decode works in a temporary buffer, so info changes only
 * after the result has passed its checks.
 */
#include "rvplayModule/stream/zelStreamDecoder/ComPressDecoderV1.h"

#include "rvplayModule/stream/StreamLog.h"

#include <cstdlib>
#include <cstring>

namespace OndraSDK {

BaseComPressDecoder::~BaseComPressDecoder() = default;

ComPressDecoderV1::ComPressDecoderV1()
{
    RawUnpackCreateParams params{};
    if (RawUnpack_GetMemSize(&params, m_memTable) != RAWUNPACK_OK)
        return;
    for (RawUnpackMemRecord& record : m_memTable) {
        if (record.size == 0)
            continue;
        void* block = nullptr;
        // posix_memalign takes only a power of two that is a multiple of sizeof(void*), so a
        // smaller request is raised: 4 becomes 8 on a 64-bit platform, 16 stays.
        const size_t alignment = record.alignment < sizeof(void*) ? sizeof(void*) : record.alignment;
        if (posix_memalign(&block, alignment, size_t(record.size)) != 0) {
            release();
            return;
        }
        record.base = block;
    }
    void* handle = nullptr;
    // Reading the parameters back checks the new handle before it is kept.
    RawUnpackCreateParams stored{};
    if (RawUnpack_Create(&params, m_memTable, &handle) != RAWUNPACK_OK
        || RawUnpack_GetConfig(handle, 4, &stored, int32_t(sizeof stored)) != RAWUNPACK_OK) {
        release();
        return;
    }
    m_handle = handle;
}

ComPressDecoderV1::~ComPressDecoderV1()
{
    release();
}

void ComPressDecoderV1::release()
{
    // The handle points into the first block, so freeing the blocks ends the instance too;
    // free(nullptr) does nothing, which lets a partly filled table or a second call pass.
    for (RawUnpackMemRecord& record : m_memTable) {
        std::free(record.base);
        record.base = nullptr;
    }
    m_handle = nullptr;
}

bool ComPressDecoderV1::deCompressData(RawDataInfo& info, const uint8_t* bytes, size_t count)
{
    if (bytes == nullptr || count == 0 || m_handle == nullptr)
        return false;
    void* buffer = nullptr;
    if (posix_memalign(&buffer, 16, kOutputBytes) != 0)
        return false;
    RawUnpackInput input{};
    input.data = bytes;
    input.length = int64_t(count);
    RawUnpackOutput output{};
    output.samples = buffer;
    output.capacity = kOutputBytes;
    int code = RawUnpack_Process(m_handle, &input, int32_t(sizeof input), &output, int32_t(sizeof output));
    // The frame takes 16-bit samples of one component only.
    if (code == RAWUNPACK_OK
        && (RawUnpack_FormatDepth(output.formatType) <= 8 || RawUnpack_FormatLayout(output.formatType) != 1))
        code = RAWUNPACK_ERR_HEADER;
    if (code != RAWUNPACK_OK) {
        streamWarn("deCompressData failed errcode", code);
        std::free(buffer);
        return false;
    }
    // For 640 x 512 this is 655 360 bytes; the decompressor has already refused a picture larger
    // than the capacity.
    const uint64_t length = uint64_t(output.width) * uint64_t(output.height) * 2;
    info.data.assign(static_cast<const uint8_t*>(buffer), length);
    info.width = output.width;
    info.height = output.height;
    info.validBits = 2;
    std::free(buffer);
    return true;
}

} // namespace OndraSDK
