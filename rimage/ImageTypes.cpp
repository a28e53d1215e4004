#include "rimage/ImageRecords.h"

#include <cstring>

namespace OndraSDK {

void SharedBlock::allocate(uint64_t n)
{
    data.reset();
    length = 0;
    if (n == 0)
        return;
    // Value-initialised: fresh buffers are zero, so unwritten bytes never carry heap data.
    data = std::shared_ptr<uint8_t[]>(new uint8_t[size_t(n)]());
    length = n;
}

void SharedBlock::assign(const uint8_t* src, uint64_t n)
{
    data.reset();
    length = 0;
    if (src == nullptr || n == 0)
        return;
    // Every byte is copied over: no zeroing first.
    data = std::shared_ptr<uint8_t[]>(new uint8_t[size_t(n)]);
    std::memcpy(data.get(), src, size_t(n));
    length = n;
}

void SharedBlock::clear()
{
    data.reset();
    length = 0;
}

OfflineSection OfflineSection::deepCopy() const
{
    OfflineSection copy = *this;
    copy.body = SharedBlock();
    if (!body.isEmpty())
        copy.body.assign(body.bytes(), body.length);
    return copy;
}

} // namespace OndraSDK
