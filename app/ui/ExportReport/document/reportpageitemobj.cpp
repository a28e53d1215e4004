#include "app/ui/ExportReport/document/reportpageitemobj.h"

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/writer/reportwriter.h"

#include <QFontMetrics>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace Tarvik {

namespace {

constexpr int kPageWidth = 2100;
constexpr int kPageHeight = 2970;
constexpr int kLineGap = 16;
// Page-break marks: the printable height of a sheet and the first mark's place.
constexpr int kPrintableHeight = 2570;
constexpr int kFirstMarkY = 2770;
constexpr int kMarkTextPixels = 32;
// The header's three boxes at the top of the page.
constexpr int kHeaderLeft = 200;
constexpr int kHeaderBoxWidth = 540;
constexpr int kHeaderHeight = 200;
constexpr int kHeaderRight = kHeaderLeft + 3 * kHeaderBoxWidth;

constexpr int kSummaryPageTypeId = 66081;
constexpr int kAppendixPageTypeId = 66083;

ReportPageItemObj::HeaderSource& headerSource()
{
    static ReportPageItemObj::HeaderSource source;
    return source;
}

ReportPageItemObj::PageFitter& pageFitter()
{
    static ReportPageItemObj::PageFitter fitter;
    return fitter;
}

// The height a cell takes in its line: its rectangle with its visible caption.
int cellHeightInLine(const ReportCellItem* cell)
{
    double height = static_cast<int>(cell->rectInParent().height());
    const ReportCellItem* caption = nullptr;
    if (const auto* picture = graphicsItemCast<RadiometricCellItem>(cell))
        caption = picture->captionItem();
    else if (const auto* unit = graphicsItemCast<PictureUnitItem>(cell))
        caption = unit->captionItem();
    if (caption && caption->isVisibleTo(cell))
        height += caption->rectInParent().height();
    return static_cast<int>(height);
}

} // namespace

void ReportPageItemObj::setHeaderSource(const HeaderSource& source)
{
    headerSource() = source;
}

void ReportPageItemObj::setPageFitter(const PageFitter& fitter)
{
    pageFitter() = fitter;
}

ReportPageItemObj::ReportPageItemObj(QGraphicsItem* parent) : QGraphicsWidget(parent)
{
    setAcceptDrops(true);
    auto* layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The lines sit at the top: every line goes before this stretch.
    layout->addStretch(1);
    setLayout(layout);
    setMinimumWidth(kPageWidth);
}

ReportPageItemObj::~ReportPageItemObj()
{
    // A report scene that shows this page lets it go while it is still whole, whoever
    // deletes it.
    if (auto* shown = qobject_cast<ReportScene*>(scene()))
        shown->pageDeleted(this);
    deleteLines();
}

void ReportPageItemObj::deleteLines()
{
    m_currentLine = nullptr;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (child->type() == ReportLineItemObj::Type)
            delete child;
    }
    m_mainPictureCell = nullptr;
}

int ReportPageItemObj::type() const
{
    return Type;
}

QSizeF ReportPageItemObj::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    if (which == Qt::MinimumSize)
        return QSizeF(kPageWidth, kPageHeight);
    return QGraphicsWidget::sizeHint(which, constraint);
}

void ReportPageItemObj::updateGeometry()
{
    // The layout asks for this after every change of the lines: outside a report view the
    // page keeps the toolkit's sizing (at least a sheet, as tall as its lines), which its
    // pictures and thumbnails rely on.
    const PageFitter& fitter = pageFitter();
    if (fitter && !m_fitting && scene() && !scene()->views().isEmpty()) {
        const QRectF area = fitter(this);
        if (!area.isEmpty()) {
            m_fitting = true;
            setGeometry(area);
            m_fitting = false;
        }
    }
    QGraphicsWidget::updateGeometry();
}

void ReportPageItemObj::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setBrush(QColor(255, 255, 255, 255));
    painter->drawRect(QRectF(QPointF(0, 0), geometry().size()));
    paintPageBreakMarks(painter);
    if (type() != Type)
        paintHeader(painter);
}

void ReportPageItemObj::paintPageBreakMarks(QPainter* painter) const
{
    int running = 0;
    int marks = 0;
    const QList<ReportLineItemObj*> all = lines();
    for (int i = 0; i < all.size(); ++i) {
        const QList<ReportCellItem*> cells = all.at(i)->cellsOfType(-1);
        if (cells.isEmpty())
            continue;
        int lineHeight = 0;
        for (const ReportCellItem* cell : cells)
            lineHeight = std::max(lineHeight, cellHeightInLine(cell));
        running += lineHeight + (i == 0 ? 0 : kLineGap);
        if (running <= kPrintableHeight)
            continue;
        const int count = running / kPrintableHeight;
        running = 0;
        for (int n = 0; n < count; ++n) {
            const int y = kFirstMarkY + kPrintableHeight * marks;
            ++marks;
            painter->save();
            QPen pen = painter->pen();
            const qreal detail = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
            pen.setWidth(detail > 0 ? static_cast<int>(1.0 / detail) : 1);
            pen.setColor(QColor(QStringLiteral("#2D7AFF")));
            pen.setStyle(Qt::DashLine);
            painter->setPen(pen);
            QFont font = painter->font();
            font.setPixelSize(kMarkTextPixels);
            painter->setFont(font);
            const QString text = tr("PhotoPagesName");
            const QFontMetrics metrics(font);
            // Room for the text as the scaled painter lays it out (hinting makes it wider
            // than at full size), so that it is never wrapped.
            const int th = metrics.height();
            const int tw = metrics.horizontalAdvance(text) + th / 2;
            painter->drawLine(QPoint(tw, y), QPoint(kPageWidth - tw, y));
            const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
            painter->drawText(QRect(0, y - th / 2, tw, th), flags, text);
            painter->drawText(QRect(kPageWidth - tw, y - th / 2, tw, th), flags, text);
            painter->restore();
        }
    }
}

void ReportPageItemObj::paintHeader(QPainter* painter) const
{
    const HeaderSource& source = headerSource();
    if (!source.headerInfo)
        return;
    const ReportDocumentHeaderInfo info = source.headerInfo();
    const Qt::Alignment alignments[3] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter,
                                         Qt::AlignRight | Qt::AlignVCenter};
    for (int i = 0; i < 3; ++i) {
        const ReportDocumentHeaderPart& part = info.part(i);
        if (!part.enabled)
            continue;
        const int x0 = kHeaderLeft + kHeaderBoxWidth * i;
        if (part.usePicture) {
            const QPixmap logo = source.logoPixmap ? source.logoPixmap(part.pictureName) : QPixmap();
            if (logo.isNull())
                continue;
            // A larger picture is squeezed into the box without keeping its aspect ratio.
            const int w = std::min(logo.width(), kHeaderBoxWidth);
            const int h = std::min(logo.height(), kHeaderHeight);
            const int y = (kHeaderHeight - h) / 2;
            const int x = i == 0 ? kHeaderLeft : i == 1 ? x0 + (kHeaderBoxWidth - w) / 2 : kHeaderRight - w;
            painter->drawPixmap(QRect(x, y, w, h), logo);
        } else {
            painter->save();
            // Black whatever pen the view left on the painter (a view may paint with none).
            painter->setPen(QColor(0, 0, 0));
            QFont font = painter->font();
            font.setPixelSize(kMarkTextPixels);
            painter->setFont(font);
            painter->drawText(QRect(x0, 0, kHeaderBoxWidth, kHeaderHeight), static_cast<int>(alignments[i]), part.text);
            painter->restore();
        }
    }
}

bool ReportPageItemObj::fromXml(xmlNodePtr root, ReportTemplatePackage* package)
{
    Q_UNUSED(root)
    Q_UNUSED(package)
    return false;
}

bool ReportPageItemObj::readFromStream(QDataStream& stream)
{
    Q_UNUSED(stream)
    return false;
}

bool ReportPageItemObj::toXml(xmlDocPtr doc, ReportTemplatePackage* package)
{
    Q_UNUSED(doc)
    Q_UNUSED(package)
    return false;
}

bool ReportPageItemObj::writeToStream(QDataStream& stream)
{
    Q_UNUSED(stream)
    return false;
}

QPixmap ReportPageItemObj::thumbnailPixmap()
{
    return QPixmap();
}

QString ReportPageItemObj::pageTitle()
{
    return QString();
}

QPixmap ReportPageItemObj::renderToPixmap()
{
    QGraphicsScene* shown = scene();
    if (!shown)
        return QPixmap();
    const int width = static_cast<int>(geometry().width());
    const int height = static_cast<int>(geometry().height());
    if (width <= 0 || height <= 0)
        return QPixmap();
    // Not cleared first: the page paints its own area white.
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    shown->render(&painter, QRectF(0, 0, width, height), QRectF(0, 0, width, height), Qt::KeepAspectRatio);
    return pixmap;
}

bool ReportPageItemObj::writeToDocument(ReportWriter* writer)
{
    if (!writer)
        return false;
    const int kind = type() == kSummaryPageTypeId ? 2 : type() == kAppendixPageTypeId ? 4 : 3;
    writer->beginPage(kind);
    for (ReportLineItemObj* line : lines()) {
        const QList<ReportCellItem*> cells = line->cellsOfType(-1);
        if (cells.isEmpty())
            continue;
        writer->beginLine(0);
        for (ReportCellItem* cell : cells) {
            if (cell->type() == PromptItemTypeId || cell->type() == LineBreakItemTypeId)
                continue;
            cell->generateContent(writer);
        }
    }
    return true;
}

bool ReportPageItemObj::isReadyToWrite()
{
    return true;
}

bool ReportPageItemObj::prepareForWrite(std::function<void()> callback)
{
    Q_UNUSED(callback)
    return false;
}

void ReportPageItemObj::removeCells(QList<ReportCellItem*> cells)
{
    bool mainGoes = false;
    for (ReportCellItem* cell : cells) {
        if (!cell)
            continue;
        if (cell->type() == RadiometricCellTypeId && cell == m_mainPictureCell)
            mainGoes = true;
        ReportLineItemObj* line = cell->lineItem();
        if (!line)
            continue;
        if (cell == m_mainPictureCell)
            m_mainPictureCell = nullptr;
        delete line->removeCell(cell);
    }
    if (mainGoes) {
        const QList<RadiometricCellItem*> pictures = radiometricCells();
        m_mainPictureCell = pictures.isEmpty() ? nullptr : pictures.first();
    }
}

QGraphicsLinearLayout* ReportPageItemObj::linesLayout() const
{
    return static_cast<QGraphicsLinearLayout*>(layout());
}

QList<ReportLineItemObj*> ReportPageItemObj::lines() const
{
    QList<ReportLineItemObj*> all;
    for (int i = 0; i < lineCount(); ++i) {
        if (ReportLineItemObj* line = lineAt(i))
            all << line;
    }
    return all;
}

int ReportPageItemObj::lineCount() const
{
    return linesLayout()->count();
}

ReportLineItemObj* ReportPageItemObj::lineAt(int index) const
{
    if (index < 0 || index >= lineCount())
        return nullptr;
    QGraphicsItem* item = linesLayout()->itemAt(index)->graphicsItem();
    return item && item->type() == ReportLineItemObj::Type ? static_cast<ReportLineItemObj*>(item) : nullptr;
}

void ReportPageItemObj::renumberLines(int from)
{
    const int count = lineCount();
    for (int i = std::max(0, from); i < count; ++i) {
        if (ReportLineItemObj* line = lineAt(i))
            line->setLineNumber(i);
    }
}

ReportLineItemObj* ReportPageItemObj::appendLine()
{
    return insertLine(lineCount());
}

ReportLineItemObj* ReportPageItemObj::insertLine(int index)
{
    index = qBound(0, index, lineCount());
    auto* line = new ReportLineItemObj(index, this);
    // Layout rows before the trailing stretch are the lines, so the row is the index.
    linesLayout()->insertItem(index, line);
    linesLayout()->setAlignment(line, Qt::AlignLeft | Qt::AlignTop);
    // The lines above keep their numbers: a page read line by line renumbered all its lines
    // for each line it added.
    renumberLines(index);
    return line;
}

bool ReportPageItemObj::removeLine(int index)
{
    if (lineCount() <= 1)
        return false;
    ReportLineItemObj* line = lineAt(index);
    if (!line)
        return false;
    line->hide();
    linesLayout()->removeAt(index);
    if (QGraphicsScene* shown = line->scene())
        shown->removeItem(line);
    line->setParentItem(nullptr);
    renumberLines(index);
    if (m_currentLine == line)
        m_currentLine = nullptr;
    // The main picture cell never points into a line that is going.
    if (m_mainPictureCell && line->isAncestorOf(m_mainPictureCell)) {
        const QList<RadiometricCellItem*> pictures = radiometricCells();
        m_mainPictureCell = pictures.isEmpty() ? nullptr : pictures.first();
    }
    // Later: the line may be removed from inside its own key handler.
    line->deleteLater();
    return true;
}

void ReportPageItemObj::clearAllLines()
{
    // The cells linked to a picture may sit on other lines than the picture: they all go
    // before the pictures.
    const QList<ReportLineItemObj*> all = lines();
    for (ReportLineItemObj* line : all)
        line->clearCells(true);
    for (ReportLineItemObj* line : all)
        line->clearCells();
    m_mainPictureCell = nullptr;
}

void ReportPageItemObj::setLinesAlignment(Qt::Alignment alignment)
{
    for (ReportLineItemObj* line : lines()) {
        line->setCellsAlignment(alignment);
        linesLayout()->setAlignment(line, alignment);
    }
}

ReportLineItemObj* ReportPageItemObj::currentLine() const
{
    return m_currentLine;
}

void ReportPageItemObj::setCurrentLine(ReportLineItemObj* line)
{
    m_currentLine = line;
}

ReportLineItemObj* ReportPageItemObj::lineContaining(QGraphicsItem* item) const
{
    if (!item)
        return nullptr;
    for (int i = 0; i < lineCount(); ++i) {
        QGraphicsItem* laid = linesLayout()->itemAt(i)->graphicsItem();
        if (laid && laid->isAncestorOf(item))
            return laid->type() == ReportLineItemObj::Type ? static_cast<ReportLineItemObj*>(laid) : nullptr;
    }
    return nullptr;
}

ReportCellItem* ReportPageItemObj::cellAt(int lineIndex, int cellIndex) const
{
    const ReportLineItemObj* line = lineAt(lineIndex);
    return line ? line->cellAt(cellIndex) : nullptr;
}

QList<ReportCellItem*> ReportPageItemObj::cellsOfType(int type) const
{
    QList<ReportCellItem*> cells;
    for (ReportLineItemObj* line : lines())
        cells << line->cellsOfType(type);
    return cells;
}

QList<RadiometricCellItem*> ReportPageItemObj::radiometricCells() const
{
    QList<RadiometricCellItem*> cells;
    for (ReportCellItem* cell : cellsOfType(RadiometricCellTypeId))
        cells << static_cast<RadiometricCellItem*>(cell);
    return cells;
}

ReportCellItem* ReportPageItemObj::cellContaining(QGraphicsItem* item) const
{
    ReportLineItemObj* line = lineContaining(item);
    return line ? line->cellContaining(item) : nullptr;
}

QList<ReportCellItem*> ReportPageItemObj::selectedCellsInOrder() const
{
    QList<ReportCellItem*> cells;
    auto* reportScene = qobject_cast<ReportScene*>(scene());
    if (!reportScene)
        return cells;
    const QList<QGraphicsItem*> selected = reportScene->selectedCells();
    for (QGraphicsItem* item : selected) {
        ReportCellItem* cell = toReportCellItem(item);
        if (cell && lineContaining(cell))
            cells << cell;
    }
    std::stable_sort(cells.begin(), cells.end(), [](const ReportCellItem* a, const ReportCellItem* b) {
        if (a->lineNum() != b->lineNum())
            return a->lineNum() < b->lineNum();
        return a->ordinalNum() < b->ordinalNum();
    });
    return cells;
}

ReportCellItem* ReportPageItemObj::currentCell() const
{
    return m_currentLine ? toReportCellItem(m_currentLine->currentItem()) : nullptr;
}

void ReportPageItemObj::setCurrentCell(ReportCellItem* cell)
{
    if (!cell) {
        if (m_currentLine && m_currentLine->currentItem())
            m_currentLine->setCurrentItem(nullptr);
        return;
    }
    ReportLineItemObj* line = cell->lineItem();
    if (!line)
        return;
    line->setCurrentItem(cell);
    m_currentLine = line;
}

ReportCellItem* ReportPageItemObj::mainPictureCell() const
{
    return m_mainPictureCell;
}

void ReportPageItemObj::setMainPictureCell(ReportCellItem* cell)
{
    m_mainPictureCell = cell;
}

bool ReportPageItemObj::canInsertCells(const QList<ReportCellItem*>& cells, int position, int lineIndex)
{
    if (m_currentLine)
        m_currentLine->removeLineBreakPlaceholder();
    if (ReportLineItemObj* named = lineAt(lineIndex))
        named->removeLineBreakPlaceholder();
    if (cells.isEmpty())
        return false;
    ReportLineItemObj* target = lineIndex == -1 ? m_currentLine : lineAt(lineIndex);
    if (!target)
        return false;
    return target->canInsertCells(cells, position);
}

bool ReportPageItemObj::insertCells(const QList<ReportCellItem*>& cells, int position, int lineIndex)
{
    if (!canInsertCells(cells, position, lineIndex))
        return false;
    ReportLineItemObj* target = lineIndex == -1 ? m_currentLine : lineAt(lineIndex);
    if (!target)
        return false;
    const bool placed = target->insertCells(cells, position);
    if (m_currentLine)
        m_currentLine->updateLineBreakPlaceholder();
    if (ReportLineItemObj* named = lineAt(lineIndex))
        named->updateLineBreakPlaceholder();
    return placed;
}

bool ReportPageItemObj::canInsertCell(ReportCellItem* cell, int position, int lineIndex)
{
    return canInsertCells(QList<ReportCellItem*>() << cell, position, lineIndex);
}

bool ReportPageItemObj::insertCell(ReportCellItem* cell, int position, int lineIndex)
{
    return insertCells(QList<ReportCellItem*>() << cell, position, lineIndex);
}

ReportCellItem* ReportPageItemObj::takeCell(ReportCellItem* cell)
{
    ReportLineItemObj* line = cell ? cell->lineItem() : nullptr;
    // The line's own line-break marker is never handed out.
    if (!line || line->page() != this || cell == static_cast<ReportCellItem*>(line->lineBreakPlaceholder()))
        return nullptr;
    if (cell == m_mainPictureCell)
        m_mainPictureCell = nullptr;
    return line->removeCell(cell);
}

ReportCellItem* ReportPageItemObj::takeCellAt(int lineIndex, int cellIndex)
{
    return takeCell(cellAt(lineIndex, cellIndex));
}

void ReportPageItemObj::deleteCell(ReportCellItem* cell)
{
    delete takeCell(cell);
}

void ReportPageItemObj::deleteCellAt(int lineIndex, int cellIndex)
{
    deleteCell(cellAt(lineIndex, cellIndex));
}

void ReportPageItemObj::forEachCell(const std::function<void(ReportCellItem*)>& call) const
{
    for (ReportCellItem* cell : cellsOfType(-1))
        call(cell);
}

void ReportPageItemObj::onTempUnitChanged(int previous, int current)
{
    forEachCell([=](ReportCellItem* cell) { cell->tempUnitChanged(previous, current); });
}

void ReportPageItemObj::onDistUnitChanged(int previous, int current)
{
    forEachCell([=](ReportCellItem* cell) { cell->lengthUnitChanged(previous, current); });
}

} // namespace Tarvik
