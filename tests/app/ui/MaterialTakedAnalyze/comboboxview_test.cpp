// The palette list: groups, entries, current entry, preview and removal; the point button.
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxView.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DrawPtToolButton.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DropDownPopup.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ToolButtonEx.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace Tarvik;

namespace {

QPixmap picture(QColor colour)
{
    QPixmap p(60, 40);
    p.fill(colour);
    return p;
}

struct PaletteList
{
    QWidget window;
    ComboBoxView* view = nullptr;
    PaletteList()
    {
        window.resize(500, 200);
        view = new ComboBoxView(&window);
        view->setGeometry(10, 10, 200, 32);
        window.show();
    }
    QString text() const { return view->findChild<QLineEdit*>()->text(); }
};

void hover(QWidget* widget, QEvent::Type type)
{
    QHoverEvent event(type, QPointF(5, 5), QPointF(-1, -1));
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class PaletteListTest : public AnalysisWidgetTest {};

TEST_F(PaletteListTest, EntriesGroupUpdateAndLayOutByHand)
{
    PaletteList f;
    QSignalSpy changed(f.view, &ComboBoxView::signalCurrentDataChanged);
    f.view->addItem(QStringLiteral("Common"), QStringLiteral("Iron"), picture(Qt::red), 5);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(f.view->currentData().toInt(), 5);
    EXPECT_EQ(f.text(), QStringLiteral("Iron"));
    EXPECT_TRUE(f.view->entries()[0]->isChecked());

    // Same group and text: updated in place.
    f.view->addItem(QStringLiteral("Common"), QStringLiteral("Iron"), picture(Qt::green), 6);
    EXPECT_EQ(f.view->itemCount(), 1);
    EXPECT_EQ(f.view->itemData(0).toInt(), 6);
    EXPECT_EQ(f.view->entries()[0]->icon().pixmap(85, 58).toImage().pixelColor(40, 30), QColor(Qt::green));

    for (int i = 1; i < 5; ++i)
        f.view->addItem(QStringLiteral("Common"), QStringLiteral("P%1").arg(i), picture(Qt::blue), 10 + i);
    f.view->addItem(QStringLiteral("Alarm"), QStringLiteral("A1"), picture(Qt::gray), 20);
    f.view->addItem(QStringLiteral("Common"), QStringLiteral("P5"), picture(Qt::blue), 15);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(f.view->itemCount(), 7);
    const QList<ToolButtonEx*> entries = f.view->entries();
    const QList<BrixControl::CLabel*> titles = f.view->titles();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0]->geometry(), QRect(16, 16, 594 - 18, 20));
    // The fifth entry of a group starts the next row at x = 16.
    // Each entry is 140 x 108: its picture and two lines of name.
    EXPECT_EQ(entries[3]->geometry(), QRect(16 + 3 * 140, 40, 140, 108));
    EXPECT_EQ(entries[4]->geometry(), QRect(16, 40 + 108, 140, 108));
    // The next group follows the last row: 40 + 108 + 108 + 16.
    EXPECT_EQ(titles[1]->y(), 272);
    EXPECT_EQ(entries[6]->geometry(), QRect(16, 296, 140, 108));
    EXPECT_EQ(f.view->panel()->minimumHeight(), 296 + 108 + 16);
    // "INDEX" runs on across groups, "LABEL" is the group.
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i]->property("INDEX").toInt(), i);
    EXPECT_EQ(entries[6]->property("LABEL").toString(), QStringLiteral("Alarm"));
    EXPECT_EQ(f.view->indexOfData(20), 6);
    EXPECT_EQ(f.view->indexOfData(99), -1);
    EXPECT_EQ(f.view->itemData(QStringLiteral("Alarm"), QStringLiteral("A1")).toInt(), 20);
    f.view->setItemData(QStringLiteral("Alarm"), QStringLiteral("A1"), 21);
    EXPECT_EQ(f.view->itemData(6).toInt(), 21);
    EXPECT_FALSE(f.view->itemData(42).isValid());

    f.view->setCurrentData(6);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 21);
    EXPECT_EQ(f.view->currentGroup(), QStringLiteral("Alarm"));
    EXPECT_EQ(f.view->currentText(), QStringLiteral("A1"));
    f.view->setCurrentItem(QStringLiteral("Common"), QStringLiteral("P2"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(f.view->currentData().toInt(), 12);

    // An unknown index leaves no current entry and nothing checked; nothing is emitted.
    f.view->setCurrentData(-1);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(f.text().isEmpty());
    EXPECT_FALSE(f.view->currentData().isValid());
    for (ToolButtonEx* entry : f.view->entries())
        EXPECT_FALSE(entry->isChecked());
}

TEST_F(PaletteListTest, HoverPreviewsAndRevertsChoosingHidesAndEmitsOnce)
{
    PaletteList f;
    f.view->addItem(QStringLiteral("Common"), QStringLiteral("Iron"), picture(Qt::red), 5);
    f.view->addItem(QStringLiteral("Common"), QStringLiteral("Rain"), picture(Qt::blue), 7);
    f.view->setCurrentData(-1);
    QSignalSpy changed(f.view, &ComboBoxView::signalCurrentDataChanged);
    ToolButtonEx* rain = f.view->entries()[1];
    // The entries of a closed list are not hovered.
    hover(rain, QEvent::HoverEnter);
    hover(rain, QEvent::HoverLeave);
    EXPECT_FALSE(f.view->isHoverPreview());
    EXPECT_EQ(changed.count(), 0);
    f.view->dropDown()->toggle();
    ASSERT_TRUE(f.view->popup()->isVisible());
    hover(rain, QEvent::HoverEnter);
    EXPECT_TRUE(f.view->isHoverPreview());
    EXPECT_EQ(f.text(), QStringLiteral("Rain"));
    hover(rain, QEvent::HoverLeave);
    EXPECT_FALSE(f.view->isHoverPreview());
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toInt(), 7);
    EXPECT_FALSE(changed[1][0].isValid());

    changed.clear();
    QTest::mouseClick(rain, Qt::LeftButton);
    EXPECT_FALSE(f.view->popup()->isVisible());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 7);
    EXPECT_EQ(f.view->currentText(), QStringLiteral("Rain"));
    // The pointer's entry reported after the list closed keeps the choice.
    hover(f.view->entries()[0], QEvent::HoverEnter);
    EXPECT_EQ(changed.last()[0].toInt(), 7);
    EXPECT_EQ(f.text(), QStringLiteral("Rain"));
    hover(f.view->entries()[0], QEvent::HoverLeave);
    EXPECT_EQ(changed.last()[0].toInt(), 7);
    EXPECT_EQ(f.text(), QStringLiteral("Rain"));
}

TEST_F(PaletteListTest, RemovingTheLastEntryOfAGroupRemovesItsTitleAndRelaysThePanel)
{
    PaletteList f;
    f.view->addItem(QStringLiteral("First"), QStringLiteral("A"), picture(Qt::red), 1);
    f.view->addItem(QStringLiteral("Second"), QStringLiteral("B"), picture(Qt::blue), 2);
    f.view->addItem(QStringLiteral("Second"), QStringLiteral("C"), picture(Qt::blue), 3);
    ASSERT_EQ(f.view->titles().size(), 2);
    f.view->removeItem(0);
    EXPECT_EQ(f.view->titles().size(), 1);
    EXPECT_EQ(f.view->itemCount(), 2);
    EXPECT_TRUE(f.text().isEmpty());
    EXPECT_FALSE(f.view->currentData().isValid());
    EXPECT_EQ(f.view->titles()[0]->y(), 16);
    EXPECT_EQ(f.view->entries()[0]->geometry(), QRect(16, 40, 140, 108));
    EXPECT_EQ(f.view->entries()[0]->property("INDEX").toInt(), 0);
    EXPECT_EQ(f.view->panel()->minimumHeight(), 40 + 108 + 16);
    f.view->removeItem(QStringLiteral("Second"), QStringLiteral("C"));
    EXPECT_EQ(f.view->itemCount(), 1);
    // A new group after a removal still comes after the existing ones.
    f.view->addItem(QStringLiteral("Third"), QStringLiteral("D"), picture(Qt::green), 4);
    EXPECT_EQ(f.view->titles().last()->text(), QStringLiteral("Third"));
    f.view->clear();
    EXPECT_EQ(f.view->itemCount(), 0);
    EXPECT_EQ(f.view->panel()->minimumHeight(), 16);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A name too long for its entry is shown whole on two lines under the picture (it was cut in
// the middle, "High t… focus"); the list still knows and shows it by its name. Checked with
// the names of the video and live palette choosers, as the entry's style draws them.
TEST_F(PaletteListTest, LongNamesAreShownWholeOnTwoLines)
{
    PaletteList f;
    const QStringList names = {QStringLiteral("High temperature focus"), QStringLiteral("Low temperature focus"),
                               QStringLiteral("Range focus"), QStringLiteral("High temperature highlight"),
                               QStringLiteral("Low temperature highlight"), QStringLiteral("Interval highlight"),
                               QStringLiteral("Heat preservation highlight"), QStringLiteral("Iron oxide red 2")};
    for (int i = 0; i < names.size(); ++i)
        f.view->addItem(QStringLiteral("Modes"), names[i], picture(Qt::blue), i);
    const QList<ToolButtonEx*> entries = f.view->entries();
    ASSERT_EQ(entries.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        ToolButtonEx* entry = entries[i];
        SCOPED_TRACE(names[i].toStdString());
        const QStringList lines = entry->text().split(QLatin1Char('\n'));
        EXPECT_LE(lines.size(), 2);
        EXPECT_EQ(lines.join(QLatin1Char(' ')), names[i]) << "a word of the name is lost";
        // The room the entry's frame leaves the text under the picture.
        const int room = entry->width() - 6;
        for (const QString& line : lines)
            EXPECT_LE(entry->fontMetrics().horizontalAdvance(line), room) << line.toStdString() << " is cut";
        EXPECT_LE(entry->sizeHint().height(), entry->height()) << "the second line is cut off at the bottom";
        if (lines.size() == 2) {
            // As drawn: the last line as wide as its whole text (a style cuts a name it takes
            // for one line, "High temperature f…").
            const QImage drawn = entry->grab().toImage();
            const QColor ground = drawn.pixelColor(drawn.width() / 2, drawn.height() - 2);
            const auto inked = [&](int x, int y) {
                return std::abs(drawn.pixelColor(x, y).lightness() - ground.lightness()) > 60;
            };
            // The lowest row with ink is the last line's baseline (or descender): the line
            // is the band of its ascent above it.
            int lowest = -1;
            // Inside the button's frame (a checked entry's panel is drawn to its edges).
            const int inner = 4;
            for (int y = drawn.height() - 1 - inner; y > entry->iconSize().height() && lowest < 0; --y)
                for (int x = inner; x < drawn.width() - inner && lowest < 0; ++x)
                    if (inked(x, y))
                        lowest = y;
            ASSERT_GT(lowest, 0) << "no name drawn";
            int left = drawn.width(), right = -1;
            for (int y = lowest - entry->fontMetrics().ascent() + 2; y <= lowest; ++y)
                for (int x = inner; x < drawn.width() - inner; ++x)
                    if (inked(x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            const int wanted = entry->fontMetrics().horizontalAdvance(lines[1]);
            // Its ink at least three quarters of its width (a cut line is a letter and an
            // ellipsis), never wider than the whole line.
            EXPECT_GE(4 * (right - left + 1), 3 * wanted) << "the second line \"" << lines[1].toStdString()
                                                          << "\" is drawn " << right - left + 1 << " px wide";
            EXPECT_LE(right - left + 1, wanted + 4);
        }
        f.view->setCurrentData(i);
        EXPECT_EQ(f.view->currentText(), names[i]);
        EXPECT_EQ(f.text(), names[i]);
        EXPECT_EQ(f.view->itemData(QStringLiteral("Modes"), names[i]).toInt(), i);
    }
}

TEST_F(PaletteListTest, RoundedPictureHasTheEntrySizeAndTransparentCorners)
{
    const QImage rounded = ComboBoxView::roundedPicture(picture(Qt::red)).toImage();
    EXPECT_EQ(rounded.size(), QSize(85, 58));
    EXPECT_EQ(rounded.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(rounded.pixelColor(42, 29), QColor(Qt::red));
    EXPECT_TRUE(ComboBoxView::roundedPicture(QPixmap()).isNull());
}

TEST_F(PaletteListTest, DoubleClickOnThePointButtonSetsTheFlagWithoutASecondClick)
{
    DrawPtToolButton button;
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    EXPECT_FALSE(button.doubleClicked);
    const QPoint at(5, 5);
    QTest::mousePress(&button, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, button.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &dbl);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, at);
    EXPECT_TRUE(button.doubleClicked);
    EXPECT_EQ(clicked.count(), 1);
}
