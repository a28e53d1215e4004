/*
 * Examines an OpenDocument text package held in memory and returns its defects as readable lines.
 * Small helpers unzip a part, parse it and look up elements or attributes by names such as text:p;
 * faults() builds on them, going from the zip layout to the manifest, the pictures, the styles and
 * an optional xmllint run. Apart from data that is no zip archive, a defect does not end the
 * checks, so one call can return several.
 */
#include "odf_check.h"

#include "core/files/zippackage.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace OdfCheck {

namespace {

// The keys are the prefixes used in queries. Lookups go by URI, so the examined part may bind
// other prefixes.
const QHash<QString, QString>& namespaces()
{
    static const QHash<QString, QString> table = {
        {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
        {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
        {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
        {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
        {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
        {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
        {"xlink", "http://www.w3.org/1999/xlink"},
        {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
        {"manifest", "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"},
    };
    return table;
}

// For "text:p" the colon is at 4, so left(4) picks the prefix and mid(5) gives "p". A prefix
// without a row in the table yields an empty URI.
QPair<QString, QString> split(const QString& qualifiedName)
{
    const int colon = qualifiedName.indexOf(':');
    return {namespaces().value(qualifiedName.left(colon)), qualifiedName.mid(colon + 1)};
}

// Namespace processing (the true argument) has to stay on: lookups by URI and localName() depend
// on it.
QDomDocument parse(const QByteArray& bytes, QString* error)
{
    QDomDocument document;
    QString message;
    int line = 0;
    if (!document.setContent(bytes, true, &message, &line) && error != nullptr)
        *error = QStringLiteral("%1 at line %2").arg(message).arg(line);
    return document;
}

// Starts at the highest byte and shifts it up, so 50 4b 03 04 becomes 0x04034b50. The cast to
// uint8_t keeps bytes from 0x80 up from being sign-extended. The caller makes sure that at + size
// lies within the bytes.
uint32_t le(const QByteArray& bytes, int at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes.at(at + i));
    return value;
}

} // namespace

// The result of readFile is not passed on; callers take an empty array to mean that the part is
// absent.
QByteArray part(const QByteArray& package, const QString& name)
{
    ZipPackageReader reader(package);
    QByteArray bytes;
    reader.readFile(name, bytes, 64 << 20);
    return bytes;
}

QDomDocument content(const QByteArray& package)
{
    return parse(part(package, QStringLiteral("content.xml")), nullptr);
}

// Finds descendants at any depth in document order, so an outer table comes before the one nested
// in it. On the returned list, value(0) gives a null element when nothing matched.
QList<QDomElement> elements(const QDomNode& root, const QString& qualifiedName)
{
    const auto [uri, local] = split(qualifiedName);
    QList<QDomElement> found;
    const QDomNodeList list = root.isDocument() ? root.toDocument().elementsByTagNameNS(uri, local)
                                                : root.toElement().elementsByTagNameNS(uri, local);
    for (int i = 0; i < list.size(); ++i)
        found.append(list.at(i).toElement());
    return found;
}

// A missing attribute and an empty one both come back as an empty string.
QString attribute(const QDomElement& element, const QString& qualifiedName)
{
    const auto [uri, local] = split(qualifiedName);
    return element.attributeNS(uri, local);
}

// Reports direct children with the prefix as the document spells it, unlike elements(), which goes
// by URI.
QStringList childNames(const QDomElement& element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names.append(child.prefix() + ":" + child.localName());
    return names;
}

QStringList faults(const QByteArray& package)
{
    QStringList faults;
    ZipPackageReader reader(package);
    if (!reader.isValid())
        return {"not a zip archive"};

    // "mimetype" first, stored, no extra field, no data descriptor, its text at 38.
    const QByteArray mime("application/vnd.oasis.opendocument.text");
    // The size test comes first because le() has no range check. The fixed local header takes 30
    // bytes, with flags at 6 (0x8 announces a data descriptor), method at 8 and extra field length
    // at 28. The 8-character name follows, so the text starts at 30 + 8 = 38.
    if (package.size() < 38 + mime.size() || le(package, 0, 4) != 0x04034b50u || package.mid(30, 8) != "mimetype")
        faults << "mimetype is not the first entry";
    else if (le(package, 8, 2) != 0 || (le(package, 6, 2) & 0x8) != 0 || le(package, 28, 2) != 0 ||
             package.mid(38, mime.size()) != mime)
        faults << "mimetype is not stored plainly with its text at 38";

    // The manifest: "/" with the text media type and version 1.2, then every other entry but
    // the manifest itself exactly once, nothing else.
    QString error;
    const QDomDocument manifest = parse(part(package, "META-INF/manifest.xml"), &error);
    if (!error.isEmpty())
        faults << "manifest: " + error;
    // A list and not a set, so that a path listed twice is counted as 2 below.
    QStringList listed;
    bool rootListed = false;
    for (const QDomElement& entry : elements(manifest, "manifest:file-entry")) {
        const QString path = attribute(entry, "manifest:full-path");
        if (path == "/") {
            rootListed = attribute(entry, "manifest:media-type") == mime && attribute(entry, "manifest:version") == "1.2";
            continue;
        }
        listed << path;
    }
    if (!rootListed)
        faults << "manifest: no \"/\" entry of the text media type and version 1.2";
    QStringList expected = reader.fileNames();
    expected.removeAll("mimetype");
    expected.removeAll("META-INF/manifest.xml");
    for (const QString& name : expected)
        if (listed.count(name) != 1)
            faults << QStringLiteral("manifest lists %1 %2 times").arg(name).arg(listed.count(name));
    for (const QString& name : listed)
        if (!expected.contains(name))
            faults << "manifest lists a part that is not stored: " + name;

    // Pictures named by the XML are stored; every style the body names is defined.
    const QByteArray contentBytes = part(package, "content.xml");
    const QByteArray stylesBytes = part(package, "styles.xml");
    static const QRegularExpression href("xlink:href=\"(Pictures/[^\"]+)\"");
    for (const QByteArray& xml : {contentBytes, stylesBytes}) {
        auto matches = href.globalMatch(QString::fromUtf8(xml));
        while (matches.hasNext()) {
            const QString picture = matches.next().captured(1);
            if (!reader.fileNames().contains(picture))
                faults << "a picture named but not stored: " + picture;
        }
    }
    const QDomDocument body = parse(contentBytes, &error);
    if (!error.isEmpty())
        faults << "content.xml: " + error;
    QSet<QString> defined;
    for (const QDomElement& automatic : elements(body, "office:automatic-styles"))
        for (const QString& kind : {QString("style:style"), QString("text:list-style")})
            for (const QDomElement& style : elements(automatic, kind))
                defined.insert(attribute(style, "style:name"));
    // Names of styles and of master pages share this one set. It stays empty without a styles.xml,
    // which is why the parent and master checks below also ask whether that part exists.
    QSet<QString> fromStyles;
    if (!stylesBytes.isEmpty()) {
        const QDomDocument styles = parse(stylesBytes, &error);
        for (const QString& kind : {QString("style:style"), QString("style:master-page")})
            for (const QDomElement& style : elements(styles, kind))
                fromStyles.insert(attribute(style, "style:name"));
    }
    for (const QDomElement& office : elements(body, "office:body")) {
        QList<QDomElement> all = elements(office, "text:p");
        for (const QString& kind : {"text:span", "text:list", "table:table", "table:table-column", "table:table-row",
                                    "table:table-cell", "draw:frame"})
            all += elements(office, kind);
        for (const QDomElement& element : all)
            for (const QString& attributeName : {"text:style-name", "table:style-name", "draw:style-name"}) {
                // Most elements carry at most one of the three attributes; the others read as
                // empty and are skipped.
                const QString name = attribute(element, attributeName);
                if (!name.isEmpty() && !defined.contains(name))
                    faults << "style used but not defined: " + name;
            }
    }
    for (const QDomElement& style : elements(body, "style:style")) {
        const QString parent = attribute(style, "style:parent-style-name");
        if (!parent.isEmpty() && !stylesBytes.isEmpty() && !fromStyles.contains(parent))
            faults << "parent style not in styles.xml: " + parent;
        const QString master = attribute(style, "style:master-page-name");
        if (!master.isEmpty() && !stylesBytes.isEmpty() && !fromStyles.contains(master))
            faults << "master page not in styles.xml: " + master;
    }

    // A second opinion on the XML.
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    // Without xmllint on the machine this step is skipped and adds no fault.
    if (!xmllint.isEmpty()) {
        QTemporaryDir dir;
        for (const QString& name : {QString("content.xml"), QString("styles.xml"), QString("META-INF/manifest.xml")}) {
            const QByteArray bytes = part(package, name);
            if (bytes.isEmpty())
                continue;
            QFile file(dir.filePath("part.xml"));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            // Closing flushes the bytes to disk before the other process reads them.
            file.close();
            QProcess lint;
            lint.start(xmllint, {"--noout", file.fileName()});
            // waitForFinished also returns false when the process could not start or runs past 30
            // seconds, so both count as a rejection.
            if (!lint.waitForFinished(30000) || lint.exitCode() != 0)
                faults << "xmllint rejects " + name + ": " + QString::fromUtf8(lint.readAllStandardError());
        }
    }
    return faults;
}

} // namespace OdfCheck
