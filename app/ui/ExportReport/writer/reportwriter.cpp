/*
 * Collects a report as pages, lines and items, lays them out in one QTextDocument and writes that
 * as an ODF package, PDF, HTML or plain text, chosen by the path's suffix. Pictures are encoded or
 * written in the background while the caller goes on adding; a pending count, raised before a task
 * is queued and lowered under a lock when it ends, tells when they are done. write() has to open
 * the output first. writeToFile() then waits for the count to reach zero, lays out and writes, and
 * close() commits the output or drops it.
 */
#include "app/ui/ExportReport/writer/reportwriter.h"

#include "core/app/programworkerpool.h"
#include "core/files/pngencoder.h"
#include "core/posting/taskprocessers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QTextTable>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

// The styles template lives in this static library's resources.
static void initReportWriterResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, hence this function outside Tarvik.
    // Without the call the linker may leave the library's resources out, and buildStylesPart()
    // would not find its template.
    Q_INIT_RESOURCE(reportwriter);
}

namespace Tarvik {

namespace {

// These switches hold for the whole process, not for one writer. They are atomic because the
// background tasks read them on other threads.
std::atomic<int> g_encodeDelayMs{0};
std::atomic<bool> g_failPdfPainting{false};
std::atomic<bool> g_failCommit{false};
// A std::function cannot be read and replaced at the same time, so the hook has a lock instead of
// being atomic.
std::mutex g_cancelHookMutex;
std::function<void()> g_cancelCheckHook;

// A picture as PNG bytes; a 1 x 1 transparent picture when it is null (a cell without a
// picture, a cover without a logo) or cannot be encoded (logged), so that the name the
// document gives it always holds a picture.
QByteArray pngBytes(const QImage& image, const QUrl& url)
{
    QByteArray bytes;
    if (!image.isNull()) {
        const std::vector<uint8_t> png = encodePng(image, PngCompression::Compact);
        bytes = QByteArray(reinterpret_cast<const char*>(png.data()), int(png.size()));
        if (bytes.isEmpty())
            qWarning().noquote() << "[FAIL] ReportWriter: the picture" << url.toString() << "could not be encoded";
    }
    // Catches both the null image and the failed encoding, and goes through Qt's own PNG writer
    // rather than the encoder that has just given nothing.
    if (bytes.isEmpty()) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        blank.save(&buffer, "PNG");
    }
    return bytes;
}

bool isGuiThread()
{
    // Without an application object no thread counts as the GUI thread.
    return QCoreApplication::instance() != nullptr && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Shared by table cells, pictures and captions. The margins are zero so that the cell padding and
// the line height alone set the spacing, and long lines may wrap.
QTextBlockFormat cellBlockFormat(int alignment)
{
    QTextBlockFormat block;
    block.setTopMargin(0);
    block.setBottomMargin(0);
    block.setLeftMargin(0);
    block.setRightMargin(0);
    block.setAlignment(Qt::Alignment(alignment));
    block.setNonBreakableLines(false);
    return block;
}

} // namespace

ReportWriter::Format::Format() : font(QStringLiteral("Microsoft YaHei UI"), 9) {}

void ReportWriter::Testing::setEncodeDelayMs(int ms)
{
    g_encodeDelayMs.store(ms);
}

void ReportWriter::Testing::setFailPdfPainting(bool fail)
{
    g_failPdfPainting.store(fail);
}

void ReportWriter::Testing::setFailCommit(bool fail)
{
    g_failCommit.store(fail);
}

void ReportWriter::Testing::setCancelCheckHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(g_cancelHookMutex);
    g_cancelCheckHook = std::move(hook);
}

// The hook is copied under the lock and called outside it, so it may itself replace the hook
// without a deadlock. The flag is read afterwards: a hook that requests the cancel is obeyed by
// this very check.
bool ReportWriter::cancelCheck() const
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(g_cancelHookMutex);
        hook = g_cancelCheckHook;
    }
    if (hook)
        hook();
    return m_cancelRequested.load();
}

ReportWriter::ReportWriter(const QString& path)
    : m_codec(QTextCodec::codecForName("utf-8")), m_format(formatFromSuffix(path)), m_path(path), m_file(path),
      m_odf(this)
{
    initReportWriterResources();
    m_odf.setCodec(m_codec);
    setMode(m_format == 1 ? 1 : 0);
}

// The background tasks hold a plain pointer to the writer, so they must be done before its members
// go. An output still open here was not committed and is dropped.
ReportWriter::~ReportWriter()
{
    waitForGenerateFinished();
    if (m_file.isOpen())
        m_file.cancelWriting();
}

// The number steers the whole writer: 0 is the ODF package, 1 PDF, 2 HTML and 3 plain text.
// "Report.v2.HTML" has the suffix "html" and gives 2; "folder.pdf/report" has none and gives 0.
int ReportWriter::formatFromSuffix(const QString& path)
{
    // The text after the last "." of the file name (a folder's dots do not count).
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return 2;
    if (suffix == QLatin1String("txt") || suffix == QLatin1String("plaintext"))
        return 3;
    if (suffix == QLatin1String("pdf"))
        return 1;
    return 0; // "odf", "opendocumentformat", "odt" and anything else
}

bool ReportWriter::write()
{
    // Calling this again while the output is open succeeds and leaves what is already written
    // alone.
    if (m_file.isOpen() && m_file.isWritable())
        return true;
    if (!m_file.open(QIODevice::WriteOnly)) {
        qWarning() << "ReportWriter::write: the device can not be opened for writing";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Background tasks

void ReportWriter::lowerPending()
{
    // Notified under the lock: a waiter that sees the count drop may destroy the writer at
    // once, condition variable included.
    std::lock_guard<std::mutex> lock(m_pendingMutex);
    // A task calls this once, as its last use of the writer, and also when its work failed.
    // Leaving it out on some path would keep waitForGenerateFinished() waiting for good.
    m_pending.fetch_sub(1);
    m_pendingChanged.notify_all();
}

void ReportWriter::runOnPackageThread(std::function<void()> task)
{
    // Every write into the package runs on the delayed-task thread, one at a time and in
    // posting order; without that thread (a tool or a test) here and now.
    if (!DelayedProcesser::post(task))
        task();
}

// Returns the URL while the picture may still be on its way; it can be relied on to be stored only
// after waitForGenerateFinished().
QUrl ReportWriter::addResource(const QSizeF& size, const QImage& image)
{
    const QUrl url = makeTempUrl();
    registerResource(url, size);
    {
        std::lock_guard<std::mutex> lock(m_pixelMutex);
        // Kept for insertImage(), which works out the size from the pixels when the format gives
        // none.
        m_pixelSizes[url] = image.size();
    }
    // Raised before the task is queued. Otherwise a fast task could lower the count first, and a
    // waiter could see zero with a picture still to come.
    const int outstanding = m_pending.fetch_add(1) + 1;
    if (m_format == 0) {
        // For the package the slow encoding runs on the pool, several pictures side by side, and
        // only the storing goes through the package thread. The pictures may therefore be stored
        // in another order than they were added.
        auto encode = [this, image, url] {
            if (const int delay = g_encodeDelayMs.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            const QByteArray png = pngBytes(image, url);
            runOnPackageThread([this, url, png] {
                m_odf.addResourcePicture(url, png);
                lowerPending();
            });
        };
        if (Quillon::BackgroundWorkGroup* pool = programWorkerPool())
            pool->enqueue(nullptr, encode);
        else
            encode();
    } else {
        // The other formats need the picture as a file, so the whole write runs as one task on the
        // package thread.
        runOnPackageThread([this, size, image, url] {
            if (const int delay = g_encodeDelayMs.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            if (!writeImage(size, image, url)) {
                qWarning().noquote() << "[FAIL] ReportWriter: the picture" << url.toString() << "could not be written";
                // A transparent picture of one pixel takes the failed one's place, so that the
                // document finds a file under the URL. The size is in centimetres, and 1 /
                // kCentimetre is one layout pixel.
                QImage blank(1, 1, QImage::Format_ARGB32);
                blank.fill(Qt::transparent);
                writeImage(QSizeF(1.0 / kCentimetre, 1.0 / kCentimetre), blank, url);
            }
            lowerPending();
        });
    }
    // The throttle: no more than eight tasks outstanding when this returns. The tasks need
    // neither the GUI thread nor this one, so the wait ends; it runs no events meanwhile.
    if (outstanding > kMaxPendingPictures) {
        // With nine tasks outstanding this waits until one has ended; the two that startPackage()
        // queues count as well. A caller on the delayed-task thread would hold up the very tasks
        // it waits for, so pictures must be added from another thread.
        std::unique_lock<std::mutex> lock(m_pendingMutex);
        const int backlog = m_pending.load();
        qInfo().noquote() << "addResource reserve NUM:" << backlog;
        m_pendingChanged.wait(lock, [this] { return m_pending.load() <= kMaxPendingPictures; });
    }
    return url;
}

void ReportWriter::waitForGenerateFinished()
{
    // Read under the lock: a task lowers the count and notifies holding it, so once this
    // sees the last one gone, that task is done with the writer.
    std::unique_lock<std::mutex> lock(m_pendingMutex);
    if (m_pending.load() <= 0)
        return;
    qInfo().noquote() << "waitForGenerateFinished NUM:" << m_pending.load();
    // On a thread with an event loop of its own other than the GUI thread (the delayed-task
    // thread deletes writers) the package tasks may be queued right here: run them.
    const bool ownLoop = !isGuiThread() && QThread::currentThread()->eventDispatcher() != nullptr;
    while (m_pending.load() > 0) {
        if (ownLoop) {
            // The package tasks run inside processEvents() and take this same lock in
            // lowerPending(); holding it here would deadlock.
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            lock.lock();
            // Kept short because a task that the pool posts to this thread does not signal the
            // condition; the next round has to pick it up from the event queue.
            m_pendingChanged.wait_for(lock, std::chrono::milliseconds(5));
        } else {
            m_pendingChanged.wait(lock);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The page model

bool ReportWriter::beginPage(int kind)
{
    // The model grows at its end: a line goes to the last page and an item to the last line. A
    // line without a page or an item without a line is refused with false. Nothing is laid out
    // before writeToFile().
    PageEntry page;
    page.kind = kind;
    m_pages.insert(m_pages.size(), page);
    return true;
}

bool ReportWriter::beginLine(double height)
{
    if (m_pages.isEmpty())
        return false;
    auto line = std::make_shared<LineFormat>();
    // In centimetres; zero or less leaves the height to the contents.
    line->height = height;
    m_pages.last().lines.append(line);
    return true;
}

bool ReportWriter::addContent(std::shared_ptr<const Content> content, const Format& format, int kind)
{
    // The kind is compared because layOut() picks the static_cast by it; content with a different
    // kind would be read as the wrong type.
    if (m_pages.isEmpty() || m_pages.last().lines.isEmpty() || content->kind != kind)
        return false;
    // Content and format are held as copies, so the caller may reuse or change its own objects
    // afterwards.
    m_pages.last().lines.last()->items.append({std::move(content), std::make_shared<const Format>(format)});
    return true;
}

bool ReportWriter::addText(const TextContent& content, const Format& format)
{
    return addContent(std::make_shared<const TextContent>(content), format, 0);
}

bool ReportWriter::addTable(const TableContent& content, const Format& format)
{
    return addContent(std::make_shared<const TableContent>(content), format, 1);
}

bool ReportWriter::addImage(const ImageContent& content, const Format& format)
{
    return addContent(std::make_shared<const ImageContent>(content), format, 2);
}

// The last page replaces the one at the index; the pages between do not shift. With five pages and
// index 2, page 4 takes the place of page 2 and four pages remain. An index out of range changes
// nothing.
void ReportWriter::moveLastPageTo(int index)
{
    const int count = m_pages.size();
    if (index < 0 || index >= count)
        return;
    if (index != count - 1)
        m_pages[index] = m_pages[count - 1];
    m_pages.remove(count - 1);
}

// ---------------------------------------------------------------------------------------
// Laying out

void ReportWriter::layOut(QTextDocument& document)
{
    document.setDocumentMargin(kMargin);
    document.setPageSize(QSizeF(kPageWidth, kPageHeight));
    // Creates the root frame on the document's own thread, which QTextOdfWriter::writeAll()
    // requires when it runs on another one.
    document.rootFrame();
    QTextCursor cursor(&document);
    const double textWidth = kPageWidth - 2 * kMargin;
    int previousKind = 0;
    for (int n = 0; n < m_pages.size(); ++n) {
        // Stopping here leaves a half-built document; writeToFile() checks again after the layout
        // and does not write it.
        if (cancelCheck())
            return;
        const PageEntry& page = m_pages[n];
        // In a batch, content pages follow each other without a break.
        const bool breakBefore = n > 0 && !(m_batchMode && page.kind == 3 && previousKind == 3);
        bool coverDone = false;
        for (int l = 0; l < page.lines.size(); ++l) {
            LineFormat& line = *page.lines[l];
            if (line.items.isEmpty()) {
                cursor.insertBlock();
                continue;
            }
            // Each column gets its item's width plus 10 pixels, and the last one also takes what
            // is left of the text width. For items of 100 and 200 pixels on 700, the rest is 700 -
            // 110 - 210 = 380, which makes the columns 110 and 590. Items that are too wide make
            // the rest negative and narrow the last column.
            QVector<QTextLength> widths;
            double available = textWidth;
            for (const LineItem& item : line.items)
                available -= std::max(item.format->width, 0.0) * kCentimetre + 10.0;
            for (int i = 0; i < line.items.size(); ++i) {
                double width = std::max(line.items[i].format->width, 0.0) * kCentimetre + 10.0;
                if (i == line.items.size() - 1)
                    width += available;
                widths.append(QTextLength(QTextLength::FixedLength, width));
            }
            // A line becomes a table of one row with a cell for each item, which is what puts the
            // items side by side. Its border style is none, so it does not show.
            QTextTableFormat table;
            table.setBorder(1);
            table.setBorderStyle(QTextFrameFormat::BorderStyle_None);
            table.setCellSpacing(0);
            table.setPadding(0);
            table.setCellPadding(2);
            table.setColumnWidthConstraints(widths);
            if (line.height > 0)
                table.setHeight(QTextLength(QTextLength::FixedLength, line.height * kCentimetre));
            else
                line.height = 0;
            const bool firstLineBreak = l == 0 && breakBefore;
            if (firstLineBreak)
                table.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextTable* inserted = cursor.insertTable(1, line.items.size(), table);
            cursor = inserted->cellAt(0, 0).firstCursorPosition();
            for (int i = 0; i < line.items.size(); ++i) {
                const LineItem& item = line.items[i];
                const int position = cursor.position();
                // The break is set on the line's table and passed on to the table or picture in
                // its first cell, which apply it only in the ODF format.
                const bool pageBreak = firstLineBreak && i == 0;
                switch (item.content->kind) {
                case 0:
                    insertText(cursor, static_cast<const TextContent&>(*item.content), *item.format, line.height);
                    break;
                case 1:
                    insertTable(cursor, static_cast<const TableContent&>(*item.content), *item.format, pageBreak);
                    break;
                case 2:
                    // Checked again before a picture, so that a cancel need not wait for the end
                    // of the page.
                    if (cancelCheck())
                        return;
                    insertImage(cursor, static_cast<const ImageContent&>(*item.content), *item.format, pageBreak);
                    break;
                default:
                    break;
                }
                cursor.setPosition(position);
                if (i + 1 < line.items.size())
                    cursor = inserted->cellAt(0, i + 1).firstCursorPosition();
            }
            if (page.kind == 1 && !coverDone) {
                // The cover's last page: where its first line ends; its frame gets the
                // cover's master page in the package.
                coverDone = true;
                // The pages are counted on a clone that holds everything up to this line, so the
                // growing document itself is not laid out halfway. If that fills one page the
                // result is 0, and writePdf() leaves the header off page 0.
                std::unique_ptr<QTextDocument> copy(document.clone());
                copy->setPageSize(document.pageSize());
                m_coverLastPage = copy->pageCount() - 1;
                m_odf.setMasterPageTableFormat(inserted->formatIndex());
            }
            // A block always follows a QTextTable, so one step on from its last position leads out
            // of it, to where the next line goes.
            cursor = inserted->lastCursorPosition();
            cursor.movePosition(QTextCursor::NextBlock);
        }
        previousKind = page.kind;
    }
}

void ReportWriter::insertText(QTextCursor& cursor, const TextContent& content, const Format& format, double lineHeight)
{
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(Qt::Alignment(format.alignment));
    // A minimum, not a fixed height: text larger than the line still makes it grow.
    if (lineHeight > 0)
        block.setLineHeight(lineHeight * kCentimetre, QTextBlockFormat::MinimumHeight);
    cursor.setBlockFormat(block);
    QTextCharFormat characters;
    characters.setFont(format.font);
    characters.setForeground(content.colour);
    cursor.insertText(content.text, characters);
}

void ReportWriter::insertTable(QTextCursor& cursor, const TableContent& content, const Format& format, bool pageBreak)
{
    QTextBlockFormat outer = cursor.blockFormat();
    outer.setAlignment(Qt::Alignment(format.alignment));
    cursor.setBlockFormat(outer);

    // Without rows or without columns there is no body at all. A title can still stand alone, as a
    // table of one row and one column; with no title either, nothing is inserted.
    int bodyRows = content.rows;
    int cols = content.cols;
    if (bodyRows <= 0 || cols <= 0)
        bodyRows = cols = 0;
    const int rows = bodyRows + (content.hasTitle ? 1 : 0);
    if (rows == 0)
        return;
    // Entry 0 is the title's, with or without a title; an empty list means left and centred.
    QList<int> alignments = content.alignments;
    if (alignments.isEmpty())
        alignments.append(Qt::AlignLeft | Qt::AlignVCenter);
    // The alignments as hexadecimal numbers, each followed by a dot: centred and then left, both
    // centred vertically, give "84.81.".
    QString description;
    for (int value : alignments)
        description += QStringLiteral("%1.").arg(value, 0, 16);

    QTextTableFormat table;
    table.setBorderStyle(content.frame ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    // A quarter of a pixel is the ODF text's hairline; painted into the PDF it comes out as
    // nothing, so there a border is one pixel of the page (0.75 pt).
    table.setBorder(m_format == 1 ? 1.0 : 0.25);
    table.setCellSpacing(0);
    table.setCellPadding(5);
    table.setMargin(0);
    table.setAlignment(Qt::Alignment(format.alignment));
    // Facts that travel with the table's format: the number of rows with the title's included,
    // whether the title is missing, and the alignments.
    table.setProperty(QTextFormat::UserProperty, rows);
    table.setProperty(QTextFormat::UserProperty + 1, !content.hasTitle);
    table.setProperty(QTextFormat::UserProperty + 2, description);
    if (pageBreak && m_format == 0)
        table.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // The width is shared equally: 12 cm over four columns gives 3 cm each. With no width there
    // are no constraints, and Qt sizes the columns by their contents.
    const double width = std::max(format.width, 0.0) * kCentimetre;
    QVector<QTextLength> widths;
    if (cols > 0)
        widths.fill(QTextLength(QTextLength::FixedLength, width / cols), cols);
    else
        widths.append(QTextLength(QTextLength::FixedLength, width));
    if (width > 0)
        table.setColumnWidthConstraints(widths);
    const int columns = std::max(cols, 1);
    QTextTable* inserted = cursor.insertTable(rows, columns, table);

    // Entry 0 stands for the title and entry i + 1 for body cell i in the alignments, sizes, bold
    // flags and colours, whereas content.cells starts with the first body cell. Lists that are too
    // short are allowed: the alignment falls back to entry 0, the rest to the format's font and
    // the default colour.
    auto cellText = [&](QTextCursor& at, int entry, const QString& text, bool title) {
        QTextBlockFormat block = cellBlockFormat(entry < alignments.size() ? alignments[entry] : alignments[0]);
        // Points to pixels at 96 per inch: 9 pt gives a line of 12 pixels.
        if (entry < content.pointSizes.size())
            block.setLineHeight(content.pointSizes[entry] / 0.75, QTextBlockFormat::FixedHeight);
        at.setBlockFormat(block);
        QTextCharFormat characters;
        QFont font = format.font;
        if (entry < content.pointSizes.size() && content.pointSizes[entry] > 0)
            font.setPointSize(content.pointSizes[entry]);
        // The title is bold whatever its entry in the bold flags says.
        if (title)
            font.setBold(true);
        else if (entry < content.bolds.size())
            font.setBold(content.bolds[entry]);
        characters.setFont(font);
        if (entry < content.colours.size() && content.colours[entry].isValid())
            characters.setForeground(content.colours[entry]);
        at.insertText(text, characters);
    };
    int row = 0;
    if (content.hasTitle) {
        inserted->mergeCells(0, 0, 1, columns);
        QTextCursor at = inserted->cellAt(0, 0).firstCursorPosition();
        cellText(at, 0, content.title, true);
        row = 1;
    }
    // With a title and three columns, cell 5 lands in row 1 + 5 / 3 = 2 and column 2, formatted by
    // entry 6. An empty body skips the loop, so there is no division by zero. Cells beyond the
    // given texts stay empty.
    for (int i = 0; i < bodyRows * cols; ++i) {
        QTextCursor at = inserted->cellAt(row + i / cols, i % cols).firstCursorPosition();
        cellText(at, i + 1, i < content.cells.size() ? content.cells[i] : QString(), false);
    }
}

void ReportWriter::insertImage(QTextCursor& cursor, const ImageContent& content, const Format& format, bool pageBreak)
{
    QTextBlockFormat outer = cursor.blockFormat();
    outer.setAlignment(Qt::Alignment(format.alignment));
    cursor.setBlockFormat(outer);
    QTextDocument* document = cursor.document();
    const QString file = content.url.toLocalFile();
    // Loaded from its file when needed (no data given here).
    document->addResource(QTextDocument::ImageResource, QUrl::fromLocalFile(file), QVariant());

    double widthCm = format.width;
    double heightCm = format.height;
    if (widthCm < 1e-6 || heightCm < 1e-6) {
        QSize pixels;
        {
            std::lock_guard<std::mutex> lock(m_pixelMutex);
            const auto found = m_pixelSizes.find(content.url);
            if (found != m_pixelSizes.end())
                pixels = found->second;
        }
        // Pixels at 96 per inch to centimetres, 0.3937 being the inches in one centimetre: 960
        // pixels are 10 inches or 25.4 cm. Both dimensions are replaced even when just one was
        // missing.
        widthCm = pixels.width() / 96.0 / 0.3937;
        heightCm = pixels.height() / 96.0 / 0.3937;
    }
    // A PDF page holds at most 25 cm of picture; the picture keeps its aspect ratio.
    if (m_format == 1 && heightCm > 25.0) {
        // The width has to be scaled before the height is overwritten: 20 x 50 cm becomes 10 x 25
        // cm.
        widthCm *= 25.0 / heightCm;
        heightCm = 25.0;
    }
    const double widthPx = widthCm * kCentimetre;
    const double heightPx = heightCm * kCentimetre;

    // The picture sits in a borderless table of one column, with the caption as a second row, so
    // the two are aligned together.
    QTextTableFormat frame;
    frame.setBorder(1);
    frame.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    frame.setCellSpacing(0);
    frame.setAlignment(Qt::Alignment(format.alignment));
    frame.setPadding(0);
    frame.setMargin(0);
    frame.setCellPadding(0);
    frame.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, widthPx)});
    if (pageBreak && m_format == 0)
        frame.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextTable* inserted = cursor.insertTable(content.caption.isEmpty() ? 1 : 2, 1, frame);

    QTextCursor at = inserted->cellAt(0, 0).firstCursorPosition();
    at.setBlockFormat(cellBlockFormat(Qt::AlignLeft));
    QTextImageFormat image;
    image.setName(file);
    // The paragraph around the picture is left-aligned, so the wanted alignment is kept on the
    // picture's format as well.
    image.setProperty(QTextFormat::UserProperty, format.alignment);
    image.setWidth(widthPx);
    image.setHeight(heightPx);
    at.insertImage(image);

    if (!content.caption.isEmpty()) {
        QTextCursor below = inserted->cellAt(1, 0).firstCursorPosition();
        QTextCharFormat characters;
        QFont font = format.font;
        // For the PDF the caption's size is set in pixels, 9 pt becoming 12. The format's font
        // must be given in points, since pointSizeF() is -1 for a font sized in pixels.
        if (m_format == 1)
            font.setPixelSize(int(font.pointSizeF() / 0.75));
        characters.setFont(font);
        QTextBlockFormat block = cellBlockFormat(Qt::AlignHCenter | Qt::AlignVCenter);
        block.setLineHeight(format.font.pointSizeF() / 0.75, QTextBlockFormat::FixedHeight);
        below.setBlockFormat(block);
        below.insertText(content.caption, characters);
    }
}

// ---------------------------------------------------------------------------------------
// Output

bool ReportWriter::writeToFile()
{
    if (!m_file.isOpen())
        return false;
    if (m_format < 0 || m_format > 3)
        return false;
    // Every picture is on disk (or in the package) before the document needs it, and the
    // package's device and parts are set up on the package thread before the content is
    // written into it.
    waitForGenerateFinished();
    if (cancelCheck())
        return false;
    // The document stays alive after writing, until releaseDocument() or the next call.
    m_document = std::make_unique<QTextDocument>();
    layOut(*m_document);
    if (cancelCheck())
        return false;
    bool written = false;
    switch (m_format) {
    case 0:
        written = m_odf.writeAll(m_document.get());
        break;
    case 1:
        written = writePdf(*m_document);
        break;
    case 2:
        written = writeHtml(*m_document);
        break;
    case 3: {
        QTextStream stream(&m_file);
        stream.setCodec(m_codec);
        stream << m_document->toPlainText();
        // The status is read after the flush, because text still in the stream's buffer has not
        // met a write error yet.
        stream.flush();
        written = stream.status() == QTextStream::Ok;
        break;
    }
    default:
        break;
    }
    // close() commits only when this is true; the early returns above do not set it.
    m_written = written;
    return written;
}

void ReportWriter::releaseDocument()
{
    m_document.reset();
}

bool ReportWriter::writePdf(QTextDocument& document)
{
    // Painted into the output beside the target; close() renames it over the target.
    QPdfWriter pdf(&m_file);
    // At 96 dots per inch one painter unit is one pixel of the layout, so the page sizes and
    // positions used in layOut() hold here unchanged.
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // The document brings its own margin, and drawPdfHeader() paints into the upper one.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setCreator(QCoreApplication::applicationName());
    QPainter painter;
    if (g_failPdfPainting.load() || !painter.begin(&pdf)) {
        qWarning() << "[FAIL] ReportWriter: the PDF could not be painted";
        return false;
    }
    painter.setFont(QFont(QStringLiteral("Microsoft YaHei"), 9));
    painter.setPen(QPen(Qt::black));
    // The header's logos are read once for all pages.
    HeaderLogos logos;
    for (int k = 0; k < 3; ++k) {
        const ReportDocumentHeaderPart& part = m_header.part(k);
        if (part.enabled && part.usePicture)
            logos[k].pixmap = loadHeaderLogo(part.pictureName, &logos[k].width, &logos[k].height);
    }
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (cancelCheck()) {
            painter.end();
            return false;
        }
        // The header is drawn in page coordinates, before the shift. Then the document moves up by
        // i pages, so that its strip from i * kPageHeight lands on this page. restore() takes the
        // shift back; otherwise it would add up from page to page.
        painter.save();
        if (i != m_coverLastPage)
            drawPdfHeader(painter, logos);
        painter.translate(0, -i * kPageHeight);
        document.drawContents(&painter, QRectF(0, i * kPageHeight, kPageWidth, kPageHeight));
        painter.restore();
        // A new page is begun only when another one follows, which avoids a blank page at the end.
        if (i + 1 < pages && !pdf.newPage()) {
            painter.end();
            return false;
        }
    }
    // Ending the painter completes the PDF, so its result decides whether the file counts as
    // written.
    return painter.end();
}

void ReportWriter::drawPdfHeader(QPainter& painter, const HeaderLogos& logos) const
{
    const double m = kMargin;
    const double W = 200.4279456;
    const double p = 3.6661344;
    // Qt alignment flags: left, centred and right, each with vertical centring (0x80).
    const int textAlignments[3] = {0x81, 0x84, 0x82};
    for (int k = 0; k < 3; ++k) {
        const ReportDocumentHeaderPart& part = m_header.part(k);
        if (!part.enabled)
            continue;
        if (!part.usePicture) {
            painter.drawText(QRectF(m + p + k * W, 0, W, m), textAlignments[k], part.text);
            continue;
        }
        const HeaderLogo& logo = logos[k];
        if (logo.pixmap.isNull())
            continue;
        // The same scale as in the ODF styles, a hundred logo pixels to the centimetre, limited to
        // the column's width and the height of the top margin.
        const double w = std::min(logo.width / 100.0 * kCentimetre, W);
        const double h = std::min(logo.height / 100.0 * kCentimetre, m);
        // Flush left, centred and flush right in the three columns. A logo 100 wide starts at m,
        // at about m + W + 50.2 and at about m + 2 * W + 100.4.
        const double x = k == 0 ? m : k == 1 ? m + W + (W - w) / 2 : m + 2 * W + (W - w);
        painter.drawPixmap(QRect(int(x), int((m - h) / 2), int(w), int(h)), logo.pixmap);
    }
}

QString ReportWriter::htmlPictureFolderName() const
{
    // Only the last suffix is cut off: "a.b.html" gives "a.b_files".
    return QFileInfo(m_path).completeBaseName() + QStringLiteral("_files");
}

bool ReportWriter::writeHtml(QTextDocument& document)
{
    // The pictures go into "<name>_files/" beside the page, which names them relatively: the
    // cache files they come from go with the writer.
    const QDir beside = QFileInfo(m_path).absoluteDir();
    const QString folder = htmlPictureFolderName();
    // The pictures are found first and renamed after: the fragments change as their formats do.
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    std::vector<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat() && !QFileInfo(fragment.charFormat().toImageFormat().name()).isRelative())
                pictures.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
        }
    bool copied = pictures.empty() || beside.mkpath(folder);
    for (Picture& picture : pictures) {
        const QString source = picture.format.name();
        const QString relative = folder + QLatin1Char('/') + QFileInfo(source).fileName();
        // QFile::copy() does not overwrite, so a picture left from an earlier export has to go
        // first.
        QFile::remove(beside.filePath(relative));
        if (!QFile::copy(source, beside.filePath(relative)))
            copied = false;
        picture.format.setName(relative);
        // Bare file names, as removeStaleHtmlPictures() compares them with the folder's entries.
        m_htmlPictures.append(QFileInfo(source).fileName());
        QTextCursor cursor(&document);
        // Selects exactly the picture's characters. Changing a format does not move text, so the
        // positions collected above stay valid through the loop.
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
    // One failed copy is enough to refuse the page, though the remaining pictures are still tried.
    if (!copied) {
        qWarning() << "[FAIL] ReportWriter: the pictures of the page could not be written beside it";
        return false;
    }
    QTextStream stream(&m_file);
    stream.setCodec(m_codec);
    // The codec's name goes into the page's charset declaration and has to be the codec the stream
    // encodes with.
    stream << document.toHtml(m_codec->name());
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

bool ReportWriter::close()
{
    waitForGenerateFinished();
    // A second call does nothing and returns false, even if the first one succeeded.
    if (m_closed)
        return false;
    m_closed = true;
    bool complete = m_written && !m_packageFailed.load() && !m_cancelRequested.load();
    // finishPackage() stands first so that it runs even when the report is already lost: it closes
    // and frees the package, which writes to m_file and so must end before the file does.
    if (m_format == 0)
        complete = m_odf.finishPackage() && complete;
    if (!m_file.isOpen())
        return false;
    if (!complete) {
        // Drops the file beside the target; the target keeps its bytes.
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    // A planned failure drops the finished file as a refused rename does.
    const bool committed = g_failCommit.load() ? (m_file.cancelWriting(), m_file.commit(), false) : m_file.commit();
    if (!committed)
        return false;
    // Done after the commit, because until then the earlier page is still in place and may refer
    // to these pictures.
    if (m_format == 2)
        removeStaleHtmlPictures();
    return true;
}

void ReportWriter::removeStaleHtmlPictures() const
{
    // Only the writer's own pictures are taken away; anything else in the folder stays.
    QDir folder(QFileInfo(m_path).absoluteDir().filePath(htmlPictureFolderName()));
    if (!folder.exists())
        return;
    for (const QString& name : folder.entryList({QStringLiteral("ReportPNG_*.png")}, QDir::Files))
        if (!m_htmlPictures.contains(name))
            folder.remove(name);
}

} // namespace Tarvik
