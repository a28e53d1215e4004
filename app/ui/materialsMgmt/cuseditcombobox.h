// The path field of the local file tool bar: a combo box whose display is a line edit laid
// over the whole box. The edit shows the current path (elided at the right when too long) and
// becomes editable when the tool bar switches to typing; the drop list offers the recent
// folders. The box reports a press on its arrow, the choice made when the list closes and
// when one of its context menus opens and closes.
#pragma once

#include "platform/brixcontrol/brixcontrols.h"

#include <QColor>
#include <QPointer>


namespace Tarvik {

// The box's line edit: reports focus in, focus out (with its text) and Return.
class CPathLineEdit : public BrixControl::CLineEdit
{
    Q_OBJECT
public:
    // Colour modes of setModelColor.
    enum ColorMode { FrameColor = 1, SelectionColor = 2, BackgroundColor = 8 };

    explicit CPathLineEdit(QWidget* parent = nullptr);

    // Whether a click selects the whole text (kept for the owner; the box decides itself).
    void setClickSelectionText(bool select) { m_clickSelection = select; }
    bool clickSelectionText() const { return m_clickSelection; }
    // Colours of the edit: frame, selection or background; other modes are ignored.
    void setModelColor(int mode, const QColor& color);
    QColor modelColor(int mode) const;
    // Why the edit last lost the focus (a popup opening, another window becoming active, ...).
    Qt::FocusReason lastFocusOutReason() const { return m_focusOutReason; }

signals:
    void SignalFocusIn();
    void SignalFousOut(const QString& text);
    void SignalEnterClicked();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_clickSelection = true;
    QColor m_frameColor;
    Qt::FocusReason m_focusOutReason = Qt::OtherFocusReason;
};

class CusEditComboBox : public BrixControl::CBaseComboBox
{
    Q_OBJECT
public:
    // Height of a row of the drop list.
    static constexpr int ItemHeight = 33;

    explicit CusEditComboBox(QWidget* parent = nullptr);

    CPathLineEdit* lineEdit() const { return m_lineEdit; }
    void setPlainMenu(QMenu* menu) { m_plainMenu = menu; }
    void setSelectionMenu(QMenu* menu) { m_selectionMenu = menu; }
    void setEmptyMenu(QMenu* menu) { m_emptyMenu = menu; }
    void setIgnoreNextPress(bool ignore) { m_ignoreNextPress = ignore; }
    bool ignoreNextPress() const { return m_ignoreNextPress; }
    QString savedSelection() const { return m_savedSelection; }
    int savedSelectionStart() const { return m_savedSelectionStart; }
    // The line edit's placeholder.
    void setPlaceholder(const QString& text);
    QString placeholder() const;
    void setLineEditWritable();
    // The arrow and the clear button that takes its place while the pointer is on it.
    BrixControl::CIconPushButton* arrowButton() const { return m_arrowBtn; }
    BrixControl::CIconPushButton* clearButton() const { return m_clearBtn; }

    // The drop list: opening selects the typed text (or makes no row current); closing reports
    // the typed text when no row holds it, else the current row's text.
    void showPopup() override;
    void hidePopup() override;

signals:
    void signalDropViewClicked();
    void signalShowContextMenu(bool bTrue);
    void signalDropSelItemChanged(QString qstrNewMsg);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The line edit is the display: the box draws only its ground, never the current text.
    void paintEvent(QPaintEvent* event) override;

private:
    bool filterLineEdit(QEvent* event);
    bool filterDropList(QObject* watched, QEvent* event);
    // Whether a global point lies on the box outside its arrow (the edit's part).
    bool isOverEdit(const QPoint& global) const;
    void showArrow(bool arrow);
    void placeButtons();
    QRect arrowRect() const;

    QPointer<CPathLineEdit> m_lineEdit;
    BrixControl::CIconPushButton* m_arrowBtn = nullptr;
    BrixControl::CIconPushButton* m_clearBtn = nullptr;
    QMenu* m_plainMenu = nullptr;
    QMenu* m_selectionMenu = nullptr;
    QMenu* m_emptyMenu = nullptr;
    QString m_savedSelection;
    int m_savedSelectionStart = -1;
    bool m_ignoreNextPress = false;
};

} // namespace Tarvik
