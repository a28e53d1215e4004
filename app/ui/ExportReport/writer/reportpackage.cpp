// The parts of an OpenDocument report that the report writer builds itself: the package
// started on the output, "styles.xml" from the styles template with the report's page
// header filled in, the header logos and the product logo that every page shows behind it.
#include "app/ui/ExportReport/writer/reportwriter.h"

#include "core/app/programworkerpool.h"
#include "core/files/boundedimage.h"
#include "core/paths/locationssetting.h"
#include "platform/brandkit/brandkit.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

namespace Tarvik {

namespace {

// The names of the three header pictures in the package.
const char* const kHeaderLogoNames[3] = {"LeftHeaderLogo", "CenterHeaderLogo", "RightHeaderLogo"};

const xmlChar* x(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// The first element child with this local name (the prefix is not looked at).
xmlNodePtr firstChildNamed(xmlNodePtr parent, const char* name)
{
    if (parent == nullptr)
        return nullptr;
    for (xmlNodePtr child = parent->children; child != nullptr; child = child->next)
        if (child->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(child->name), name) == 0)
            return child;
    return nullptr;
}

// The prefix is looked up through the node's ancestors, so the node must already hang in the tree.
// Set before xmlAddChild(), an attribute would end up without its namespace.
void setAttribute(xmlNodePtr node, const char* prefix, const char* name, const QString& value)
{
    xmlNsPtr ns = xmlSearchNs(node->doc, node, x(prefix));
    xmlNewNsProp(node, ns, x(name), x(value.toUtf8().constData()));
}

// The context must be in the tree for its prefix to be found. The new element belongs to nobody
// until the caller links it with xmlAddChild(); from then on xmlFreeDoc() frees it.
xmlNodePtr newElement(xmlNodePtr context, const char* prefix, const char* name)
{
    return xmlNewNode(xmlSearchNs(context->doc, context, x(prefix)), x(name));
}

QByteArray encodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null image and a failed save both give an empty array, so callers need to test nothing but
    // isEmpty().
    if (image.isNull() || !image.save(&buffer, "PNG"))
        bytes.clear();
    return bytes;
}

// A header logo at its own size, as PNG; empty when it cannot be read.
QByteArray headerLogoPng(const QString& fileName)
{
    // Not reduced as in loadHeaderLogo(): the package keeps the larger picture while its frame in
    // the styles gets the reduced size. A 600 x 300 logo is shown 3 x 1.5 cm.
    return encodePng(readBoundedImageFile(QDir(ReportWriter::headerLogoDir()).filePath(fileName)).image);
}

} // namespace

QString ReportWriter::headerLogoDir()
{
    return LocationsSetting::publicDataDir(QCoreApplication::applicationName()) + QStringLiteral("HeaderLogo") +
           QDir::separator();
}

QPixmap ReportWriter::loadHeaderLogo(const QString& fileName, int* width, int* height)
{
    // Zeroed first, so an empty name or an unreadable logo leaves 0 x 0 behind with the null
    // pixmap. Either pointer may be null.
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
    if (fileName.isEmpty())
        return QPixmap();
    const BoundedImage read = readBoundedImageFile(QDir(headerLogoDir()).filePath(fileName));
    QImage logo = read.image;
    if (logo.isNull()) {
        qWarning().noquote() << "ReportWriter::loadHeaderLogo:" << fileName << imageRefusalText(read);
        return QPixmap();
    }
    // Fitted into 300 x 200 with the aspect ratio kept; smaller logos stay as they are. 600 x 500
    // becomes 300 x 250 by its width, then 240 x 200 by its height.
    if (logo.width() > 300)
        logo = logo.scaledToWidth(300, Qt::SmoothTransformation);
    if (logo.height() > 200)
        logo = logo.scaledToHeight(200, Qt::SmoothTransformation);
    if (width != nullptr)
        *width = logo.width();
    if (height != nullptr)
        *height = logo.height();
    return QPixmap::fromImage(logo);
}

QByteArray ReportWriter::productLogoPng()
{
    // Re-encoded whatever the file's format: the package names it "Pictures/Logo.png".
    const QString path = QString::fromLocal8Bit(BrandkitSpace::Brandkit::getLogoPath().c_str());
    if (!path.isEmpty()) {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QByteArray png = encodePng(reader.read());
        if (!png.isEmpty())
            return png;
        qWarning().noquote() << "ReportWriter: the product logo" << path << "cannot be read:" << reader.errorString();
    }
    // Reached when no logo path is set, silently, or when its file cannot be read, after the
    // warning.
    return encodePng(BrandkitSpace::Brandkit::getLogoPix().toImage());
}

QByteArray ReportWriter::buildStylesPart(const ReportDocumentHeaderInfo& header)
{
    QFile file(QStringLiteral(":/Editor/File/styles.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray stylesTemplate = file.readAll();
    xmlDocPtr doc = xmlReadMemory(stylesTemplate.constData(), stylesTemplate.size(), "styles.xml", "UTF-8",
                                  XML_PARSE_NONET);
    // A template that does not parse is used as it is: the package still gets its styles, but the
    // report's header is not filled in.
    if (doc == nullptr)
        return stylesTemplate;
    // firstChildNamed() passes a null parent on, so a step missing from this chain simply leaves
    // the cell list empty.
    xmlNodePtr table = firstChildNamed(
        firstChildNamed(firstChildNamed(firstChildNamed(xmlDocGetRootElement(doc), "master-styles"), "master-page"),
                        "header"),
        "table");
    QList<xmlNodePtr> cells;
    for (xmlNodePtr cell = firstChildNamed(firstChildNamed(table, "table-row"), "table-cell"); cell != nullptr;
         cell = cell->next)
        if (cell->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(cell->name), "table-cell") == 0)
            cells.append(cell);
    // Filled in only for exactly three cells. k counts from 1 because the style names do (g1, p1,
    // c1), while the header parts, the cells and the logo names count from 0.
    if (cells.size() == 3) {
        for (int k = 1; k <= 3; ++k) {
            const ReportDocumentHeaderPart& part = header.part(k - 1);
            xmlNodePtr cell = cells[k - 1];
            xmlNodePtr paragraph = firstChildNamed(cell, "p");
            xmlNodePtr span = firstChildNamed(paragraph, "span");
            if (!part.enabled || span == nullptr)
                continue;
            if (part.usePicture) {
                int width = 0, height = 0;
                if (loadHeaderLogo(part.pictureName, &width, &height).isNull())
                    continue; // no frame for a logo that cannot be read
                const QString name = QString::fromLatin1(kHeaderLogoNames[k - 1]);
                xmlNodePtr frame = newElement(span, "draw", "frame");
                xmlAddChild(span, frame);
                // Named after its picture in the package, never after a folder of the author's.
                setAttribute(frame, "draw", "name", name);
                // A hundred logo pixels make one centimetre, as in drawPdfHeader(): 250 x 120
                // becomes "2.5cm" by "1.2cm".
                setAttribute(frame, "svg", "width", QStringLiteral("%1cm").arg(width / 100.0, 0, 'g', 6));
                setAttribute(frame, "svg", "height", QStringLiteral("%1cm").arg(height / 100.0, 0, 'g', 6));
                setAttribute(frame, "text", "anchor-type", QStringLiteral("as-char"));
                xmlNodePtr image = newElement(frame, "draw", "image");
                xmlAddChild(frame, image);
                // Has to match the name under which addPackageParts() stores the picture, such as
                // "Pictures/LeftHeaderLogo.png"; the package fails when a picture it refers to was
                // not stored.
                setAttribute(image, "xlink", "href", QStringLiteral("Pictures/") + name + QStringLiteral(".png"));
                setAttribute(frame, "draw", "style-name", QStringLiteral("g%1").arg(k));
                continue;
            }
            const QStringList lines = part.text.split(QLatin1Char('\n'));
            // The first line goes into the template's own span, and further lines get new
            // paragraphs in the same cell: "A\nB" in the second part puts B into a paragraph
            // styled p2 with a span styled c2. The call takes raw text, so "&" needs no escaping.
            xmlNodeAddContent(span, x(lines.first().toUtf8().constData()));
            for (int i = 1; i < lines.size(); ++i) {
                xmlNodePtr more = newElement(cell, "text", "p");
                xmlAddChild(cell, more);
                setAttribute(more, "text", "style-name", QStringLiteral("p%1").arg(k));
                xmlNodePtr moreSpan = newElement(more, "text", "span");
                xmlAddChild(more, moreSpan);
                setAttribute(moreSpan, "text", "style-name", QStringLiteral("c%1").arg(k));
                xmlNodeAddContent(moreSpan, x(lines[i].toUtf8().constData()));
            }
        }
    }
    xmlChar* memory = nullptr;
    int size = 0;
    xmlDocDumpFormatMemory(doc, &memory, &size, 1);
    QByteArray styles(reinterpret_cast<const char*>(memory), size);
    xmlFree(memory);
    xmlFreeDoc(doc);
    return styles.isEmpty() ? stylesTemplate : styles;
}

void ReportWriter::startPackage()
{
    if (m_format != 0)
        return;
    // Sets the count instead of raising it, so this must run before the first addResource(), whose
    // tasks would otherwise be forgotten.
    m_pending.store(1);
    // Posted before the styles task is started, so the device is set by the time addPackageParts()
    // runs. The count is lowered on failure too, or the waiting would not end; close() sees the
    // failure in m_packageFailed.
    runOnPackageThread([this] {
        if (!m_odf.setDevice(&m_file)) {
            qWarning() << "[FAIL] ReportWriter: the package could not be started";
            m_packageFailed.store(true);
        }
        lowerPending();
    });
    m_pending.fetch_add(1);
    const ReportDocumentHeaderInfo header = m_header;
    auto styles = [this, header] {
        const QByteArray part = buildStylesPart(header);
        const QByteArray logo = productLogoPng();
        runOnPackageThread([this, part, logo] {
            addPackageParts(part, logo);
            lowerPending();
        });
    };
    if (Quillon::BackgroundWorkGroup* pool = programWorkerPool())
        pool->enqueue(nullptr, styles);
    else
        styles();
}

void ReportWriter::addPackageParts(const QByteArray& styles, const QByteArray& logo)
{
    // Runs on the package thread. The test for a readable logo mirrors the one in
    // buildStylesPart(), so that frames and stored pictures go together.
    for (int k = 0; k < 3; ++k) {
        const ReportDocumentHeaderPart& part = m_header.part(k);
        if (!part.usePicture || !part.enabled)
            continue;
        // Stored as PNG, as its name says, and only when it can be read (as its frame).
        const QByteArray png = headerLogoPng(part.pictureName);
        if (!png.isEmpty())
            m_odf.addPicture(kHeaderLogoNames[k], png);
    }
    m_odf.addStylesAndLogo(styles, logo);
}

} // namespace Tarvik
