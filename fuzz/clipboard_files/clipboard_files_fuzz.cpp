// The clipboard's file lists as other programs write them: the input becomes the four entries
// of a MIME data object (URL list, GNOME's copied files, KDE's cut marker, the drop effect) and
// every reader runs over it. What is read must be usable as it is (absolute local paths without
// NUL, no intent without paths, 0 for a drop effect shorter than 4 bytes), and a list written
// back with the intent read must read back the same.
//
// Input: four length bytes, one per entry in that order (255: the entry is absent; a length
// past the end takes what is there), then the entries' bytes one after another.
#include "app/ui/materialsMgmt/fileclipboard.h"

#include <QMimeData>

#include <cstdint>
#include <cstdlib>

namespace {

const char* const kFormats[] { "text/uri-list", "x-special/gnome-copied-files",
    "application/x-kde-cutselection", "Preferred DropEffect" };

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    if (size < 4)
        return 0;
    QMimeData mime;
    size_t at = 4;
    bool shortEffect = true;
    for (int entry = 0; entry < 4; ++entry) {
        if (data[entry] == 255)
            continue;
        const size_t length = std::min<size_t>(data[entry], size - at);
        mime.setData(QLatin1String(kFormats[entry]),
            QByteArray(reinterpret_cast<const char*>(data + at), int(length)));
        if (entry == 3)
            shortEffect = length < 4;
        at += length;
    }

    const QStringList paths = clipboardFilePaths(&mime);
    for (const QString& path : paths)
        check(path.startsWith(QLatin1Char('/')) && !path.contains(QChar(0)));
    const int effect = clipboardDropEffect(&mime);
    if (shortEffect)
        check(effect == 0);
    const ClipboardIntent intent = clipboardIntent(&mime);
    check((intent == ClipboardIntent::None) == paths.isEmpty());

    // Written back as read, it reads the same.
    const bool copy = intent != ClipboardIntent::Cut;
    const std::unique_ptr<QMimeData> again = makeFileMimeData(paths, copy);
    check((again == nullptr) == paths.isEmpty());
    if (again) {
        check(clipboardFilePaths(again.get()) == paths);
        check(clipboardDropEffect(again.get()) == (copy ? 5 : 2));
        check(clipboardIntent(again.get()) == intent);
    }
    return 0;
}
