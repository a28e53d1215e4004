// The base of every report cell: a rectangle with resize handles that lives in a report line
// (a Qt graphics layout) and whose size is counted in grid units of 26 x 10 pixels. It keeps
// the limits of that size, resizes with an optional fixed aspect ratio, drags itself to
// another place of the page with its line number as payload, paints its content, selection
// frame and drag highlight, shows the editor's cell menu, and owns its content entity,
// configuration panel and content generator. Each cell kind stores itself as an XML "Cell"
// element and as a data-stream payload through the virtual operations below. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/isubject.h"
#include "app/ui/graphicsItem/rectitemwithnodes.h"

#include <QDataStream>
#include <QFont>
#include <QMetaType>
#include <QSize>
#include <QVariant>

#include <libxml/tree.h>

#include <string>

class QGraphicsLayout;
class QGraphicsWidget;
class QMimeData;

namespace Tarvik {

class ConfigUI;
class DocContentGenerator;
class NodeRectLayout;
class RectAreaEntity;
class ReportLineItemObj;
class ReportTemplatePackage;
class ReportWriter;

// Item types of the report.
enum ReportItemType : int {
    ReportCellTypeId = 65792,
    PromptItemTypeId = 65812,
    LineBreakItemTypeId = 65831,
    RadiometricNameItemTypeId = 65832,
    ReportPageTypeId = 66080,
    ReportLineTypeId = 66081,
    ContentPageTypeId = 66082,
};

// Cell kinds the base itself knows.
enum ReportCellKind : int {
    RadiometricCellKind = 3,
    LogoCellKind = 9,
    PromptCellKind = 20,
    LineBreakCellKind = 39,
};

// The grid: one unit is 26 px wide and 10 px high; a line is 64 units wide.
constexpr int kCellUnitWidth = 26;
constexpr int kCellUnitHeight = 10;
constexpr int kLineUnits = 64;
constexpr int kLinePixelWidth = kCellUnitWidth * kLineUnits;

// "application/x-xerolin-report-cell": the dragged cell's line number, one big-endian qint32.
extern const char* const kReportCellMimeType;

// The registered form of that payload (not read anywhere; kept for the meta-type system).
struct ReportCellMimeStruct
{
    int lineNumber = -1;
};
QDataStream& operator<<(QDataStream& stream, const ReportCellMimeStruct& payload);
QDataStream& operator>>(QDataStream& stream, ReportCellMimeStruct& payload);
// Registers the payload under the MIME type's name once; gives the type id.
int registerReportCellMimeType();
// How many times the registration really ran (0 or 1).
int reportCellMimeTypeRegistrations();

class ReportCellItem : public RectItemWithNodesInLayout, public ISubject<ReportCellItem>
{
public:
    enum { Type = ReportCellTypeId };

    // A cell of width x height units; the node flags choose the handles (1 left and right,
    // 2 top and bottom, 4 the corners). The generator and the entity are owned; the
    // generator may be null.
    ReportCellItem(int widthUnits, int heightUnits, int nodeFlags, DocContentGenerator* generator,
                   RectAreaEntity* contentEntity, QGraphicsItem* parent = nullptr);
    // The line-break form: 24 x 24 px, no handles, unit size 0 x 0, no generator.
    ReportCellItem(RectAreaEntity* contentEntity, QGraphicsItem* parent);
    // Deletes the generator, the panel and the content entity, in this order; the observers
    // then hear that the cell is destroyed.
    ~ReportCellItem() override;

    // ---- the cell's own virtual operations ----
    // Appends the kind's "Cell" element to the parent; the base writes nothing.
    virtual bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package);
    virtual QDataStream& serialize(QDataStream& stream) = 0;
    // Reads the kind's "Cell" element; the base reads nothing.
    virtual bool readXml(xmlNodePtr cell, ReportTemplatePackage* package);
    virtual QDataStream& deserialize(QDataStream& stream) = 0;
    virtual int cellKind() const;
    // The kind the cell is saved under.
    virtual int latestCellKind() const;
    virtual QSize unitSize() const;
    // Width / height kept by the corner handles; 0 resizes freely.
    virtual double aspectRatio() const;
    virtual void tempUnitChanged(int previous, int current);
    virtual void lengthUnitChanged(int previous, int current);
    // Change 0: the size about to be applied (QSizeF), the answer is the size taken;
    // change 1: the size was applied (answer ignored).
    virtual QVariant cellChange(int change, const QVariant& value);
    // The element builders return a new element that is not attached yet.
    virtual xmlNodePtr propertyXml(ReportTemplatePackage* package);
    virtual xmlNodePtr linkCellXml(ReportTemplatePackage* package);
    virtual xmlNodePtr idXml(ReportTemplatePackage* package);
    virtual xmlNodePtr serialNumXml(ReportTemplatePackage* package);
    virtual xmlNodePtr typeXml(ReportTemplatePackage* package);
    virtual std::string typeName() const;
    virtual bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package);
    virtual bool readLinkCellXml(xmlNodePtr linkCell);

    // ---- the graphics item ----
    int type() const override;
    bool isTypeOf(int type) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void hoverChanged(bool oldState, bool requested) override;
    // Takes the rectangle up to whole units and lets the line lay out again.
    void setRectInParent(const QRectF& rect, bool movePosition) override;
    QVariant nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                            const QSize& maximumSize) override;
    // The layout's geometry: the top-left of the rectangle with the cell's layoutSize.
    void setGeometry(const QRectF& rect) override;

    // ---- the base's operations ----
    // Width at most 64 and height at most 297; the height stored is always 255.
    bool setMaximumUnitSize(int width, int height);
    // Any width of 1 or more leaves the minimum at 6 x 6.
    bool setMinimumUnitSize(int width, int height);
    QSize maximumUnitSize() const;
    QSize minimumUnitSize() const;
    void setUnitSize(const QSize& size);
    void setPixelWidth(double width);
    void setPixelHeight(double height);

    // The number of the line holding the cell, its index in that line; -1 outside a page.
    int lineNum() const;
    int ordinalNum() const;
    ReportLineItemObj* lineItem() const;
    // The page (the line's parent), null without line.
    QGraphicsWidget* pageItem() const;

    // Fits the rectangle to aspectRatio (logo cells stay at least at the handles' minimum);
    // false, with the rectangle unchanged, for a zero ratio, width or height.
    bool fitRectToAspectRatio(QRectF& rect) const;
    // Writes the cell through its generator; false without one.
    bool generateContent(ReportWriter* writer);

    // The drag payload: the line number under kReportCellMimeType. The caller owns it.
    QMimeData* createDragMimeData() const;

    RectAreaEntity* contentEntity() const;
    DocContentGenerator* contentGenerator() const;
    ConfigUI* configUI() const;
    // Takes the panel; a previous one is deleted.
    void setConfigUI(ConfigUI* panel);

protected:
    void applyLayoutGeometry(QRectF rect);
    static void relayoutLine(QGraphicsLayout* layout);
    // The corner handle's proposed position adjusted so the rectangle keeps aspectRatio.
    QPointF keepAspectRatioOnNodeMove(QPointF point, QGraphicsItem* node, NodeRectLayout* layout) const;

    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;
    // The size the line's layout gives the cell: the size of its own units. A cell that sizes
    // itself to its content answers that size (and its size hint too), so that the layout
    // gives it the size it keeps and the line comes to rest.
    virtual QSizeF layoutSize() const;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void initialise();

    QSize m_unitSize;
    QSize m_maximumUnitSize{kLineUnits, 255};
    QSize m_minimumUnitSize{6, 6};
    ConfigUI* m_configUI = nullptr;
    DocContentGenerator* m_generator = nullptr;
    RectAreaEntity* m_contentEntity = nullptr;
};

// The "Cell" element of a kind: id, serialNum, type, linkCell and property from the cell's
// builders, appended to the parent. False, with nothing written, for null arguments.
bool writeCellElement(ReportCellItem* cell, xmlNodePtr parent, ReportTemplatePackage* package);
// Reads a "Cell" element: its linkCell (null when absent), then its property when present.
bool readCellElement(ReportCellItem* cell, xmlNodePtr element, ReportTemplatePackage* package);

// The item as a report cell: a type of the item family that answers isTypeOf(65792).
ReportCellItem* toReportCellItem(QGraphicsItem* item);
const ReportCellItem* toReportCellItem(const QGraphicsItem* item);

// The line number and the index in the line of a cell; -1 for null or a cell outside a page.
int cellLineNum(const ReportCellItem* cell);
int cellOrdinalNum(const ReportCellItem* cell);

// The font of cell texts: "Segoe UI", "Microsoft YaHei UI" in Chinese, 32 pixels.
QFont defaultReportFont();

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::ReportCellMimeStruct)
