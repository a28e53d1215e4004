// Minimal stand-in until the full implementation lands
#include "app/ui/editormainframe.h"

#include "app/ui/mainframe/tabwindow.h"
#include "core/app/tserver.h"
#include "platform/brandkit/brandkit.h"

#include <QDebug>
#include <QLabel>
#include <QTabWidget>

namespace {
// Set by the constructor and cleared by the destructor of the window it points to; null outside
// that span.
EditorMainFrame* g_instance = nullptr;
}

EditorMainFrame::EditorMainFrame(QWidget* parent) : QMainWindow(parent), m_tabs(new QTabWidget(this))
{
    g_instance = this;
    setObjectName(QStringLiteral("EditorMainFrame"));
    setWindowTitle(QString::fromLocal8Bit(BrandkitSpace::Brandkit::getSoftName().c_str()));
    setCentralWidget(m_tabs);
    resize(1280, 768);
}

EditorMainFrame::~EditorMainFrame()
{
    // A second window takes the pointer over, so destroying the first one must leave it alone.
    if (g_instance == this)
        g_instance = nullptr;
}

EditorMainFrame* EditorMainFrame::instance()
{
    return g_instance;
}

Tarvik::TabWindow* EditorMainFrame::tabWindowByName(const QString& key) const
{
    // Pages that are not a TabWindow are skipped, even when their object name equals the key.
    for (int i = 0; i < m_tabs->count(); ++i)
        if (auto* tab = qobject_cast<Tarvik::TabWindow*>(m_tabs->widget(i)))
            if (tab->objectName() == key)
                return tab;
    return nullptr;
}

void EditorMainFrame::switchToTab(const QString& key)
{
    if (Tarvik::TabWindow* tab = tabWindowByName(key))
        m_tabs->setCurrentWidget(tab);
}

QString EditorMainFrame::currentTabName() const
{
    QWidget* current = m_tabs->currentWidget();
    // This is the page's object name, a different string from the tab text that init() logs.
    return current ? current->objectName() : QString();
}

void EditorMainFrame::init()
{
    // This tab comes first when it is added, so "file analysis" has index 1 in mode 0 and index 0
    // otherwise: find pages by name, not by a fixed index.
    if (Tarvik::TServer::mode() == 0)
        m_tabs->addTab(new QLabel(QStringLiteral("material management")), QStringLiteral("material management"));
    m_tabs->addTab(new QLabel(QStringLiteral("file analysis")), QStringLiteral("file analysis"));
    m_tabs->addTab(new QLabel(QStringLiteral("report export")), QStringLiteral("report export"));
    QStringList names;
    for (int i = 0; i < m_tabs->count(); ++i)
        names << m_tabs->tabText(i);
    qInfo().noquote() << "main frame tabs:" << names.join(QStringLiteral(", "));
}
