/*
 * Fills a table of four judgment levels: names in row 0 and, in row 1, temperature ranges made
 * from a list of five numbers. The list comes from the linked picture, a setter, XML or a binary
 * record, and rebuildRows turns it into text. Observers copy the list to colour their own values,
 * so they are told after it is stored: a changed list from the linked picture is announced at
 * once, one from the setter or a record only inside a scene, and entering a scene announces it
 * again. A record is read whole before it changes the table.
 */
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"

#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "app/ui/ExportReport/configUI/panels/tempdifftableconfigui.h"
#include "core/units/units.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QSizeF>

#include <cmath>

namespace Tarvik {

namespace {

constexpr int kJudgmentRow = 0;
constexpr int kRangeRow = 1;
constexpr int kLevelCount = 4;
// Range lists read from a record beyond this make the record corrupt.
constexpr qint64 kMaxRangeValues = 16;

// Writer and reader both walk these names by position, so a name's place decides which boundary it
// holds. Another order would mix up the values of templates already stored.
const char* const kRangeChildren[TempDiffTableItem::kRangeCount] = {"a", "b", "c", "d", "e"};
const char* const kTitleChildren[kLevelCount] = {"a", "b", "c", "d"};

QString tempDiffText(const char* key)
{
    return QCoreApplication::translate("Tarvik::TempDiffTableItem", key);
}

// A boundary read from a template: anything but a finite number is 0.
double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

double rangeTextValue(const std::string& text)
{
    bool ok = false;
    const double value = QString::fromStdString(text).trimmed().toDouble(&ok);
    return ok ? finiteOrZero(value) : 0.0;
}

} // namespace

QColor judgmentLevelColor(int level)
{
    // Level 3 has no case of its own: it shares the default with any number outside 0 to 2.
    switch (level) {
    case 0: return QColor(2, 191, 15);
    case 1: return QColor(6, 139, 242);
    case 2: return QColor(255, 204, 0);
    default: return QColor(232, 17, 35);
    }
}

RadiometricCellItem* recordLinkTarget(const ReportCellItem* cell, int lineNumber, int cellIndex)
{
    // The cast gives null for a cell on no page too, so that case ends in the first warning like
    // an empty place on a page.
    auto* page = qobject_cast<ReportPageItemObj*>(cell->pageItem());
    ReportCellItem* target = page ? page->cellAt(lineNumber, cellIndex) : nullptr;
    if (!target) {
        qWarning("pReportCellItem is nullptr");
        return nullptr;
    }
    auto* picture = graphicsItemCast<RadiometricCellItem>(target);
    if (!picture)
        qWarning("pRadioMetricCellItem is nullptr");
    return picture;
}

TempDiffTableItem::TempDiffTableItem(int widthUnits, int nodeFlags)
    : TableUnitItem(widthUnits, 2, kLevelCount, nodeFlags), ISubject<TempDiffTableItem>(this)
{
    initTable();
}

TempDiffTableItem::~TempDiffTableItem()
{
    // Told here, while the whole table still exists: an observer may look at the page's
    // tables, this one among them, while it hears of the end.
    while (!ISubject<TempDiffTableItem>::observers().empty()) {
        IObserver<TempDiffTableItem>* observer = ISubject<TempDiffTableItem>::observers().front();
        // Detached before it is called, so the list is shorter on the next pass and an observer
        // that looks for its registration no longer finds one.
        ISubject<TempDiffTableItem>::detach(observer);
        observer->subjectDestroyed(this);
    }
}

QStringList TempDiffTableItem::defaultJudgmentTexts()
{
    return {tempDiffText("Normal"), tempDiffText("HptgpJnWnyOXlBZPJn"), tempDiffText("LaterMaintenancepfvmbppjiS"),
            tempDiffText("ImmediateRepairRRoAwceNnk")};
}

void TempDiffTableItem::initTable()
{
    setConfigUI(new TempDiffTableConfigUI(this));
    setMinimumUnitSize(6, 6);
    setMaximumUnitSize(kLineUnits, 255);
    setTitleText(tempDiffText("JudgmentCriteriaBaseFlqxOnUs"));
    const QStringList names = defaultJudgmentTexts();
    for (int column = 0; column < kLevelCount; ++column) {
        setCellData(kJudgmentRow, column, judgmentLevelColor(column), TableCellGrid::TextColorRole);
        setCellData(kJudgmentRow, column, names[column], TableCellGrid::TextRole);
    }
    // Kept beside the cells because propertyXml and serialize write the names from this list, not
    // from row 0.
    m_judgmentTexts = names;
    // While no picture is linked the list is still empty here, so rebuildRows returns early and
    // writes nothing into row 1.
    refreshTemperatures();
    rebuildRows();
}

int TempDiffTableItem::type() const
{
    return Type;
}

bool TempDiffTableItem::isTypeOf(int type) const
{
    return type == TempDiffTableItemTypeId || TableUnitItem::isTypeOf(type);
}

int TempDiffTableItem::cellKind() const
{
    return TempDiffTableCellKind;
}

// The second version does not override this, so both classes give the same number here although
// their cellKind differs.
int TempDiffTableItem::latestCellKind() const
{
    return TempDiffTableV2CellKind;
}

std::string TempDiffTableItem::typeName() const
{
    return "tempDiffCell";
}

QString TempDiffTableItem::pictureKey() const
{
    return m_pictureKey;
}

// ---- the table ----

void TempDiffTableItem::setRangeList(const QList<double>& values)
{
    m_rangeList = values;
    rebuildRows();
    announceIfInScene();
}

QList<double> TempDiffTableItem::rangeList() const
{
    return m_rangeList;
}

void TempDiffTableItem::setTitleList(const QStringList& texts)
{
    // The list is stored whatever its length. With three texts, for example, row 0 keeps its old
    // names and propertyXml writes no title list.
    m_judgmentTexts = texts;
    if (texts.size() != kLevelCount)
        return;
    for (int column = 0; column < kLevelCount; ++column)
        setCellData(kJudgmentRow, column, texts[column], TableCellGrid::TextRole);
}

QStringList TempDiffTableItem::judgmentTexts() const
{
    return m_judgmentTexts;
}

void TempDiffTableItem::rebuildRows()
{
    // Only a whole list has the three boundaries (a damaged record may carry fewer values).
    if (m_rangeList.size() != kRangeCount)
        return;
    // The outer two values appear in no text. For the list 0, 5, 10, 20, 100 the boundaries are 5,
    // 10 and 20, and the cells show below 5, 5 to 10, 10 to 20 and above 20.
    const QString first = formatNumber(m_rangeList[1], 1);
    const QString second = formatNumber(m_rangeList[2], 1);
    const QString third = formatNumber(m_rangeList[3], 1);
    const QString texts[kLevelCount] = {
        QStringLiteral("<%1").arg(first),
        QStringLiteral("%1 - %2").arg(first, second),
        QStringLiteral("%1 - %2").arg(second, third),
        QStringLiteral(">%1").arg(third),
    };
    for (int column = 0; column < kLevelCount; ++column)
        setCellData(kRangeRow, column, texts[column], TableCellGrid::TextRole);
}

bool TempDiffTableItem::refreshTemperatures()
{
    RadiometricCellItem* picture = linkedCell();
    if (!picture || !picture->isTypeOf(RadiometricCellTypeId))
        return false;
    // The material path identifies the picture. While it stays the same the list is left alone, so
    // boundaries set by hand survive later announcements of that picture.
    const QString key = picture->materialPath();
    if (key == m_pictureKey)
        return false;
    // The picture is remembered with the values it gave: while its material is still being
    // loaded or analysed it gives none, and it is asked again when it announces the change.
    QList<double> gears;
    if (!picture->globalTemperatures(gears) || gears.isEmpty())
        return false;
    m_pictureKey = key;
    // The key is already stored here, so another picture with equal values counts as taken but not
    // as a change, and the observers are not told.
    if (gears == m_rangeList)
        return false;
    m_rangeList = gears;
    return true;
}

void TempDiffTableItem::followLinkedPicture()
{
    // The new list must be in place before the observers are told, because they read it back
    // through rangeList.
    const bool changed = refreshTemperatures();
    rebuildRows();
    // The result tables colour their differences by the new boundaries at once, whether or not
    // the page was ever shown.
    if (!changed)
        return;
    notifyObservers();
    // Named with its class because the update overload for the picture hides the repaint function
    // of QGraphicsItem.
    QGraphicsItem::update();
}

void TempDiffTableItem::setTextColor(const QColor& color)
{
    if (TableTextCellItem* title = titleCell())
        title->setTextColor(color);
    for (int column = 0; column < kLevelCount; ++column)
        setCellData(kRangeRow, column, color, TableCellGrid::TextColorRole);
}

QColor TempDiffTableItem::textColor() const
{
    // A record can leave the table with fewer than two rows; then there is no cell to ask and the
    // table-wide colour stands in.
    if (rowCount() <= kRangeRow)
        return tableTextColor();
    return cellData(kRangeRow, 0, TableCellGrid::TextColorRole).value<QColor>();
}

void TempDiffTableItem::notifyObservers()
{
    ISubject<TempDiffTableItem>::notify();
}

void TempDiffTableItem::announceIfInScene()
{
    // Outside a scene nothing is announced, as itemChange does it when the table enters one.
    if (!scene())
        return;
    notifyObservers();
    QGraphicsItem::update();
}

void TempDiffTableItem::setLinkedCell(RadiometricCellItem* cell)
{
    // The base links first, since refreshTemperatures asks linkedCell for the picture. Linking
    // null keeps the boundaries last taken.
    TableUnitItem::setLinkedCell(cell);
    followLinkedPicture();
}

void TempDiffTableItem::update(RadiometricCellItem* subject)
{
    (void)subject;
    followLinkedPicture();
}

QVariant TempDiffTableItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The value is the new scene and is null when the item leaves one, so only entering a scene is
    // announced.
    if (change == ItemSceneHasChanged && value.value<QGraphicsScene*>()) {
        notifyObservers();
        QGraphicsItem::update();
    }
    return TableUnitItem::itemChange(change, value);
}

// ---- XML ----

bool TempDiffTableItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    return writeCellElement(this, parent, package);
}

xmlNodePtr TempDiffTableItem::propertyXml(ReportTemplatePackage* package)
{
    xmlNodePtr property = TableUnitItem::propertyXml(package);
    if (!property)
        return nullptr;
    // The loop below indexes the list by the four element names, so a list of another length must
    // not get there.
    if (m_judgmentTexts.size() == kLevelCount) {
        xmlNodePtr titles = xmlNewNode(nullptr, BAD_CAST "titlelist");
        for (int i = 0; titles && i < kLevelCount; ++i)
            appendXmlChild(titles, newXmlTextElement(kTitleChildren[i], m_judgmentTexts[i]));
        appendXmlChild(property, titles);
    }
    if (m_rangeList.size() == kRangeCount) {
        // xmlNewNode returns null when memory runs out; the loop condition then keeps children
        // from being made without a parent.
        xmlNodePtr ranges = xmlNewNode(nullptr, BAD_CAST "listRange");
        for (int i = 0; ranges && i < kRangeCount; ++i)
            appendXmlChild(ranges, newXmlTextElement(kRangeChildren[i], xmlRealText(m_rangeList[i])));
        appendXmlChild(property, ranges);
    }
    return property;
}

bool TempDiffTableItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    if (!cell || !package)
        return false;
    xmlNodePtr property = findXmlChildElement(cell, "property");
    // The result is not passed on: it is false for a table without a title list, which is still a
    // valid table.
    if (property)
        readPropertyXml(property, package);
    if (xmlNodePtr link = findXmlChildElement(cell, "linkCell"))
        readLinkCellXml(link);
    // Comes after the link because linking may fill the list from the picture, and the stored
    // boundaries have to replace those.
    if (xmlNodePtr ranges = findXmlChildElement(property, "listRange"))
        readRangeListXml(ranges);
    return true;
}

bool TempDiffTableItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    if (!property || !package)
        return false;
    // The base restores the grid first. The code below either overwrites the names in row 0 or
    // reads them back from it, and both need the restored cells.
    TableUnitItem::readPropertyXml(property, package);
    xmlNodePtr titles = findXmlChildElement(property, "titlelist");
    if (!titles) {
        // A table stored without its list of level names keeps the names its first row shows
        // (they are written as its list again, and a list read replaces that row's texts).
        if (rowCount() > kJudgmentRow && columnCount() == kLevelCount) {
            QStringList texts;
            for (int column = 0; column < kLevelCount; ++column)
                texts << cellData(kJudgmentRow, column, TableCellGrid::FullTextRole).toString();
            m_judgmentTexts = texts;
        }
        return false;
    }
    QStringList texts;
    // One text is taken for each of the four names, so the list has the length at which
    // setTitleList also fills row 0.
    for (const char* name : kTitleChildren)
        texts << QString::fromStdString(xmlChildText(titles, name));
    setTitleList(texts);
    return true;
}

void TempDiffTableItem::readRangeListXml(xmlNodePtr listRange)
{
    if (!listRange)
        return;
    QList<double> values;
    for (const char* name : kRangeChildren)
        values << rangeTextValue(xmlChildText(listRange, name));
    m_rangeList = values;
    rebuildRows();
}

// ---- the record ----

QDataStream& TempDiffTableItem::serialize(QDataStream& stream)
{
    RadiometricCellItem* linked = linkedCell();
    // The order and the integer widths are the record format and have to match readRecord field
    // for field.
    stream << qint32(hAlignment()) << qint32(rowCount()) << qint32(columnCount());
    stream << maximumUnitSize() << minimumUnitSize();
    stream << rectInParent().size();
    stream << quint32(m_rangeList.size());
    for (double value : m_rangeList)
        stream << value;
    stream << m_judgmentTexts;
    // The link is stored as a place, line and index, with -1 for both when no picture is linked.
    stream << qint32(linked ? cellLineNum(linked) : -1) << qint32(linked ? cellOrdinalNum(linked) : -1);
    return stream;
}

QDataStream& TempDiffTableItem::deserialize(QDataStream& stream)
{
    readRecord(stream, false);
    return stream;
}

void TempDiffTableItem::readRecord(QDataStream& stream, bool withJudgmentTexts)
{
    qint32 alignment = 0;
    qint32 rows = 0;
    qint32 columns = 0;
    QSize maximum;
    QSize minimum;
    QSizeF size;
    // Everything goes into locals until the last field has been read, so a short record leaves the
    // table untouched. The column count is read to keep the stream in step; the table stays at its
    // four columns.
    stream >> alignment >> rows >> columns >> maximum >> minimum >> size;
    if (stream.status() != QDataStream::Ok)
        return;
    // The counted lists are read within the bytes that are there.
    QList<double> ranges;
    if (!readDoubleList(stream, &ranges, kMaxRangeValues))
        return;
    QStringList texts;
    if (withJudgmentTexts && !readStringList(stream, &texts, kMaxJudgmentTexts, kMaxJudgmentChars))
        return;
    qint32 linkLine = -1;
    qint32 linkIndex = -1;
    stream >> linkLine >> linkIndex;
    if (stream.status() != QDataStream::Ok)
        return;

    setHAlignment(alignment);
    fitRowsTo(rows);
    setMaximumUnitSize(maximum.width(), maximum.height());
    // A minimum width below 1 is not taken, and the table keeps the limit that initTable set.
    if (minimum.width() >= 1)
        setMinimumUnitSize(minimum.width(), minimum.height());
    if (std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() >= 0 && size.height() >= 0) {
        // The record holds a size without a position, so the present position is kept and only the
        // size replaced.
        QRectF rect = rectInParent();
        rect.setSize(size);
        setRectInParent(rect, true);
    }
    // Anything but five values counts as no list.
    if (ranges.size() != kRangeCount)
        ranges.clear();
    for (double& value : ranges)
        value = finiteOrZero(value);
    m_rangeList = ranges;
    rebuildRows();
    announceIfInScene();
    // A record without texts keeps the names given by initTable.
    if (withJudgmentTexts)
        setTitleList(texts);
    // The link comes last, so gears the picture can already give replace the boundaries just read;
    // in readXml the stored ones win. The picture must already be on the page to be found.
    if (linkLine == -1 || linkIndex == -1)
        return;
    if (RadiometricCellItem* picture = recordLinkTarget(this, linkLine, linkIndex))
        setLinkedCell(picture);
}

// ---- the second version ----

TempDiffTableItemV2::TempDiffTableItemV2(int widthUnits, int nodeFlags) : TempDiffTableItem(widthUnits, nodeFlags)
{
}

TempDiffTableItemV2::~TempDiffTableItemV2() = default;

int TempDiffTableItemV2::type() const
{
    return Type;
}

bool TempDiffTableItemV2::isTypeOf(int type) const
{
    return type == TempDiffTableItemV2TypeId || TempDiffTableItem::isTypeOf(type);
}

QDataStream& TempDiffTableItemV2::deserialize(QDataStream& stream)
{
    // The texts lie between the boundaries and the link. Without the flag their bytes would be
    // read as the link's line and index.
    readRecord(stream, true);
    return stream;
}

int TempDiffTableItemV2::cellKind() const
{
    return TempDiffTableV2CellKind;
}

} // namespace Tarvik
