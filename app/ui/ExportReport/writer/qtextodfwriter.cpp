/*
 * Writes a rich text document as an ODF text package: the document tree becomes content.xml, and
 * pictures, styles and a manifest go beside it in one zip. The writer walks frames, tables, lists
 * and text, and streams XML into a memory buffer owned by the zip strategy, while pictures and
 * styles enter the zip as they arrive. The calls follow an order: set the device, which opens the
 * zip, then write the document and add the parts, then finish the package, which stores the
 * manifest and the buffered content and closes the zip. Part names tie the pieces together,
 * because a picture named in the content or the styles must also have been stored by then.
 */
#include "app/ui/ExportReport/writer/qtextodfwriter.h"

#include "app/ui/ExportReport/writer/resourcemanager.h"
#include "core/files/boundedimage.h"
#include "core/files/filehelpers.h"
#include "core/files/zippackage.h"
#include "core/posting/taskprocessers.h"

#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QThread>
#include <QXmlStreamWriter>

namespace Tarvik {

namespace {

const QString kManifestNS = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
const QString kTextMimeType = QStringLiteral("application/vnd.oasis.opendocument.text");

// The fallback for parts stored without an explicit type. Whatever does not end in ".xml" counts
// as a PNG, so a part of another kind has to come in through addFile, which takes its type from
// the caller.
QString mediaTypeOf(const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".xml")))
        return QStringLiteral("text/xml");
    return QStringLiteral("image/png");
}

// A null frame gives false, because qobject_cast passes null through. selectedChildren relies on
// this, since its plain paragraphs carry no frame.
bool isTable(const QTextFrame* frame) { return qobject_cast<const QTextTable*>(frame) != nullptr; }

} // namespace

// Used both when a resource picture is stored and when the content refers to it, so the two names
// agree. Only the last path segment is kept: "qrc:/img/a.png" becomes "Pictures/a.png". Resources
// must therefore differ in file name, not just in folder.
QString resourcePictureName(const QUrl& url)
{
    return QStringLiteral("Pictures/%1").arg(url.fileName(QUrl::FullyDecoded));
}

// ---------------------------------------------------------------------------------------
// Output strategies

QOutputStrategy::~QOutputStrategy() = default;

// The default ignores the entry, so a strategy without a manifest need not override it. The same
// goes for addRawFile below.
void QOutputStrategy::addManifestEntry(const QString&, const QString&) {}

void QOutputStrategy::addRawFile(const QString&, const QByteArray&) {}

QString QOutputStrategy::nextPictureName()
{
    // The counter goes up before it is used, so no two calls on one strategy get the same number.
    // The name has no file extension, which is why the picture's type is passed to addFile
    // explicitly.
    return QStringLiteral("Pictures/Picture%1").arg(++counter);
}

QZipStreamStrategy::QZipStreamStrategy()
{
    // The content is collected in memory because the zip takes each part whole, and pictures are
    // added while the content is still being written. Writes to this buffer do not take the mutex,
    // so one thread at a time may write it, and finish must wait until that is done.
    m_content.open(QIODevice::WriteOnly);
    contentStream = &m_content;
}

QZipStreamStrategy::~QZipStreamStrategy()
{
    // A strategy dropped without finish still completes its package here, though nobody sees the
    // result. isOpen releases the mutex before finish takes it, as a std::mutex can not be locked
    // twice by one thread.
    if (isOpen())
        finish();
}

bool QZipStreamStrategy::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_zip != nullptr;
}

bool QZipStreamStrategy::open(QIODevice* device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_zip = std::make_shared<ZipPackageWriter>(device);
    // ODF wants the mimetype entry first in the zip and uncompressed, so that the file type can be
    // read at a fixed place. No other part may be added before this one.
    m_zip->setCompressionPolicy(ZipPackageWriter::NeverCompress);
    const bool stored = m_zip->addFile(QStringLiteral("mimetype"), kTextMimeType.toLatin1());
    m_zip->setCompressionPolicy(ZipPackageWriter::AutoCompress);
    if (!stored)
        m_failed = true;
    return stored;
}

// Every part after mimetype goes through here. The caller must already hold m_mutex, as this
// method does not lock. A closed package only gives false, while a duplicate name or a failed
// write also sets m_failed, which makes finish report failure even if all later parts succeed.
bool QZipStreamStrategy::storePart(const QString& fileName, const QByteArray& bytes, const QString& mimeType)
{
    if (m_zip == nullptr)
        return false;
    // A zip can hold two entries of one name, and readers then differ on which they take. The
    // second is refused and the first stays as it was.
    if (m_types.contains(fileName)) {
        qWarning().noquote() << "[FAIL] package part stored twice:" << fileName;
        m_failed = true;
        return false;
    }
    // A PNG is deflated already: stored as it is, not deflated a second time for nothing.
    const bool picture = mimeType == QLatin1String("image/png");
    m_zip->setCompressionPolicy(
        picture ? ZipPackageWriter::NeverCompress : ZipPackageWriter::AutoCompress);
    const bool added = m_zip->addFile(fileName, bytes);
    // The policy belongs to the zip writer and not to the part, so it is put back before the
    // failure check. Otherwise the parts after a picture would be stored uncompressed.
    m_zip->setCompressionPolicy(ZipPackageWriter::AutoCompress);
    if (!added) {
        m_failed = true;
        return false;
    }
    // Names are recorded only after a successful write, so the manifest lists nothing that is not
    // in the zip. The list keeps the storing order and the map gives the type and the quick
    // lookup.
    m_stored.append(fileName);
    m_types.insert(fileName, mimeType);
    return true;
}

void QZipStreamStrategy::addFile(const QString& fileName, const QString& mimeType, const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (storePart(fileName, bytes, mimeType))
        m_referenced.append(fileName);
}

// Notes that the content uses a part whose bytes come in separately through addRawFile, before or
// after this call. Nothing is stored here; finish compares the noted names with the stored ones.
void QZipStreamStrategy::addManifestEntry(const QString& fileName, const QString&)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_referenced.append(fileName);
}

void QZipStreamStrategy::addRawFile(const QString& fileName, const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    storePart(fileName, bytes, mediaTypeOf(fileName));
    if (fileName == QLatin1String("styles.xml")) {
        // The pictures the styles name (header pictures, the logo) must be in the package.
        static const QRegularExpression href(QStringLiteral("xlink:href=\"(Pictures/[^\"]+)\""));
        // Each match yields the path alone: xlink:href="Pictures/Logo.png" gives
        // Pictures/Logo.png. The names are only noted here, so the styles may be stored before the
        // pictures they refer to.
        auto matches = href.globalMatch(QString::fromUtf8(bytes));
        while (matches.hasNext())
            m_referenced.append(matches.next().captured(1));
    }
}

// The lock makes the counter step atomic, so threads adding pictures at the same time get
// different names. The later addFile locks again on its own, and other parts may be stored in
// between.
QString QZipStreamStrategy::nextPictureName()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return QOutputStrategy::nextPictureName();
}

void QZipStreamStrategy::addStylesAndLogo(const QByteArray& styles, const QByteArray& logo)
{
    // addRawFile takes the mutex for each part, so it must not be held here: locking it around
    // both calls would block forever.
    addRawFile(QStringLiteral("styles.xml"), styles);
    addRawFile(QStringLiteral("Pictures/Logo.png"), logo);
}

// Builds the manifest from the parts stored so far. It reads m_stored and m_types without locking,
// because finish calls it with the mutex held.
QByteArray QZipStreamStrategy::manifest() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    // A namespace declared before the first element is written out on that element, which gives
    // the root its prefix declaration. writeAll uses the same order for its eight prefixes.
    writer.writeNamespace(kManifestNS, QStringLiteral("manifest"));
    writer.writeStartDocument();
    writer.writeStartElement(kManifestNS, QStringLiteral("manifest"));
    writer.writeAttribute(kManifestNS, QStringLiteral("version"), QStringLiteral("1.2"));
    writer.writeEmptyElement(kManifestNS, QStringLiteral("file-entry"));
    writer.writeAttribute(kManifestNS, QStringLiteral("media-type"), kTextMimeType);
    writer.writeAttribute(kManifestNS, QStringLiteral("version"), QStringLiteral("1.2"));
    // The entry for "/" stands for the package as a whole and carries the document's own media
    // type.
    writer.writeAttribute(kManifestNS, QStringLiteral("full-path"), QStringLiteral("/"));
    QStringList parts = m_stored;
    parts.removeAll(QStringLiteral("mimetype"));
    // content.xml is stored after the manifest, so it is not in m_stored yet and is added by hand.
    // Its type is not in m_types either and comes from mediaTypeOf as text/xml. The manifest does
    // not list itself.
    parts.append(QStringLiteral("content.xml"));
    for (const QString& part : parts) {
        writer.writeEmptyElement(kManifestNS, QStringLiteral("file-entry"));
        writer.writeAttribute(kManifestNS, QStringLiteral("media-type"), m_types.value(part, mediaTypeOf(part)));
        writer.writeAttribute(kManifestNS, QStringLiteral("full-path"), part);
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

// Ends the package once: with the zip released, a second call gives false and later parts are
// refused. A missing picture does not stop it; the zip is still completed and closed, and the
// result is false.
bool QZipStreamStrategy::finish()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_zip == nullptr)
        return false;
    // The check waits until now because references and parts arrive in any order. A name referred
    // to several times is looked up each time, which does no harm.
    for (const QString& name : qAsConst(m_referenced)) {
        if (!m_types.contains(name)) {
            qWarning().noquote() << "[FAIL] the report refers to a picture that was never stored:" << name;
            m_failed = true;
        }
    }
    m_content.close();
    storePart(QStringLiteral("META-INF/manifest.xml"), manifest(), QStringLiteral("text/xml"));
    storePart(QStringLiteral("content.xml"), m_content.data(), QStringLiteral("text/xml"));
    if (!m_zip->close())
        m_failed = true;
    m_zip.reset();
    return !m_failed;
}

// ---------------------------------------------------------------------------------------
// Writer

QTextOdfWriter::QTextOdfWriter(ResourceManager* resources)
    : officeNS(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0")),
      textNS(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0")),
      styleNS(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0")),
      foNS(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")),
      tableNS(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0")),
      drawNS(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")),
      xlinkNS(QStringLiteral("http://www.w3.org/1999/xlink")),
      svgNS(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0")),
      m_strategy(std::make_shared<QZipStreamStrategy>()), m_resources(resources)
{
}

QTextOdfWriter::~QTextOdfWriter()
{
    // After finishPackage the pointer is empty and there is nothing to hand over. The strategy is
    // moved into a local first, so that the task's copy can outlive this writer.
    if (m_strategy) {
        // The last reference goes with the task: on the delayed-task thread, or here when
        // there is none.
        std::shared_ptr<QZipStreamStrategy> strategy = std::move(m_strategy);
        // The lambda is mutable because reset changes its captured pointer.
        DelayedProcesser::post([strategy]() mutable { strategy.reset(); });
    }
}

bool QTextOdfWriter::setDevice(QIODevice* device)
{
    // The device is kept for the writability check in writeAll; the package itself is opened right
    // away, so the mimetype entry is written during this call.
    m_device = device;
    return m_strategy && m_strategy->open(device);
}

void QTextOdfWriter::addPicture(const std::string& name, const QByteArray& png)
{
    // The name comes without its extension: "chart" is stored as Pictures/chart.png. It must not
    // repeat a name already in the package, or the package is marked as failed.
    if (m_strategy)
        m_strategy->addFile(QStringLiteral("Pictures/%1.png").arg(QString::fromStdString(name)),
                            QStringLiteral("image/png"), png);
}

void QTextOdfWriter::addStylesAndLogo(const QByteArray& styles, const QByteArray& logo)
{
    if (m_strategy)
        m_strategy->addStylesAndLogo(styles, logo);
}

void QTextOdfWriter::addResourcePicture(const QUrl& url, const QByteArray& png)
{
    if (m_strategy)
        m_strategy->addRawFile(resourcePictureName(url), png);
}

bool QTextOdfWriter::finishPackage()
{
    if (!m_strategy)
        return false;
    // Call this after writeAll has returned, since it takes the content buffer as it stands.
    // Dropping the strategy afterwards turns later additions into no-ops, and makes writeAll and
    // another finishPackage give false.
    const bool finished = m_strategy->finish();
    m_strategy.reset();
    return finished;
}

// True when the fragment consists only of object placeholders, one U+FFFC character per object.
// The empty check is needed because zero placeholders would equal a length of zero. A placeholder
// in text whose format has no object type is still written as text.
bool QTextOdfWriter::isInlineObjects(const QTextFragment& fragment)
{
    const QString text = fragment.text();
    return !text.isEmpty() && fragment.charFormat().objectType() != QTextFormat::NoObject &&
           text.count(QChar::ObjectReplacementCharacter) == text.length();
}

// Names columns as spreadsheets do, from a zero-based index: 0 is A, 25 is Z, 26 is AA. There is
// no zero digit, hence the n - 1 in both places. For column 26, n is 27 and gives A, then (27 - 1)
// / 26 = 1 gives another A, then n is 0.
QString QTextOdfWriter::columnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar('A' + (n - 1) % 26));
    return name;
}

bool QTextOdfWriter::writeAll(const QTextDocument* document)
{
    if (m_device != nullptr && !m_device->isWritable() && !m_device->open(QIODevice::WriteOnly)) {
        qWarning() << "QTextOdfWriter::writeAll: the device can not be opened for writing";
        return false;
    }
    if (!m_strategy || document == nullptr)
        return false;
    // The document makes its root frame on first use, as a child object: on another thread
    // than the document's that fails, so the owner must have made it already.
    if (document->thread() != QThread::currentThread() &&
        document->findChild<QTextFrame*>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
        qWarning() << "[FAIL] QTextOdfWriter::writeAll: the document has no root frame yet";
        return false;
    }
    m_document = document;
    // Lists left open by an earlier run that stopped midway would otherwise be closed in the new
    // output.
    m_listStack.clear();
    QXmlStreamWriter writer(m_strategy->contentStream);
    // The codec has to be set before writeStartDocument, because the XML declaration names the
    // encoding.
    if (m_codec != nullptr)
        writer.setCodec(m_codec);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeNamespace(officeNS, QStringLiteral("office"));
    writer.writeNamespace(textNS, QStringLiteral("text"));
    writer.writeNamespace(styleNS, QStringLiteral("style"));
    writer.writeNamespace(foNS, QStringLiteral("fo"));
    writer.writeNamespace(tableNS, QStringLiteral("table"));
    writer.writeNamespace(drawNS, QStringLiteral("draw"));
    writer.writeNamespace(xlinkNS, QStringLiteral("xlink"));
    writer.writeNamespace(svgNS, QStringLiteral("svg"));
    writer.writeStartDocument();
    writer.writeStartElement(officeNS, QStringLiteral("document-content"));
    writer.writeAttribute(officeNS, QStringLiteral("version"), QStringLiteral("1.2"));
    // The body refers to styles by names made from format indexes, so the styles must be named by
    // the same scheme for the same document. A table format with index 7 gives T7, its second
    // column T7.B, its first row T7.0 and its top left cell T7.A.0.
    writeAutomaticStyles(writer, document);
    writer.writeStartElement(officeNS, QStringLiteral("body"));
    writer.writeStartElement(officeNS, QStringLiteral("text"));
    writeFrame(writer, document->rootFrame());
    writer.writeEndElement(); // text
    writer.writeEndElement(); // body
    writer.writeEndElement(); // document-content
    writer.writeEndDocument();
    return !writer.hasError();
}

// Lists the children of a frame that are to be written, in document order. They are gathered first
// because the choice for one child depends on its neighbours, which the frame iterator does not
// show.
std::vector<QTextOdfWriter::Child> QTextOdfWriter::selectedChildren(const QTextFrame* frame) const
{
    std::vector<Child> all;
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        Child child;
        child.frame = it.currentFrame();
        child.block = it.currentBlock();
        // For a nested frame this is a position inside it. The enclosing table's cellAt maps that
        // position to the cell that holds the frame.
        child.position = child.frame != nullptr ? child.frame->firstPosition() : child.block.position();
        all.push_back(child);
    }
    std::vector<Child> selected;
    const bool root = frame == frame->document()->rootFrame();
    for (size_t i = 0; i < all.size(); ++i) {
        if (root) {
            // The document's first block is never written.
            if (i > 0)
                selected.push_back(all[i]);
            continue;
        }
        // The empty paragraphs around a nested table are left out.
        const bool table = isTable(all[i].frame);
        const bool beforeTable = i + 1 < all.size() && isTable(all[i + 1].frame);
        const bool afterTable = i >= 2 && isTable(all[i - 1].frame);
        if (!table && (beforeTable || afterTable))
            continue;
        selected.push_back(all[i]);
    }
    return selected;
}

// Writes a frame and, by recursion, the frames inside it. A table becomes a table element, another
// nested frame a section, and the root frame gets no element, as writeAll has already opened
// office:text. The end of the method must use the same test for closing.
void QTextOdfWriter::writeFrame(QXmlStreamWriter& writer, const QTextFrame* frame)
{
    const auto* table = qobject_cast<const QTextTable*>(frame);
    const int n = frame->formatIndex();
    if (table != nullptr) {
        writer.writeStartElement(tableNS, QStringLiteral("table"));
        writer.writeAttribute(tableNS, QStringLiteral("name"), QStringLiteral("T%1").arg(n));
        writer.writeAttribute(tableNS, QStringLiteral("style-name"), QStringLiteral("T%1").arg(n));
        for (int c = 0; c < table->columns(); ++c) {
            writer.writeEmptyElement(tableNS, QStringLiteral("table-column"));
            writer.writeAttribute(tableNS, QStringLiteral("style-name"), QStringLiteral("T%1.%2").arg(n).arg(columnName(c)));
        }
    } else if (frame != m_document->rootFrame()) {
        writer.writeStartElement(textNS, QStringLiteral("section"));
    }

    // A table's children come as one flat sequence, cell after cell, so rows and cells are opened
    // and closed by watching the position change. The value -1 means nothing is open yet, so row 0
    // and column 0 count as a step forward.
    int openRow = -1;
    int openColumn = -1;
    bool cellOpen = false;
    bool rowOpen = false;
    const bool cellStyles = table != nullptr && (table->format().borderStyle() != QTextFrameFormat::BorderStyle_None ||
                                                 table->format().hasProperty(QTextFormat::FrameHeight));
    auto closeCell = [&] {
        if (cellOpen) {
            // Lists end with their cell: the next cell starts its own.
            closeLists(writer);
            writer.writeEndElement();
            cellOpen = false;
        }
    };
    for (const Child& child : selectedChildren(frame)) {
        if (table != nullptr) {
            const QTextTableCell cell = table->cellAt(child.position);
            // The cell closes before its row does, since writeEndElement ends whatever was opened
            // last. A second paragraph in the same cell meets neither condition and joins the open
            // cell.
            if ((openRow >= 0 && cell.row() > openRow) ||
                (cell.row() == openRow && openColumn >= 0 && cell.column() > openColumn))
                closeCell();
            if (cell.row() > openRow) {
                if (rowOpen)
                    writer.writeEndElement();
                openRow = cell.row();
                // The column starts over with each row; otherwise column 0 of the new row would
                // not be greater than the last column and would get no cell.
                openColumn = -1;
                writer.writeStartElement(tableNS, QStringLiteral("table-row"));
                rowOpen = true;
                // The row's style is chosen by its first paragraph: a minimum line height there
                // marks a row that has a style of its own. Attributes must directly follow the
                // start of their element, before any cell is opened.
                if (cell.firstCursorPosition().blockFormat().lineHeightType() == QTextBlockFormat::MinimumHeight)
                    writer.writeAttribute(tableNS, QStringLiteral("style-name"), QStringLiteral("T%1.%2").arg(n).arg(openRow));
            }
            if (cell.column() > openColumn) {
                openColumn = cell.column();
                writer.writeStartElement(tableNS, QStringLiteral("table-cell"));
                cellOpen = true;
                if (cellStyles)
                    writer.writeAttribute(tableNS, QStringLiteral("style-name"),
                                          QStringLiteral("T%1.%2.%3").arg(n).arg(columnName(openColumn)).arg(openRow));
                if (cell.columnSpan() > 1)
                    writer.writeAttribute(tableNS, QStringLiteral("number-columns-spanned"), QString::number(cell.columnSpan()));
                if (cell.rowSpan() > 1)
                    writer.writeAttribute(tableNS, QStringLiteral("number-rows-spanned"), QString::number(cell.rowSpan()));
            }
        }
        if (child.frame != nullptr)
            writeFrame(writer, child.frame);
        else
            writeParagraph(writer, child.block);
    }
    // The last cell and row have no successor to close them, so they are closed here, from the
    // inside out.
    closeCell();
    if (rowOpen)
        writer.writeEndElement();
    // A frame's lists end inside it.
    closeLists(writer);
    if (table != nullptr || frame != m_document->rootFrame())
        writer.writeEndElement();
}

// Closes all open lists. Each nested list sits in a list-item of the list around it, so all but
// the outermost need two end tags: a depth of three takes five. The item of the last paragraph is
// already closed by writeParagraph.
void QTextOdfWriter::closeLists(QXmlStreamWriter& writer)
{
    while (!m_listStack.isEmpty()) {
        m_listStack.pop();
        writer.writeEndElement(); // list
        if (!m_listStack.isEmpty())
            writer.writeEndElement(); // the enclosing list-item
    }
}

void QTextOdfWriter::writeParagraph(QXmlStreamWriter& writer, const QTextBlock& block)
{
    QTextList* list = block.textList();
    if (list != nullptr) {
        // The indent is the nesting depth, and the size of m_listStack is the depth now open. A
        // paragraph of the list on top of the stack changes nothing and just adds an item.
        const int level = list->format().indent();
        if (m_listStack.isEmpty() || m_listStack.top() != list) {
            // Closes lists until the paragraph's own list is on top or there is room for it at its
            // level. With A and B open and a paragraph of A at level 1, B is closed and A goes on.
            // With a new list C at level 2, B is closed and C opens inside A.
            while (m_listStack.size() >= level && !m_listStack.isEmpty() && m_listStack.top() != list) {
                m_listStack.pop();
                writer.writeEndElement(); // list
                if (!m_listStack.isEmpty())
                    writer.writeEndElement(); // list-item
            }
            while (m_listStack.size() < level) {
                if (!m_listStack.isEmpty())
                    writer.writeStartElement(textNS, QStringLiteral("list-item"));
                writer.writeStartElement(textNS, QStringLiteral("list"));
                if (m_listStack.size() == level - 1) {
                    writer.writeAttribute(textNS, QStringLiteral("style-name"), QStringLiteral("L%1").arg(list->formatIndex()));
                    m_listStack.push(list);
                } else {
                    // A level that was skipped gets a list without a style, pushed as null. Null
                    // never equals a real list, so a later paragraph at that level closes it and
                    // opens its own. Going from no list straight to level 2 gives one null level
                    // and then the list.
                    m_listStack.push(nullptr);
                }
            }
        }
        writer.writeStartElement(textNS, QStringLiteral("list-item"));
    } else {
        closeLists(writer);
    }

    const QString paragraphStyle = QStringLiteral("p%1").arg(block.blockFormatIndex());
    // A block's length includes its separator, so 1 means an empty paragraph. It is still written,
    // to keep the blank line and its style.
    if (block.length() == 1) {
        writer.writeEmptyElement(textNS, QStringLiteral("p"));
        writer.writeAttribute(textNS, QStringLiteral("style-name"), paragraphStyle);
    } else {
        writer.writeStartElement(textNS, QStringLiteral("p"));
        writer.writeAttribute(textNS, QStringLiteral("style-name"), paragraphStyle);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool link = fragment.charFormat().hasProperty(QTextFormat::AnchorHref);
            const QString text = fragment.text();
            // Inline objects of one format next to each other share a fragment: each is
            // written as its own object.
            const bool objects = isInlineObjects(fragment);
            // Objects are completed inside the loop, each with its own link and span. Text goes
            // through once and leaves the loop with its span, and its link if there is one, still
            // open; the lines after the loop fill and close them. Three objects in one fragment
            // give three spans.
            for (int object = 0; object < (objects ? text.length() : 1); ++object) {
                if (link) {
                    writer.writeStartElement(textNS, QStringLiteral("a"));
                    writer.writeAttribute(xlinkNS, QStringLiteral("href"), fragment.charFormat().anchorHref());
                }
                // The empty runs around a span keep the automatic formatting from breaking
                // lines next to it.
                writer.writeCharacters(QString());
                writer.writeStartElement(textNS, QStringLiteral("span"));
                if (!objects)
                    break;
                writeInlineObject(writer, fragment);
                writer.writeEndElement(); // span
                if (link)
                    writer.writeEndElement();
            }
            if (objects)
                continue;
            writer.writeAttribute(textNS, QStringLiteral("style-name"), QStringLiteral("c%1").arg(fragment.charFormatIndex()));
            writeText(writer, text);
            writer.writeEndElement(); // span
            writer.writeCharacters(QString());
            if (link)
                writer.writeEndElement();
        }
        writer.writeCharacters(QString());
        writer.writeEndElement(); // p
    }
    if (list != nullptr)
        writer.writeEndElement(); // list-item
}

// Runs of spaces become text:s (ODF collapses plain ones), tabs text:tab and line separators
// text:line-break.
void QTextOdfWriter::writeText(QXmlStreamWriter& writer, const QString& text)
{
    const int n = text.length();
    // Here spaces counts the current run of spaces, and first is where the text not yet written
    // begins. The loop goes one step past the end so that a run at the very end is also written.
    int spaces = 0;
    int first = 0;
    for (int i = 0; i <= n; ++i) {
        const bool space = i < n && text.at(i) == QLatin1Char(' ');
        if (!space && spaces >= 2) {
            const int runStart = i - spaces;
            if (runStart > 0) {
                // One space stays as a plain character and the rest become text:s. For "a   b", i
                // is 4 and the run starts at 1: "a " is written, then text:s with a count of 2,
                // and "b" follows later. With two spaces the count is left out, as it defaults to
                // 1.
                writer.writeCharacters(text.mid(first, runStart - first + 1));
                writer.writeEmptyElement(textNS, QStringLiteral("s"));
                if (spaces - 1 > 1)
                    writer.writeAttribute(textNS, QStringLiteral("c"), QString::number(spaces - 1));
            } else {
                // A run at the start of the fragment goes entirely into text:s, because a plain
                // space there could be collapsed with what comes before it, or dropped at the
                // start of a paragraph.
                writer.writeEmptyElement(textNS, QStringLiteral("s"));
                writer.writeAttribute(textNS, QStringLiteral("c"), QString::number(spaces));
            }
            spaces = 0;
            first = i;
        }
        if (i == n)
            break;
        const QChar c = text.at(i);
        if (c == QChar::LineSeparator) {
            writer.writeCharacters(text.mid(first, i - first));
            writer.writeEmptyElement(textNS, QStringLiteral("line-break"));
            first = i + 1;
        } else if (c == QLatin1Char('\t')) {
            writer.writeCharacters(text.mid(first, i - first));
            writer.writeEmptyElement(textNS, QStringLiteral("tab"));
            first = i + 1;
            spaces = 0;
        } else if (space) {
            ++spaces;
        } else {
            spaces = 0;
        }
    }
    // After a run at the end, first equals n and nothing is left to write.
    if (first < n)
        writer.writeCharacters(text.mid(first));
}

// Writes one object as a draw:frame. An object that is not an image, or an image that can not be
// loaded, leaves an empty frame with no attributes, and the export goes on.
void QTextOdfWriter::writeInlineObject(QXmlStreamWriter& writer, const QTextFragment& fragment)
{
    writer.writeStartElement(drawNS, QStringLiteral("frame"));
    if (m_strategy && fragment.charFormat().isImageFormat()) {
        const QTextImageFormat image = fragment.charFormat().toImageFormat();
        // Qt resource paths need the qrc scheme in a URL: ":/img/a.png" becomes "qrc:/img/a.png".
        // Other names are taken as local files.
        const QUrl url = image.name().startsWith(QLatin1String(":/")) ? QUrl(QStringLiteral("qrc") + image.name())
                                                                     : QUrl::fromLocalFile(image.name());
        double width = image.hasProperty(QTextFormat::ImageWidth) ? image.width() : 0;
        double height = image.hasProperty(QTextFormat::ImageHeight) ? image.height() : 0;
        QString pictureName;
        if (m_resources != nullptr && m_resources->contains(url)) {
            pictureName = resourcePictureName(url);
            // The bytes of a shared resource are not stored here but by addResourcePicture, once
            // for all its uses; without that, finish reports failure. Its size comes from the
            // resource manager and replaces any size in the format.
            m_strategy->addManifestEntry(pictureName, QStringLiteral("image/png"));
            const QSize pixels = ResourceManager::pixelSize(m_resources->resourceSize(url));
            width = pixels.width();
            height = pixels.height();
        } else {
            QImage picture;
            // The document's own copy is tried first, as an image or as encoded bytes, and the
            // file on disk only if that gives nothing.
            const QVariant resource = m_document->resource(QTextDocument::ImageResource, url);
            if (resource.userType() == QMetaType::QImage)
                picture = resource.value<QImage>();
            else if (resource.userType() == QMetaType::QByteArray)
                loadBoundedImage(picture, resource.toByteArray());
            if (picture.isNull())
                picture = readBoundedImageFile(image.name()).image;
            if (!picture.isNull()) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                picture.save(&buffer, "PNG");
                // Each use stores its own PNG under a new name, so the same image used twice is in
                // the package twice.
                pictureName = m_strategy->nextPictureName();
                m_strategy->addFile(pictureName, QStringLiteral("image/png"), png);
            }
            // One missing side replaces both with the picture's own size. A width of 200 without a
            // height therefore does not keep the 200.
            if (width == 0 || height == 0) {
                width = picture.width();
                height = picture.height();
            }
        }
        if (!pictureName.isEmpty()) {
            // The frame is named after its picture in the package, never after the file it
            // came from: a cache path names the author's account and folders.
            writer.writeAttribute(drawNS, QStringLiteral("name"), QFileInfo(pictureName).completeBaseName());
            writer.writeAttribute(svgNS, QStringLiteral("width"), pixelsToPointText(width));
            writer.writeAttribute(svgNS, QStringLiteral("height"), pixelsToPointText(height));
            writer.writeAttribute(drawNS, QStringLiteral("style-name"), QStringLiteral("g%1").arg(fragment.charFormatIndex()));
            writer.writeAttribute(textNS, QStringLiteral("anchor-type"), QStringLiteral("as-char"));
            writer.writeStartElement(drawNS, QStringLiteral("image"));
            writer.writeAttribute(xlinkNS, QStringLiteral("href"), pictureName);
            writer.writeEndElement();
        }
    }
    writer.writeEndElement(); // frame
}

} // namespace Tarvik
