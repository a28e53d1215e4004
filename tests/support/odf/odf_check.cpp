/*
 * Reads a finished OpenDocument text package from memory and collects one line for each rule it
 * breaks, going on after a fault so that one run shows as many as possible. The raw zip bytes are
 * read directly where the order of entries, their headers or duplicate names matter; part contents
 * come through ZipPackageReader and are then parsed with namespaces. The small XML helpers are
 * shared by the checks and by tests that look into a package themselves. They take names such as
 * "text:p" and resolve the prefix through a fixed table. No state is kept between calls apart from
 * constant tables.
 */
#include "tests/support/odf/odf_check.h"

#include "core/files/zippackage.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace OdfCheck {

namespace {

// Maps the prefixes that callers write to namespace URIs. Matching goes by URI, so a document that
// binds another prefix to the same URI is still found. A prefix that is not listed here resolves
// to an empty URI and then finds nothing that lies in a namespace, so a check for a new prefix
// needs a new row first.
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

// "text:p" has its colon at 4 and gives the URI of "text" and the local name "p". Without a colon
// the index is -1: the whole name is looked up as a prefix and also returned as the local name.
QPair<QString, QString> split(const QString& qualifiedName)
{
    const int colon = qualifiedName.indexOf(':');
    return {namespaces().value(qualifiedName.left(colon)), qualifiedName.mid(colon + 1)};
}

// Namespace processing (the `true`) must stay on, because localName() and the lookups by URI
// depend on it. `error` is written only when parsing fails, and may be null.
QDomDocument parse(const QByteArray& bytes, QString* error)
{
    QDomDocument document;
    QString message;
    int line = 0;
    if (!document.setContent(bytes, true, &message, &line) && error != nullptr)
        *error = QStringLiteral("%1 at line %2").arg(message).arg(line);
    return document;
}

// Reads a little-endian number of up to four bytes, starting with the highest byte: 50 4B 03 04
// becomes 0x04034B50. The caller must have checked that `at + size` lies inside the array. The
// cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the bits already
// gathered.
uint32_t le(const QByteArray& bytes, int at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes.at(at + i));
    return value;
}

// The names of the central directory in order, duplicates included (the reader keeps the
// first entry of a name only).
QStringList centralNames(const QByteArray& package)
{
    QStringList names;
    // The end record closes a zip archive, so the search runs from the back. Its fixed part is 22
    // bytes long, with the number of entries at 10 and the start of the central directory at 16.
    const int end = package.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > package.size())
        return names;
    const int count = int(le(package, end + 10, 2));
    qint64 at = le(package, end + 16, 4);
    for (int i = 0; i < count; ++i) {
        // Each directory header has 46 fixed bytes followed by the name, an extra field and a
        // comment. The size is tested before the signature is read. A damaged header ends the
        // walk, and the names read up to there are returned.
        if (at + 46 > package.size() || le(package, int(at), 4) != 0x02014b50u)
            break;
        const int nameLength = int(le(package, int(at) + 28, 2));
        const int extra = int(le(package, int(at) + 30, 2));
        const int comment = int(le(package, int(at) + 32, 2));
        if (at + 46 + nameLength > package.size())
            break;
        names << QString::fromUtf8(package.mid(int(at) + 46, nameLength));
        // All three variable lengths count towards the next header: a name of 11 bytes with no
        // extra field and no comment moves on by 57.
        at += 46 + nameLength + extra + comment;
    }
    return names;
}

} // namespace

QByteArray part(const QByteArray& package, const QString& name)
{
    ZipPackageReader reader(package);
    QByteArray bytes;
    // The reader's result is not passed on, so a caller sees a missing part and an empty one
    // alike, as no bytes.
    reader.readFile(name, bytes, 64 << 20);
    return bytes;
}

// Parse errors are dropped here; faults() is the function that reports them.
QDomDocument content(const QByteArray& package)
{
    return parse(part(package, QStringLiteral("content.xml")), nullptr);
}

// Searches all levels below `root`, not just its children, and does not count `root` itself when
// it is an element.
QList<QDomElement> elements(const QDomNode& root, const QString& qualifiedName)
{
    const auto [uri, local] = split(qualifiedName);
    QList<QDomElement> found;
    // A document node has to be asked as a document, since toElement() would turn it into a null
    // element that finds nothing.
    const QDomNodeList list = root.isDocument() ? root.toDocument().elementsByTagNameNS(uri, local)
                                                : root.toElement().elementsByTagNameNS(uri, local);
    for (int i = 0; i < list.size(); ++i)
        found.append(list.at(i).toElement());
    return found;
}

QString attribute(const QDomElement& element, const QString& qualifiedName)
{
    const auto [uri, local] = split(qualifiedName);
    return element.attributeNS(uri, local);
}

// Text and comments between the children are skipped. The prefix is the one written in the file,
// not one from the namespace table, so a child without a prefix appears as ":name".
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
    // Without a readable archive the later checks would only repeat the same failure, so this is
    // the one early return.
    if (!reader.isValid())
        return {"not a zip archive"};
    const QStringList stored = reader.fileNames();

    // (a) "mimetype" first, stored, no extra field, no data descriptor, its text at 38.
    const QByteArray mime("application/vnd.oasis.opendocument.text");
    // A local file header has 30 fixed bytes, so the eight letters of "mimetype" end at 38 and,
    // with no extra field, the text starts there. The size test comes first because the reads
    // after it need those bytes: 38 + 39 = 77 at least.
    if (package.size() < 38 + mime.size() || le(package, 0, 4) != 0x04034b50u || package.mid(30, 8) != "mimetype")
        faults << "mimetype is not the first entry";
    else if (le(package, 8, 2) != 0 || (le(package, 6, 2) & 0x8) != 0 || le(package, 28, 2) != 0 ||
             package.mid(38, mime.size()) != mime)
        faults << "mimetype is not stored plainly with its text at 38";

    // (f) Every entry reads back with its CRC; a name stored twice is a fault of its own.
    QSet<QString> seen;
    // This has to use the raw directory, since the reader's own list hides a repeated name. A name
    // stored three times gives two faults.
    for (const QString& name : centralNames(package)) {
        if (seen.contains(name))
            faults << "an entry is stored twice: " + name;
        seen.insert(name);
    }
    for (const QString& name : stored) {
        QByteArray bytes;
        ZipPackageReader single(package);
        if (!single.readFile(name, bytes, 256 << 20))
            faults << "an entry does not read back (CRC or size): " + name;
    }

    // (b) The manifest: "/" with the text media type and version 1.2, then every other entry
    // but the manifest itself exactly once, each with a media type, nothing else.
    QString error;
    const QDomDocument manifest = parse(part(package, "META-INF/manifest.xml"), &error);
    if (!error.isEmpty())
        faults << "manifest: " + error;
    else if (manifest.documentElement().localName() != "manifest" ||
             attribute(manifest.documentElement(), "manifest:version") != "1.2")
        faults << "manifest: the root is not manifest:manifest of version 1.2";
    // Repeated paths are kept, because the count of each path is what shows a part listed twice.
    QStringList listed;
    bool rootListed = false;
    for (const QDomElement& entry : elements(manifest, "manifest:file-entry")) {
        const QString path = attribute(entry, "manifest:full-path");
        if (path == "/") {
            rootListed = attribute(entry, "manifest:media-type") == mime && attribute(entry, "manifest:version") == "1.2";
            continue;
        }
        if (attribute(entry, "manifest:media-type").isEmpty())
            faults << "manifest: no media type for " + path;
        listed << path;
    }
    if (!rootListed)
        faults << "manifest: no \"/\" entry of the text media type and version 1.2";
    // What the manifest has to list: the stored names without "mimetype" and without anything
    // under META-INF/. Being left out here also means that either of them, if listed, is reported
    // by the last loop of this check.
    QStringList expected = stored;
    expected.removeAll("mimetype");
    expected.erase(std::remove_if(expected.begin(), expected.end(),
                                  [](const QString& name) { return name.startsWith("META-INF/"); }),
                   expected.end());
    expected.removeDuplicates();
    // Covers both directions of a wrong count: a forgotten part is listed 0 times, a repeated one
    // 2 times or more.
    for (const QString& name : expected)
        if (listed.count(name) != 1)
            faults << QStringLiteral("manifest lists %1 %2 times").arg(name).arg(listed.count(name));
    // A folder may be listed as a part of its own ("Configurations2/") when something is
    // stored below it, a file or a folder entry; office programs write their settings
    // folders so.
    const QStringList entries = centralNames(package);
    // The name must be longer than the folder's, so a folder entry does not vouch for itself.
    // "Configurations2/" passes when "Configurations2/images/" is stored, while a path without the
    // closing slash never passes this way.
    const auto storedBelow = [&entries](const QString& folder) {
        return folder.endsWith('/') &&
               std::any_of(entries.begin(), entries.end(), [&folder](const QString& name) {
                   return name.size() > folder.size() && name.startsWith(folder);
               });
    };
    for (const QString& name : listed)
        if (!expected.contains(name) && !storedBelow(name))
            faults << "manifest lists a part that is not stored: " + name;

    // (c) content.xml and styles.xml: well-formed with namespaces, office:version 1.2.
    const QByteArray contentBytes = part(package, "content.xml");
    const QByteArray stylesBytes = part(package, "styles.xml");
    const QDomDocument body = parse(contentBytes, &error);
    if (!error.isEmpty())
        faults << "content.xml: " + error;
    else if (attribute(body.documentElement(), "office:version") != "1.2")
        faults << "content.xml: office:version is not 1.2";
    QDomDocument styles;
    if (!stylesBytes.isEmpty()) {
        // parse() leaves the string alone on success, so a message from content.xml would
        // otherwise be reported again for styles.xml.
        error.clear();
        styles = parse(stylesBytes, &error);
        if (!error.isEmpty())
            faults << "styles.xml: " + error;
        else if (attribute(styles.documentElement(), "office:version") != "1.2")
            faults << "styles.xml: office:version is not 1.2";
    }

    // (d) Pictures named by the XML are stored, and every picture decodes as PNG.
    static const QRegularExpression href("xlink:href=\"(Pictures/[^\"]+)\"");
    // Works on the text of the XML instead of the tree, so it finds a reference on whatever
    // element carries it. A missing picture is reported once for each mention.
    for (const QByteArray& xml : {contentBytes, stylesBytes}) {
        auto matches = href.globalMatch(QString::fromUtf8(xml));
        while (matches.hasNext()) {
            const QString picture = matches.next().captured(1);
            if (!stored.contains(picture))
                faults << "a picture named but not stored: " + picture;
        }
    }
    // Goes over the stored names, so a picture that no XML mentions is decoded too.
    for (const QString& name : stored)
        if (name.startsWith("Pictures/") && QImage::fromData(part(package, name), "PNG").isNull())
            faults << "a picture that is no PNG: " + name;

    // (e) Every style name resolves: in content.xml to its automatic styles or to a common
    // style or master page of styles.xml; in styles.xml to a style, page layout or master
    // page of styles.xml.
    auto names = [](const QDomNode& root, const QStringList& kinds) {
        // Gathers the style:name of every element of the given kinds below `root`; a null `root`,
        // as when there is no styles.xml, gives an empty set.
        QSet<QString> found;
        for (const QString& kind : kinds)
            for (const QDomElement& element : elements(root, kind))
                found.insert(attribute(element, "style:name"));
        return found;
    };
    const QStringList styleKinds = {"style:style", "text:list-style"};
    QSet<QString> contentNames;
    for (const QDomElement& automatic : elements(body, "office:automatic-styles"))
        contentNames += names(automatic, styleKinds);
    // Restricted to office:styles on purpose: automatic styles of styles.xml are private to that
    // part. If "P1" is defined only there and content.xml uses "P1", that is a fault.
    QSet<QString> stylesCommon;
    for (const QDomElement& common : elements(styles, "office:styles"))
        stylesCommon += names(common, styleKinds);
    const QSet<QString> masters = names(styles, {"style:master-page"});
    const QSet<QString> layouts = names(styles, {"style:page-layout"});
    // Within styles.xml its own automatic styles count as well, so the names are taken from the
    // whole document.
    const QSet<QString> stylesAll = names(styles, styleKinds) + masters + layouts;
    const QStringList referring = {"text:style-name", "table:style-name", "draw:style-name",
                                   "style:parent-style-name", "style:master-page-name", "style:page-layout-name",
                                   "style:next-style-name"};
    auto checkNames = [&](const QDomDocument& document, const QString& partName, const QSet<QString>& known) {
        QList<QDomElement> all;
        // A lambda declared with auto cannot call itself, hence the std::function. It lists
        // parents before their children and leaves out the root element.
        std::function<void(const QDomElement&)> walk = [&](const QDomElement& parent) {
            for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
                all.append(child);
                walk(child);
            }
        };
        walk(document.documentElement());
        for (const QDomElement& element : all) {
            for (const QString& attributeName : referring) {
                const QString name = attribute(element, attributeName);
                // An absent attribute reads as empty and refers to nothing. A missing style is
                // reported for each use.
                if (!name.isEmpty() && !known.contains(name))
                    faults << QStringLiteral("%1: style used but not defined: %2").arg(partName, name);
            }
        }
    };
    // Master pages belong to the set because an automatic style in content.xml can name one
    // through style:master-page-name.
    checkNames(body, "content.xml", contentNames + stylesCommon + masters);
    if (!stylesBytes.isEmpty())
        checkNames(styles, "styles.xml", stylesAll);

    // A second opinion on the XML.
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    // Where xmllint is not installed this step adds nothing, so the same package may show more
    // faults on one machine than on another.
    if (!xmllint.isEmpty()) {
        QTemporaryDir dir;
        for (const QString& name : {QString("content.xml"), QString("styles.xml"), QString("META-INF/manifest.xml")}) {
            const QByteArray bytes = part(package, name);
            if (bytes.isEmpty())
                continue;
            // The same file name serves each part in turn, as opening with WriteOnly empties it.
            // It is closed before xmllint starts so that all bytes are on disk by then.
            QFile file(dir.filePath("part.xml"));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            file.close();
            QProcess lint;
            lint.start(xmllint, {"--noout", "--nonet", file.fileName()});
            // waitForFinished() is false both when the program could not start and when 30 seconds
            // have passed; either counts as a rejection, perhaps with no text after the colon.
            if (!lint.waitForFinished(30000) || lint.exitCode() != 0)
                faults << "xmllint rejects " + name + ": " + QString::fromUtf8(lint.readAllStandardError());
        }
    }
    return faults;
}

// An unreadable file yields a fault of its own, so it can never be taken for a sound package,
// whose list is empty.
QStringList checkPackage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"cannot read " + path};
    return faults(file.readAll());
}

} // namespace OdfCheck
