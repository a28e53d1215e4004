// Minimal stand-in until the full implementation lands
// The main window.
#pragma once

#include <QMainWindow>

class QTabWidget;

class EditorMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    // Uses no context, manager or database.
    explicit EditorMainFrame(QWidget* parent = nullptr);
    ~EditorMainFrame() override;
    // The module tabs: "file analysis", "report export", and "material management" in the
    // normal mode only.
    void init();
    QTabWidget* tabs() const { return m_tabs; }

private:
    QTabWidget* m_tabs;
};
