/*
 * Application-wide event filtering runs only between show and hide: the filter detects the end of
 * an edit, and the close that follows hides the editor and removes the filter again.
 */
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/remarkfieldtextedit.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>

namespace Tarvik {

RemarkFieldTextEdit::RemarkFieldTextEdit(QWidget* parent) : BrixControl::CFieldTextEdit(parent)
{
    setObjectName(QStringLiteral("RemarkFieldTextEdit"));
}

void RemarkFieldTextEdit::showEvent(QShowEvent* event)
{
    // The flag pairs one install with one removal, even if show events repeat.
    if (!m_watching && qApp) {
        qApp->installEventFilter(this);
        m_watching = true;
    }
    BrixControl::CFieldTextEdit::showEvent(event);
}

void RemarkFieldTextEdit::hideEvent(QHideEvent* event)
{
    if (m_watching && qApp) {
        qApp->removeEventFilter(this);
        m_watching = false;
    }
    BrixControl::CFieldTextEdit::hideEvent(event);
}

void RemarkFieldTextEdit::focusOutEvent(QFocusEvent* event)
{
    // Calls QTextEdit directly, so any focus-out handling in CFieldTextEdit is bypassed.
    QTextEdit::focusOutEvent(event);
}

void RemarkFieldTextEdit::finishEdit()
{
    emit SignalFousOut(toPlainText());
    close();
}

bool RemarkFieldTextEdit::eventFilter(QObject* watched, QEvent* event)
{
    // One edit ends once: after the close the editor is hidden and lets everything pass.
    if (isVisible()) {
        // The filter sees events of all objects, hence the check for this editor.
        if (event->type() == QEvent::WindowDeactivate && watched == this) {
            finishEdit();
            return true;
        }
        // Event coordinates are relative to the watched object, so the global cursor is mapped
        // instead: with the editor's left edge at 100 and width 200, a release at 350 maps to 250,
        // outside.
        if (event->type() == QEvent::MouseButtonRelease && !rect().contains(mapFromGlobal(QCursor::pos()))) {
            finishEdit();
            return true;
        }
    }
    return BrixControl::CFieldTextEdit::eventFilter(watched, event);
}

} // namespace Tarvik
