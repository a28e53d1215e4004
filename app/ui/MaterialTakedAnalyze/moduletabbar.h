// The row of module buttons in the main window's title bar, in place of the module tab
// widget's own bar: exclusive checkable buttons whose toggles become a leave signal for the old
// module and a change signal for the new one. A button asks the module being left whether it
// may be left before it lets a press switch.
#pragma once

#include "platform/brixcontrol/brixcontrols.h"

#include <QFrame>
#include <QIcon>
#include <QList>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;

namespace Tarvik {

class ModuleTabBar;

class TabButton : public BrixControl::CPushButton
{
    Q_OBJECT
public:
    explicit TabButton(ModuleTabBar* owner);
    ~TabButton() override;
    // The button's width: 80 px, wider when its text needs it.
    int fittingWidth() const;

protected:
    // A style sheet's min-width replaces the minimum width when it polishes the button: the
    // button keeps its fitting width.
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ModuleTabBar* m_owner;
};

class ModuleTabBar : public QFrame
{
    Q_OBJECT
public:
    explicit ModuleTabBar(QWidget* parent = nullptr);
    ~ModuleTabBar() override;

    // Appends a button; its index (-1 when none could be made).
    int addTab(const QString& text);
    int addTab(const QIcon& icon, const QString& text);
    // Invalid indices do nothing.
    void removeTab(int index);
    // The checked button's index; -1 when none is checked.
    int currentIndex() const;
    int indexOf(QAbstractButton* button) const;
    int count() const { return m_buttons.size(); }
    QAbstractButton* button(int index) const { return m_buttons.value(index); }

signals:
    void signalTabLeaved(int index);
    void signalCurrentTabChanged(int index);

public slots:
    // Checks the button at the index; other indices do nothing.
    void setCurrentIndex(int index);
    void onTabClicked(QAbstractButton* tab, bool checked);

private:
    QHBoxLayout* m_layout;
    QButtonGroup* m_group;
    QList<QAbstractButton*> m_buttons;
};

} // namespace Tarvik
