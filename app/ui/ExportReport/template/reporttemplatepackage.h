// The ".art" template package: a zip holding the content page as XML, its thumbnail, the
// pictures that cells store, and "manifest.xml" listing them under random ids. Packages come
// from outside (imports, other installations): every read is capped, paths inside are only
// ever looked up by exact name, and the XML goes through the report's safe parser. A package
// without a file (the cell clipboard's) stores nothing and finds nothing.
#pragma once

#include <QtGlobal>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QIODevice;
class QSaveFile;
class ZipPackageReader;
class ZipPackageWriter;
struct ZipPackageDirectory;

namespace Tarvik {

struct ReportPackageEntry
{
    std::string id;
    std::string path; // inside the zip
    int kind = 0;
};

class ReportTemplatePackage
{
public:
    // Entry kinds: 1 content.xml, 2 system.xml (a version-10 template), 3 the thumbnail,
    // 4 never stored, 5 a JPEG picture, 6 a PNG picture.
    enum Kind { Content = 1, System = 2, Thumbnail = 3, Unstored = 4, Jpeg = 5, Png = 6 };

    // Caps of single reads and of all reads of one reader.
    static constexpr qint64 kManifestCap = 1 << 20;
    static constexpr qint64 kContentCap = 16 << 20;
    static constexpr qint64 kThumbnailCap = 8 << 20;
    static constexpr qint64 kPictureCap = 32 << 20;
    static constexpr qint64 kPackageCap = qint64(128) << 20;
    static constexpr int kMaxManifestEntries = 4096;

    ReportTemplatePackage();
    virtual ~ReportTemplatePackage();
    ReportTemplatePackage(const ReportTemplatePackage&) = delete;
    ReportTemplatePackage& operator=(const ReportTemplatePackage&) = delete;

    // Takes the path and reads its manifest (a missing file, no zip or no manifest: an empty
    // package); false for an empty path or a manifest that cannot be parsed.
    bool open(const std::string& path);
    // Forgets the path and the entries; drops a writer not closed (its file is not written).
    void close();
    // Sets the path without reading anything (a package about to be written anew).
    void setPath(const std::string& path)
    {
        m_path = path;
        m_directory.reset();
    }
    const std::string& path() const { return m_path; }
    bool hasPath() const { return !m_path.empty(); }

    // A reader of the package's file, with the caps above. The zip directory that the first
    // reader finds is kept until the package is closed or given another path: the manifest,
    // the thumbnail and the content page are read by three readers, and each one after the
    // first takes the kept directory while the file still holds it (a large directory is most
    // of the cost of reading a template).
    bool openReader();
    void closeReader();
    // Starts writing the package beside its file; closeWriter puts it in place only when
    // every part and the central directory were written.
    bool openWriter();
    bool closeWriter();
    bool isWriting() const { return m_writer != nullptr; }

    // Adds the bytes under a new id (stored in the zip for kinds 1, 2, 3, 5, 6); an empty
    // entry for no bytes. Stores nothing without an open writer.
    ReportPackageEntry addEntry(const std::vector<char>& bytes, std::size_t size, int kind);
    // A PNG picture entry; the empty entry for no bytes or a package without a file.
    ReportPackageEntry addPictureEntry(const std::vector<char>& bytes);
    std::vector<ReportPackageEntry> entries() const;
    std::optional<ReportPackageEntry> findEntry(const std::string& id) const;
    // The last listed entry of a kind (in id order).
    std::optional<ReportPackageEntry> lastEntryOfKind(int kind) const;
    bool readEntry(const std::string& id, std::vector<char>& bytes) const;
    bool readFile(const std::string& path, std::vector<char>& bytes) const;

    bool writeManifest();
    bool readManifest();

    // A new id: 16 characters of 0-9 and a-z.
    static std::string newId();
    static std::string mediaTypeOf(int kind);
    static int kindOfMediaType(const std::string& mediaType);
    static std::string zipPathOf(int kind, const std::string& id);
    // The cap of one read of an entry at this path.
    static qint64 capOf(const std::string& path);

    // Test control: the package's n-th device write (from 1) fails; 0 for none.
    struct Testing
    {
        static void failWrite(int n);
    };

private:
    std::map<std::string, ReportPackageEntry> m_entries;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QIODevice> m_device;
    std::unique_ptr<ZipPackageWriter> m_writer;
    mutable std::unique_ptr<ZipPackageReader> m_reader;
    std::shared_ptr<const ZipPackageDirectory> m_directory;
    std::string m_path;
    bool m_writeFailed = false;
};

// The first entry of that exact name, read within `cap` (and the reader's total); false
// without a reader or such an entry.
bool readZipEntryData(ZipPackageReader* reader, std::vector<char>& bytes, const std::string& name, qint64 cap);

} // namespace Tarvik
