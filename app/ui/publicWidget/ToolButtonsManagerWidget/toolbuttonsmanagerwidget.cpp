/*
 * Lays out tool widgets in one row and moves those that do not fit into a menu behind a small
 * arrow button. addWidget, addAction and addSeparator pass each new item to placeWidget, and
 * resizeEvent later shifts items between the row list and the overflow list. Read one after the
 * other, the two lists give the order of insertion, which these moves preserve. syncOverflowMenu
 * brings the menu's layout in line with the overflow list and has to run after a change to it.
 */
#include "app/ui/publicWidget/ToolButtonsManagerWidget/toolbuttonsmanagerwidget.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QResizeEvent>
#include <QToolButton>
#include <QWidgetAction>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initToolStripResources()
{
    Q_INIT_RESOURCE(toolbuttonsmanager);
}

namespace Tarvik {

ToolButtonsManagerWidget::ToolButtonsManagerWidget(QWidget* parent) : QWidget(parent)
{
    initToolStripResources();
    initOverflowButton();
    initOverflowMenu();
}

void ToolButtonsManagerWidget::initOverflowButton()
{
    m_pShowHidenWidgetBtn = new QToolButton(this);
    m_pShowHidenWidgetBtn->setObjectName(QStringLiteral("m_pShowHidenWidgetBtn"));
    m_pShowHidenWidgetBtn->setFixedWidth(16);
    QIcon icon;
    icon.addFile(QStringLiteral(":/Editor/Button/Images/Button/common_angles_right_sm.svg"), QSize(), QIcon::Normal,
                 QIcon::Off);
    m_pShowHidenWidgetBtn->setIcon(icon);
    m_pShowHidenWidgetBtn->hide();
}

void ToolButtonsManagerWidget::initOverflowMenu()
{
    m_pHideWidgetContent = new QWidget(window());
    m_pHideWidgetContent->setObjectName(QStringLiteral("m_pHideWidgetContent"));
    m_menu = new BrixControl::CMenu(m_pShowHidenWidgetBtn);
    m_pShowHidenWidgetBtn->setPopupMode(QToolButton::InstantPopup);
    m_pShowHidenWidgetBtn->setMenu(m_menu);
    // The layout installs itself on the content widget; syncOverflowMenu fetches it from there and
    // casts it to QHBoxLayout, so its type must stay.
    new QHBoxLayout(m_pHideWidgetContent);
    auto* action = new QWidgetAction(m_menu);
    action->setDefaultWidget(m_pHideWidgetContent);
    m_menu->addAction(action);
}

QAction* ToolButtonsManagerWidget::addWidget(QWidget* widget)
{
    if (!widget)
        return nullptr;
    auto* action = new QAction(this);
    m_actionWidgets.insert(action, widget);
    widget->setParent(this);
    // A tool button follows its default action by itself; for other widgets onActionChanged copies
    // the action's state.
    if (auto* button = qobject_cast<QToolButton*>(widget))
        button->setDefaultAction(action);
    else
        connect(action, &QAction::changed, this, &ToolButtonsManagerWidget::onActionChanged);
    placeWidget(widget);
    return action;
}

void ToolButtonsManagerWidget::addAction(QAction* action)
{
    if (!action)
        return;
    // The strip takes ownership of the action. The button's size is fixed before placeWidget,
    // which measures it.
    action->setParent(this);
    auto* button = new BrixControl::CToolButton(this);
    button->setFixedSize(32, 32);
    button->setIconSize(QSize(32, 32));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setDefaultAction(action);
    placeWidget(button);
}

void ToolButtonsManagerWidget::addSeparator()
{
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("pSeparator"));
    separator->setFrameShape(QFrame::VLine);
    separator->setFixedSize(1, 32);
    placeWidget(separator);
}

QList<QAction*> ToolButtonsManagerWidget::actions() const
{
    QList<QAction*> result;
    // Only tool buttons with a default action are listed, so separators and other widgets are left
    // out, along with the action addWidget made for them.
    for (const QList<QWidget*>* list : {&m_row, &m_overflow}) {
        for (QWidget* widget : *list) {
            if (auto* button = qobject_cast<QToolButton*>(widget)) {
                if (QAction* action = button->defaultAction())
                    result.append(action);
            }
        }
    }
    return result;
}

int ToolButtonsManagerWidget::rowWidth() const
{
    // Spacing is counted after the last widget too: three 32 pixel buttons take 96 pixels plus
    // three spacings.
    int sum = 0;
    for (QWidget* widget : m_row)
        sum += widget->width() + m_spacing;
    return sum;
}

void ToolButtonsManagerWidget::placeWidget(QWidget* widget)
{
    // Once something has overflowed, later items follow it there even if they would fit, or the
    // order would break. Otherwise the widget joins the row on trial, so that rowWidth counts it,
    // and is taken off again if the strip is too narrow.
    if (m_overflow.isEmpty()) {
        m_row.append(widget);
        if (width() >= rowWidth()) {
            // In the row from the start: shown at its place right away.
            int x = 0;
            for (QWidget* w : m_row)
                x += w->width() + m_spacing;
            x -= widget->width() + m_spacing;
            widget->move(x, (height() - widget->height()) / 2);
            widget->show();
            syncOverflowMenu();
            return;
        }
        m_row.removeLast();
    }
    m_overflow.append(widget);
    syncOverflowMenu();
}

void ToolButtonsManagerWidget::syncOverflowMenu()
{
    auto* layout = static_cast<QHBoxLayout*>(m_pHideWidgetContent->layout());
    // Widgets that left the overflow go back to the strip.
    for (int i = layout->count() - 1; i >= 0; --i) {
        // The walk runs backwards because removing an item shifts those after it.
        QWidget* widget = layout->itemAt(i)->widget();
        if (widget && !m_overflow.contains(widget)) {
            layout->removeWidget(widget);
            widget->setParent(this);
        }
    }
    for (int i = 0; i < m_overflow.size(); ++i) {
        QWidget* widget = m_overflow.at(i);
        // Entries before i already match, so i is a valid place. With overflow C, D and only D in
        // the layout, C goes in at 0 and D is then found at 1.
        if (layout->indexOf(widget) != i) {
            layout->removeWidget(widget);
            layout->insertWidget(i, widget);
        }
        widget->show();
    }
    if (!m_overflow.isEmpty()) {
        int sum = 0;
        for (QWidget* widget : m_overflow)
            sum += widget->width();
        const int margin = layout->contentsMargins().left();
        // One spacing per widget plus both margins: three 32 pixel buttons with spacing 6 and
        // margin 9 would give 18 + 18 + 96 = 132.
        m_menu->setFixedWidth(m_overflow.size() * layout->spacing() + 2 * margin + sum);
    }
}

void ToolButtonsManagerWidget::resizeEvent(QResizeEvent* event)
{
    const int newWidth = event->size().width();
    const int newHeight = event->size().height();
    const int oldWidth = event->oldSize().width();
    int row = rowWidth();
    const int free = newWidth - m_pShowHidenWidgetBtn->width();
    // A change of height alone and the first resize, whose old size is invalid, count as not
    // narrower.
    const bool narrower = newWidth < oldWidth;
    if (narrower && free < row) {
        while (!m_row.isEmpty()) {
            QWidget* widget = m_row.takeLast();
            m_overflow.prepend(widget);
            row -= widget->width() + m_spacing;
            if (row <= newWidth)
                break;
        }
        syncOverflowMenu();
    } else if (!narrower && free > row) {
        while (!m_overflow.isEmpty()) {
            QWidget* widget = m_overflow.first();
            // The first hidden item returns only while the row stays narrower than the strip. The
            // width added for a rejected one does no harm, as row is not read again.
            row += widget->width() + m_spacing;
            if (row >= newWidth)
                break;
            m_overflow.removeFirst();
            m_row.append(widget);
            widget->setParent(this);
            widget->show();
        }
        syncOverflowMenu();
    }

    if (m_overflow.isEmpty()) {
        m_pShowHidenWidgetBtn->hide();
    } else {
        m_pShowHidenWidgetBtn->resize(16, newHeight);
        m_pShowHidenWidgetBtn->move(newWidth - 16, 0);
        m_pShowHidenWidgetBtn->show();
        // Widgets reparented to the strip are stacked above older children, so the button is
        // lifted over them.
        m_pShowHidenWidgetBtn->raise();
    }
    int x = 0;
    for (QWidget* widget : m_row) {
        widget->show();
        widget->move(x, (newHeight - widget->height()) / 2);
        x += widget->width() + m_spacing;
    }
    QWidget::resizeEvent(event);
}

void ToolButtonsManagerWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}

void ToolButtonsManagerWidget::onActionChanged()
{
    auto* action = qobject_cast<QAction*>(sender());
    // A sender that addWidget did not register yields null and is ignored.
    QWidget* widget = m_actionWidgets.value(action, nullptr);
    if (!widget)
        return;
    widget->setEnabled(action->isEnabled());
    widget->setFont(action->font());
    widget->setStatusTip(action->statusTip());
    widget->setToolTip(action->toolTip());
    widget->setVisible(action->isVisible());
    widget->setWhatsThis(action->whatsThis());
}

} // namespace Tarvik
