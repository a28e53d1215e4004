// Bounded reads from outside input (library-internal). Every read names an offset; when
// the bytes are not all inside the view the read answers "absent". Offsets and sums are
// 64-bit, so no arithmetic on file values can wrap.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

namespace OndraSDK {

class ByteView
{
public:
    ByteView() = default;
    ByteView(const uint8_t* data, uint64_t size) : m_data(data), m_size(data ? size : 0) {}

    const uint8_t* data() const { return m_data; }
    uint64_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // True when [offset, offset + count) lies inside the view.
    bool has(uint64_t offset, uint64_t count) const
    {
        return offset <= m_size && count <= m_size - offset;
    }
    // The sub-view [offset, offset + count), or an empty view when it does not fit.
    ByteView sub(uint64_t offset, uint64_t count) const
    {
        return has(offset, count) ? ByteView(m_data + offset, count) : ByteView();
    }
    const uint8_t* at(uint64_t offset, uint64_t count) const
    {
        return has(offset, count) ? m_data + offset : nullptr;
    }

    std::optional<uint8_t> u8(uint64_t offset) const
    {
        if (!has(offset, 1))
            return std::nullopt;
        return m_data[offset];
    }
    std::optional<uint16_t> u16(uint64_t offset) const { return load<uint16_t>(offset); }
    std::optional<uint32_t> u32(uint64_t offset) const { return load<uint32_t>(offset); }
    std::optional<int32_t> i32(uint64_t offset) const { return load<int32_t>(offset); }
    std::optional<float> f32(uint64_t offset) const { return load<float>(offset); }
    std::optional<double> f64(uint64_t offset) const { return load<double>(offset); }
    std::optional<uint16_t> u16be(uint64_t offset) const
    {
        if (!has(offset, 2))
            return std::nullopt;
        return uint16_t((m_data[offset] << 8) | m_data[offset + 1]);
    }

private:
    // Little-endian load; the library only runs on little-endian hosts.
    template <typename T>
    std::optional<T> load(uint64_t offset) const
    {
        if (!has(offset, sizeof(T)))
            return std::nullopt;
        T v;
        std::memcpy(&v, m_data + offset, sizeof(T));
        return v;
    }

    const uint8_t* m_data = nullptr;
    uint64_t m_size = 0;
};

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "little-endian host expected");

} // namespace OndraSDK
