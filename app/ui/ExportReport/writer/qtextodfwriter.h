// The OpenDocument text writer of the reports: turns the report's QTextDocument into an
// ".odt" package. The report writer opens the package on its output device, adds the
// header pictures, "styles.xml", the logo and the cell pictures as they are encoded, has
// "content.xml" written from the document (automatic styles and body), and finishes the
// package, which stores the manifest and the content and closes the archive.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStack>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QUrl>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QIODevice;
class QTextCodec;
class QTextDocument;
class QTextFormat;
class QTextFragment;
class QTextFrame;
class QTextList;
class QXmlStreamWriter;
class ZipPackageWriter;

namespace Tarvik {

class ResourceManager;

// Where the parts of a package go.
class QOutputStrategy
{
public:
    virtual ~QOutputStrategy();
    // Stores a part and lists it in the manifest.
    virtual void addFile(const QString& fileName, const QString& mimeType, const QByteArray& bytes) = 0;
    // Notes that the content refers to a part.
    virtual void addManifestEntry(const QString& fileName, const QString& mimeType);
    // Stores a part that is listed elsewhere.
    virtual void addRawFile(const QString& fileName, const QByteArray& bytes);
    // "Pictures/Picture<n>", the first being "Pictures/Picture2".
    virtual QString nextPictureName();

    QIODevice* contentStream = nullptr;
    int counter = 1;
};

// The zip package. One lock guards the archive, the manifest records and the picture counter,
// since the body is written on a worker while the cell pictures arrive on the delayed-task
// thread; the content buffer belongs to the body's writer alone.
class QZipStreamStrategy : public QOutputStrategy
{
public:
    QZipStreamStrategy();
    // Finishes a package that is still open.
    ~QZipStreamStrategy() override;

    // Starts the archive on the device with the stored "mimetype" part; false when the device
    // cannot be written.
    bool open(QIODevice* device);
    void addFile(const QString& fileName, const QString& mimeType, const QByteArray& bytes) override;
    void addManifestEntry(const QString& fileName, const QString& mimeType) override;
    void addRawFile(const QString& fileName, const QByteArray& bytes) override;
    QString nextPictureName() override;
    void addStylesAndLogo(const QByteArray& styles, const QByteArray& logo);

    // Stores "META-INF/manifest.xml" (every stored part once, in storage order, after "/")
    // and "content.xml" and closes the archive. False on any write failure, and when a
    // picture that the content or the styles refer to was never stored (logged "[FAIL]").
    bool finish();
    bool isOpen() const;

private:
    bool storePart(const QString& fileName, const QByteArray& bytes, const QString& mimeType);
    QByteArray manifest() const;

    mutable std::mutex m_mutex;
    QBuffer m_content;
    std::shared_ptr<ZipPackageWriter> m_zip;
    QStringList m_stored;
    QHash<QString, QString> m_types;
    QStringList m_referenced;
    bool m_failed = false;
};

class QTextOdfWriter
{
public:
    explicit QTextOdfWriter(ResourceManager* resources);
    // A package still open is finished and freed on the delayed-task thread, behind the
    // package steps already queued there.
    ~QTextOdfWriter();
    QTextOdfWriter(const QTextOdfWriter&) = delete;
    QTextOdfWriter& operator=(const QTextOdfWriter&) = delete;

    bool setDevice(QIODevice* device);
    // "Pictures/<name>.png", listed in the manifest.
    void addPicture(const std::string& name, const QByteArray& png);
    void addStylesAndLogo(const QByteArray& styles, const QByteArray& logo);
    // A registered resource picture, stored under resourcePictureName(url).
    void addResourcePicture(const QUrl& url, const QByteArray& png);
    // Writes "content.xml" into the package; false when the device cannot be written, there
    // is no open package, or the XML writer failed. On a thread other than the document's,
    // the document's root frame must exist already (QTextDocument::rootFrame() called on
    // the document's thread).
    bool writeAll(const QTextDocument* document);
    // Finishes and frees the package; false when any part of it failed.
    bool finishPackage();

    void setCodec(QTextCodec* codec) { m_codec = codec; }
    int masterPageTableFormat() const { return m_masterPageTableFormat; }
    void setMasterPageTableFormat(int index) { m_masterPageTableFormat = index; }

    // "A".."Z", "AA", "AB", ...: the name of a table column in the style names.
    static QString columnName(int column);
    // A fragment of inline objects only (pictures, charts): each of its characters is one.
    static bool isInlineObjects(const QTextFragment& fragment);

private:
    // A child of a frame in document order: a frame, or a block when `frame` is null.
    struct Child {
        const QTextFrame* frame = nullptr;
        QTextBlock block;
        int position = 0;
    };
    std::vector<Child> selectedChildren(const QTextFrame* frame) const;
    void writeFrame(QXmlStreamWriter& writer, const QTextFrame* frame);
    void writeParagraph(QXmlStreamWriter& writer, const QTextBlock& block);
    void closeLists(QXmlStreamWriter& writer);
    void writeText(QXmlStreamWriter& writer, const QString& text);
    void writeInlineObject(QXmlStreamWriter& writer, const QTextFragment& fragment);

    // content.xml's office:automatic-styles (qtextodfstyles.cpp).
    void writeAutomaticStyles(QXmlStreamWriter& writer, const QTextDocument* document);
    void collectReferences(const QTextFrame* frame, QSet<int>& blocks, QSet<int>& characters) const;
    void writeTableStyles(QXmlStreamWriter& writer, const QTextFrame* frame);
    void writeParagraphStyle(QXmlStreamWriter& writer, const QTextFormat& format, int index);
    void writeTextStyle(QXmlStreamWriter& writer, const QTextFormat& format, int index);
    void writeGraphicStyle(QXmlStreamWriter& writer, const QTextFormat& format, int index);
    void writeListStyle(QXmlStreamWriter& writer, const QTextFormat& format, int index);
    void writeSectionStyle(QXmlStreamWriter& writer, const QTextFormat& format, int index);

    const QString officeNS, textNS, styleNS, foNS, tableNS, drawNS, xlinkNS, svgNS;
    const QTextDocument* m_document = nullptr;
    QIODevice* m_device = nullptr;
    std::shared_ptr<QZipStreamStrategy> m_strategy;
    QTextCodec* m_codec = nullptr;
    QStack<QTextList*> m_listStack;
    ResourceManager* m_resources = nullptr;
    int m_masterPageTableFormat = -1;
};

// "Pictures/" and the URL's file name, fully decoded.
QString resourcePictureName(const QUrl& url);
// The text of the list numbering or bullet of a list style.
QString bulletText(int listStyle);

} // namespace Tarvik
