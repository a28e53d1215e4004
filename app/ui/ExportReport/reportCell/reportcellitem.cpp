#include "app/ui/ExportReport/reportCell/reportcellitem.h"

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/doccontentgenerator.h"
#include "app/ui/ExportReport/reportCell/linelayoutbatch.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/graphicsItem/noderectlayout.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/settings/basesetting.h"

#include <QGraphicsLayout>
#include <QGraphicsWidget>
#include <QPointer>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace Tarvik {

const char* const kReportCellMimeType = "application/x-xerolin-report-cell";

namespace {

const QColor kFrameColor(QStringLiteral("#078DF5"));
const QColor kDragHighlight(QStringLiteral("#e6f3fe"));

std::atomic<int> s_mimeRegistrations{0};

bool sameSize(const QSizeF& a, const QSizeF& b)
{
    return std::abs(a.width() - b.width()) <= 1e-8 && std::abs(a.height() - b.height()) <= 1e-8;
}

// The most units a cell spans either way.
constexpr double kMaxUnits = 100000;

// Whole units that hold the length, 0 .. kMaxUnits.
int unitsOf(double pixels, int unit)
{
    return static_cast<int>(qBound(0.0, std::ceil(pixels / unit), kMaxUnits));
}

} // namespace

QDataStream& operator<<(QDataStream& stream, const ReportCellMimeStruct& payload)
{
    return stream << qint32(payload.lineNumber);
}

QDataStream& operator>>(QDataStream& stream, ReportCellMimeStruct& payload)
{
    qint32 value = -1;
    stream >> value;
    payload.lineNumber = value;
    return stream;
}

int registerReportCellMimeType()
{
    static const int id = [] {
        ++s_mimeRegistrations;
        qRegisterMetaTypeStreamOperators<ReportCellMimeStruct>("Tarvik::ReportCellMimeStruct");
        return qRegisterMetaType<ReportCellMimeStruct>(kReportCellMimeType);
    }();
    return id;
}

int reportCellMimeTypeRegistrations()
{
    return s_mimeRegistrations.load();
}

// ---- construction ----

ReportCellItem::ReportCellItem(int widthUnits, int heightUnits, int nodeFlags, DocContentGenerator* generator,
                               RectAreaEntity* contentEntity, QGraphicsItem* parent)
    : RectItemWithNodesInLayout(QSize(kCellUnitWidth * widthUnits, kCellUnitHeight * heightUnits), nodeFlags, parent),
      ISubject<ReportCellItem>(this),
      m_unitSize(widthUnits, heightUnits),
      m_generator(generator),
      m_contentEntity(contentEntity)
{
    initialise();
}

ReportCellItem::ReportCellItem(RectAreaEntity* contentEntity, QGraphicsItem* parent)
    : RectItemWithNodesInLayout(QSize(24, 24), 0, parent),
      ISubject<ReportCellItem>(this),
      m_unitSize(0, 0),
      m_contentEntity(contentEntity)
{
    initialise();
}

void ReportCellItem::initialise()
{
    registerReportCellMimeType();
    setMaximumUnitSize(kLineUnits, 255);
    setMinimumUnitSize(6, 6);
    if (m_contentEntity) {
        m_contentEntity->setRect(entity() ? entity()->rect() : QRectF());
        m_contentEntity->setOwner(this);
    }
    setPenColor(kFrameColor);
    update();
    setFlag(ItemIsFocusable, true);
}

ReportCellItem::~ReportCellItem()
{
    delete m_generator;
    m_generator = nullptr;
    delete m_configUI;
    m_configUI = nullptr;
    delete m_contentEntity;
    m_contentEntity = nullptr;
}

// ---- virtual operations of the cell ----

bool ReportCellItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    Q_UNUSED(parent)
    Q_UNUSED(package)
    return true;
}

bool ReportCellItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    Q_UNUSED(cell)
    Q_UNUSED(package)
    return true;
}

int ReportCellItem::cellKind() const
{
    return 0;
}

int ReportCellItem::latestCellKind() const
{
    return cellKind();
}

QSize ReportCellItem::unitSize() const
{
    return m_unitSize;
}

double ReportCellItem::aspectRatio() const
{
    return 0.0;
}

void ReportCellItem::tempUnitChanged(int previous, int current)
{
    Q_UNUSED(previous)
    Q_UNUSED(current)
}

void ReportCellItem::lengthUnitChanged(int previous, int current)
{
    Q_UNUSED(previous)
    Q_UNUSED(current)
}

QVariant ReportCellItem::cellChange(int change, const QVariant& value)
{
    return change == 0 ? value : QVariant();
}

xmlNodePtr ReportCellItem::propertyXml(ReportTemplatePackage* package)
{
    Q_UNUSED(package)
    xmlNodePtr property = xmlNewNode(nullptr, BAD_CAST "property");
    if (!property)
        return nullptr;
    xmlNodePtr maximum = xmlNewNode(nullptr, BAD_CAST "maxiumUnit");
    if (maximum) {
        appendXmlChild(maximum, newXmlTextElement("maxiumUnitWidth", xmlIntText(m_maximumUnitSize.width())));
        appendXmlChild(maximum, newXmlTextElement("maxiumUnitHeight", xmlIntText(m_maximumUnitSize.height())));
        appendXmlChild(property, maximum);
    }
    xmlNodePtr minimum = xmlNewNode(nullptr, BAD_CAST "miniumUnit");
    if (minimum) {
        appendXmlChild(minimum, newXmlTextElement("miniumUnitWidth", xmlIntText(m_minimumUnitSize.width())));
        appendXmlChild(minimum, newXmlTextElement("miniumUnitHeight", xmlIntText(m_minimumUnitSize.height())));
        appendXmlChild(property, minimum);
    }
    xmlNodePtr unitRect = xmlNewNode(nullptr, BAD_CAST "unitRect");
    if (unitRect) {
        const QRectF r = rectInParent();
        appendXmlChild(unitRect, newXmlTextElement("top", xmlRealText(r.y())));
        appendXmlChild(unitRect, newXmlTextElement("left", xmlRealText(r.x())));
        appendXmlChild(unitRect, newXmlTextElement("bottom", xmlRealText(r.y() + r.height())));
        appendXmlChild(unitRect, newXmlTextElement("right", xmlRealText(r.x() + r.width())));
        appendXmlChild(property, unitRect);
    }
    return property;
}

xmlNodePtr ReportCellItem::linkCellXml(ReportTemplatePackage* package)
{
    Q_UNUSED(package)
    return xmlNewNode(nullptr, BAD_CAST "linkCell");
}

xmlNodePtr ReportCellItem::idXml(ReportTemplatePackage* package)
{
    Q_UNUSED(package)
    return newXmlTextElement("id", std::string());
}

xmlNodePtr ReportCellItem::serialNumXml(ReportTemplatePackage* package)
{
    Q_UNUSED(package)
    return newXmlTextElement("serialNum", xmlIntText(ordinalNum()));
}

xmlNodePtr ReportCellItem::typeXml(ReportTemplatePackage* package)
{
    Q_UNUSED(package)
    return newXmlTextElement("type", typeName());
}

std::string ReportCellItem::typeName() const
{
    return "baseCell";
}

bool ReportCellItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    Q_UNUSED(package)
    if (xmlNodePtr maximum = findXmlChildElement(property, "maxiumUnit"))
        setMaximumUnitSize(xmlChildInt(maximum, "maxiumUnitWidth"), xmlChildInt(maximum, "maxiumUnitHeight"));
    if (xmlNodePtr minimum = findXmlChildElement(property, "miniumUnit")) {
        const int width = xmlChildInt(minimum, "miniumUnitWidth");
        const int height = xmlChildInt(minimum, "miniumUnitHeight");
        if (width >= 1)
            setMinimumUnitSize(width, height);
    }
    if (xmlNodePtr unitRect = findXmlChildElement(property, "unitRect")) {
        const double top = xmlChildReal(unitRect, "top");
        const double left = xmlChildReal(unitRect, "left");
        const double bottom = xmlChildReal(unitRect, "bottom");
        const double right = xmlChildReal(unitRect, "right");
        setRectInParent(QRectF(QPointF(left, top), QPointF(right, bottom)), true);
    }
    return true;
}

bool ReportCellItem::readLinkCellXml(xmlNodePtr linkCell)
{
    Q_UNUSED(linkCell)
    return true;
}

// ---- the graphics item ----

int ReportCellItem::type() const
{
    return Type;
}

bool ReportCellItem::isTypeOf(int type) const
{
    return type == ReportCellTypeId || RectItemWithNodesInLayout::isTypeOf(type);
}

void ReportCellItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (isDragging()) {
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(kDragHighlight, Qt::SolidPattern));
        painter->drawRect(rectInParent().translated(-pos()));
        painter->restore();
        return;
    }
    if (m_contentEntity) {
        painter->save();
        m_contentEntity->paint(painter);
        painter->restore();
    }
    const int t = type();
    const bool placeholder = t == PromptItemTypeId || t == LineBreakItemTypeId || t == RadiometricNameItemTypeId;
    if (!placeholder && (isItemOrChildSelected(this) || isHovered()) && entity())
        entity()->paint(painter);
}

void ReportCellItem::hoverChanged(bool oldState, bool requested)
{
    Q_UNUSED(oldState)
    Q_UNUSED(requested)
    setNodesVisible(isItemOrChildSelected(this));
}

void ReportCellItem::setRectInParent(const QRectF& rect, bool movePosition)
{
    Q_UNUSED(movePosition)
    const QRectF current = rectInParent();
    if (qFuzzyCompare(rect.x(), current.x()) && qFuzzyCompare(rect.y(), current.y())
        && qFuzzyCompare(rect.width(), current.width()) && qFuzzyCompare(rect.height(), current.height()))
        return;
    // A rectangle from a template may hold any number: one that is not finite is ignored, and
    // the units stay within what a page can show.
    if (!std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width())
        || !std::isfinite(rect.height()))
        return;
    const QSize units(unitsOf(rect.width(), kCellUnitWidth), unitsOf(rect.height(), kCellUnitHeight));
    if (units != m_unitSize)
        m_unitSize = units;
    if (ShapeEntity* frame = entity()) {
        announceGeometryChange();
        frame->points.clear();
        frame->points << rect.topLeft() - pos() << rect.bottomRight() - pos();
    }
    // A cell back at the geometry its line gave it, asking for that size, leaves its line as
    // it is: laying the line out again would give every cell the geometry it has.
    const QRectF given = geometry();
    const bool atRest = sameSize(QSizeF(rect.x(), rect.y()), QSizeF(given.x(), given.y()))
        && sameSize(rect.size(), given.size()) && sameSize(layoutSize(), given.size());
    QGraphicsLayoutItem* parentLayout = parentLayoutItem();
    if (parentLayout && parentLayout->isLayout() && !atRest)
        relayoutLine(static_cast<QGraphicsLayout*>(parentLayout));
}

namespace {

// Nested layout requests of this thread: deeper ones only mark their lines.
constexpr int kMaxLayoutDepth = 1;
thread_local int s_layoutDepth = 0;
thread_local int s_openBatches = 0;
thread_local QList<QPointer<QGraphicsWidget>> s_markedLines;
// Batches of this thread that keep the report font (see defaultReportFont), and the font kept.
thread_local int s_fontBatches = 0;
thread_local std::optional<QFont> s_batchFont;
// What the cells made in the open batches left for its end.
thread_local std::vector<std::pair<void*, void (*)(void*)>> s_deferredShows;

// Lays the marked lines out again (their requests nested as in a pass of their own), until
// none is marked; sizes that never settle (a template may hold anything) stop after a few
// rounds.
void layOutMarkedLines()
{
    constexpr int kMaxRounds = 16;
    ++s_layoutDepth;
    for (int round = 0; round < kMaxRounds && !s_markedLines.isEmpty(); ++round) {
        const QList<QPointer<QGraphicsWidget>> marked = s_markedLines;
        s_markedLines.clear();
        for (const QPointer<QGraphicsWidget>& widget : marked) {
            if (QGraphicsLayout* again = widget ? widget->layout() : nullptr) {
                again->invalidate();
                again->activate();
            }
        }
    }
    s_markedLines.clear();
    s_layoutDepth = 0;
}

} // namespace

void layOutLine(QGraphicsLayout* layout)
{
    // Run from inside a pass that itself runs inside a pass, a request only marks the line:
    // the outermost request lays the marked lines out again after its pass. Re-entering the
    // layout without end lets every cell of a line start a pass of all the others, which
    // grows exponentially with the number of cells.
    if (!layout)
        return;
    layout->invalidate();
    QGraphicsLayoutItem* owner = layout->parentLayoutItem();
    while (owner && owner->isLayout())
        owner = owner->parentLayoutItem();
    auto* line = owner && owner->graphicsItem() && owner->graphicsItem()->isWidget()
                     ? static_cast<QGraphicsWidget*>(owner->graphicsItem())
                     : nullptr;
    if (s_openBatches > 0 || s_layoutDepth >= kMaxLayoutDepth) {
        if (line && !s_markedLines.contains(line))
            s_markedLines << line;
        return;
    }
    ++s_layoutDepth;
    layout->activate();
    if (--s_layoutDepth > 0 || s_openBatches > 0)
        return;
    layOutMarkedLines();
}

LineLayoutBatch::LineLayoutBatch()
{
    ++s_openBatches;
    ++s_fontBatches;
}

bool deferToLineLayoutBatchEnd(void* cell, void (*show)(void*))
{
    if (s_openBatches == 0)
        return false;
    s_deferredShows.emplace_back(cell, show);
    return true;
}

void cancelLineLayoutBatchDeferral(void* cell)
{
    s_deferredShows.erase(std::remove_if(s_deferredShows.begin(), s_deferredShows.end(),
                                         [cell](const auto& entry) { return entry.first == cell; }),
                          s_deferredShows.end());
}

LineLayoutBatch::~LineLayoutBatch()
{
    // The cells show what they read (their lines marked for the layout below); what they
    // show may make cells in turn.
    while (s_openBatches == 1 && !s_deferredShows.empty()) {
        const auto entry = s_deferredShows.front();
        s_deferredShows.erase(s_deferredShows.begin());
        entry.second(entry.first);
    }
    if (--s_openBatches == 0 && s_layoutDepth == 0)
        layOutMarkedLines();
    if (--s_fontBatches == 0)
        s_batchFont.reset();
}

void ReportCellItem::relayoutLine(QGraphicsLayout* layout)
{
    layOutLine(layout);
}

QSizeF ReportCellItem::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    Q_UNUSED(which)
    Q_UNUSED(constraint)
    // A cell with parts of its own (a palette bar, a caption) counts them in its unit size.
    const QSize units = unitSize();
    return QSizeF(kCellUnitWidth * units.width(), kCellUnitHeight * units.height());
}

QSizeF ReportCellItem::layoutSize() const
{
    return QSizeF(kCellUnitWidth * m_unitSize.width(), kCellUnitHeight * m_unitSize.height());
}

void ReportCellItem::setGeometry(const QRectF& rect)
{
    const QRectF geometry(rect.topLeft(), layoutSize());
    QGraphicsLayoutItem::setGeometry(geometry);
    updateGeometry();
    applyLayoutGeometry(geometry);
}

void ReportCellItem::applyLayoutGeometry(QRectF rect)
{
    const QRectF old = m_contentEntity ? m_contentEntity->rect() : QRectF();
    const bool resized = !sameSize(old.size(), rect.size());
    if (resized) {
        const QVariant proposed = cellChange(0, QVariant(rect.size()));
        if (proposed.isValid() && proposed.canConvert<QSizeF>()) {
            const QSizeF taken = proposed.toSizeF();
            if (!sameSize(taken, rect.size()))
                rect.setSize(taken);
        }
    }
    RectItemWithNodes::setRectInParent(rect, false);
    if (m_contentEntity) {
        announceGeometryChange();
        m_contentEntity->points.clear();
        m_contentEntity->points << rect.topLeft() - pos() << rect.bottomRight() - pos();
    }
    notify();
    if (resized)
        cellChange(1, QVariant(rect.size()));
    itemChange(ItemPositionHasChanged, QVariant(pos()));
}

QVariant ReportCellItem::nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                                        const QSize& maximumSize)
{
    Q_UNUSED(maximumSize)
    QVariant adjusted = value;
    const int kind = cellKind();
    if (change == ItemPositionHasChanged && (kind == RadiometricCellKind || kind == LogoCellKind) && node
        && node->isSelected()) {
        QPointF p = value.toPointF();
        if (auto* layout = dynamic_cast<NodeRectLayout*>(nodeLayout()))
            p = keepAspectRatioOnNodeMove(p, node, layout);
        adjusted = p;
    }
    if (change == ItemSelectedHasChanged && !isHovered() && !value.toBool()) {
        setNodesVisible(false);
        update();
    }
    QSize limit(-1, -1);
    if (const ReportLineItemObj* line = lineItem()) {
        limit = line->availableWidthFor(this);
        const double ratio = aspectRatio();
        if (ratio > 0)
            limit.setHeight(static_cast<int>(limit.width() / ratio));
    }
    return ItemWithNodes::nodeItemChange(node, change, adjusted, limit);
}

QPointF ReportCellItem::keepAspectRatioOnNodeMove(QPointF p, QGraphicsItem* node, NodeRectLayout* layout) const
{
    if (!layout)
        return p;
    const int key = layout->nodePosition(node);
    const QRectF r = layout->rect();
    const double x = r.x();
    const double y = r.y();
    const double w = r.width();
    const double h = r.height();
    const double ratio = aspectRatio();
    // The width cap of the left corners: the free width of the line at the cell's place.
    auto capped = [&](double dx, bool* atCap) {
        *atCap = false;
        if (const ReportLineItemObj* line = lineItem()) {
            const double cap = line->availableWidthAt(ordinalNum()).width();
            if (dx >= cap) {
                dx = cap;
                *atCap = true;
            }
        }
        return dx;
    };
    switch (key) {
    case 5: {
        const double dx = std::abs(p.x() - x);
        const double dy = std::abs(h - p.y());
        if (!(w > 0 && h > 0 && p.y() != 0 && p.x() != x + w && ratio != 0 && dx != 0 && dy != 0))
            return p;
        if (dx / dy <= ratio)
            p.setY(h - dx / ratio);
        else
            p.setX(x + dy * ratio);
        return p;
    }
    case 6: {
        const double dx = std::abs(p.x() - x);
        const double dy = std::abs(p.y() - y);
        if (!(w > 0 && h > 0 && ratio != 0 && dx != 0 && dy != 0))
            return p;
        if (dx / dy <= ratio)
            p.setY(y + dx / ratio);
        else
            p.setX(x + dy * ratio);
        return p;
    }
    case 7: {
        bool atCap = false;
        const double dx = capped(w - (p.x() - x), &atCap);
        const double dy = std::abs(p.y() - y);
        if (!(p.x() != 0 && p.y() != 0 && p.x() != x && dx != 0 && dy != 0 && ratio != 0))
            return p;
        if (atCap || dx / dy <= ratio)
            p.setY(y + dx / ratio);
        else
            p.setX(x + w - dy * ratio);
        return p;
    }
    case 8: {
        bool atCap = false;
        const double dx = capped(w - (p.x() - x), &atCap);
        const double dy = h - p.y();
        if (!(p.y() != 0 && p.x() != x && dx != 0 && dy != 0 && ratio != 0))
            return p;
        if (atCap || dx / dy <= ratio)
            p.setY(y + h - dx / ratio);
        else
            p.setX(x + w - dy * ratio);
        return p;
    }
    default:
        return p;
    }
}

// ---- the base's operations ----

bool ReportCellItem::setMaximumUnitSize(int width, int height)
{
    if (width > kLineUnits || height > 297)
        return false;
    m_maximumUnitSize = QSize(width, 255);
    // In doubles: a template may hold any width below the limit.
    setMaximumSize(QSizeF(double(kCellUnitWidth) * width, kCellUnitHeight * 255));
    return true;
}

bool ReportCellItem::setMinimumUnitSize(int width, int height)
{
    Q_UNUSED(height)
    if (width < 1)
        return false;
    m_minimumUnitSize = QSize(6, 6);
    setMinimumSize(QSizeF(kCellUnitWidth * 6, kCellUnitHeight * 6));
    return true;
}

QSize ReportCellItem::maximumUnitSize() const
{
    return m_maximumUnitSize;
}

QSize ReportCellItem::minimumUnitSize() const
{
    return m_minimumUnitSize;
}

void ReportCellItem::setUnitSize(const QSize& size)
{
    m_unitSize = size;
}

void ReportCellItem::setPixelWidth(double width)
{
    QRectF r = rectInParent();
    r.setWidth(width);
    setRectInParent(r, false);
}

void ReportCellItem::setPixelHeight(double height)
{
    QRectF r = rectInParent();
    r.setHeight(height);
    setRectInParent(r, false);
}

ReportLineItemObj* ReportCellItem::lineItem() const
{
    QGraphicsItem* parent = parentItem();
    if (!parent || parent->type() != ReportLineItemObj::Type)
        return nullptr;
    return static_cast<ReportLineItemObj*>(parent);
}

int ReportCellItem::lineNum() const
{
    const ReportLineItemObj* line = lineItem();
    if (!line || !line->parentItem())
        return -1;
    return line->lineNumber();
}

int ReportCellItem::ordinalNum() const
{
    const ReportLineItemObj* line = lineItem();
    if (!line || !line->parentItem())
        return -1;
    return line->indexOfCell(this);
}

QGraphicsWidget* ReportCellItem::pageItem() const
{
    const ReportLineItemObj* line = lineItem();
    return line ? line->parentWidget() : nullptr;
}

bool ReportCellItem::fitRectToAspectRatio(QRectF& rect) const
{
    const double ratio = aspectRatio();
    if (ratio == 0 || rect.height() == 0 || rect.width() == 0)
        return false;
    // A rectangle larger than a cell may span is brought within the most units first: fitted
    // after that, the cell keeps the ratio (the units would cut a larger one to the most of
    // both sides), and its own record reads back into the same units.
    rect.setWidth(std::min(rect.width(), kMaxUnits * kCellUnitWidth));
    rect.setHeight(std::min(rect.height(), kMaxUnits * kCellUnitHeight));
    if (rect.width() / rect.height() >= ratio)
        rect.setWidth(ratio * rect.height());
    else
        rect.setHeight(rect.width() / ratio);
    if (cellKind() == LogoCellKind) {
        const QSizeF minimum = layoutNodeRectLayout() ? minimumSize() : QSizeF(0, 0);
        if (minimum.width() > rect.width()) {
            rect.setWidth(minimum.width());
            rect.setHeight(minimum.width() / ratio);
        }
        if (minimum.height() > rect.height()) {
            rect.setHeight(minimum.height());
            rect.setWidth(minimum.height() * ratio);
        }
    }
    return true;
}

bool ReportCellItem::generateContent(ReportWriter* writer)
{
    if (!m_generator)
        return false;
    return m_generator->generate(writer, this);
}

QMimeData* ReportCellItem::createDragMimeData() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << qint32(lineNum());
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kReportCellMimeType), bytes);
    return mime;
}

RectAreaEntity* ReportCellItem::contentEntity() const
{
    return m_contentEntity;
}

DocContentGenerator* ReportCellItem::contentGenerator() const
{
    return m_generator;
}

ConfigUI* ReportCellItem::configUI() const
{
    return m_configUI;
}

void ReportCellItem::setConfigUI(ConfigUI* panel)
{
    if (panel == m_configUI)
        return;
    delete m_configUI;
    m_configUI = panel;
}

// ---- events ----

void ReportCellItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    auto* reportScene = qobject_cast<ReportScene*>(scene());
    if (!reportScene || !reportScene->cellMenu)
        return;
    const QGraphicsWidget* page = pageItem();
    if (!page || page->type() != ContentPageTypeId)
        return;
    const int kind = cellKind();
    if (kind == LineBreakCellKind || kind == PromptCellKind)
        return;
    if (!isSelected()) {
        reportScene->clearSelection();
        setSelected(true);
    }
    reportScene->cellMenu->exec(event->screenPos());
}

void ReportCellItem::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        const bool old = isHovered();
        setHovered(hoverChanging(old, false));
        hoverChanged(old, false);
    }
    QGraphicsItem::keyPressEvent(event);
}

void ReportCellItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier)
        event->setAccepted(false);
    if (type() != PromptItemTypeId) {
        if (auto* reportScene = qobject_cast<ReportScene*>(scene()))
            reportScene->deletePromptItem();
    }
    QGraphicsItem::mousePressEvent(event);
}

void ReportCellItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (type() == PromptItemTypeId)
        return;
    if (!isDragDistanceReached(event)) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    setNodesVisible(false);
    QMimeData* mime = createDragMimeData();
    if (!startDrag(event, mime))
        delete mime;   // not handed to a drag
    setNodesVisible(true);
}

void ReportCellItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mouseReleaseEvent(event);
}

QVariant ReportCellItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneHasChanged && scene()) {
        const QList<QGraphicsView*> views = scene()->views();
        setPenWidth(GraphicsScene::scaledPenWidth(views.isEmpty() ? nullptr : views.first(), 1));
        for (QGraphicsItem* child : childItems()) {
            if (isItemOfType(child, NodeItemTypeId))
                child->update();
        }
    }
    return ItemWithNodes::itemChange(change, value);
}

// ---- free functions ----

bool writeCellElement(ReportCellItem* cell, xmlNodePtr parent, ReportTemplatePackage* package)
{
    if (!cell || !parent || !package)
        return false;
    xmlNodePtr element = xmlNewNode(nullptr, BAD_CAST "Cell");
    if (!element)
        return false;
    appendXmlChild(element, cell->idXml(package));
    appendXmlChild(element, cell->serialNumXml(package));
    appendXmlChild(element, cell->typeXml(package));
    appendXmlChild(element, cell->linkCellXml(package));
    appendXmlChild(element, cell->propertyXml(package));
    return appendXmlChild(parent, element);
}

bool readCellElement(ReportCellItem* cell, xmlNodePtr element, ReportTemplatePackage* package)
{
    if (!cell || !element || !package)
        return false;
    cell->readLinkCellXml(findXmlChildElement(element, "linkCell"));
    if (xmlNodePtr property = findXmlChildElement(element, "property"))
        cell->readPropertyXml(property, package);
    return true;
}

ReportCellItem* toReportCellItem(QGraphicsItem* item)
{
    return graphicsItemCast<ReportCellItem>(item);
}

const ReportCellItem* toReportCellItem(const QGraphicsItem* item)
{
    return graphicsItemCast<ReportCellItem>(item);
}

int cellLineNum(const ReportCellItem* cell)
{
    return cell ? cell->lineNum() : -1;
}

int cellOrdinalNum(const ReportCellItem* cell)
{
    return cell ? cell->ordinalNum() : -1;
}

QFont defaultReportFont()
{
    // Within a batch (a page read, a paste, and the layout after it) the settings are asked
    // once: every table and text a page reads asks for the font, and each time opened the
    // settings store for the interface language.
    if (s_fontBatches > 0 && s_batchFont)
        return *s_batchFont;
    // The Chinese interface family resolves like the settings' "Microsoft YaHei".
    if (QFont::substitutes(QStringLiteral("Microsoft YaHei UI")).isEmpty()
        && !QFont::substitutes(QStringLiteral("Microsoft YaHei")).isEmpty())
        QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei UI"), QFont::substitutes(QStringLiteral("Microsoft YaHei")));
    InternationalSetting setting;
    QFont font(setting.language() == QLocale::Chinese ? QStringLiteral("Microsoft YaHei UI") : QStringLiteral("Segoe UI"));
    font.setPixelSize(32);
    if (s_fontBatches > 0)
        s_batchFont = font;
    return font;
}

} // namespace Tarvik
