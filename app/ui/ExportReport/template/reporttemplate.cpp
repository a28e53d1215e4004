/*
 * Stores report pages in two file formats behind one interface, picked by suffix in
 * createBySuffix. A ".dat" template loads its whole file in beginRead, lets the page deserialize
 * from those bytes and drops them in endRead; its cover is a separate ".png" beside it. An ".art"
 * template leaves storage to a zip package whose entry list is loaded by setFilePath, and later
 * reads look entries up there by kind. setFilePath therefore comes before any read, and it also
 * derives the name and the version, which is 10 or 11. Saving works for ".art" only and replaces
 * the target once every part has been written.
 */
#include "app/ui/ExportReport/template/reporttemplate.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "core/files/boundedread.h"
#include "core/paths/locationssetting.h"

#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>

#include <libxml/tree.h>

namespace Tarvik {

namespace {

// A regular file read whole, when it is at most `cap` bytes; empty otherwise.
QByteArray readBounded(const std::string& path, qint64 cap, bool* ok = nullptr)
{
    if (ok != nullptr)
        *ok = false;
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (path.empty() || !info.isFile() || info.size() > cap)
        return QByteArray();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QByteArray();
    // One byte more than the cap is requested, so a file that grew after the size check comes back
    // longer than the cap and is refused instead of being silently cut.
    const QByteArray bytes = readUpTo(in, cap + 1);
    if (bytes.size() > cap)
        return QByteArray();
    // An empty file and a refused one both return an empty array; only this flag tells them apart.
    if (ok != nullptr)
        *ok = true;
    return bytes;
}

bool removeIfPresent(const QString& path)
{
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to have
    // such a link deleted too. Nothing at the path counts as success.
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}

} // namespace

// ---------------------------------------------------------------------------------------
// The interface

ReportTemplate::~ReportTemplate() = default;

std::string ReportTemplate::name() const
{
    return m_name;
}

int ReportTemplate::version() const
{
    return m_version;
}

bool ReportTemplate::exists() const
{
    return false;
}

bool ReportTemplate::rename(const std::string&, const std::string&, int)
{
    return false;
}

bool ReportTemplate::remove()
{
    return false;
}

std::string ReportTemplate::slashed(const std::string& path)
{
    std::string out = path;
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

// Looks for "/" only, so callers pass a path that went through slashed(). "a/b.c/report.v2.art"
// gives "report.v2", and a file called just ".art" gives an empty name.
std::string ReportTemplate::nameOf(const std::string& path)
{
    const std::string last = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    const std::size_t dot = last.rfind('.');
    return dot == std::string::npos ? last : last.substr(0, dot);
}

ReportTemplate* ReportTemplate::createBySuffix(const std::string& path)
{
    const QString suffix = QFileInfo(QString::fromStdString(slashed(path))).suffix();
    ReportTemplate* made = nullptr;
    if (suffix == QLatin1String("dat"))
        made = new ReportTemplateV1;
    else if (suffix == QLatin1String("art"))
        made = new ReportTemplateV2;
    // The result is not checked: an ".art" file with an unparsable manifest still yields an
    // object, with an empty name and exists() false.
    if (made != nullptr)
        made->setFilePath(path);
    return made;
}

// ---------------------------------------------------------------------------------------
// ".dat"

bool ReportTemplateV1::setFilePath(const std::string& path)
{
    if (path.empty())
        return false;
    m_filePath = slashed(path);
    const std::size_t dot = m_filePath.rfind('.');
    // The substring keeps the dot: "t/page.dat" becomes "t/page.png".
    m_coverPath = dot == std::string::npos ? m_filePath + ".png" : m_filePath.substr(0, dot + 1) + "png";
    // The version is the leading qint32: 10, or 11 for anything else (also no file).
    beginRead();
    // QDataStream is big-endian by default, so the bytes 00 00 00 0A give 10. Fewer than four
    // bytes leave the 0, which ends up as version 11.
    qint32 head = 0;
    if (m_bytes.size() >= 4) {
        QDataStream stream(m_bytes);
        stream >> head;
    }
    m_version = head == 10 ? 10 : 11;
    endRead();
    m_name = nameOf(m_filePath);
    return true;
}

void ReportTemplateV1::beginRead()
{
    // A second call while bytes are loaded does nothing. A failed load still moves to state 2 with
    // empty bytes, and readContentPage then reports the failure.
    if (m_readState != 1)
        return;
    m_readState = 2;
    m_bytes = readBounded(m_filePath, kMaxFileBytes);
}

void ReportTemplateV1::endRead()
{
    m_readState = 1;
    m_bytes = QByteArray();
}

bool ReportTemplateV1::readContentPage(ContentPageItemObj* page)
{
    if (page == nullptr)
        return false;
    // A new stream starts at the first byte on each call, so the page also receives the leading
    // version number and can be read again before endRead.
    QDataStream stream(m_bytes);
    const bool read = page->readFromStream(stream);
    // The empty check catches a missing beginRead or a failed load, whatever the page itself
    // returned.
    const bool ok = read && stream.status() == QDataStream::Ok && !m_bytes.isEmpty();
    stream.resetStatus();
    return ok;
}

bool ReportTemplateV1::save(ContentPageItemObj*, const std::string&)
{
    return false;
}

bool ReportTemplateV1::readThumbnail(std::vector<char>& bytes)
{
    bool ok = false;
    const QByteArray cover = readBounded(m_coverPath, kMaxCoverBytes, &ok);
    bytes.assign(cover.constData(), cover.constData() + cover.size());
    return ok;
}

bool ReportTemplateV1::exists() const
{
    return !m_filePath.empty() && QFileInfo::exists(QString::fromStdString(m_filePath));
}

bool ReportTemplateV1::rename(const std::string& oldName, const std::string& newName, int kind)
{
    const QString dir = LocationsSetting::reportTemplatesDir(kind);
    const QString oldData = dir + QString::fromStdString(oldName) + QStringLiteral(".dat");
    const QString newData = dir + QString::fromStdString(newName) + QStringLiteral(".dat");
    // QFile::rename does not overwrite, so an existing template under the new name makes this fail
    // and stays untouched.
    if (!QFile::rename(oldData, newData)) {
        qWarning() << "template rename failed!";
        return false;
    }
    const QString oldCover = dir + QString::fromStdString(oldName) + QStringLiteral(".png");
    const QString newCover = dir + QString::fromStdString(newName) + QStringLiteral(".png");
    // A missing cover fails here as well, so a ".dat" without its ".png" keeps its old name.
    if (!QFile::rename(oldCover, newCover)) {
        qWarning() << "templateCover rename failed!";
        // The pair stays together under its old name.
        QFile::rename(newData, oldData);
        return false;
    }
    setFilePath(newData.toStdString());
    return true;
}

bool ReportTemplateV1::remove()
{
    // Both deletions run before the results are combined; joining the calls directly with && would
    // leave the cover behind when the data file cannot be deleted.
    const bool data = removeIfPresent(QString::fromStdString(m_filePath));
    const bool cover = removeIfPresent(QString::fromStdString(m_coverPath));
    return data && cover;
}

// ---------------------------------------------------------------------------------------
// ".art"

ReportTemplateV2::ReportTemplateV2() : m_package(std::make_unique<ReportTemplatePackage>()) {}

ReportTemplateV2::~ReportTemplateV2()
{
    m_package->close();
}

// A wrong suffix changes nothing. Past that check the old package is closed first, because open()
// does not clear earlier entries. If open() then fails, m_filePath is set while the package has no
// path: exists() is false, yet remove() still reaches the file.
bool ReportTemplateV2::setFilePath(const std::string& path)
{
    if (path.empty())
        return false;
    const std::string file = slashed(path);
    const std::string last = file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
    const std::size_t dot = last.rfind('.');
    if (dot == std::string::npos || last.substr(dot) != ".art")
        return false;
    m_filePath = file;
    m_package->close();
    if (!m_package->open(m_filePath))
        return false;
    // Being listed in the manifest is enough; the content of the system entry is not read.
    m_version = m_package->lastEntryOfKind(ReportTemplatePackage::System) ? 10 : 11;
    m_name = nameOf(m_filePath);
    return true;
}

void ReportTemplateV2::beginRead()
{
    m_package->openReader();
}

void ReportTemplateV2::endRead()
{
    m_package->closeReader();
}

// Works without beginRead too, since the package opens a reader on demand.
bool ReportTemplateV2::readContentPage(ContentPageItemObj* page)
{
    if (page == nullptr)
        return false;
    const auto content = m_package->lastEntryOfKind(ReportTemplatePackage::Content);
    if (!content)
        return false;
    std::vector<char> bytes;
    if (!m_package->readEntry(content->id, bytes))
        return false;
    const QByteArray text(bytes.data(), int(bytes.size()));
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(parseReportXml(text, ReportTemplatePackage::kContentCap));
    // A content entry that does not parse, or whose root is not a page, is a damaged template,
    // not an empty page.
    const xmlNodePtr root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (root == nullptr || root->type != XML_ELEMENT_NODE || xmlStrcmp(root->name, BAD_CAST "Page") != 0)
        return false;
    // The page gets the package to fetch pictures while it reads. The document is freed on return,
    // so nothing may keep pointers to its nodes.
    return page->fromXml(root, m_package.get());
}

bool ReportTemplateV2::writeContentXml(ContentPageItemObj* page)
{
    xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (doc == nullptr)
        return false;
    page->toXml(doc, m_package.get());
    xmlChar* memory = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &memory, &size, "UTF-8", 1);
    // A failed dump leaves memory null and size 0, which gives an empty vector, and addEntry
    // answers that with an empty id.
    const std::vector<char> bytes(reinterpret_cast<const char*>(memory), reinterpret_cast<const char*>(memory) + size);
    xmlFree(memory);
    xmlFreeDoc(doc);
    // An empty id only means there were no bytes. A failed zip write still returns an id and is
    // remembered in the package until closeWriter.
    return !m_package->addEntry(bytes, bytes.size(), ReportTemplatePackage::Content).id.empty();
}

bool ReportTemplateV2::writeThumbnail(ContentPageItemObj* page)
{
    const QPixmap shown = page->thumbnailPixmap();
    if (shown.isNull())
        return false;
    // The smaller ratio wins: 1200x1000 is scaled by 0.5 to 600x500. Small pictures are enlarged,
    // so 300x300 becomes 600x600.
    const QImage thumbnail = shown.toImage().scaled(kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!thumbnail.save(&buffer, "PNG"))
        return false;
    const std::vector<char> bytes(png.constData(), png.constData() + png.size());
    return !m_package->addEntry(bytes, bytes.size(), ReportTemplatePackage::Thumbnail).id.empty();
}

bool ReportTemplateV2::save(ContentPageItemObj* page, const std::string& path)
{
    return saveWith(page, path, false);
}

bool ReportTemplateV2::saveBuiltIn(ContentPageItemObj* page, const std::string& path)
{
    return saveWith(page, path, true);
}

// Moves only the package to the new path; m_filePath, m_name and m_version keep their values until
// setFilePath is called.
bool ReportTemplateV2::saveWith(ContentPageItemObj* page, const std::string& path, bool builtIn)
{
    if (page == nullptr || path.empty())
        return false;
    // Written anew: only the entries of this save are listed, whatever the old file held.
    m_package->close();
    m_package->setPath(slashed(path));
    if (!m_package->openWriter())
        return false;
    // The mark of a shipped template: an XML declaration without a root element.
    static const std::string kSystemXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::vector<char> system(kSystemXml.begin(), kSystemXml.end());
    // The manifest comes last because it lists the entries added up to that moment, pictures
    // included. The first failing step stops the chain.
    const bool written = writeContentXml(page) && writeThumbnail(page) &&
                         (!builtIn || !m_package->addEntry(system, system.size(), ReportTemplatePackage::System).id.empty()) &&
                         m_package->writeManifest();
    if (!written) {
        m_package->close(); // the writer's file is dropped, the previous package stays
        return false;
    }
    // This result decides the save, since write errors that addEntry only recorded surface here.
    return m_package->closeWriter();
}

bool ReportTemplateV2::readThumbnail(std::vector<char>& bytes)
{
    bytes.clear();
    const auto thumbnail = m_package->lastEntryOfKind(ReportTemplatePackage::Thumbnail);
    if (!thumbnail)
        return false;
    // Uses its own reader and closes it, which also ends one opened by beginRead; a later read
    // opens another on demand.
    m_package->openReader();
    const bool read = m_package->readEntry(thumbnail->id, bytes);
    m_package->closeReader();
    return read;
}

bool ReportTemplateV2::exists() const
{
    return !m_filePath.empty() && m_package->hasPath() && QFileInfo::exists(QString::fromStdString(m_filePath));
}

bool ReportTemplateV2::rename(const std::string& oldName, const std::string& newName, int kind)
{
    const QString dir = LocationsSetting::reportTemplatesDir(kind);
    const QString newPath = dir + QString::fromStdString(newName) + QStringLiteral(".art");
    if (!QFile::rename(dir + QString::fromStdString(oldName) + QStringLiteral(".art"), newPath)) {
        qWarning() << "template rename failed!";
        return false;
    }
    // Reopens the package under the new name, as it would otherwise keep looking at the old path.
    // The return value tells of the file move, not of this reload.
    setFilePath(newPath.toStdString());
    return true;
}

bool ReportTemplateV2::remove()
{
    return removeIfPresent(QString::fromStdString(m_filePath));
}

void ReportTemplateV2::beginWrite()
{
    m_package->openWriter();
}

void ReportTemplateV2::endWrite()
{
    m_package->closeWriter();
}

} // namespace Tarvik
