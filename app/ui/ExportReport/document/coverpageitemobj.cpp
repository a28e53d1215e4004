/*
 * Builds the cover page with a logo, a title and a property table, draws its thumbnail, and sends
 * it to a report writer. The constructor fixes which line holds which cell, but writing goes by
 * the type of the first cell in each line, so it also copes with changed lines. Scene lengths are
 * tenths of a millimetre on a sheet of 2100 x 2970, and the writer gets them in centimetres. Each
 * helper fills a format and a content for one cell and hands both to the writer, which must
 * already have begun a page and a line.
 */
#include "app/ui/ExportReport/document/coverpageitemobj.h"

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/coverpagetableitem.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/writer/reportwriter.h"
#include "core/units/units.h"

#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

// The page pictures live in this static library's resources.
static void initCoverPageResources()
{
    Q_INIT_RESOURCE(reportpages);
}

namespace Tarvik {

const char* const kCoverPageThumbnail = ":/Editor/ExportReportWidget/Images/ExportReportWidget/CoverPageItemObj.png";

namespace {

constexpr double kSheetHeight = 2970.0;
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

ReportWriter::Format coverFormat(int alignment, int pointSize)
{
    ReportWriter::Format format;
    format.alignment = alignment;
    // Only the family comes from the default report font; the size is the caller's.
    format.font = QFont(defaultReportFont().family(), pointSize);
    return format;
}

// The cell's size in centimetres.
void setCellSize(ReportWriter::Format& format, const ReportCellItem* cell)
{
    const QRectF rect = cell->rectInParent();
    // A cell of 640 x 300 scene units becomes 6.4 x 3 cm.
    format.width = rect.width() / 100.0;
    format.height = rect.height() / 100.0;
}

void writeLogo(ReportWriter* writer, LogoItem* logo)
{
    ReportWriter::Format format = coverFormat(kCentred, 9);
    setCellSize(format, logo);
    ReportWriter::ImageContent content;
    // The picture has to be registered first, because the image content refers to it by the
    // returned url.
    content.url = writer->addResource(QSizeF(format.width, format.height), logo->pixmap().toImage());
    writer->addImage(content, format);
}

void writeText(ReportWriter* writer, TextUnitItem* text)
{
    ReportWriter::Format format = coverFormat(text->alignment(), overlayFontPointSize(text->textSize()));
    format.font.setBold(text->textBold() != 0);
    setCellSize(format, text);
    ReportWriter::TextContent content;
    content.text = text->text();
    content.colour = text->textColor();
    writer->addText(content, format);
}

QColor colourOf(const QVariant& value)
{
    // A value that is no colour gives an invalid QColor, not black.
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor();
}

void writeTable(ReportWriter* writer, CoverPageTableItem* table)
{
    // Comes before anything is read from the table, so the rows and texts below are the refreshed
    // ones.
    table->refreshPropertyCells();
    ReportWriter::TableContent content;
    content.title = table->titleText();
    CustomCellItem* title = table->titleCell();
    // Visibility is asked relative to the parent, so a title that is switched on counts even while
    // the table itself is hidden.
    content.hasTitle = title && title->parentItem() && title->isVisibleTo(title->parentItem());
    content.frame = true;
    // These four lists start with an entry for the title, while the cells list has none. In a
    // table of 3 columns the cell in row 1, column 2 has its text at index 5 and its alignment,
    // colour, size and boldness at index 6. An entry left out would shift all that follow.
    content.alignments << table->titleAlignment();
    content.colours << (title ? title->textColor() : QColor());
    content.pointSizes << overlayFontPointSize(title ? title->pixelSize() : 0);
    content.bolds << (title && title->isBold());
    content.rows = table->rowCount();
    content.cols = table->columnCount();
    for (int row = 0; row < content.rows; ++row) {
        for (int column = 0; column < content.cols; ++column) {
            // The last argument of cellData picks the property: 0 text, 1 colour, 2 pixel size, 3
            // bold, 6 alignment.
            content.colours << colourOf(table->cellData(row, column, 1));
            content.pointSizes << overlayFontPointSize(table->cellData(row, column, 2).toInt());
            content.bolds << table->cellData(row, column, 3).toBool();
            content.cells << table->cellData(row, column, 0).toString();
            content.alignments << table->cellData(row, column, 6).toInt();
        }
    }
    ReportWriter::Format format = coverFormat(kCentred, 9);
    setCellSize(format, table);
    writer->addTable(content, format);
}

} // namespace

CoverPageItemObj::CoverPageItemObj() : ReportPageItemObj(nullptr), ISubject<CoverPageItemObj>(this)
{
    auto* lines = static_cast<QGraphicsLinearLayout*>(layout());
    lines->setContentsMargins(200, 200, 200, 200);
    lines->setSpacing(16);
    for (int i = 0; i < 3; ++i)
        appendLine();
    lines->insertStretch(0, 1);
    lineAt(0)->insertCell(new LogoItem(25, 12));
    setLinesAlignment(Qt::Alignment(kCentred));
    auto* title = new TextUnitItem(64, 3, 1, nullptr);
    if (title->textItem()) {
        // defaultTextOption returns a copy, so the changed option has to be set back on the
        // document.
        QTextOption option = title->textItem()->document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        title->textItem()->document()->setDefaultTextOption(option);
    }
    lineAt(1)->insertCell(title);
    if (title->textItem()) {
        // 24 points in the document: the title keeps its words whole on one line.
        title->setTextSize(85);
        title->setText(tr("Thermo-imaging reporName"));
        title->updateText();
    }
    lineAt(2)->insertCell(new CoverPageTableItem);
}

CoverPageItemObj::~CoverPageItemObj()
{
    deleteLines();
}

int CoverPageItemObj::type() const
{
    return Type;
}

QString CoverPageItemObj::pageTitle()
{
    return tr("TheCoverPagekICbwtNWrg");
}

QPixmap CoverPageItemObj::thumbnailPixmap()
{
    initCoverPageResources();
    QGraphicsScene* pageScene = scene();
    if (!pageScene)
        return QPixmap(QString::fromLatin1(kCoverPageThumbnail));
    QPixmap pixmap(2100, 2970);
    // If the large pixmap cannot be allocated, the stock picture is used instead.
    if (pixmap.isNull())
        return QPixmap(QString::fromLatin1(kCoverPageThumbnail));
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    pageScene->render(&painter, QRectF(0, 0, 2100, 2970), QRectF(0, 0, 2100, 2970), Qt::KeepAspectRatio);
    painter.end();
    return pixmap;
}

QString CoverPageItemObj::titleText() const
{
    QString text;
    for (int i = 0; i < lineCount(); ++i) {
        const ReportLineItemObj* line = lineAt(i);
        const QList<ReportCellItem*> texts = line ? line->cellsOfType(TextUnitItem::Type) : QList<ReportCellItem*>();
        if (!texts.isEmpty())
            text = static_cast<TextUnitItem*>(texts.first())->text();
    }
    return text;
}

bool CoverPageItemObj::writeToDocument(ReportWriter* writer)
{
    if (!writer)
        return false;
    // The page is begun even if it has no lines, so an empty cover still takes up its page.
    writer->beginPage(1);
    if (lineCount() == 0)
        return true;
    double used = 0.0;
    for (int i = 0; i < lineCount(); ++i) {
        if (const ReportLineItemObj* line = lineAt(i))
            used += line->geometry().height();
    }
    // Half of the height left over by the lines, in centimetres: lines of 1470 in total leave
    // 1500, which gives 7.5. The empty text below gets 500 units less before halving, here 5.
    writer->beginLine((kSheetHeight - used) / 200.0);
    ReportWriter::Format spacer = coverFormat(Qt::AlignHCenter, 9);
    spacer.unitHeight = (kSheetHeight - used - 500.0) / 200.0;
    writer->addText(ReportWriter::TextContent(), spacer);
    for (int i = 0; i < lineCount(); ++i) {
        // A line is begun before its cells are looked at, so an empty one still takes its place in
        // the document.
        writer->beginLine(0.0);
        const ReportLineItemObj* line = lineAt(i);
        const QList<ReportCellItem*> cells = line ? line->cellsOfType(-1) : QList<ReportCellItem*>();
        if (cells.isEmpty())
            continue;
        // Only the first cell of a line is written; if it is neither logo, table nor text, the
        // line stays empty.
        ReportCellItem* first = cells.first();
        if (auto* logo = graphicsItemCast<LogoItem>(first))
            writeLogo(writer, logo);
        else if (first->type() == CoverPageTableItem::Type)
            writeTable(writer, static_cast<CoverPageTableItem*>(first));
        else if (first->type() == TextUnitItem::Type)
            writeText(writer, static_cast<TextUnitItem*>(first));
    }
    return true;
}

} // namespace Tarvik
