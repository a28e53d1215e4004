// The page's look: the white sheet, the page-break marks (counted through a painter that
// records what it is asked to draw) and the document header from the installed source.
#include "tests/app/ui/ExportReport/document/document_fixture.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"

#include <QPaintEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextItem>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Tarvik;
using ReportDocumentTest::PageInScene;

namespace {

// What a painter was asked to draw, in page coordinates.
struct Recorded
{
    // The end points have gone through the painter's transform, while the width is the pen's own
    // and isn't scaled.
    struct Line
    {
        QLineF line;
        Qt::PenStyle style;
        QColor colour;
        int width;
    };
    // The position is the start of the text's baseline after the transform; pixelSize and width
    // come from the text item as they are.
    struct Text
    {
        QPointF at;
        QString text;
        int pixelSize;
        double width;
    };
    std::vector<Line> lines;
    std::vector<Text> texts;
    std::vector<QRectF> pixmaps;
    std::vector<QRectF> rects;
};

// Claims all features, because QPainter emulates those an engine lacks and would then hand over
// altered primitives. The engine stores calls in a Recorded it doesn't own, which must outlive the
// painting.
class RecordingEngine : public QPaintEngine
{
public:
    explicit RecordingEngine(Recorded* out) : QPaintEngine(AllFeatures), m_out(out) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Only the parts flagged as dirty may be read from the state, so pen and transform are kept
    // here until the next change.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_out->lines.push_back({m_transform.map(lines[i]), m_pen.style(), m_pen.color(), m_pen.width()});
    }
    // Passes whole-number lines one by one to the overload above, so both kinds end up in the same
    // record.
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawLines(std::vector<QLineF>{QLineF(lines[i])}.data(), 1);
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_out->rects.push_back(m_transform.mapRect(rects[i]));
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_out->rects.push_back(m_transform.mapRect(QRectF(rects[i])));
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { m_out->pixmaps.push_back(m_transform.mapRect(r)); }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // A font sized in points reports a pixel size of -1, so the checks for 32 also prove that
        // the page sizes its fonts in pixels.
        m_out->texts.push_back({m_transform.map(p), item.text(), item.font().pixelSize(), item.width()});
    }
    // Shapes that arrive as polygons are dropped and leave no trace in the record.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return User; }

private:
    Recorded* m_out;
    QPen m_pen;
    QTransform m_transform;
};

class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(Recorded* out) : m_engine(out) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // A painter needs plausible metrics to start and to lay out text. The width is that of a
    // sheet, and the height of 8000 reaches past the lowest mark expected in these tests, at 5340.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 2100;
        case PdmHeight:
            return 8000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this value by the same scale, so a bare 1 would be read as a pixel ratio
            // close to zero.
            return 1 * QPaintDevice::devicePixelRatioFScale();
        default:
            return 1;
        }
    }

private:
    // Mutable because paintEngine() is const but has to return a pointer through which the engine
    // can be changed.
    mutable RecordingEngine m_engine;
};

// Calls the page's paint() directly, without a view, and returns what was drawn. The pen is what
// the painter carries on entry, which a page may not rely on.
Recorded paintPage(ReportPageItemObj* page, double scale = 1.0, const QPen& pen = QPen(Qt::black))
{
    Recorded out;
    RecordingDevice device(&out);
    QPainter painter(&device);
    painter.scale(scale, scale);
    painter.setPen(pen);
    QStyleOptionGraphicsItem option;
    page->paint(&painter, &option, nullptr);
    painter.end();
    // Only lines are converted back: an x of 100 is recorded as 44.19 at scale 0.4419 and divided
    // again. Texts, pixmaps and rectangles stay scaled, so compare their places at scale 1 only.
    if (scale != 1.0) {
        // Back in page units.
        for (auto& line : out.lines)
            line.line = QLineF(line.line.p1() / scale, line.line.p2() / scale);
    }
    return out;
}

std::vector<double> markHeights(const Recorded& out)
{
    std::vector<double> ys;
    for (const auto& line : out.lines) {
        // Style and colour together tell a mark from other strokes on the page; a change to the
        // mark's pen has to be repeated here.
        if (line.style == Qt::DashLine && line.colour == QColor(0x2D, 0x7A, 0xFF))
            ys.push_back(line.line.y1());
    }
    return ys;
}

// A cell of any height (cells stop at 255 units): its rectangle says how high it is.
class TallCell : public ReportCellTest::TestCell
{
public:
    explicit TallCell(double height) : TestCell(ReportDocumentTest::kTestKind, 10, 4), m_height(height) {}
    // Only the rectangle is overridden; the cell's size in units stays 10 by 4.
    QRectF rectInParent() const override { return QRectF(0, 0, 260, m_height); }

private:
    double m_height;
};

// A page kind that draws the header (any type but the cover's).
std::unique_ptr<ReportPageItemObj> contentPage()
{
    return std::make_unique<ContentPageItemObj>();
}

TEST(ReportPagePaint, MarksFallEveryPrintableHeightOfTheLines)
{
    // Marks lie 2570 apart, counted from 200 down the page: 200 + 2570 = 2770, then 200 + 2 * 2570
    // = 5340. Lines of 1300 and 1300 make 2600, more than 2570, so one mark falls; 1250 and 1300
    // make 2550 and need none; 5200 exceeds 2 * 2570 = 5140 and gets two, whether it is one line
    // or four.
    const struct {
        QList<int> heights;
        std::vector<double> marks;
    } rows[] = {
        {{1300, 1300}, {2770}},
        {{1300, 1300, 1300}, {2770}},
        {{5200}, {2770, 5340}},
        {{1250, 1300}, {}},
        {{1300, 1300, 1300, 1300}, {2770, 5340}},
    };
    for (const auto& row : rows) {
        PageInScene fixture(row.heights.size());
        for (int i = 0; i < row.heights.size(); ++i)
            fixture.line(i)->insertCell(new TallCell(row.heights.at(i)));
        const Recorded out = paintPage(fixture.page.get());
        EXPECT_EQ(markHeights(out), row.marks) << row.heights.size() << " " << row.heights.first();
        // Every mark names the break twice, at 32 pixels, left and right of its line.
        EXPECT_EQ(out.texts.size(), 2 * row.marks.size());
        for (const auto& text : out.texts)
            EXPECT_EQ(text.pixelSize, 32);
        // The sheet: the page's rectangle.
        ASSERT_FALSE(out.rects.empty());
        // The sheet has to be the first rectangle, or it would cover what was drawn before it.
        EXPECT_EQ(out.rects.front(), QRectF(QPointF(0, 0), fixture.page->geometry().size()));
    }
}

TEST(ReportPagePaint, AMarkLineStopsShortOfItsTextsAndKeepsItsWidthOnScreen)
{
    PageInScene fixture(1);
    // 2600 is just over the printable 2570, which gives exactly one mark.
    fixture.line(0)->insertCell(new TallCell(2600));
    const Recorded out = paintPage(fixture.page.get(), 0.4419);
    ASSERT_EQ(markHeights(out).size(), 1u);
    const auto& line = out.lines.back();
    ASSERT_EQ(out.texts.size(), 2u);
    // At the editor's scale the pen is two page units wide, one on screen.
    EXPECT_EQ(line.width, 2);
    // The gaps at both ends are equal, and the check below makes them larger than zero, leaving
    // room for a text on each side.
    EXPECT_NEAR(line.line.x1(), 2100 - line.line.x2(), 1e-6);
    EXPECT_GT(line.line.x1(), 0);
}

TEST(ReportPagePaint, AVisiblePictureNameAddsItsHeight)
{
    for (bool captionShown : {false, true}) {
        PageInScene fixture(2);
        auto* picture = new RadiometricCellItem(20, 120);
        fixture.line(1)->insertCell(picture);
        picture->captionItem()->setName(QStringLiteral("IR_0001.jpg"));
        picture->setCaptionVisible(captionShown);
        const int pictureHeight = static_cast<int>(picture->rectInParent().height());
        const double caption = picture->captionItem()->rectInParent().height();
        // Half of the caption is cut to a whole number below. Under 2 it would become 0 and the
        // two cases would no longer lie on either side of the limit.
        ASSERT_GE(caption, 2);
        // Half a caption short of the printable height of 2570 without the caption.
        fixture.line(0)->insertCell(new TallCell(2570 - 16 - pictureHeight - static_cast<int>(caption / 2)));
        const Recorded out = paintPage(fixture.page.get());
        EXPECT_EQ(markHeights(out).size(), captionShown ? 1u : 0u) << captionShown;
    }
}

// Installs a header source for as long as the object lives. The destructor sets an empty source
// and doesn't restore an earlier one, so after nested scopes the inner one's end leaves no source
// at all.
struct HeaderSourceScope
{
    HeaderSourceScope(const ReportDocumentHeaderInfo& info, const QMap<QString, QSize>& logos)
    {
        ReportPageItemObj::HeaderSource source;
        // Both functions hold copies, so later changes to the caller's objects don't reach the
        // header.
        source.headerInfo = [info] { return info; };
        source.logoPixmap = [logos](const QString& name) {
            QPixmap pixmap(logos.value(name));
            // A name missing from the map yields an invalid size and thus a null pixmap, which is
            // returned unfilled.
            if (!pixmap.isNull())
                pixmap.fill(Qt::darkGreen);
            return pixmap;
        };
        ReportPageItemObj::setHeaderSource(source);
    }
    ~HeaderSourceScope() { ReportPageItemObj::setHeaderSource({}); }
};

ReportDocumentHeaderPart picturePart(const QString& name)
{
    ReportDocumentHeaderPart part;
    part.enabled = true;
    part.usePicture = true;
    part.pictureName = name;
    return part;
}

TEST(ReportPagePaint, HeaderPicturesAreSqueezedIntoTheirBoxes)
{
    ReportDocumentHeaderInfo info;
    info.left = picturePart(QStringLiteral("wide"));
    info.centre = picturePart(QStringLiteral("small"));
    info.right = picturePart(QStringLiteral("square"));
    HeaderSourceScope source(info, {{"wide", {1000, 100}}, {"small", {100, 50}}, {"square", {300, 300}}});
    PageInScene fixture(1, contentPage());
    const Recorded out = paintPage(fixture.page.get());
    // The boxes are 540 by 200 and start at 200, 740 and 1280. Width and height are limited
    // separately, without keeping proportions: 1000 by 100 becomes 540 by 100, and 300 by 300
    // becomes 300 by 200. Smaller pictures aren't enlarged. The centre one starts at 740 + (540 -
    // 100) / 2 = 960 and 75 down, the right one at 1280 + 540 - 300 = 1520.
    EXPECT_EQ(out.pixmaps, (std::vector<QRectF>{QRectF(200, 50, 540, 100), QRectF(960, 75, 100, 50),
                                                  QRectF(1520, 0, 300, 200)}));

    // A part that is not enabled draws nothing.
    ReportDocumentHeaderInfo partly = info;
    partly.centre.enabled = false;
    // Replaces the source while the first scope is still alive; the page picks it up at the next
    // painting.
    HeaderSourceScope fewer(partly, {{"wide", {1000, 100}}, {"small", {100, 50}}, {"square", {300, 300}}});
    EXPECT_EQ(paintPage(fixture.page.get()).pixmaps.size(), 2u);
}

TEST(ReportPagePaint, HeaderTextsTakeTheirPartsAlignmentAtThirtyTwoPixels)
{
    ReportDocumentHeaderInfo info;
    for (int i = 0; i < 3; ++i) {
        info.part(i).enabled = true;
        info.part(i).text = QStringLiteral("Part");
    }
    HeaderSourceScope source(info, {});
    PageInScene fixture(1, contentPage());
    // The view may leave no pen on the painter: the header is written all the same.
    const Recorded out = paintPage(fixture.page.get(), 1.0, QPen(Qt::NoPen));
    ASSERT_EQ(out.texts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& text = out.texts.at(i);
        EXPECT_EQ(text.pixelSize, 32) << i;
        // The starts are 200, 740 and 1280, the same boxes the pictures use.
        const double box = 200 + 540 * i;
        const double left = text.at.x();
        const double right = left + text.width;
        // Left at the box's start, centred in it, right at its end.
        const double expected = i == 0 ? box : i == 1 ? box + (540 - text.width) / 2 : box + 540 - text.width;
        EXPECT_NEAR(left, expected, 1.0) << i;
        EXPECT_LE(right, box + 540 + 1.0) << i;
        // Vertically centred in the 200 high header.
        EXPECT_GT(text.at.y(), 80) << i;
        EXPECT_LT(text.at.y(), 130) << i;
    }
}

TEST(ReportPagePaint, TheCoverAndAPageWithoutSourceDrawNoHeader)
{
    ReportDocumentHeaderInfo info;
    info.left = picturePart(QStringLiteral("wide"));
    {
        HeaderSourceScope source(info, {{"wide", {1000, 100}}});
        PageInScene cover(1);
        // Makes sure the fixture's default page is the cover; otherwise the missing header would
        // prove nothing.
        ASSERT_EQ(cover.page->type(), 66080);
        EXPECT_TRUE(paintPage(cover.page.get()).pixmaps.empty());
        // The counterpart under the same source: a content page does draw the picture, so the
        // cover's empty result comes from its type.
        PageInScene content(1, contentPage());
        EXPECT_EQ(paintPage(content.page.get()).pixmaps.size(), 1u);
    }
    // The scope above has closed and cleared the source, so even a content page has no header to
    // draw.
    PageInScene content(1, contentPage());
    EXPECT_TRUE(paintPage(content.page.get()).pixmaps.empty());
    EXPECT_TRUE(paintPage(content.page.get()).texts.empty());
}

} // namespace
