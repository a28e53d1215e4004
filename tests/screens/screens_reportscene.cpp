// The report scene: a content page with cells in the editor's view, once with the insertion
// prompt placed in a line and once with a cell selected (frame and handles shown).
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "tests/screens/gallery.h"

#include <QGraphicsView>
#include <QPainter>

#include <memory>

using namespace Tarvik;

namespace {

// A plain content area: a light fill with a grey border and a few bars like text lines.
class GalleryCellEntity : public RectAreaEntity
{
public:
    explicit GalleryCellEntity(const QColor& fill) : m_fill(fill) {}
    // Draws the frame 2 units inside the cell and then bars 8 high, one every 22 units, while a
    // whole bar fits. In a cell 100 high the frame runs from 2 to 98 and the bars start at 16, 38,
    // 60 and 82; a cell too low for one gets only the frame.
    void paint(QPainter* painter) override
    {
        const QRectF r = rect().adjusted(2, 2, -2, -2);
        painter->setPen(QColor(150, 160, 175));
        painter->setBrush(m_fill);
        painter->drawRect(r);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(120, 130, 150));
        for (double y = r.top() + 14; y + 8 < r.bottom(); y += 22)
            painter->drawRect(QRectF(r.left() + 12, y, r.width() * 0.6, 8));
    }

private:
    QColor m_fill;
};

// A cell without contents of its own: all drawing is left to the entity it creates, and the stream
// functions return the stream unchanged, so nothing is saved or loaded.
class GalleryCell : public ReportCellItem
{
public:
    GalleryCell(int width, int height, const QColor& fill)
        : ReportCellItem(width, height, 1 | 2 | 4, nullptr, new GalleryCellEntity(fill), nullptr)
    {
    }
    int cellKind() const override { return 26; }
    QDataStream& serialize(QDataStream& stream) override { return stream; }
    QDataStream& deserialize(QDataStream& stream) override { return stream; }
};

// The editor's page view: the scene shows the page; the page goes before the scene.
class PageView : public QGraphicsView
{
public:
    PageView()
    {
        setObjectName(QStringLiteral("ReportPageView"));
        m_scene = new ReportScene(this);
        m_scene->setView(this);
        m_scene->setBackgroundBrush(QColor(232, 235, 240));
        m_scene->setCurrentPage(m_page.get());
        m_page->resize(kLinePixelWidth, 1100);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setRenderHint(QPainter::Antialiasing, true);
        setTransform(QTransform::fromScale(0.5, 0.5));
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        resize(860, 480);
        addCell(0, 32, 30, QColor(250, 250, 252));
        addCell(0, 32, 30, QColor(240, 246, 255));
        addCell(1, 20, 12, QColor(250, 250, 252));
        addCell(1, 24, 12, QColor(250, 250, 252));
        addCell(2, 64, 10, QColor(250, 250, 252));
    }
    // The page is destroyed with the members, before the scene, which is a child object; the scene
    // therefore has to let go of it here.
    ~PageView() override { m_scene->setCurrentPage(nullptr); }

    ReportScene* reportScene() const { return m_scene; }
    ContentPageItemObj* page() const { return m_page.get(); }
    // Both numbers count from 0, so cell(0, 1) is the second cell of the first line.
    ReportCellItem* cell(int line, int index) const { return m_page->cellAt(line, index); }

private:
    void addCell(int line, int width, int height, const QColor& fill)
    {
        m_page->lineAt(line)->insertCell(new GalleryCell(width, height, fill));
    }

    std::unique_ptr<ContentPageItemObj> m_page = std::make_unique<ContentPageItemObj>();
    ReportScene* m_scene = nullptr;
};

const bool reportsceneRegistered = [] {
    Screens::registerScreen("ReportScene", "prompt-in-line", [](Screens::GalleryContext&) {
        auto* view = new PageView;
        // The prompt is taken from the scene and not created here, so the view must already have
        // its scene and page.
        view->page()->lineAt(1)->insertPromptItem(view->reportScene()->promptItem(), 0, 1);
        return view;
    });
    Screens::registerScreen("ReportScene", "cell-selected", [](Screens::GalleryContext&) {
        auto* view = new PageView;
        // Selects the right-hand cell of the first line, the one with the bluish fill, so its
        // frame and handles also show against a neighbouring cell.
        view->reportScene()->setCurrentCell(view->cell(0, 1));
        return view;
    });
    return true;
}();

} // namespace
