// The resource lists of the program's folders: every resource path names one picture. Two
// lists that register one path with different files make the program show whichever list was
// registered last, so a window's icon would change with the order the libraries start in.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// One entry of a list for a resource path: the list that holds it, the picture's path on disk and
// the SHA-1 of its bytes. The digest is empty only when the picture could not be opened.
struct Registration
{
    QString list;
    QString file;
    QByteArray digest;
};

QByteArray digestOf(const QString& path)
{
    QFile file(path);
    // Even a file of no bytes hashes to 20 bytes, so an empty result can only mean a failed open;
    // readList takes it as a missing picture.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

// The resource paths of a list (prefix and alias or file name) with the files they name.
void readList(const QString& list, QMap<QString, QList<Registration>>& paths, QStringList& problems)
{
    QFile file(list);
    if (!file.open(QIODevice::ReadOnly)) {
        problems << list + QStringLiteral(": cannot be read");
        return;
    }
    QXmlStreamReader xml(&file);
    QString prefix;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("qresource")) {
            prefix = xml.attributes().value(QStringLiteral("prefix")).toString();
        } else if (xml.name() == QLatin1String("file")) {
            // The alias has to be read before readElementText, which moves the reader on to the
            // closing tag, where no attributes are left.
            const QString alias = xml.attributes().value(QStringLiteral("alias")).toString();
            const QString name = xml.readElementText().trimmed();
            // cleanPath folds doubled slashes, so spellings of one path meet under one key: prefix
            // "icons/" with file "a.png" gives "/icons//a.png" and ends as "/icons/a.png".
            const QString resource = QDir::cleanPath(QLatin1Char('/') + prefix + QLatin1Char('/') +
                                                     (alias.isEmpty() ? name : alias));
            const QString path = QFileInfo(list).dir().filePath(name);
            const QByteArray digest = digestOf(path);
            if (digest.isEmpty())
                problems << list + QStringLiteral(": ") + name + QStringLiteral(" is missing");
            // A missing picture is still entered with its empty digest, so a readable picture
            // under the same path is also reported as a different file.
            paths[resource].append({list, path, digest});
        }
    }
    if (xml.hasError())
        problems << list + QStringLiteral(": ") + xml.errorString();
}

} // namespace

TEST(ResourceLists, EveryResourcePathNamesOnePicture)
{
    const QString root = QStringLiteral(CALIDREX_SOURCE_DIR);
    QMap<QString, QList<Registration>> paths;
    QStringList problems;
    int lists = 0;
    for (const char* folder : {"app", "platform", "style", "core", "engine", "ia", "rimage"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.qrc")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            readList(it.next(), paths, problems);
            ++lists;
        }
    }
    // Without this bound a wrong source folder would find no lists, compare nothing and pass.
    ASSERT_GT(lists, 10) << "the program's resource lists were not found below " << root.toStdString();
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        const QList<Registration>& all = it.value();
        for (const Registration& other : all) {
            // Contents are compared, not file names: two copies with equal bytes may share a path.
            // One mismatch lists all files of that path, and the break keeps it to one report.
            if (other.digest != all.first().digest) {
                QString where;
                for (const Registration& r : all)
                    where += QStringLiteral("\n    ") + QDir(root).relativeFilePath(r.file);
                problems << it.key() + QStringLiteral(" names different files:") + where;
                break;
            }
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}
