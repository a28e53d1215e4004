// The small widgets of the analysis result dock: the expand / collapse button of a section,
// the table view of its three tables and the delegate that keeps a row's own text colour
// when the row is selected. GUI thread only.
#pragma once

#include "platform/brixcontrol/brixcontrols.h"

#include <QModelIndex>
#include <QStyledItemDelegate>
#include <QTableView>

namespace Tarvik {

// The section button: a click emits the negated state, then shows it.
class CIconToolButtonEx : public BrixControl::CToolPushButton
{
    Q_OBJECT
public:
    explicit CIconToolButtonEx(QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    // Stores the state and shows its tool tip and icon.
    void setExpanded(bool expanded);

signals:
    void signalBtnClicked(bool bExp);

private:
    void onClicked();

    bool m_expanded = true;
};

// A table view that reports the index under the mouse on every move and repaints itself;
// the move is not passed to the base view.
class CustomTableView : public QTableView
{
    Q_OBJECT
public:
    explicit CustomTableView(QWidget* parent = nullptr);
    // The buttons held when the last press reached the view (read by its pressed handlers).
    Qt::MouseButtons pressedButtons() const { return m_pressedButtons; }

signals:
    void hoverIndexChanged(QModelIndex index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Qt::MouseButtons m_pressedButtons = Qt::NoButton;
};

// Paints like the base delegate; a cell whose text colour differs from the window text keeps
// it as the highlighted-text colour, so a selected row stays red or in its gear colour. A
// cell too narrow for its icon and its whole text shows the text without the icon (the row's
// name cell still carries it).
class CommonDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CommonDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The option a cell is painted with (option.rect being the cell).
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace Tarvik
