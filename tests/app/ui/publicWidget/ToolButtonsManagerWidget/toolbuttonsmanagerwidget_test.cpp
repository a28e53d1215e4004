// The one-row tool strip: which widgets sit in the row and which in the overflow menu after
// additions and resizes, where the arrow button goes, the actions it lists and how a plain
// widget follows its action.
#include "app/ui/publicWidget/ToolButtonsManagerWidget/toolbuttonsmanagerwidget.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

using namespace Tarvik;

namespace {

class ToolStripTest : public ::testing::Test
{
protected:
    void SetUp() override { m_strip = std::make_unique<ToolButtonsManagerWidget>(); }

    QToolButton* addButton(const QString& name)
    {
        auto* button = new BrixControl::CToolButton;
        button->setObjectName(name);
        // The fixed width makes the sums exact: with the gap of 8 each button takes 40 in the row.
        button->setFixedSize(32, 32);
        QAction* action = m_strip->addWidget(button);
        action->setText(name);
        return button;
    }
    void addButtons(int count)
    {
        for (int i = 0; i < count; ++i)
            m_buttons.append(addButton(QStringLiteral("b%1").arg(i)));
    }
    // A hidden widget receives its resize event only when it is shown. The first call therefore
    // has to show the strip before the new width can take effect.
    void resizeTo(int width)
    {
        m_strip->resize(width, 32);
        if (!m_strip->isVisible())
            m_strip->show();
    }
    // Covers from up to but not including to, so (2, 5) gives buttons 2, 3 and 4.
    static QList<QWidget*> widgets(const QList<QToolButton*>& buttons, int from, int to)
    {
        QList<QWidget*> list;
        for (int i = from; i < to; ++i)
            list.append(buttons.at(i));
        return list;
    }

    std::unique_ptr<ToolButtonsManagerWidget> m_strip;
    // Plain pointers in order of addition. The buttons belong to their parent widget, which is the
    // strip or the content of its overflow menu.
    QList<QToolButton*> m_buttons;
};

} // namespace

TEST_F(ToolStripTest, AdditionsStayInTheRowWhileTheyFit)
{
    resizeTo(300);
    addButtons(5); // 5 x (32 + 8) = 200 <= 300
    EXPECT_EQ(m_strip->rowWidgets(), widgets(m_buttons, 0, 5));
    EXPECT_TRUE(m_strip->overflowWidgets().isEmpty());
    EXPECT_FALSE(m_strip->overflowButton()->isVisible());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_buttons[i]->pos(), QPoint(i * 40, 0)) << i;
        EXPECT_EQ(m_buttons[i]->parentWidget(), m_strip.get());
    }
}

TEST_F(ToolStripTest, ShrinkingAndGrowingMoveTheTailBetweenRowAndMenu)
{
    resizeTo(300);
    addButtons(5);

    // Shrinking to 100: the last buttons leave until the row (40 each) is at most 100.
    m_strip->resize(100, 32);
    // Five buttons need 200, then 160, 120 and 80. The first sum that fits into 100 is 80, so two
    // stay and three move.
    EXPECT_EQ(m_strip->rowWidgets(), widgets(m_buttons, 0, 2));
    EXPECT_EQ(m_strip->overflowWidgets(), widgets(m_buttons, 2, 5));
    QToolButton* arrow = m_strip->overflowButton();
    EXPECT_TRUE(arrow->isVisible());
    // The arrow is 16 wide and sits at the right edge, 100 - 16 = 84. The second button ends at 40
    // + 32 = 72, so they do not overlap.
    EXPECT_EQ(arrow->geometry(), QRect(84, 0, 16, 32));
    auto* content = m_strip->overflowContent();
    ASSERT_EQ(content->layout()->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(content->layout()->itemAt(i)->widget(), m_buttons[i + 2]) << i;
        EXPECT_EQ(m_buttons[i + 2]->parentWidget(), content) << i;
    }
    const QMargins margins = content->layout()->contentsMargins();
    // Three buttons of 32 make 96, to which three spacings and the margins on both sides are
    // added.
    EXPECT_EQ(m_strip->overflowMenu()->width(), 3 * content->layout()->spacing() + 2 * margins.left() + 3 * 32);

    // Growing back to 300 brings them home in their order and hides the arrow.
    m_strip->resize(300, 32);
    EXPECT_EQ(m_strip->rowWidgets(), widgets(m_buttons, 0, 5));
    EXPECT_TRUE(m_strip->overflowWidgets().isEmpty());
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(content->layout()->count(), 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_buttons[i]->parentWidget(), m_strip.get()) << i;
        EXPECT_EQ(m_buttons[i]->pos(), QPoint(i * 40, 0)) << i;
        // Qt hides a widget when its parent changes, so a button coming back from the menu has to
        // be shown again explicitly.
        EXPECT_TRUE(m_buttons[i]->isVisible()) << i;
    }
}

TEST_F(ToolStripTest, WidgetsAddedToANarrowStripWaitInTheMenuUntilItGrows)
{
    resizeTo(50);
    addButtons(4);
    // One button takes 40 of the 50; a second would need 80.
    EXPECT_EQ(m_strip->rowWidgets(), widgets(m_buttons, 0, 1));
    EXPECT_EQ(m_strip->overflowWidgets(), widgets(m_buttons, 1, 4));
    // Once the menu holds a widget, a later one goes there too, whatever the room.
    m_strip->resize(1000, 32);
    EXPECT_EQ(m_strip->rowWidgets(), widgets(m_buttons, 0, 4));

    struct Case
    {
        int width;
        int inRow;
    };
    // Growing returns the next widget only while the sum stays below the full width.
    const Case cases[] = {{60, 1}, {121, 3}, {120, 2}, {161, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Shrinking accepts an exact fit, so one button of 40 stays at width 40. Each case thus
        // grows from the same state, whatever the case before it left.
        m_strip->resize(40, 32); // one widget in the row again
        m_strip->resize(c.width, 32);
        EXPECT_EQ(m_strip->rowWidgets().size(), c.inRow);
        EXPECT_EQ(m_strip->rowWidgets().size() + m_strip->overflowWidgets().size(), 4);
    }
}

TEST_F(ToolStripTest, ActionsListRowThenOverflowAndSkipOtherWidgets)
{
    resizeTo(300);
    QToolButton* first = addButton(QStringLiteral("first"));
    m_strip->addSeparator();
    // The line edit gets an action of its own, but actions() leaves it out, as it does the
    // separator; only the tool buttons and added actions are expected below.
    QAction* plain = m_strip->addWidget(new QLineEdit);
    QToolButton* second = addButton(QStringLiteral("second"));
    // Created without a parent; addAction makes the strip its parent, and so its owner.
    auto* extra = new QAction(QStringLiteral("extra"), nullptr);
    m_strip->addAction(extra);
    EXPECT_EQ(extra->parent(), m_strip.get());
    ASSERT_NE(plain, nullptr);

    auto* separator = m_strip->findChild<QFrame*>(QStringLiteral("pSeparator"));
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->frameShape(), QFrame::VLine);
    EXPECT_EQ(separator->size(), QSize(1, 32));

    const QList<QAction*> expected{first->defaultAction(), second->defaultAction(), extra};
    EXPECT_EQ(m_strip->actions(), expected);
    // With the tail in the menu the order stays: row first, then the overflow.
    m_strip->resize(60, 32);
    ASSERT_FALSE(m_strip->overflowWidgets().isEmpty());
    EXPECT_EQ(m_strip->actions(), expected);

    // Null changes nothing.
    const int before = m_strip->rowWidgets().size() + m_strip->overflowWidgets().size();
    EXPECT_EQ(m_strip->addWidget(nullptr), nullptr);
    m_strip->addAction(nullptr);
    EXPECT_EQ(m_strip->rowWidgets().size() + m_strip->overflowWidgets().size(), before);
}

TEST_F(ToolStripTest, PlainWidgetFollowsItsActionUntilTheNextResize)
{
    resizeTo(300);
    auto* edit = new QLineEdit;
    // Lower than the strip on purpose: (32 - 24) / 2 = 4 is the vertical offset checked at the
    // end.
    edit->setFixedSize(60, 24);
    QAction* action = m_strip->addWidget(edit);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(edit->parentWidget(), m_strip.get());

    // Only the action is changed here; the strip must carry each property over to the widget.
    action->setEnabled(false);
    action->setToolTip(QStringLiteral("tip"));
    action->setStatusTip(QStringLiteral("status"));
    action->setWhatsThis(QStringLiteral("help"));
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(edit->toolTip(), QStringLiteral("tip"));
    EXPECT_EQ(edit->statusTip(), QStringLiteral("status"));
    EXPECT_EQ(edit->whatsThis(), QStringLiteral("help"));

    action->setVisible(false);
    EXPECT_FALSE(edit->isVisible());
    // The width has to differ from 300, because resizing to the same size sends no event. The new
    // layout pass shows the edit again, although its action is still set to invisible.
    m_strip->resize(310, 32);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->pos(), QPoint(0, 4));
}
