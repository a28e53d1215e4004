// Minimal stand-in until the full implementation lands
// The main window.
#pragma once

#include <QMainWindow>

class QTabWidget;

namespace Tarvik {
class TabWindow;
}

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

    // Minimal: the one main frame (null before it is made and after it is gone).
    static EditorMainFrame* instance();
    // Minimal: the first module page that is a TabWindow with that object name; null when none.
    Tarvik::TabWindow* tabWindowByName(const QString& key) const;
    // Minimal: makes that module page current (no leave check); nothing when there is none.
    void switchToTab(const QString& key);
    // Minimal: the object name of the current module page; empty when there is none.
    QString currentTabName() const;

private:
    QTabWidget* m_tabs;
};
