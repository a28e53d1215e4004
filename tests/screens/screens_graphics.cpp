// The graphics items: rule outlines with their white outlines, resize handles, hover
// markers, point markers, temperature triangles and the report symbols, over a dark
// picture-like background at 100 % and 200 % zoom.
#include "app/ui/graphicsItem/graphicsscene.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/graphicsItem/itemstates.h"
#include "app/ui/graphicsItem/itemwithnodes.h"
#include "app/ui/graphicsItem/outputpixmap.h"
#include "app/ui/graphicsItem/rectitemwithnodes.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "tests/screens/gallery.h"

#include <QGraphicsLayout>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QPainter>

using namespace Tarvik;

namespace {

QGraphicsView* sceneView(const QSize& size, double zoom)
{
    auto* view = new QGraphicsView;
    view->setObjectName(QStringLiteral("GraphicsItemsView"));
    auto* scene = new GraphicsScene(view);
    scene->setView(view);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setRenderHint(QPainter::Antialiasing, false);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setTransform(QTransform::fromScale(zoom, zoom));
    view->resize(size);
    scene->setSceneRect(QRectF(0, 0, size.width() / zoom, size.height() / zoom));
    QLinearGradient picture(0, 0, size.width() / zoom, size.height() / zoom);
    picture.setColorAt(0, QColor(40, 20, 90));
    picture.setColorAt(0.5, QColor(200, 60, 40));
    picture.setColorAt(1, QColor(250, 220, 80));
    scene->setBackgroundBrush(picture);
    return view;
}

QPen rulePen(const QColor& color)
{
    QPen pen(color);
    pen.setWidthF(1);
    return pen;
}

template <class Entity>
GraphicsItem* addRule(QGraphicsScene* scene, Entity* entity, const QPointF& pos, const QColor& color)
{
    auto* item = new GraphicsItem(entity);
    item->setPen(rulePen(color));
    item->setPos(pos);
    scene->addItem(item);
    return item;
}

// A rectangle with the eight handles of the base layout, selected so they show.
ItemWithNodes* addRectWithNodes(QGraphicsScene* scene, const QRectF& rect, const QPointF& pos, bool plain)
{
    auto* entity = new RectEntityAnalyzer;
    entity->setRect(rect);
    auto* item = new ItemWithNodes(entity);
    auto* layout = new NodeLayout(item);
    item->setNodeLayout(layout);
    const QPointF c = rect.center();
    const QPointF places[] = {{c.x(), rect.top()}, {rect.right(), c.y()}, {c.x(), rect.bottom()},
                              {rect.left(), c.y()}, rect.topRight(), rect.bottomRight(),
                              rect.bottomLeft(), rect.topLeft()};
    for (int key = 1; key <= 8; ++key) {
        auto* node = new NodeItem;
        layout->addNode(node, key);
        node->setPos(places[key - 1]);
    }
    layout->setRect(rect);
    item->setPen(rulePen(QColor(Qt::green)));
    if (plain)
        item->setPlainNodes();
    item->setPos(pos);
    scene->addItem(item);
    item->setSelected(true);
    return item;
}

QWidget* outlines(double zoom)
{
    QGraphicsView* view = sceneView(QSize(640, 400), zoom);
    QGraphicsScene* scene = view->scene();

    addRectWithNodes(scene, QRectF(0, 0, 140, 90), QPointF(30, 30), false);

    auto* line = new LineEntity;
    line->points << QPointF(0, 0) << QPointF(160, 70);
    line->setHoverPoint(QPointF(100, 30));
    addRule(scene, line, QPointF(220, 40), QColor(Qt::cyan));

    auto* dashed = new LineEntity;
    dashed->dashed = true;
    dashed->points << QPointF(0, 0) << QPointF(160, 0);
    addRule(scene, dashed, QPointF(220, 150), QColor(Qt::yellow));

    auto* egg = new EggEntity;
    egg->setRect(QRectF(0, 0, 120, 80));
    addRule(scene, egg, QPointF(420, 30), QColor(Qt::magenta));

    auto* polygon = new PolygonEntity;
    polygon->points << QPointF(0, 0) << QPointF(110, 20) << QPointF(90, 100) << QPointF(10, 80);
    addRule(scene, polygon, QPointF(40, 200), QColor(Qt::red));

    auto* polyline = new PolyLineEntity;
    polyline->points << QPointF(0, 60) << QPointF(60, 0) << QPointF(120, 60) << QPointF(180, 10);
    polyline->setHoverPoint(QPointF(90, 32));
    addRule(scene, polyline, QPointF(220, 220), QColor(Qt::blue));

    auto* plainRect = new RectEntity;
    plainRect->setRect(QRectF(0, 0, 100, 60));
    auto* cell = addRule(scene, plainRect, QPointF(450, 230), QColor("#078DF5"));
    Q_UNUSED(cell)
    addRectWithNodes(scene, QRectF(0, 0, 100, 60), QPointF(450, 130), true);
    return view;
}

// A point marker at a position; highlighted like a hovered point rule.
void addPoint(QGraphicsScene* scene, int kind, const QPointF& pos, const QColor& color, bool highlighted)
{
    auto* entity = new PointEntity(kind);
    entity->highlighted = highlighted;
    addRule(scene, entity, pos, color);
}

QWidget* markers(double zoom)
{
    QGraphicsView* view = sceneView(QSize(640, 400), zoom);
    QGraphicsScene* scene = view->scene();

    addPoint(scene, 0, QPointF(60, 60), QColor(Qt::green), false);
    addPoint(scene, 0, QPointF(130, 60), QColor(Qt::green), true);
    addPoint(scene, 1, QPointF(200, 60), GraphicsColors::red(), false);
    addPoint(scene, 1, QPointF(270, 60), GraphicsColors::blue(), false);
    addPoint(scene, 1, QPointF(340, 60), GraphicsColors::grey(), false);

    // A rule rectangle with its maximum and minimum triangles.
    auto* rule = new RectEntityAnalyzer;
    rule->setRect(QRectF(0, 0, 160, 100));
    GraphicsItem* ruleItem = addRule(scene, rule, QPointF(40, 140), QColor(Qt::cyan));
    auto* maximum = new GraphicsItem(new PositiveTriangleEntity, ruleItem);
    maximum->setPos(120, 30);
    auto* minimum = new GraphicsItem(new InvertedTriangleEntity, ruleItem);
    minimum->setPos(40, 80);

    // A report cell in the resizable rectangle item, selected so its handles show.
    auto* cell = new RectItemWithNodes(QSize(150, 90), 7);
    cell->setPen(rulePen(GraphicsColors::blue()));
    cell->setPos(240, 140);
    scene->addItem(cell);
    cell->setSelected(true);

    auto* prompt = new PromptEntity;
    prompt->setRect(QRectF(0, 0, 24, 60));
    addRule(scene, prompt, QPointF(440, 140), GraphicsColors::blue());

    auto* lineBreak = new lineBreakEntity;
    lineBreak->setRect(QRectF(0, 0, 48, 48));
    addRule(scene, lineBreak, QPointF(500, 150), QColor(Qt::white));
    return view;
}

// A report picture cell that is the chief of its page.
class ChiefCell : public GraphicsItem, public RadiometricCellState
{
public:
    explicit ChiefCell(ShapeEntity* entity)
        : GraphicsItem(entity)
    {
        setFlag(ItemIsSelectable, true);
    }
    int type() const override { return RadiometricCellTypeId; }
    bool isTypeOf(int type) const override { return type == RadiometricCellTypeId || GraphicsItem::isTypeOf(type); }
    bool isChiefCell() const override { return true; }
    bool badgeShown() const override { return true; }
    bool nodesShown() const override { return true; }
};

// Pictures made in code for the cells.
class GalleryPictures : public QObject, public OutputPixmap
{
public:
    GalleryPictures(QObject* parent, const QSize& size, bool withView, const QSize& viewSize = QSize(127, 90))
        : QObject(parent)
    {
        if (size.isEmpty())
            return;
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient heat(0, 0, size.width(), size.height());
        heat.setColorAt(0, QColor(30, 10, 80));
        heat.setColorAt(0.6, QColor(220, 70, 30));
        heat.setColorAt(1, QColor(255, 240, 120));
        painter.fillRect(image.rect(), heat);
        painter.end();
        m_full = QPixmap::fromImage(image);
        if (withView)
            m_view = m_full.scaled(viewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap() override { return m_full; }
    QPixmap viewPixmap() override { return m_view; }

private:
    QPixmap m_full;
    QPixmap m_view;
};

QPixmap paletteBar()
{
    QImage image(16, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, QColor::fromHsv((255 - y) * 300 / 255, 230, 240).rgb());
    return QPixmap::fromImage(image);
}

QWidget* reportPictures()
{
    QGraphicsView* view = sceneView(QSize(800, 420), 1);
    QGraphicsScene* scene = view->scene();
    scene->setBackgroundBrush(QColor(60, 66, 76));
    auto* pictures = new GalleryPictures(view, QSize(800, 600), true);
    auto* empty = new GalleryPictures(view, QSize(0, 0), false);

    auto* palette = new PseudoColorEntity;
    palette->setRect(QRectF(0, 0, 120, 300));
    palette->setPixmap(paletteBar());
    palette->upperText = QStringLiteral("86.4°C");
    palette->lowerText = QStringLiteral("21.7°C");
    addRule(scene, palette, QPointF(20, 40), QColor(Qt::white));

    auto* page = new ContentPageOutputPixmapEntity(pictures);
    page->setRect(QRectF(0, 0, 143, 163));
    addRule(scene, page, QPointF(160, 40), QColor(Qt::white));

    auto* placeholder = new UseOutputPixmapEntity(empty);
    placeholder->setRect(QRectF(0, 0, 143, 120));
    addRule(scene, placeholder, QPointF(160, 230), QColor("#C8CED6"));

    auto* radiometric = new RadioMetricItemEntity(pictures);
    radiometric->setRect(QRectF(0, 0, 460, 330));
    radiometric->setNumber(1);
    radiometric->setShowNumber(true);
    auto* cell = new ChiefCell(radiometric);
    cell->setPen(rulePen(GraphicsColors::blue()));
    cell->setPos(320, 40);
    scene->addItem(cell);
    cell->setSelected(true);
    return view;
}

// The page list with a cover, two content pages and an appendix; the second page selected.
QWidget* pageList()
{
    auto* view = new EntryView;
    view->setObjectName(QStringLiteral("EntryView"));
    auto* scene = new GraphicsScene(view);
    scene->setView(view);
    scene->setBackgroundBrush(QColor(40, 45, 54));
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(200, 560);
    auto* pictures = new GalleryPictures(view, QSize(800, 600), true, QSize(99, 74));
    auto* container = new EntryContainer;
    auto* cover = new PixmapEntity;
    QPixmap coverPicture(119, 131);
    coverPicture.fill(Qt::white);
    cover->setPixmap(coverPicture);
    auto* coverEntry = new EntryItem(QSizeF(143, 163), cover);
    coverEntry->setName(QStringLiteral("Cover"));
    container->appendEntryItem(coverEntry);
    EntryItem* selected = nullptr;
    for (const char* name : {"Inspection of the east switchgear", "Transformer T2"}) {
        auto* entry = new EntryItem(QSizeF(143, 163), new ContentPageOutputPixmapEntity(pictures));
        entry->setName(QString::fromLatin1(name));
        container->appendEntryItem(entry);
        if (!selected)
            selected = entry;
    }
    scene->addItem(container);
    container->layout()->activate();
    container->selectEntryItem(selected);
    return view;
}

const bool graphicsRegistered = [] {
    Screens::registerScreen(QStringLiteral("EntryView"), QStringLiteral("page list"),
                            [](Screens::GalleryContext&) { return pageList(); });
    Screens::registerScreen(QStringLiteral("GraphicsItems"), QStringLiteral("report pictures"),
                            [](Screens::GalleryContext&) { return reportPictures(); });
    Screens::registerScreen(QStringLiteral("GraphicsItems"), QStringLiteral("markers and symbols"),
                            [](Screens::GalleryContext&) { return markers(1); });
    Screens::registerScreen(QStringLiteral("GraphicsItems"), QStringLiteral("markers at 50 %"),
                            [](Screens::GalleryContext&) { return markers(0.5); });
    Screens::registerScreen(QStringLiteral("GraphicsItems"), QStringLiteral("outlines at 100 %"),
                            [](Screens::GalleryContext&) { return outlines(1); });
    Screens::registerScreen(QStringLiteral("GraphicsItems"), QStringLiteral("outlines at 200 %"),
                            [](Screens::GalleryContext&) { return outlines(2); });
    return true;
}();

} // namespace
