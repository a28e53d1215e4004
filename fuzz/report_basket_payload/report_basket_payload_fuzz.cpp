// Arbitrary bytes as the material basket's drag payload: what decode reads must be within its
// caps, and writing it again must give exactly the bytes it was read from (anything after the
// last row is left alone), which read once more give the same groups.
#include "app/ui/ExportReport/editor/basketpayload.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    const QByteArray payload = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    const auto groups = BasketPayload::decode(payload);
    if (!groups)
        return 0;
    if (int64_t(size) > BasketPayload::kMaximumBytes)
        __builtin_trap();
    int64_t references = 0;
    for (const QStringList& group : *groups)
        references += group.size();
    if (references > BasketPayload::kMaximumReferences)
        __builtin_trap();
    const QByteArray written = BasketPayload::encode(*groups);
    if (written.size() > payload.size() || std::memcmp(written.constData(), data, size_t(written.size())) != 0)
        __builtin_trap();
    const auto again = BasketPayload::decode(written);
    if (!again || *again != *groups)
        __builtin_trap();
    return 0;
}
