// Report templates: a stored content page offered when a report is made. ".dat" files
// (a data stream of the page written by earlier versions, read only) and ".art" packages
// (read and written). Templates arrive from outside: the files are read with bounds.
//
// createBySuffix, setFilePath, the package's open and manifest read, readThumbnail, exists,
// rename and remove make no QPixmap and no GUI object (the template manager runs them on
// the delayed-task thread); readContentPage and save run on the GUI thread.
#pragma once

#include "app/ui/ExportReport/template/reporttemplatepackage.h"
#include "core/files/boundedimage.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class ContentPageItemObj;

class ReportTemplate
{
public:
    virtual ~ReportTemplate();
    virtual bool setFilePath(const std::string& path) = 0;
    virtual void beginRead() = 0;
    virtual void endRead() = 0;
    virtual bool readContentPage(ContentPageItemObj* page) = 0;
    virtual bool save(ContentPageItemObj* page, const std::string& path) = 0;
    virtual bool readThumbnail(std::vector<char>& bytes) = 0;
    virtual std::string name() const;
    virtual int version() const;
    virtual bool exists() const;
    virtual bool rename(const std::string& oldName, const std::string& newName, int kind);
    virtual bool remove();
    virtual void beginWrite() = 0;
    virtual void endWrite() = 0;

    // A ".dat" or ".art" template by the exact (lower-case) suffix, with its path set (also
    // for a file that does not exist); null for any other suffix. The caller owns it.
    static ReportTemplate* createBySuffix(const std::string& path);

    const std::string& filePath() const { return m_filePath; }

    // The part after the last "/" up to its last "."; all of it without a ".".
    static std::string nameOf(const std::string& path);
    // Every backslash turned into "/".
    static std::string slashed(const std::string& path);

protected:
    std::string m_filePath;
    std::string m_name;
    int m_version = 11;
};

// The ".dat" template: read only.
class ReportTemplateV1 : public ReportTemplate
{
public:
    // Files above these sizes read as unreadable.
    static constexpr qint64 kMaxFileBytes = qint64(64) << 20;
    static constexpr qint64 kMaxCoverBytes = qint64(8) << 20;

    bool setFilePath(const std::string& path) override;
    void beginRead() override;
    void endRead() override;
    // True only when the page read its whole body from a clean stream over loaded bytes.
    bool readContentPage(ContentPageItemObj* page) override;
    bool save(ContentPageItemObj* page, const std::string& path) override;
    bool readThumbnail(std::vector<char>& bytes) override;
    bool exists() const override;
    // Renames the ".dat" and its cover in the template folder of the kind; when the cover
    // cannot follow, the ".dat" gets its old name back and the result is false.
    bool rename(const std::string& oldName, const std::string& newName, int kind) override;
    // False when a file exists and cannot be deleted.
    bool remove() override;
    void beginWrite() override {}
    void endWrite() override {}

    const std::string& coverPath() const { return m_coverPath; }

private:
    std::string m_coverPath;
    int m_readState = 1; // 1 idle, 2 bytes loaded
    QByteArray m_bytes;
};

// The ".art" package template.
class ReportTemplateV2 : public ReportTemplate
{
public:
    // Thumbnails fit this box.
    static constexpr int kThumbnailWidth = 600;
    static constexpr int kThumbnailHeight = 848;

    ReportTemplateV2();
    ~ReportTemplateV2() override;

    bool setFilePath(const std::string& path) override;
    void beginRead() override;
    void endRead() override;
    // False when the content entry is missing or unreadable, does not parse, has another root
    // than a page, or the page refuses it (the rows read so far stay in the page).
    bool readContentPage(ContentPageItemObj* page) override;
    // Writes the page, its thumbnail and the manifest beside the target and puts the package
    // in place only when all of it was written; the previous file stays otherwise.
    bool save(ContentPageItemObj* page, const std::string& path) override;
    // As save, and the package lists a "system.xml" entry, which marks a template shipped with
    // the program (read as version 10: neither renamed nor removed). Only the build tool that
    // makes the shipped templates writes it.
    bool saveBuiltIn(ContentPageItemObj* page, const std::string& path);
    bool readThumbnail(std::vector<char>& bytes) override;
    bool exists() const override;
    bool rename(const std::string& oldName, const std::string& newName, int kind) override;
    bool remove() override;
    void beginWrite() override;
    void endWrite() override;

    ReportTemplatePackage& package() { return *m_package; }

private:
    bool writeContentXml(ContentPageItemObj* page);
    bool writeThumbnail(ContentPageItemObj* page);
    bool saveWith(ContentPageItemObj* page, const std::string& path, bool builtIn);

    std::unique_ptr<ReportTemplatePackage> m_package;
};

} // namespace Tarvik
