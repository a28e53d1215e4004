// Bytes from a picture's text remark through the conversion, and its result through it again:
// nothing crashes, and a text without a level line comes back unchanged.
#include "app/control/diagnosis/transfertextmark.h"

#include <QByteArray>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QString input = QString::fromUtf8(bytes);
    const QString first = Tarvik::TransferTextMark::transferText(bytes);
    Tarvik::TransferTextMark::transferText(first);
    if (!input.contains(QLatin1String("diagnose result:"), Qt::CaseInsensitive) && first != input)
        std::abort();
    return 0;
}
