/*
 * Checks the size, lets the decoder fill a zeroed buffer and hands that buffer over only when the
 * decoder reports success.
 */
#include "core/palette/jpegnv16.h"

#include "engine/jpeg/plexa_jpgd.h"

#include <cstdint>
#include <limits>

void decodeJpegBytesToNV16(const QByteArray& jpeg, const QSize& size, QByteArray& output)
{
    if (jpeg.isEmpty() || (size.width() == 0 && size.height() == 0))
        return;
    // Multiplied in 64 bits, because 40000 x 30000 x 2 = 2400000000 would overflow an int before
    // the limit test could see it.
    const int64_t length = int64_t(size.width()) * int64_t(size.height()) * 2;
    if (size.width() <= 0 || size.height() <= 0 || length > std::numeric_limits<int>::max()) {
        output = QByteArray();
        return;
    }
    QByteArray buffer(static_cast<int>(length), '\0');
    const int32_t status = decodeJpegToNV16(reinterpret_cast<const uint8_t*>(jpeg.constData()), jpeg.size(),
                                            reinterpret_cast<uint8_t*>(buffer.data()), buffer.size());
    output = status == 1 ? buffer : QByteArray();
}
