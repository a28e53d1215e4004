// The report editor's tool bar: a tool strip that moves what does not fit into an overflow
// menu, followed by the export button "m_pExportBtn". GUI thread only.
#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QToolButton;

namespace Tarvik {

class ToolButtonsManagerWidget;

class ToolBarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ToolBarWidget(QWidget* parent = nullptr);

    // The strip's operations of the same names.
    QAction* addWidget(QWidget* widget);
    void addAction(QAction* action);
    QList<QAction*> actions() const;
    void addSeparator();
    void setSpacing(int spacing);

    QToolButton* exportButton() const { return m_pExportBtn; }
    ToolButtonsManagerWidget* strip() const { return m_pToolButtonsMgr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ToolButtonsManagerWidget* m_pToolButtonsMgr = nullptr;
    QToolButton* m_pExportBtn = nullptr;
};

} // namespace Tarvik
