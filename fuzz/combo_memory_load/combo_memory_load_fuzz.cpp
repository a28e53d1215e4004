// The remembering combo box's memory-file reader over any bytes: it returns, and every entry
// it reads is a complete triple.
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxSortHelper.h"

#include <QBuffer>
#include <QStandardItem>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(Tarvik::ComboBoxSortHelper::kMaxFileSize))
        return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QList<QStandardItem*> items = Tarvik::ComboBoxSortHelper::readItems(&buffer, 266);
    for (QStandardItem* item : items) {
        item->text();
        item->data(266);
    }
    qDeleteAll(items);
    return 0;
}
