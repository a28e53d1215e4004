// The clipboard's file lists. A list is written in every form the desktop's file managers
// read; reading takes the paths from the URL list (else from GNOME's entry) and treats the
// list as a cut only when one of the entries says so explicitly: a program that writes no
// drop effect at all copied its files, and reading that as a move would delete them.
#include "app/ui/materialsMgmt/fileclipboard.h"

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QList>
#include <QMimeData>
#include <QUrl>

namespace Tarvik {

namespace {

const QString kDropEffectFormat = QStringLiteral("Preferred DropEffect");
const QString kGnomeFormat = QStringLiteral("x-special/gnome-copied-files");
const QString kKdeCutFormat = QStringLiteral("application/x-kde-cutselection");

// The Windows shell's drop-effect bits.
constexpr qint32 kEffectCopy = 1;
constexpr qint32 kEffectMove = 2;
constexpr qint32 kEffectLink = 4;

// The path of a local-file URL: absolute, on this machine, without NUL, cleaned; else empty.
QString localPathOf(const QUrl& url)
{
    if (!url.isValid() || !url.isLocalFile())
        return QString();
    const QString host = url.host();
    QString path;
    if (host.isEmpty())
        path = url.toLocalFile();
    else if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        path = url.path(QUrl::FullyDecoded);
    else
        return QString();
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return QString();
    // "//x" is "/x" here, but written back as a URL it would name the host "x".
    return QDir::cleanPath(path);
}

// The lines of GNOME's entry without line ends; the first is the intent.
QList<QByteArray> gnomeLines(const QMimeData& data)
{
    QList<QByteArray> lines = data.data(kGnomeFormat).split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace

std::unique_ptr<QMimeData> makeFileMimeData(const QStringList& paths, bool copy)
{
    if (paths.isEmpty())
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    QByteArray gnome = copy ? QByteArrayLiteral("copy") : QByteArrayLiteral("cut");
    for (const QString& path : paths) {
        const QUrl url = QUrl::fromLocalFile(path);
        urls << url;
        gnome += '\n' + url.toEncoded();
    }
    data->setUrls(urls);

    QByteArray effect;
    {
        QDataStream stream(&effect, QIODevice::WriteOnly);
        stream.setByteOrder(QDataStream::LittleEndian);
        stream << qint32(copy ? kEffectCopy | kEffectLink : kEffectMove);
    }
    data->setData(kDropEffectFormat, effect);
    data->setData(kGnomeFormat, gnome);
    if (!copy)
        data->setData(kKdeCutFormat, QByteArrayLiteral("1"));
    return data;
}

QStringList clipboardFilePaths(const QMimeData* data)
{
    QStringList paths;
    if (!data)
        return paths;
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            const QString path = localPathOf(url);
            if (!path.isEmpty())
                paths << path;
        }
        return paths;
    }
    if (!data->hasFormat(kGnomeFormat))
        return paths;
    const QList<QByteArray> lines = gnomeLines(*data);
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty() || lines[i].startsWith('#'))
            continue;
        const QString path = localPathOf(QUrl::fromEncoded(lines[i]));
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

int clipboardDropEffect(const QMimeData* data)
{
    if (!data)
        return -1;
    const QByteArray bytes = data->data(kDropEffectFormat);
    if (bytes.size() < 4)
        return 0;
    QDataStream stream(bytes);
    stream.setByteOrder(QDataStream::LittleEndian);
    qint32 value = 0;
    stream >> value;
    return value;
}

ClipboardIntent clipboardIntent(const QMimeData* data)
{
    if (!data || clipboardFilePaths(data).isEmpty())
        return ClipboardIntent::None;
    if (data->hasFormat(kGnomeFormat)) {
        const QByteArray first = gnomeLines(*data).value(0).trimmed();
        if (first == "cut")
            return ClipboardIntent::Cut;
        if (first == "copy")
            return ClipboardIntent::Copy;
    }
    if (data->data(kKdeCutFormat).trimmed() == "1")
        return ClipboardIntent::Cut;
    if (data->data(kDropEffectFormat).size() >= 4) {
        const int effect = clipboardDropEffect(data);
        if ((effect & kEffectMove) && !(effect & kEffectCopy))
            return ClipboardIntent::Cut;
    }
    return ClipboardIntent::Copy;
}

} // namespace Tarvik
