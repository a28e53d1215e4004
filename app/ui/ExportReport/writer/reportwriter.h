// The report writer: takes a report page by page, line by line and cell by cell into a small
// page model, lays the model out as a QTextDocument of A4 pages and writes it as an
// OpenDocument text package, a PDF, HTML or plain text, chosen by the output's suffix. The
// pictures arrive as resources while the pages are written and are encoded or written by
// background tasks, at most eight outstanding at a time.
//
// The output replaces its target only once it is complete: the file is written beside the
// target and renamed over it by close(); a failure anywhere leaves the target as it was and
// no temporary file behind.
#pragma once

#include "app/ui/ExportReport/writer/qtextodfwriter.h"
#include "app/ui/ExportReport/writer/resourcemanager.h"
#include "core/settings/reportdocumentheaderinfo.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QSaveFile>
#include <QSize>
#include <QStringList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class QPainter;
class QTextCodec;
class QTextCursor;
class QTextDocument;

namespace Tarvik {

class ReportWriter : public ResourceManager
{
public:
    // The kinds of content a cell holds; the first field says which.
    struct Content
    {
        explicit Content(int k) : kind(k) {}
        virtual ~Content() = default;
        int kind;
    };
    struct TextContent : Content
    {
        TextContent() : Content(0) {}
        QString text;
        QColor colour;
    };
    // Entry 0 of colours, point sizes, bold flags and alignments belongs to the title, entry
    // i (from 1) to the i-th cell in row order.
    struct TableContent : Content
    {
        TableContent() : Content(1) {}
        int rows = 0; // body rows
        int cols = 0;
        bool hasTitle = true;
        bool frame = true;
        QString title;
        QStringList cells; // row by row
        QList<QColor> colours;
        QList<int> pointSizes;
        QList<bool> bolds;
        QList<int> alignments;
    };
    struct ImageContent : Content
    {
        ImageContent() : Content(2) {}
        QUrl url; // the picture resource
        QString caption;
    };
    // Lengths in centimetres; -1 is unset.
    struct Format
    {
        Format();
        int alignment = Qt::AlignLeft;
        QFont font;
        double width = -1.0;
        double height = -1.0;
        double unitWidth = -1.0;
        double unitHeight = -1.0;
    };
    struct LineItem
    {
        std::shared_ptr<const Content> content;
        std::shared_ptr<const Format> format;
    };
    struct LineFormat
    {
        double height = 0.0; // cm
        QList<LineItem> items;
    };
    // Page kinds: 1 cover, 2 summary, 3 content (and any other), 4 appendix.
    struct PageEntry
    {
        QList<std::shared_ptr<LineFormat>> lines;
        int kind = 3;
    };

    // Document geometry in pixels at 96 an inch.
    static constexpr double kCentimetre = 37.7952;
    static constexpr double kMargin = 75.5904;
    static constexpr double kPageWidth = 793.6992;
    static constexpr double kPageHeight = 1122.51744;
    // Outstanding picture tasks allowed when addResource returns.
    static constexpr int kMaxPendingPictures = 8;

    explicit ReportWriter(const QString& path);
    // Waits for the background tasks; an output not closed is dropped (the target stays).
    ~ReportWriter() override;

    // 0 ODF text, 1 PDF, 2 HTML, 3 plain text, from the suffix of a path.
    static int formatFromSuffix(const QString& path);
    int format() const { return m_format; }

    // Opens the output (beside its target) unless it is open; false with a warning when it
    // cannot be.
    bool write();
    void setHeaderInfo(const ReportDocumentHeaderInfo& header) { m_header = header; }
    const ReportDocumentHeaderInfo& headerInfo() const { return m_header; }
    void setBatchMode(bool batch) { m_batchMode = batch; }
    bool batchMode() const { return m_batchMode; }
    int coverLastPage() const { return m_coverLastPage; }

    // ODF only: starts the package on the output and builds its styles part and logos.
    void startPackage();

    bool beginPage(int kind);
    bool beginLine(double height);
    bool addText(const TextContent& content, const Format& format);
    bool addTable(const TableContent& content, const Format& format);
    bool addImage(const ImageContent& content, const Format& format);
    // Registers a picture of a size in centimetres and starts its task; returns its URL.
    QUrl addResource(const QSizeF& size, const QImage& image) override;
    // The page at index takes the last page's lines and kind; the last page goes.
    void moveLastPageTo(int index);

    int pageCount() const { return m_pages.size(); }
    const PageEntry& page(int index) const { return *m_pages.constFind(index); }
    int pendingCount() const { return m_pending.load(); }

    // Waits until no picture or package task is outstanding.
    void waitForGenerateFinished();
    // Lays out the page model and writes the output; false when the output is not open, the
    // format is unknown or writing failed.
    bool writeToFile();
    // Waits for the tasks, finishes the package and puts the output in place of the target;
    // false (the target untouched, no temporary file) when anything failed on the way or a
    // cancel was requested.
    bool close();

    // Asks a running or later writeToFile to stop: it answers false at its next check (before
    // each page and each picture it lays out or paints), and close() then drops the output.
    // Any thread.
    void requestCancel() { m_cancelRequested.store(true); }
    bool cancelRequested() const { return m_cancelRequested.load(); }

    // The document of the last writeToFile, for inspection (null before one).
    const QTextDocument* document() const { return m_document.get(); }
    // Drops that document; called on the thread that wrote the file, whose timers its layout
    // started (they cannot be stopped from another thread).
    void releaseDocument();

    // A header logo from the header-logo folder, at most 300 px wide and 200 px high; a null
    // pixmap and 0 x 0 when it cannot be read.
    static QPixmap loadHeaderLogo(const QString& fileName, int* width = nullptr, int* height = nullptr);
    static QString headerLogoDir();
    // "styles.xml" of the package: the template with the header filled in.
    static QByteArray buildStylesPart(const ReportDocumentHeaderInfo& header);
    // The product logo as PNG bytes: the brand's logo file, or the brand's drawn logo.
    static QByteArray productLogoPng();

    // Hooks of the tests: a delay in every picture encoding; PDF painting that fails; a
    // finished file that cannot take the target's place (as in a folder that cannot be
    // written).
    struct Testing
    {
        static void setEncodeDelayMs(int ms);
        static void setFailPdfPainting(bool fail);
        static void setFailCommit(bool fail);
        // Called (on the writing thread) at every cancel check of writeToFile; empty: none.
        static void setCancelCheckHook(std::function<void()> hook);
    };

private:
    void lowerPending();
    // Runs the tests' hook, then tells whether a cancel was requested.
    bool cancelCheck() const;
    void runOnPackageThread(std::function<void()> task);
    void addPackageParts(const QByteArray& styles, const QByteArray& logo);

    bool addContent(std::shared_ptr<const Content> content, const Format& format, int kind);
    void layOut(QTextDocument& document);
    void insertText(QTextCursor& cursor, const TextContent& content, const Format& format, double lineHeight);
    void insertTable(QTextCursor& cursor, const TableContent& content, const Format& format, bool pageBreak);
    void insertImage(QTextCursor& cursor, const ImageContent& content, const Format& format, bool pageBreak);
    bool writePdf(QTextDocument& document);
    bool writeHtml(QTextDocument& document);
    struct HeaderLogo
    {
        QPixmap pixmap;
        int width = 0;
        int height = 0;
    };
    using HeaderLogos = HeaderLogo[3];
    void drawPdfHeader(QPainter& painter, const HeaderLogos& logos) const;
    QString htmlPictureFolderName() const;
    void removeStaleHtmlPictures() const;

    QTextCodec* m_codec = nullptr;
    int m_format = 0;
    QString m_path;
    QSaveFile m_file;
    QTextOdfWriter m_odf;
    QMap<int, PageEntry> m_pages;
    std::atomic<int> m_pending{0};
    std::mutex m_pendingMutex;
    std::condition_variable m_pendingChanged;
    ReportDocumentHeaderInfo m_header;
    bool m_batchMode = false;
    int m_coverLastPage = -1;

    std::mutex m_pixelMutex;
    std::map<QUrl, QSize> m_pixelSizes;
    std::atomic<bool> m_packageFailed{false};
    std::atomic<bool> m_cancelRequested{false};
    bool m_written = false;
    // The pictures the HTML page names in its folder: what else lies there from an earlier
    // export under the same name goes once the page is in place.
    QStringList m_htmlPictures;
    bool m_closed = false;
    std::unique_ptr<QTextDocument> m_document;
};

} // namespace Tarvik
