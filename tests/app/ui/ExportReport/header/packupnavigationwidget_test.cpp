// The fold-up strip: buttons placed by kind (the basket's always on top), a press taking its
// button away with one signal, a title that sizes its button, and the hover background.
#include "app/ui/ExportReport/header/packupnavigationwidget.h"
#include "tests/fixtures/posted_waits.h"

#include <QFontMetrics>
#include <QHoverEvent>
#include <QImage>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Tarvik;
using Kind = PackupNavigationWidget::Packuptype;

// The shown buttons from top to bottom, as kinds.
std::vector<int> order(const PackupNavigationWidget& strip)
{
    std::vector<int> kinds;
    QLayout* layout = strip.layout();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* widget = layout->itemAt(i)->widget();
        // Layout items without a widget, such as spacers, are skipped, so only the sequence of
        // widgets counts. A widget that is neither button is recorded as -1, which makes the
        // comparison with the expected order fail instead of passing unnoticed.
        if (widget == nullptr)
            continue;
        kinds.push_back(widget == strip.button(0) ? 0 : widget == strip.button(1) ? 1 : -1);
    }
    return kinds;
}

TEST(PackupNavigationWidgetTest, NewStripIsEmpty)
{
    PackupNavigationWidget strip;
    EXPECT_EQ(strip.objectName(), QStringLiteral("PackupNavigationWidget"));
    EXPECT_TRUE(strip.isEmpty());
    EXPECT_TRUE(order(strip).empty());
    // Both buttons can be fetched from a new strip. Emptiness therefore means that they are hidden
    // and out of the layout, not that they do not exist.
    EXPECT_TRUE(strip.button(0)->isHidden());
    EXPECT_TRUE(strip.button(1)->isHidden());
    EXPECT_EQ(strip.layout()->contentsMargins(), QMargins(0, 15, 0, 15));
}

TEST(PackupNavigationWidgetTest, BasketButtonIsAlwaysOnTop)
{
    struct Case
    {
        const char* name;
        std::vector<int> folds;
        std::vector<int> expected;
    };
    // A repeated kind must not add a second entry: folding 0, 1, 0 still gives 0, 1. The value 7
    // belongs to neither button, and adding it must leave the strip as it was, so 1, 7, 0 gives
    // the same order as 1, 0.
    const Case cases[] = {
        {"page list, then basket", {1, 0}, {0, 1}},
        {"basket, then page list", {0, 1}, {0, 1}},
        {"page list only", {1}, {1}},
        {"basket only", {0}, {0}},
        {"basket twice", {0, 1, 0}, {0, 1}},
        {"other kind", {7}, {}},
        {"other kind among", {1, 7, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        PackupNavigationWidget strip;
        for (int kind : c.folds)
            strip.addPackupBtn(Kind(kind), QStringLiteral("Panel %1").arg(kind));
        EXPECT_EQ(order(strip), c.expected) << c.name;
        EXPECT_EQ(strip.isEmpty(), c.expected.empty()) << c.name;
        // The strip itself is not shown here, so isVisible() would be false for its children.
        // isVisibleTo() asks whether a button would appear once the strip does.
        for (int kind : c.expected)
            EXPECT_TRUE(strip.button(kind)->isVisibleTo(&strip)) << c.name;
    }
}

TEST(PackupNavigationWidgetTest, PressShowsThePanelOnce)
{
    struct Case
    {
        int pressed;
        std::vector<int> left;
    };
    const Case cases[] = {{0, {1}}, {1, {0}}};
    for (const Case& c : cases) {
        PackupNavigationWidget strip;
        strip.resize(40, 600);
        strip.show();
        strip.addPackupBtn(Kind(1), QStringLiteral("Pages"));
        strip.addPackupBtn(Kind(0), QStringLiteral("Basket"));
        // The spy starts after both buttons are added, so its count covers just the presses. It
        // keeps counting through the iteration, which is why the second press is expected to bring
        // it to 2.
        QSignalSpy shown(&strip, &PackupNavigationWidget::signalShow);
        // The press goes to a button that is on screen, so the test waits for the strip's window
        // to appear before sending it.
        ASSERT_TRUE(PostedWaits::waitFor([&] { return strip.button(c.pressed)->isVisible(); }));
        QTest::mousePress(strip.button(c.pressed), Qt::RightButton);
        ASSERT_EQ(shown.count(), 1);
        EXPECT_EQ(shown.at(0).at(0).value<Kind>(), Kind(c.pressed));
        EXPECT_EQ(order(strip), c.left);
        EXPECT_TRUE(strip.button(c.pressed)->isHidden());
        EXPECT_FALSE(strip.isEmpty());
        // The last one leaves an empty strip.
        QTest::mousePress(strip.button(c.left.front()), Qt::LeftButton);
        EXPECT_EQ(shown.count(), 2);
        EXPECT_TRUE(strip.isEmpty());
        strip.addPackupBtn(Kind(0), QStringLiteral("Basket"));
        strip.clearButtons();
        EXPECT_TRUE(strip.isEmpty());
        EXPECT_TRUE(strip.button(0)->isHidden());
    }
}

TEST(PackupNavigationWidgetTest, TitleSizesTheButton)
{
    PackupNavigationWidget strip;
    // The pointer is taken before the first title is set and stays in use for all three: adding a
    // kind again updates the same button.
    PackupBtn* button = strip.button(1);
    QFont font = button->font();
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    int previous = 0;
    for (const QString& title : {QStringLiteral("Pages"), QStringLiteral("Pages (12)"),
                                 QStringLiteral("A much longer title of the page list")}) {
        strip.addPackupBtn(Kind(1), title);
        // The title's length goes into the height, with 26 pixels added: an advance of 30 gives a
        // minimum height of 56. The metrics come from a copy of the button's font at 12 pixels,
        // which must match the font the button measures with.
        EXPECT_EQ(button->minimumHeight(), metrics.horizontalAdvance(title) + 16 + 10) << title.toStdString();
        EXPECT_GT(button->minimumHeight(), previous);
        previous = button->minimumHeight();
        EXPECT_EQ(button->toolTip(), title);
        EXPECT_EQ(button->text(), title);
    }
}

TEST(PackupNavigationWidgetTest, HoverPaintsTheBackground)
{
    PackupNavigationWidget strip;
    strip.addPackupBtn(Kind(0), QStringLiteral("Basket"));
    PackupBtn* button = strip.button(0);
    // The strip is not shown, so the button gets a definite size here. The probe point and the
    // image both depend on it.
    button->resize(40, button->minimumHeight());
    const QColor hover(QStringLiteral("#404348"));
    // A point inside the rounded rectangle, left of the title.
    const QPoint probe(8, button->height() / 2);
    auto render = [&] {
        QImage image(button->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        button->render(&image);
        // QColor built from a QRgb drops the alpha, so an untouched transparent pixel compares as
        // opaque black, which still differs from the hover colour.
        return QColor(image.pixel(probe));
    };
    EXPECT_NE(render(), hover);
    // The hover events are built by hand and sent directly, so the result does not depend on where
    // the real pointer is, and the new state can be checked at once.
    QHoverEvent enter(QEvent::HoverEnter, QPointF(10, 10), QPointF(-1, -1));
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_TRUE(button->isHovered());
    EXPECT_EQ(render(), hover);
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(10, 10));
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->isHovered());
    EXPECT_NE(render(), hover);
}

} // namespace
