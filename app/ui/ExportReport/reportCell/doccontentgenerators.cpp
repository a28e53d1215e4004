/*
 * Turns report cells into the writer's text, image and table contents. A generate() call checks
 * its arguments, takes a base format from the cell's rectangle, fills one content object and hands
 * back the result of the writer's add call. Pictures pass through the OutputPixmap interface: the
 * exported image is registered with the writer first, and the content carries the URL that comes
 * back. Table contents are parallel lists built by appending, so the title's entries must go in
 * before those of the cells.
 */
#include "app/ui/ExportReport/reportCell/doccontentgenerators.h"

#include "app/ui/ExportReport/reportCell/curvechartitem.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/pseudocolorcellitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tablecellitem.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"
#include "app/ui/ExportReport/reportCell/textannotationitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/writer/reportwriter.h"
#include "app/ui/graphicsItem/outputpixmap.h"
#include "core/units/units.h"

#include <QFontMetricsF>

#include <algorithm>
#include <iterator>

namespace Tarvik {

namespace {

// Scene units are tenths of a millimetre.
constexpr double kSceneUnitsPerCm = 100.0;
constexpr int kLeft = 1;
// The text area's blank lines: the room below the text less this margin.
constexpr double kTextAreaMargin = 20.0;
constexpr int kNoteBlankLines = 2;
constexpr int kAnnotationBlankLines = 4;

// Types whose picture is written as a resource.
constexpr int kPictureResourceTypes[] = {RadiometricCellTypeId, PictureUnitTypeId, PictureUnitV2TypeId,
                                         LogoItemTypeId,        CurveChartTypeId,  HistogramChartTypeId};

// The starting format, which the generators then adjust: a cell of 950 by 400 scene units comes
// out as 9.5 by 4 cm.
ReportWriter::Format baseFormat(const ReportCellItem* cell)
{
    ReportWriter::Format format;
    format.font.setFamily(defaultReportFont().family());
    format.font.setPointSize(9);
    format.alignment = kLeft;
    const QRectF rect = cell->rectInParent();
    format.width = rect.width() / kSceneUnitsPerCm;
    format.height = rect.height() / kSceneUnitsPerCm;
    return format;
}

// The cast goes sideways from the cell to the OutputPixmap interface, so it needs the run-time
// check. A cell without that interface gives an empty URL, and the callers still write the image
// content with it.
QUrl pictureResource(ReportWriter* writer, ReportCellItem* cell, const QSizeF& sizeCm)
{
    auto* source = dynamic_cast<OutputPixmap*>(cell);
    if (!source)
        return QUrl();
    return writer->addResource(sizeCm, source->exportPixmap().toImage());
}

// Entry 0 of the lists: the title cell's values, or the defaults without one.
template <class Table>
void fillTitleEntries(ReportWriter::TableContent& content, const Table* table)
{
    content.title = table->titleText();
    content.hasTitle = table->isTitleVisible();
    // The top border alone decides the frame; the other sides are not looked at.
    content.frame = table->frameBorders()[BorderTop].visible;
    content.rows = table->rowCount();
    content.cols = table->columnCount();
    // A hidden title is no title: its entries take the defaults.
    const TableCellItem* title = table->isTitleVisible() ? table->titleCell() : nullptr;
    content.alignments << (title ? table->titleAlignment() : kLeft);
    content.colours << (title ? title->textColor() : QColor());
    content.pointSizes << (title ? reportFontPointSize(title->pixelSize()) : 9);
    content.bolds << (title ? title->isBold() : false);
}

// Adds one entry to each of the five lists, also where the cell has no colour of its own, because
// a skipped entry would shift the values of the cells after it. The title has no entry in cells,
// so that list is one shorter than the others: cells[0] goes with colours[1].
template <class Table>
void appendCellEntries(ReportWriter::TableContent& content, const Table* table, int row, int column)
{
    const QVariant colour = table->cellData(row, column, TableCellGrid::TextColorRole);
    content.colours << (colour.canConvert<QColor>() ? colour.value<QColor>() : QColor());
    content.pointSizes << reportFontPointSize(table->cellData(row, column, TableCellGrid::PixelSizeRole).toInt());
    content.bolds << table->cellData(row, column, TableCellGrid::BoldRole).toBool();
    content.cells << table->cellData(row, column, TableCellGrid::TextRole).toString();
    content.alignments << table->cellData(row, column, TableCellGrid::AlignmentRole).toInt();
}

// Goes row by row: in a table of 2 rows and 3 columns the cell at row 1, column 0 becomes
// cells[3].
template <class Table>
void appendEveryCell(ReportWriter::TableContent& content, const Table* table)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column)
            appendCellEntries(content, table, row, column);
    }
}

// The blank lines that stand for the free height below the first cell's text.
int blankLinesOf(const TableUnitItem* table, int most)
{
    const TableCellGrid* grid = table->grid();
    const TableCellItem* first = grid ? grid->cellAt(0, 0) : nullptr;
    if (!first)
        return 0;
    const QRectF textRect = table->cellData(0, 0, TableCellGrid::PaintedRectRole).toRectF();
    QFont font = defaultReportFont();
    font.setPixelSize(std::max(1, table->tableTextSize()));
    const int lineHeight = static_cast<int>(QFontMetricsF(font).lineSpacing());
    if (lineHeight <= 0)
        return 0;
    // With a cell 300 high, a text 100 high and a line height of 35, the room is 180 and holds 5
    // lines; a note then gets 2 and an annotation 4.
    const int room = static_cast<int>(first->height() - textRect.height() - kTextAreaMargin);
    if (room <= 0)
        return 0;
    return std::min(room / lineHeight, most);
}

bool writeTextArea(ReportWriter* writer, TableUnitItem* table, int mostBlankLines)
{
    ReportWriter::TableContent content;
    fillTitleEntries(content, table);
    if (table->rowCount() > 0 && table->columnCount() > 0) {
        appendCellEntries(content, table, 0, 0);
        // Extends the text appendCellEntries() has just added, so it must follow that call; last()
        // needs a list that is not empty.
        content.cells.last().append(QString(blankLinesOf(table, mostBlankLines), QLatin1Char('\n')));
    }
    return writer->addTable(content, baseFormat(table));
}

} // namespace

bool TextContentGenerator::generate(ReportWriter* writer, ReportCellItem* cell)
{
    if (!writer || !cell)
        return false;
    // The static_cast below relies on this exact type test.
    if (cell->type() != TextUnitItemTypeId && cell->type() != TextUnitItemV2TypeId)
        return false;
    if (!cell->pageItem())
        return false;
    auto* unit = static_cast<TextUnitItem*>(cell);
    ReportWriter::Format format = baseFormat(unit);
    const QSize units = unit->unitSize();
    format.unitWidth = units.width() * kCellUnitWidth / kSceneUnitsPerCm;
    format.unitHeight = units.height() * kCellUnitHeight / kSceneUnitsPerCm;
    format.font.setPointSize(reportFontPointSize(unit->textSize()));
    format.font.setBold(unit->textBold() != 0);
    format.alignment = unit->alignment();
    ReportWriter::TextContent content;
    content.text = unit->text();
    content.colour = unit->textColor();
    return writer->addText(content, format);
}

// A cell whose type is not in the resource list is still written, with an empty URL but with its
// size.
bool PictureContentGenerator::generate(ReportWriter* writer, ReportCellItem* cell)
{
    if (!writer || !cell)
        return false;
    ReportWriter::ImageContent content;
    const ReportWriter::Format format = baseFormat(cell);
    const QSizeF sizeCm(format.width, format.height);
    if (std::find(std::begin(kPictureResourceTypes), std::end(kPictureResourceTypes), cell->type())
        != std::end(kPictureResourceTypes))
        content.url = pictureResource(writer, cell, sizeCm);
    if (const auto* picture = graphicsItemCast<PictureUnitItem>(cell)) {
        // Visibility is asked relative to the cell, so a caption counts as shown even while the
        // cell or one of its parents is hidden.
        const RadiometricNameItem* caption = picture->captionItem();
        if (caption && caption->isVisibleTo(cell))
            content.caption = caption->name();
    }
    return writer->addImage(content, format);
}

bool RadioPictureContentGenerator::generate(ReportWriter* writer, ReportCellItem* cell)
{
    if (!writer || !cell || cell->type() != RadiometricCellTypeId)
        return false;
    auto* picture = static_cast<RadiometricCellItem*>(cell);
    ReportWriter::Format format = baseFormat(picture);
    // The bar must widen the format before the picture is registered, because the resource takes
    // its size from it: a picture 800 wide with a bar 60 wide is registered and written at 8.6 cm.
    // The height stays the picture's own.
    if (const PseudoColorCellItem* bar = picture->paletteCell()) {
        if (bar->isVisibleTo(picture))
            format.width += bar->rectInParent().width() / kSceneUnitsPerCm;
    }
    ReportWriter::ImageContent content;
    content.url = pictureResource(writer, picture, QSizeF(format.width, format.height));
    const RadiometricNameItem* caption = picture->captionItem();
    if (caption && caption->isVisibleTo(picture))
        content.caption = caption->name();
    return writer->addImage(content, format);
}

bool TableContentGenerator::generate(ReportWriter* writer, ReportCellItem* cell)
{
    if (!writer || !cell)
        return false;
    if (auto* custom = graphicsItemCast<CustomTableItem>(cell)) {
        // Comes before the entries are filled, since they copy the cell data as it is at that
        // moment.
        custom->refreshPropertyCells();
        ReportWriter::TableContent content;
        fillTitleEntries(content, custom);
        appendEveryCell(content, custom);
        return writer->addTable(content, baseFormat(custom));
    }
    auto* table = graphicsItemCast<TableUnitItem>(cell);
    if (!table)
        return false;
    // Notes and annotations are table units too, so they have to be picked out before the general
    // path below, which would write them without the blank lines.
    if (graphicsItemCast<NoteItemV2>(table))
        return writeTextArea(writer, table, kNoteBlankLines);
    if (graphicsItemCast<TextAnnotationItemV2>(table))
        return writeTextArea(writer, table, kAnnotationBlankLines);
    ReportWriter::TableContent content;
    fillTitleEntries(content, table);
    appendEveryCell(content, table);
    return writer->addTable(content, baseFormat(table));
}

} // namespace Tarvik
