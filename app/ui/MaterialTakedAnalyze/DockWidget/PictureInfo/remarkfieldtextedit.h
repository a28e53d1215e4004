// The pop-up editor of a picture's text remark. It is a window of its own; an edit ends when
// the user switches to another window or releases a mouse button outside the editor: the
// editor then reports its plain text once (SignalFousOut) and closes. While shown it watches
// the application's events. GUI thread only.
#pragma once

#include "platform/brixcontrol/brixcontrols.h"

namespace Tarvik {

class RemarkFieldTextEdit : public BrixControl::CFieldTextEdit
{
    Q_OBJECT
public:
    explicit RemarkFieldTextEdit(QWidget* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The edit ends only as described above: losing the focus alone reports nothing.
    void focusOutEvent(QFocusEvent* event) override;

private:
    void finishEdit();
    bool m_watching = false;
};

} // namespace Tarvik
