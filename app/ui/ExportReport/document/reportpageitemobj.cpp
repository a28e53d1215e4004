// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/document/reportpageitemobj.h"

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportscene.h"

#include <QGraphicsLinearLayout>
#include <QPainter>

#include <algorithm>

namespace Tarvik {

ReportPageItemObj::ReportPageItemObj(QGraphicsItem* parent) : QGraphicsWidget(parent)
{
    auto* layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setLayout(layout);
    setMinimumWidth(kLinePixelWidth);
}

ReportPageItemObj::~ReportPageItemObj()
{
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

void ReportPageItemObj::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->fillRect(rect(), Qt::white);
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

bool ReportPageItemObj::writeToDocument(ReportWriter* writer)
{
    Q_UNUSED(writer)
    return false;
}

ReportLineItemObj* ReportPageItemObj::currentLine() const
{
    return m_currentLine;
}

void ReportPageItemObj::setCurrentLine(ReportLineItemObj* line)
{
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

QGraphicsLinearLayout* ReportPageItemObj::linesLayout() const
{
    return static_cast<QGraphicsLinearLayout*>(layout());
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

ReportLineItemObj* ReportPageItemObj::appendLine()
{
    auto* line = new ReportLineItemObj(lineCount(), this);
    linesLayout()->addItem(line);
    linesLayout()->setAlignment(line, Qt::AlignLeft | Qt::AlignTop);
    return line;
}

ReportCellItem* ReportPageItemObj::cellAt(int lineIndex, int cellIndex) const
{
    const ReportLineItemObj* line = lineAt(lineIndex);
    return line ? line->cellAt(cellIndex) : nullptr;
}

ReportLineItemObj* ReportPageItemObj::lineContaining(QGraphicsItem* item) const
{
    if (!item)
        return nullptr;
    for (int i = 0; i < lineCount(); ++i) {
        ReportLineItemObj* line = lineAt(i);
        if (line && line->isAncestorOf(item))
            return line;
    }
    return nullptr;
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

QList<RadiometricCellItem*> ReportPageItemObj::radiometricCells() const
{
    QList<RadiometricCellItem*> cells;
    forEachCell([&cells](ReportCellItem* cell) {
        if (auto* picture = graphicsItemCast<RadiometricCellItem>(cell))
            cells << picture;
    });
    return cells;
}

void ReportPageItemObj::forEachCell(const std::function<void(ReportCellItem*)>& call) const
{
    for (int i = 0; i < lineCount(); ++i) {
        if (ReportLineItemObj* line = lineAt(i)) {
            for (ReportCellItem* cell : line->cellsOfType(-1))
                call(cell);
        }
    }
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
