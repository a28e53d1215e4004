/*
 * Reads and writes a zip archive through a map of entries keyed by id. Reading goes from
 * manifest.xml into the map, then from an id to its path and through a capped zip reader that is
 * opened when needed. Writing runs openWriter, addEntry for each part, writeManifest and
 * closeWriter, in that order; the bytes pass from the zip writer through a small device into a
 * QSaveFile, which replaces the target only on commit. A failed write sets m_writeFailed instead
 * of stopping the caller, and closeWriter turns it into the final result.
 */
#include "app/ui/ExportReport/template/reporttemplatepackage.h"

#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "core/files/zippackage.h"

#include <QFileInfo>
#include <QSaveFile>

#include <libxml/tree.h>

#include <atomic>
#include <cstring>
#include <random>

namespace Tarvik {

namespace {

// Shared by the whole process, while the count of writes belongs to each device, so every newly
// opened writer counts from 1 again.
std::atomic<int> g_failWrite{0};

// The package's device: writes through to the file beside the target, and fails the n-th
// write when a test asks for it.
class PackageDevice : public QIODevice
{
public:
    // Opens itself so that the zip writer receives a device ready for writing. The target is not
    // owned and has to outlive this object.
    explicit PackageDevice(QIODevice* target) : m_target(target) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const int failAt = g_failWrite.load();
        // With 3, two writes pass, the third returns -1 and the fourth passes again. With 0
        // nothing is counted.
        if (failAt > 0 && ++m_writes == failAt)
            return -1;
        return m_target->write(data, size);
    }

private:
    QIODevice* m_target;
    int m_writes = 0;
};

const xmlChar* x(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// xmlGetProp returns a copy that must be released with xmlFree. A missing attribute and an empty
// one both give an empty string, so hasAttribute is asked where the difference matters.
std::string attributeOf(xmlNodePtr node, const char* name)
{
    xmlChar* value = xmlGetProp(node, x(name));
    if (value == nullptr)
        return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool hasAttribute(xmlNodePtr node, const char* name)
{
    return xmlHasProp(node, x(name)) != nullptr;
}

// A path inside the package that is only a name: never absolute, never climbing, no drive,
// no backslash, no NUL.
bool isPlainEntryPath(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos)
        return false;
    // The test for ".." is a plain substring search, so "a..b.png" is refused as well, while
    // "picture/ab.png" passes. The colon rule covers names such as "C:x".
    return path.find("..") == std::string::npos && path.find('\\') == std::string::npos &&
           path.find(':') == std::string::npos;
}

} // namespace

void ReportTemplatePackage::Testing::failWrite(int n)
{
    g_failWrite.store(n);
}

ReportTemplatePackage::ReportTemplatePackage() = default;

ReportTemplatePackage::~ReportTemplatePackage()
{
    close();
}

// Does not clear m_entries, so an object being reused is closed first; otherwise entries of the
// former file would stay listed. After a failure hasPath() is false.
bool ReportTemplatePackage::open(const std::string& path)
{
    if (path.empty())
        return false;
    m_path = path;
    m_directory.reset();
    openReader();
    if (!readManifest()) {
        close();
        return false;
    }
    closeReader();
    return true;
}

void ReportTemplatePackage::close()
{
    m_path.clear();
    m_entries.clear();
    closeReader();
    m_directory.reset();
    // The writer points to the device and the device to the file, so they are destroyed in that
    // order.
    m_writer.reset();
    m_device.reset();
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}

bool ReportTemplatePackage::openReader()
{
    if (m_path.empty())
        return false;
    m_reader.reset();
    // A regular file only: a name can point at anything.
    const QString file = QString::fromStdString(m_path);
    m_reader = std::make_unique<ZipPackageReader>(QFileInfo(file).isFile() ? file : QString(), m_directory);
    m_reader->setTotalLimit(kPackageCap);
    m_directory = m_reader->directory();
    return true;
}

void ReportTemplatePackage::closeReader()
{
    m_reader.reset();
}

bool ReportTemplatePackage::openWriter()
{
    if (m_path.empty())
        return false;
    // A write still in progress is abandoned here, torn down in the same order as in close().
    m_writer.reset();
    m_device.reset();
    if (m_file)
        m_file->cancelWriting();
    m_file = std::make_unique<QSaveFile>(QString::fromStdString(m_path));
    // Cleared for each new write, so an error of an earlier one cannot spoil this result.
    m_writeFailed = false;
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_file.reset();
        m_writeFailed = true;
        return false;
    }
    m_device = std::make_unique<PackageDevice>(m_file.get());
    m_writer = std::make_unique<ZipPackageWriter>(m_device.get());
    m_writer->setCompressionPolicy(ZipPackageWriter::AutoCompress);
    return true;
}

bool ReportTemplatePackage::closeWriter()
{
    if (!m_writer || !m_file)
        return false;
    // close() has to run first: it finishes the archive, and status() then covers that last step
    // too.
    const bool complete = m_writer->close() && !m_writeFailed && m_writer->status() == ZipPackageWriter::NoError;
    m_writer.reset();
    m_device.reset();
    m_directory.reset(); // the file is about to be replaced
    bool committed = false;
    if (complete) {
        committed = m_file->commit();
    } else {
        m_file->cancelWriting();
        // After cancelWriting, commit() discards the temporary file and leaves the target as it
        // was; its result is ignored because committed is already false.
        m_file->commit();
    }
    m_file.reset();
    return committed;
}

std::string ReportTemplatePackage::newId()
{
    static const char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device source;
    std::mt19937 generator(source());
    std::string id(16, '0');
    // The array also holds a terminating zero, so the modulus is 36 and not the array's size.
    for (char& c : id)
        c = alphabet[generator() % 36];
    return id;
}

std::string ReportTemplatePackage::mediaTypeOf(int kind)
{
    switch (kind) {
    case Content:
        return "text/xml";
    case System:
        return "system/xml";
    case Thumbnail:
        return "thumbnail/png";
    case Jpeg:
        return "img/jpeg";
    // This kind does not survive a round trip: it is listed as "img/png" with an empty path, and
    // readManifest skips entries whose path is empty.
    case Unstored:
    case Png:
        return "img/png";
    default:
        return "text/xml";
    }
}

int ReportTemplatePackage::kindOfMediaType(const std::string& mediaType)
{
    if (mediaType == "img/png")
        return Png;
    if (mediaType == "system/xml")
        return System;
    if (mediaType == "thumbnail/png")
        return Thumbnail;
    if (mediaType == "img/jpeg")
        return Jpeg;
    // Everything else lands here, "text/xml" and unknown types alike.
    return Content;
}

// The first three kinds have fixed names, so a package has one place for each. Picture names
// contain the id, which lets many of them coexist. An empty result means the entry is listed but
// not stored in the zip.
std::string ReportTemplatePackage::zipPathOf(int kind, const std::string& id)
{
    switch (kind) {
    case Content:
        return "content.xml";
    case System:
        return "system.xml";
    case Thumbnail:
        return "thumbnail/thumbnail.png";
    case Jpeg:
        return "picture/" + id + ".jpeg";
    case Png:
        return "picture/" + id + ".png";
    default:
        return {};
    }
}

// The path decides, not the media type: a Content entry listed as "other.xml" is read under the 32
// MiB picture cap.
qint64 ReportTemplatePackage::capOf(const std::string& path)
{
    if (path == "manifest.xml")
        return kManifestCap;
    if (path == "content.xml" || path == "system.xml")
        return kContentCap;
    if (path == "thumbnail/thumbnail.png")
        return kThumbnailCap;
    return kPictureCap;
}

// The entry gets its id and its place in the map even when the zip write fails or no writer is
// open; both cases only set m_writeFailed, so callers learn of them from closeWriter.
ReportPackageEntry ReportTemplatePackage::addEntry(const std::vector<char>& bytes, std::size_t size, int kind)
{
    ReportPackageEntry entry;
    entry.kind = kind;
    if (bytes.empty() || size == 0)
        return entry;
    entry.id = newId();
    entry.path = zipPathOf(kind, entry.id);
    if (!entry.path.empty()) {
        // The smaller value guards the copy: a size of 10 with 4 bytes given stores 4.
        const QByteArray data(bytes.data(), int(std::min(size, bytes.size())));
        if (!m_writer || !m_writer->addFile(QString::fromStdString(entry.path), data))
            m_writeFailed = true;
    }
    m_entries[entry.id] = entry;
    return entry;
}

ReportPackageEntry ReportTemplatePackage::addPictureEntry(const std::vector<char>& bytes)
{
    if (bytes.empty() || !hasPath())
        return ReportPackageEntry();
    return addEntry(bytes, bytes.size(), Png);
}

std::vector<ReportPackageEntry> ReportTemplatePackage::entries() const
{
    std::vector<ReportPackageEntry> list;
    for (const auto& entry : m_entries)
        list.push_back(entry.second);
    return list;
}

std::optional<ReportPackageEntry> ReportTemplatePackage::findEntry(const std::string& id) const
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return std::nullopt;
    return found->second;
}

std::optional<ReportPackageEntry> ReportTemplatePackage::lastEntryOfKind(int kind) const
{
    std::optional<ReportPackageEntry> last;
    // The map runs in ascending id order, so of "a1" and "k7" the latter wins. New ids are random,
    // so this need not be the entry added last.
    for (const auto& entry : m_entries)
        if (entry.second.kind == kind)
            last = entry.second;
    return last;
}

bool ReportTemplatePackage::readEntry(const std::string& id, std::vector<char>& bytes) const
{
    bytes.clear();
    const auto entry = findEntry(id);
    return entry && readFile(entry->path, bytes);
}

// Opening on demand changes m_reader and m_directory, hence the cast. Const calls on one package
// from several threads therefore need a lock outside. Without a path the reader stays null and the
// read fails.
bool ReportTemplatePackage::readFile(const std::string& path, std::vector<char>& bytes) const
{
    bytes.clear();
    // The reader opens on demand when the package has a file (a cell reads its picture while
    // the page reads).
    if (!m_reader && hasPath())
        const_cast<ReportTemplatePackage*>(this)->openReader();
    return readZipEntryData(m_reader.get(), bytes, path, capOf(path));
}

// Lists what m_entries holds at the time of the call, so entries added afterwards would be missing
// from the manifest. The manifest does not list itself.
bool ReportTemplatePackage::writeManifest()
{
    xmlDocPtr doc = xmlNewDoc(x("1.0"));
    if (doc == nullptr)
        return false;
    xmlNodePtr root = xmlNewNode(nullptr, x("manifest"));
    if (root == nullptr) {
        xmlFreeDoc(doc);
        return false;
    }
    xmlNewProp(root, x("manifest-version"), x("1.0"));
    // From here the document owns the root, and xmlFreeDoc releases both.
    xmlDocSetRootElement(doc, root);
    for (const auto& item : m_entries) {
        const ReportPackageEntry& entry = item.second;
        // The prefix is part of the name: it is declared nowhere, as the files always were.
        xmlNodePtr child = xmlNewChild(root, nullptr, x("manifest:file-entry"), nullptr);
        // xmlNewProp copies its strings, so the temporary from mediaTypeOf only has to live
        // through the call.
        xmlNewProp(child, x("media-type"), x(mediaTypeOf(entry.kind).c_str()));
        xmlNewProp(child, x("id"), x(entry.id.c_str()));
        xmlNewProp(child, x("full-path"), x(entry.path.c_str()));
    }
    xmlChar* memory = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &memory, &size, "UTF-8", 1);
    const QByteArray manifest(reinterpret_cast<const char*>(memory), size);
    xmlFree(memory);
    xmlFreeDoc(doc);
    if (manifest.isEmpty() || !m_writer)
        return false;
    if (!m_writer->addFile(QStringLiteral("manifest.xml"), manifest)) {
        m_writeFailed = true;
        return false;
    }
    return true;
}

bool ReportTemplatePackage::readManifest()
{
    std::vector<char> bytes;
    // A path with no file yet also passes here, which is how a template object can exist before
    // its first save.
    if (!readFile("manifest.xml", bytes))
        return true; // no manifest: an empty package
    const QByteArray text(bytes.data(), int(bytes.size()));
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(parseReportXml(text, kManifestCap));
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (root == nullptr)
        return false;
    auto entriesNamed = [root](const char* name) {
        std::vector<xmlNodePtr> found;
        for (xmlNodePtr child = root->children; child != nullptr; child = child->next)
            if (child->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(child->name), name) == 0)
                found.push_back(child);
        return found;
    };
    // With a declared prefix libxml2 splits the name and leaves "file-entry"; with an undeclared
    // one, as writeManifest produces, the name stays whole. The second spelling is tried only when
    // the first finds nothing.
    std::vector<xmlNodePtr> listed = entriesNamed("file-entry");
    if (listed.empty())
        listed = entriesNamed("manifest:file-entry");
    // Counted before incomplete entries are skipped: 4096 elements pass, 4097 refuse the whole
    // manifest.
    if (listed.size() > std::size_t(kMaxManifestEntries))
        return false;
    for (xmlNodePtr node : listed) {
        if (!hasAttribute(node, "id") || !hasAttribute(node, "full-path") || !hasAttribute(node, "media-type"))
            continue;
        ReportPackageEntry entry;
        entry.id = attributeOf(node, "id");
        entry.path = attributeOf(node, "full-path");
        entry.kind = kindOfMediaType(attributeOf(node, "media-type"));
        if (!isPlainEntryPath(entry.path))
            continue;
        // A repeated id replaces the earlier entry, so the last one in the manifest counts.
        m_entries[entry.id] = entry;
    }
    return true;
}

bool readZipEntryData(ZipPackageReader* reader, std::vector<char>& bytes, const std::string& name, qint64 cap)
{
    // Cleared before any check, so a false result does not leave bytes of an earlier read behind.
    bytes.clear();
    if (reader == nullptr || !reader->isValid())
        return false;
    QByteArray data;
    if (!reader->readFile(QString::fromStdString(name), data, cap))
        return false;
    bytes.assign(data.constData(), data.constData() + data.size());
    return true;
}

} // namespace Tarvik
