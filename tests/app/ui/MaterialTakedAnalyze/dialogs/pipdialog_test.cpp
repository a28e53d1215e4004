// The picture-in-picture dialog and its window: the label fitted to the matched visible
// picture, the window from the stored rectangle and back, the window's hit zones, drags and
// limits, the move buttons and arrow keys, the default link, and the dialog without a window.
#include "app/ui/MaterialTakedAnalyze/dialogs/pipdialog.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/scalelabel.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/MaterialTakedAnalyze/dialogs/picture_dialog_materials.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Tarvik;
using PictureDialogFixture::offlinePicture;

namespace {

QPushButton* button(const PIPDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

void pressKey(PIPDialog& dialog, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
}

// A mouse event on the label with the left button held or not.
void mouse(ScaleLabel& label, QEvent::Type type, const QPoint& position, bool leftHeld)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, label.mapToGlobal(position), button,
                      leftHeld ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton), Qt::NoModifier);
    QApplication::sendEvent(&label, &event);
}

// Hover at `from` (choosing the zone), press there, move to `to` with the button held.
void drag(ScaleLabel& label, const QPoint& from, const QPoint& to)
{
    mouse(label, QEvent::MouseMove, from, false);
    mouse(label, QEvent::MouseButtonPress, from, true);
    mouse(label, QEvent::MouseMove, to, true);
    mouse(label, QEvent::MouseButtonRelease, to, false);
}

} // namespace

TEST(PipLabelFitting, VisiblePictureSizesGiveLabelSizeAndOffset)
{
    struct Case
    {
        QSize picture;
        QRect label;
    };
    const Case cases[] = {
        {{1920, 1080}, {20, 80, 640, 360}}, // moved down 60
        {{640, 480}, {20, 20, 640, 480}},   // not moved
        {{1000, 1000}, {100, 20, 480, 480}}, // moved right 80
        {{480, 640}, {160, 20, 360, 480}},  // moved right 140
    };
    for (const Case& c : cases)
        EXPECT_EQ(PIPDialog::fittedLabelGeometry(c.picture), c.label) << c.picture.width() << "x" << c.picture.height();
}

TEST(PipDialogWindow, StoredRectangleBecomesTheWindowAndComesBackUnchanged)
{
    auto material = offlinePicture(1920, 1080, true, {480, 270, 960, 540});
    PIPDialog dialog(material.get());
    EXPECT_EQ(dialog.size(), QSize(990, 690));
    EXPECT_EQ(dialog.pictureLabel()->geometry(), QRect(20, 80, 640, 360));
    ASSERT_FALSE(dialog.pictureLabel()->pixmap()->isNull());
    EXPECT_EQ(dialog.pictureLabel()->pixmap()->size(), QSize(640, 360));
    EXPECT_DOUBLE_EQ(dialog.scaleX(), 3.0);
    EXPECT_DOUBLE_EQ(dialog.scaleY(), 3.0);
    ASSERT_TRUE(dialog.hasWindow());
    EXPECT_EQ(dialog.window()->geometry(), QRect(160, 90, 320, 180));
    EXPECT_EQ(dialog.window()->limitRect(), QRect(0, 0, 640, 360));
    EXPECT_EQ(dialog.window()->image().size(), QSize(318, 178)); // the window shrunk by 1 on every side
    EXPECT_TRUE(dialog.GetConfirmBtn()->isEnabled());

    BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::accept());
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(dialog.pipRect(), QRectF(480, 270, 960, 540));
    // What the opener stores: the analysers' word order, truncated.
    const std::array<int32_t, 4> words = PIPDialog::storedWordsOfRect(dialog.pipRect());
    EXPECT_EQ(words, (std::array<int32_t, 4>{960, 540, 480, 270}));
    EXPECT_EQ(PIPDialog::rectOfStoredWords(words), QRect(480, 270, 960, 540));
    EXPECT_EQ(PIPDialog::storedWordsOfRect(QRectF(1.9, 2.7, 10.99, 4.5)), (std::array<int32_t, 4>{10, 4, 1, 2}));
}

TEST(PipDialogWindow, MoveButtonsArrowKeysAndDefaultLink)
{
    // Stored at the left edge; the file had it elsewhere.
    auto material = offlinePicture(640, 480, true, {100, 100, 200, 150});
    material->fusion().matchWords = {200, 150, 0, 60}; // now at x 0
    PIPDialog dialog(material.get());
    ASSERT_TRUE(dialog.hasWindow());
    ScaleLabel* window = dialog.window();
    EXPECT_EQ(window->geometry(), QRect(0, 60, 200, 150));
    EXPECT_EQ(dialog.defaultRect(), QRectF(100, 100, 200, 150));

    QPushButton* left = button(dialog, "leftPushButton");
    QPushButton* right = button(dialog, "rightPushButton");
    QPushButton* top = button(dialog, "topPushButton");
    QPushButton* bottom = button(dialog, "bottomPushButton");
    for (QPushButton* b : {left, right, top, bottom}) {
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->autoRepeat());
        EXPECT_EQ(b->autoRepeatDelay(), 500);
        EXPECT_EQ(b->autoRepeatInterval(), 20);
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_FALSE(left->isEnabled());
    EXPECT_TRUE(right->isEnabled() && top->isEnabled() && bottom->isEnabled());
    pressKey(dialog, Qt::Key_Left);
    EXPECT_EQ(window->geometry(), QRect(0, 60, 200, 150));

    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_EQ(window->geometry(), QRect(1, 60, 200, 150));
    EXPECT_TRUE(left->isEnabled());
    pressKey(dialog, Qt::Key_Up);
    pressKey(dialog, Qt::Key_Down);
    pressKey(dialog, Qt::Key_Down);
    EXPECT_EQ(window->geometry(), QRect(1, 61, 200, 150));
    pressKey(dialog, Qt::Key_Left);
    EXPECT_EQ(window->geometry(), QRect(0, 61, 200, 150));

    // Moved to the bottom-right corner, the right and bottom buttons give out.
    window->move(440, 330);
    dialog.onUpdateImg();
    EXPECT_FALSE(right->isEnabled());
    EXPECT_FALSE(bottom->isEnabled());
    dialog.onRightBtnClicked();
    EXPECT_EQ(window->geometry(), QRect(440, 330, 200, 150));

    QTest::mouseClick(dialog.findChild<BrixControl::CLinkButton*>(QStringLiteral("defaultLinkButton")), Qt::LeftButton);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 200, 150));
    EXPECT_TRUE(left->isEnabled() && right->isEnabled() && top->isEnabled() && bottom->isEnabled());
}

TEST(PipDialogWithoutWindow, NoMatchedVisiblePictureLeavesEverythingDisabled)
{
    auto material = offlinePicture(640, 480, false, {100, 100, 200, 150});
    PIPDialog dialog(material.get());
    EXPECT_FALSE(dialog.hasWindow());
    EXPECT_EQ(dialog.window(), nullptr);
    EXPECT_EQ(dialog.pipRect(), QRectF());
    EXPECT_EQ(dialog.pictureLabel()->geometry(), QRect(20, 20, 651, 511));
    EXPECT_FALSE(dialog.GetConfirmBtn()->isEnabled());
    EXPECT_TRUE(dialog.GetCancelBtn()->isEnabled());
    for (const char* name : {"leftPushButton", "rightPushButton", "topPushButton", "bottomPushButton"})
        EXPECT_FALSE(button(dialog, name)->isEnabled()) << name;
    EXPECT_FALSE(dialog.findChild<BrixControl::CLinkButton*>(QStringLiteral("defaultLinkButton"))->isEnabled());
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        pressKey(dialog, key);
    dialog.onDefaultBtnClicked();
    dialog.onRightBtnClicked();
    EXPECT_FALSE(dialog.hasWindow());

    // No material at all: the form, nothing else.
    PIPDialog empty(nullptr);
    EXPECT_FALSE(empty.hasWindow());
    EXPECT_FALSE(empty.GetConfirmBtn()->isEnabled());
}

TEST(ScaleLabelZones, MarginOrderAndCursors)
{
    QWidget parent;
    parent.resize(640, 360);
    ScaleLabel label(&parent);
    label.setGeometry(100, 100, 200, 100);
    label.setLimitRect(QRect(0, 0, 640, 360));
    struct Case
    {
        QPoint position;
        int zone;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {{50, 5}, ScaleLabel::Top, Qt::SizeVerCursor},          // y = 5 is near the top
        {{50, 6}, ScaleLabel::Inside, Qt::OpenHandCursor},      // y = 6 is inside
        {{3, 3}, ScaleLabel::TopLeft, Qt::SizeFDiagCursor},     // 3 px inside the corner
        {{197, 3}, ScaleLabel::TopRight, Qt::SizeBDiagCursor},
        {{3, 97}, ScaleLabel::BottomLeft, Qt::SizeBDiagCursor},
        {{197, 97}, ScaleLabel::BottomRight, Qt::SizeFDiagCursor},
        {{2, 50}, ScaleLabel::Left, Qt::SizeHorCursor},
        {{198, 50}, ScaleLabel::Right, Qt::SizeHorCursor},
        {{50, 99}, ScaleLabel::Bottom, Qt::SizeVerCursor},
        {{50, -6}, ScaleLabel::None, Qt::PointingHandCursor},
    };
    for (const Case& c : cases) {
        mouse(label, QEvent::MouseMove, c.position, false);
        EXPECT_EQ(label.zone(), c.zone) << c.position.x() << "," << c.position.y();
        EXPECT_EQ(label.cursor().shape(), c.cursor) << c.position.x() << "," << c.position.y();
    }
}

TEST(ScaleLabelDrags, InsideEdgesAndLimits)
{
    QWidget parent;
    parent.resize(640, 360);
    struct Case
    {
        const char* what;
        QPoint from;
        QPoint to;
        QRect expected;
    };
    const Case cases[] = {
        // The inside past the right edge stops with the right edges equal.
        {"inside", {100, 50}, {700, 50}, {440, 100, 200, 100}},
        // The left edge rightwards stops at 20 % of the limit width, truncated (128).
        {"left edge", {2, 50}, {400, 50}, {172, 100, 128, 100}},
        // The right edge stops at the label's edge.
        {"right edge", {198, 50}, {900, 50}, {100, 100, 540, 100}},
        // The top edge downwards stops at 20 % of the limit height (72).
        {"top edge", {50, 2}, {50, 300}, {100, 128, 200, 72}},
        {"bottom-right corner", {197, 97}, {237, 117}, {100, 100, 240, 120}},
        {"top-left corner", {3, 3}, {-97, -197}, {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        ScaleLabel label(&parent);
        label.setGeometry(100, 100, 200, 100);
        label.setLimitRect(QRect(0, 0, 640, 360));
        QSignalSpy updates(&label, &ScaleLabel::signalUpdateImg);
        drag(label, c.from, c.to);
        EXPECT_EQ(label.geometry(), c.expected) << c.what;
        EXPECT_EQ(updates.count(), 1) << c.what;
    }
}
