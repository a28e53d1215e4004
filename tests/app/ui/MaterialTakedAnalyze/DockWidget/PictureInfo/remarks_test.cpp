// The text remark editor ends an edit once (a release outside it or a window switch) and the
// read-only remark panel hides an empty text.
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/remarkfieldtextedit.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/textremark.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTextEdit>
#include <QWidget>

using namespace Tarvik;

namespace {

// Sends the left-button release straight to the receiver, so no window system has to route it; the
// local position is mapped from the same global point.
void releaseAt(QWidget* receiver, const QPoint& global)
{
    // Moving the real cursor too keeps QCursor::pos() and the event in agreement, whichever of
    // them the handler reads.
    QCursor::setPos(global);
    QMouseEvent release(QEvent::MouseButtonRelease, receiver->mapFromGlobal(global), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &release);
}

} // namespace

TEST(RemarkFieldTextEdit, EndsOnceOnReleaseOutsideOrDeactivation)
{
    QWidget other;
    // Covers 600..699 in both directions, clear of the editor at x 100..299 and y 100..179, so
    // (650, 650) lies outside the editor and inside another window.
    other.setGeometry(600, 600, 100, 100);
    other.show();
    for (const bool deactivate : {false, true}) {
        // A fresh editor and spy per pass let the count start from zero for both ways of ending
        // the edit.
        RemarkFieldTextEdit editor;
        editor.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        editor.setGeometry(100, 100, 200, 80);
        editor.setPlainText(QStringLiteral("remark"));
        editor.show();
        QSignalSpy ends(&editor, &BrixControl::CTextEdit::SignalFousOut);

        // A click inside keeps the edit going.
        releaseAt(&editor, editor.geometry().center());
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(ends.count(), 0);

        if (deactivate) {
            QEvent event(QEvent::WindowDeactivate);
            QApplication::sendEvent(&editor, &event);
        } else {
            releaseAt(&other, QPoint(650, 650));
        }
        // Fatal on a mismatch, because the next line reads the first recorded emission.
        ASSERT_EQ(ends.count(), 1) << deactivate;
        EXPECT_EQ(ends.at(0).at(0).toString(), QStringLiteral("remark"));
        EXPECT_FALSE(editor.isVisible());
        // Later events of the program do not end it again.
        releaseAt(&other, QPoint(660, 660));
        QEvent later(QEvent::WindowDeactivate);
        QApplication::sendEvent(&editor, &later);
        QFocusEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(&editor, &focusOut);
        EXPECT_EQ(ends.count(), 1);
    }
}

TEST(TextRemark, EmptyTextHidesTheEdit)
{
    TextRemark panel;
    // A child of a hidden parent reports isVisible() as false, so the panel has to be shown before
    // the edit's visibility means anything.
    panel.show();
    auto* edit = panel.findChild<QTextEdit*>(QStringLiteral("TextRemarkEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(panel.maximumSize(), QSize(150, 91));
    panel.setRemarkText(QStringLiteral("Check the joint"));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Check the joint"));
    panel.setRemarkText(QString());
    EXPECT_FALSE(edit->isVisible());
}
