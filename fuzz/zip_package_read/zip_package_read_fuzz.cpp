// Feeds arbitrary bytes to the package reader and reads every file it lists with a 64 KiB
// limit: nothing may be read past the input, nothing inflated past the limit.
#include "core/files/zippackage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr qint64 kCap = 64 * 1024;
    ZipPackageReader reader(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    unsigned sum = 0;
    QByteArray out;
    for (const QString& name : reader.fileNames()) {
        if (name.isEmpty() || name.contains(QLatin1String("..")) || name.startsWith('/'))
            __builtin_trap();
        if (reader.readFile(name, out, kCap)) {
            if (out.size() > kCap)
                __builtin_trap();
            for (char c : out)
                sum += static_cast<unsigned char>(c);
        } else if (!out.isEmpty()) {
            __builtin_trap();
        }
    }
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
