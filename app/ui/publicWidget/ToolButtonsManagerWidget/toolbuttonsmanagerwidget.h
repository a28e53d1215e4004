// A one-row tool strip: tool widgets laid out from left to right with a fixed gap; when the
// strip is too narrow the widgets that do not fit move into a pop-up menu behind a 16-pixel
// arrow button at the strip's right end, and come back when the strip grows. A widget added
// with addWidget is driven by an action the strip makes for it. GUI thread only.
#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

class QAction;
class QToolButton;

namespace BrixControl {
class CMenu;
}

namespace Tarvik {

class ToolButtonsManagerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ToolButtonsManagerWidget(QWidget* parent = nullptr);

    // The action that drives the widget (a tool button takes it as its default action; any
    // other widget follows its enabled state, font, tips, visibility and help); null for a
    // null widget.
    QAction* addWidget(QWidget* widget);
    // A 32 x 32 tool button for an existing action; nothing for null.
    void addAction(QAction* action);
    void addSeparator();
    // The default actions of the tool buttons of the row, then of the overflow.
    QList<QAction*> actions() const;
    // The gap after every widget; takes effect at the next addition or resize.
    void setSpacing(int spacing) { m_spacing = spacing; }
    int spacing() const { return m_spacing; }

    QList<QWidget*> rowWidgets() const { return m_row; }
    QList<QWidget*> overflowWidgets() const { return m_overflow; }
    QToolButton* overflowButton() const { return m_pShowHidenWidgetBtn; }
    BrixControl::CMenu* overflowMenu() const { return m_menu; }
    QWidget* overflowContent() const { return m_pHideWidgetContent; }

public slots:
    void onActionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void initOverflowButton();
    void initOverflowMenu();
    void placeWidget(QWidget* widget);
    void syncOverflowMenu();
    int rowWidth() const;

    QList<QWidget*> m_row;
    QList<QWidget*> m_overflow;
    QMap<QAction*, QWidget*> m_actionWidgets;
    QToolButton* m_pShowHidenWidgetBtn = nullptr;
    QWidget* m_pHideWidgetContent = nullptr;
    BrixControl::CMenu* m_menu = nullptr;
    int m_spacing = 8;
};

} // namespace Tarvik
