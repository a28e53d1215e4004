// The module buttons of the main window's title bar: adding and removing, the current index,
// and a press that asks the module being left first.
#include "app/ui/MaterialTakedAnalyze/moduletabbar.h"
#include "app/ui/mainframe/editormainframe.h"
#include "tests/support/gui/module_tab_double.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace Tarvik;

namespace {

// One bar is kept through all the steps, so each step relies on the state the last one left: three
// buttons with indexes 0 to 2, then Analysis current, then Library gone.
TEST(ModuleTabBar, AddingRemovingAndTheCurrentIndex)
{
    ModuleTabBar bar;
    QPixmap square(16, 16);
    square.fill(Qt::red);
    EXPECT_EQ(bar.addTab(QStringLiteral("Library")), 0);
    EXPECT_EQ(bar.addTab(QIcon(square), QStringLiteral("Analysis")), 1);
    EXPECT_EQ(bar.addTab(QIcon(), QStringLiteral("Report")), 2);
    const struct
    {
        int index;
        bool hasIcon;
        QString text;
    } buttons[] = {{0, false, QStringLiteral("Library")}, {1, true, QStringLiteral("Analysis")},
                   {2, false, QStringLiteral("Report")}};
    for (const auto& expected : buttons) {
        QAbstractButton* button = bar.button(expected.index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), expected.text);
        EXPECT_EQ(button->toolTip(), expected.text);
        EXPECT_EQ(!button->icon().isNull(), expected.hasIcon) << expected.index;
        EXPECT_TRUE(button->isCheckable());
        EXPECT_EQ(button->minimumWidth(), 80);
        EXPECT_EQ(button->maximumWidth(), 80);
        // A sheet's own minimum width, polished in, does not change it either.
        button->setStyleSheet(QStringLiteral("QPushButton { min-width: 10px; padding: 0 4px; }"));
        // Polishing applies the sheet now instead of at the first show, so the checks that follow
        // see the width after the sheet's 10 pixel minimum had its chance to replace the 80.
        button->ensurePolished();
        EXPECT_EQ(button->minimumWidth(), 80);
        EXPECT_EQ(button->maximumWidth(), 80);
        EXPECT_EQ(button->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        EXPECT_EQ(bar.indexOf(button), expected.index);
    }
    EXPECT_EQ(bar.currentIndex(), -1);

    QSignalSpy changed(&bar, &ModuleTabBar::signalCurrentTabChanged);
    // With three buttons the valid indexes are 0 to 2, so these are the nearest ones outside on
    // either side. Both must leave the index at -1 and the signal unsent.
    for (int ignored : {-1, 3}) {
        bar.setCurrentIndex(ignored);
        EXPECT_EQ(bar.currentIndex(), -1) << ignored;
    }
    EXPECT_EQ(changed.count(), 0);
    bar.setCurrentIndex(1);
    EXPECT_EQ(bar.currentIndex(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);

    bar.removeTab(5);
    bar.removeTab(-1);
    EXPECT_EQ(bar.count(), 3);
    // Analysis moves from index 1 to 0 and stays the current one, so the current index has to drop
    // with it. An index kept from before a removal may name another button afterwards.
    bar.removeTab(0);
    EXPECT_EQ(bar.count(), 2);
    EXPECT_EQ(bar.button(0)->text(), QStringLiteral("Analysis"));
    EXPECT_EQ(bar.currentIndex(), 0);
}

// A module whose name needs more than the 80 pixels shows all of it, also once a style sheet
// polished the button; the others keep their 80 pixels.
TEST(ModuleTabBar, ALongNameIsNeverCut)
{
    ModuleTabBar bar;
    bar.addTab(QStringLiteral("Report"));
    bar.addTab(QStringLiteral("Live camera of the long name"));
    QAbstractButton* button = bar.button(1);
    ASSERT_NE(button, nullptr);
    button->setStyleSheet(QStringLiteral("QPushButton { min-width: 10px; padding: 0 4px; }"));
    button->ensurePolished();
    EXPECT_GT(button->minimumWidth(), 80);
    // The text's own width is not enough: the button must leave at least 24 pixels beyond it.
    // Equal minimum and maximum then mean that a layout can neither squeeze nor stretch it.
    EXPECT_GE(button->minimumWidth(), button->fontMetrics().horizontalAdvance(button->text()) + 24);
    EXPECT_EQ(button->minimumWidth(), button->maximumWidth());
    EXPECT_EQ(bar.button(0)->minimumWidth(), 80);
}

// A frame with two module doubles and their buttons, the first current.
class TabBarInFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* key : {"MATERIAL_MGMT", "FILE_ANALYSIS"}) {
            auto* page = new ModuleTabDouble(QLatin1String(key));
            frame.addModuleTab(page, QLatin1String(key), QIcon());
            pages << page;
        }
        bar = frame.moduleTabBar();
        // The slots are in place before the first index is set, so that choosing index 0 also
        // reaches the frame's tabs. The event this leaves in the list is cleared at the end, and
        // each test begins with an empty list.
        connect();
        frame.resize(800, 400);
        frame.show();
        bar->setCurrentIndex(0);
        ASSERT_EQ(bar->currentIndex(), 0);
        events.clear();
    }
    void connect()
    {
        QObject::connect(bar, &ModuleTabBar::signalTabLeaved, [this](int i) { events << QStringLiteral("left %1").arg(i); });
        QObject::connect(bar, &ModuleTabBar::signalCurrentTabChanged,
                         [this](int i) { events << QStringLiteral("current %1").arg(i); });
        // Qt calls slots in the order they were connected, so the event is written down before
        // this one switches the page.
        QObject::connect(bar, &ModuleTabBar::signalCurrentTabChanged, frame.tabs(), &QTabWidget::setCurrentIndex);
    }
    // Counts the questions put to the first page only, which is the module being left in these
    // tests.
    int leaveQuestions() const { return pages[0]->calls().count(QStringLiteral("canLeave")); }

    EditorMainFrame frame;
    QList<ModuleTabDouble*> pages;
    ModuleTabBar* bar = nullptr;
    QStringList events;
};

TEST_F(TabBarInFrame, PressingTheCurrentButtonAsksNothing)
{
    QTest::mouseClick(bar->button(0), Qt::LeftButton);
    EXPECT_EQ(leaveQuestions(), 0);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(bar->currentIndex(), 0);
}

TEST_F(TabBarInFrame, ARefusingModuleKeepsEverything)
{
    pages[0]->setLeaveAnswer(false);
    // Press and release are sent apart so that the button can be looked at in between: after a
    // refusal it must not stay down while the mouse button is still held.
    QTest::mousePress(bar->button(1), Qt::LeftButton);
    EXPECT_FALSE(bar->button(1)->isDown());
    QTest::mouseRelease(bar->button(1), Qt::LeftButton);
    EXPECT_EQ(leaveQuestions(), 1);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(frame.tabs()->currentIndex(), 0);
}

TEST_F(TabBarInFrame, AnAgreeingModuleIsLeftBeforeTheNextBecomesCurrent)
{
    QTest::mouseClick(bar->button(1), Qt::LeftButton);
    EXPECT_EQ(leaveQuestions(), 1);
    // Comparing the whole list checks the order as well: the old index 0 is reported as left
    // before the new index 1 is reported as current, and neither is reported twice.
    EXPECT_EQ(events, (QStringList{QStringLiteral("left 0"), QStringLiteral("current 1")}));
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(frame.tabs()->currentIndex(), 1);
}

} // namespace
