/*
 * Fills a one-cell table with the text remark kept in a linked picture's material and writes
 * edited text back to that material. Linking, notifications from the picture and reading XML all
 * end in refreshAnnotation(), which fetches the remark anew, so the cell holds a copy and the
 * material the original. The binary form goes through one writer and one reader shared by both
 * classes, with a flag for the title field; the two must keep the same field order.
 */
#include "app/ui/ExportReport/reportCell/textannotationitem.h"

#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/configUI/panels/textannotationconfigui.h"

#include <algorithm>

namespace Tarvik {

namespace {

constexpr qint64 kAnnotationTitleCap = 4096;
const char* const kStoredTitleKey = "NoteItem-Title2";

// Passes null and cells of another kind on as null, so callers need a single check.
RadiometricCellItem* annotationPicture(RadiometricCellItem* cell)
{
    return cell && cell->isTypeOf(RadiometricCellTypeId) ? cell : nullptr;
}

// The picture's material once it is analysed (an analysis is started otherwise).
TakedMaterial* analysedMaterial(RadiometricCellItem* picture)
{
    if (!picture)
        return nullptr;
    TakedMaterial* material = picture->findPageMaterial(picture->materialPath());
    // The analysis is asked for only once the material is found; a failed one counts as having no
    // material.
    return material && picture->ensureAnalysed() ? material : nullptr;
}

} // namespace

TextAnnotationItem::TextAnnotationItem()
    : TableUnitItem()
{
    initAnnotation();
}

TextAnnotationItem::TextAnnotationItem(int widthUnits, int nodeFlags)
    : TableUnitItem(widthUnits, 1, 1, nodeFlags)
{
    initAnnotation();
}

TextAnnotationItem::~TextAnnotationItem() = default;

// Runs inside the base constructor, before a derived object's members exist, so it must not depend
// on overrides or on the title map of the newer form.
void TextAnnotationItem::initAnnotation()
{
    setConfigUI(new TextAnnotationConfigUI(this));
    setTitleText(
        QCoreApplication::translate("Tarvik::TextAnnotationItem", "TheTextRemarksMRIZhdaCec"));
    // A click on the content selects the whole annotation, never the single cell.
    setCellData(0, 0, false, TableCellGrid::SelectableRole);
    setCellData(0, 0, true, TableCellGrid::WordWrapRole);
    refreshAnnotation();
}

int TextAnnotationItem::type() const
{
    return Type;
}

bool TextAnnotationItem::isTypeOf(int type) const
{
    return type == TextAnnotationItemTypeId || TableUnitItem::isTypeOf(type);
}

int TextAnnotationItem::cellKind() const
{
    return TextAnnotationCellKind;
}

std::string TextAnnotationItem::typeName() const
{
    return "textAnnoationCell";
}

// ---- the link and the content ----

void TextAnnotationItem::setLinkedCell(RadiometricCellItem* cell)
{
    RadiometricCellItem* picture = annotationPicture(cell);
    if (!picture)
        return;
    // Linking the same picture again returns early and does not refresh the text.
    RadiometricCellItem* current = linkedCell();
    if (current == picture)
        return;
    // The base also makes the picture the page's current one: that is put back.
    auto* page = qobject_cast<ReportPageItemObj*>(pageItem());
    // Example: the page's current picture is A and B gets linked. The base call makes B current,
    // and the lines after it set A again. Without a page there is nothing to restore.
    ReportCellItem* pageCurrent = page ? page->mainPictureCell() : nullptr;
    ReportCellItemWithLinkedPic::setLinkedCell(picture);
    if (page && page->mainPictureCell() != pageCurrent)
        page->setMainPictureCell(pageCurrent);
    refreshAnnotation();
}

void TextAnnotationItem::update(RadiometricCellItem* subject)
{
    Q_UNUSED(subject)
    refreshAnnotation();
}

void TextAnnotationItem::subjectDestroyed(RadiometricCellItem* subject)
{
    // The base drops the link first; refreshing before that would still read the remark of the
    // picture that is going.
    TableUnitItem::subjectDestroyed(subject);
    refreshAnnotation();
}

void TextAnnotationItem::refreshAnnotation()
{
    // Stays empty without a link, a material or an analysis, so the text of an earlier picture is
    // cleared and not left standing.
    QString remark;
    if (TakedMaterial* material = analysedMaterial(annotationPicture(linkedCell())))
        remark = QString::fromStdString(material->getTextRemark().strText);
    setAnnotationText(remark);
}

void TextAnnotationItem::setAnnotationText(const QString& text)
{
    if (rowCount() >= 1 && columnCount() >= 1)
        setCellData(0, 0, text, TableCellGrid::TextRole);
}

QString TextAnnotationItem::annotationText() const
{
    return cellData(0, 0, TableCellGrid::TextRole).toString();
}

bool TextAnnotationItem::saveAnnotationToMaterial(const QString& text)
{
    TakedMaterial* material = analysedMaterial(annotationPicture(linkedCell()));
    if (!material)
        return false;
    // Starts from the stored remark so that its other fields survive; only the text and its length
    // are replaced.
    TextRemarkInfo remark = material->getTextRemark();
    remark.strText = text.toStdString();
    // The length counts UTF-8 bytes, not characters: "Zoë" gives 4.
    remark.iLength = int32_t(remark.strText.size());
    material->setTextRemark(remark);
    material->setModified();
    return true;
}

// ---- XML ----

bool TextAnnotationItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    return writeCellElement(this, parent, package);
}

bool TextAnnotationItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    if (!cell || !package)
        return false;
    // The results of both reads are ignored: a cell without a property or link element still
    // counts as read.
    readPropertyXml(findXmlChildElement(cell, "property"), package);
    readLinkCellXml(findXmlChildElement(cell, "linkCell"));
    // Needed even after the link was read, since setLinkedCell() skips its own refresh for a null,
    // foreign or unchanged picture.
    refreshAnnotation();
    return true;
}

bool TextAnnotationItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    if (!property || !package)
        return false;
    return TableUnitItem::readPropertyXml(property, package);
}

// ---- stream ----

void TextAnnotationItem::writeRecord(QDataStream& stream, bool withTitle)
{
    // Without a page neither writer nor reader touches the stream, so nothing is written or
    // consumed.
    if (!pageItem()) {
        qWarning("pageObj is nullptr");
        return;
    }
    RadiometricCellItem* linked = linkedCell();
    stream << qint32(hAlignment()) << qint32(rowCount()) << qint32(columnCount());
    writeUnitBlock(stream, this);
    if (withTitle)
        stream << titleText();
    // The link is stored as the picture's position on the page; -1 and -1 stand for no link.
    stream << qint32(linked ? cellLineNum(linked) : -1)
           << qint32(linked ? cellOrdinalNum(linked) : -1);
}

void TextAnnotationItem::readRecord(QDataStream& stream, bool withTitle)
{
    if (!pageItem()) {
        qWarning("pageObj is nullptr");
        return;
    }
    qint32 alignment = 0;
    qint32 rows = 0;
    qint32 columns = 0;
    QSize maximum;
    QSize minimum;
    QRectF rect;
    QString title;
    qint32 line = -1;
    qint32 index = -1;
    // All fields go into locals first, so a truncated record leaves the item unchanged.
    stream >> alignment >> rows >> columns >> maximum >> minimum >> rect;
    if (stream.status() != QDataStream::Ok)
        return;
    if (withTitle && !readBoundedString(stream, &title, kAnnotationTitleCap))
        return;
    stream >> line >> index;
    if (stream.status() != QDataStream::Ok)
        return;
    // The picture must already be on the page at the stored position. If it isn't found, the read
    // ends before any layout is applied, though the record's fields are consumed. With -1 an
    // existing link is kept.
    if (line != -1 && index != -1) {
        auto* page = qobject_cast<ReportPageItemObj*>(pageItem());
        ReportCellItem* cell = page ? page->cellAt(line, index) : nullptr;
        if (!cell) {
            qWarning("pReportCellItem is nullptr");
            return;
        }
        auto* picture = graphicsItemCast<RadiometricCellItem>(cell);
        if (!picture) {
            qWarning("pRadioMetricCellItem is nullptr");
            return;
        }
        setLinkedCell(picture);
    }
    setHAlignment(alignment);
    // The stored column count is not applied; rows are only added, up to what a cell can show.
    const int wanted = std::min<qint32>(rows, kMaxTableRows);
    if (wanted > rowCount())
        appendRows(wanted - rowCount());
    setMaximumUnitSize(maximum.width(), maximum.height());
    // A stored minimum width below 1 keeps the present minimum size.
    if (minimum.width() >= 1)
        setMinimumUnitSize(minimum.width(), minimum.height());
    setRectInParent(rect, true);
    if (withTitle)
        setTitleText(shownTitle(title));
}

QString TextAnnotationItem::shownTitle(const QString& stored) const
{
    return stored;
}

QDataStream& TextAnnotationItem::serialize(QDataStream& stream)
{
    // The flag must match the one in deserialize(): reading a title that was not written would
    // take the link numbers for a string.
    writeRecord(stream, false);
    return stream;
}

QDataStream& TextAnnotationItem::deserialize(QDataStream& stream)
{
    readRecord(stream, false);
    return stream;
}

// ---- TextAnnotationItemV2 ----

TextAnnotationItemV2::TextAnnotationItemV2(int widthUnits)
    : TextAnnotationItem(widthUnits, 1)
{
    initTitleMap();
}

// Meant to run once, after the base constructor has made the row; a second run would start from
// the raised height.
void TextAnnotationItemV2::initTitleMap()
{
    // About five times the room of a plain row for the text; a longer text still grows it (the
    // fitted text would otherwise shrink the row again).
    const double height = grid() ? grid()->rowHeight(0) : 20.0;
    // Only the part above 20 is multiplied: a row of 30 becomes 70, while 20, also the fallback
    // without a grid, stays 20.
    const double tall = (height - 20.0) * 5.0 + 20.0;
    setFirstRowMinimumHeight(tall);
    setRowHeight(0, tall);
    m_titleMap.insert(QString::fromLatin1(kStoredTitleKey),
        QCoreApplication::translate("Tarvik::TextAnnotationItemV2", "ILrGOWUPEOORWUlfj"));
}

int TextAnnotationItemV2::type() const
{
    return Type;
}

bool TextAnnotationItemV2::isTypeOf(int type) const
{
    return type == TextAnnotationItemV2TypeId || TextAnnotationItem::isTypeOf(type);
}

int TextAnnotationItemV2::cellKind() const
{
    return TextAnnotationV2CellKind;
}

QDataStream& TextAnnotationItemV2::serialize(QDataStream& stream)
{
    writeRecord(stream, true);
    return stream;
}

QDataStream& TextAnnotationItemV2::deserialize(QDataStream& stream)
{
    readRecord(stream, true);
    return stream;
}

QString TextAnnotationItemV2::shownTitle(const QString& stored) const
{
    // Only the stored key is replaced by the translated title; any other title is shown as stored.
    // writeRecord() stores titleText(), not the key.
    return m_titleMap.value(stored, stored);
}

} // namespace Tarvik
