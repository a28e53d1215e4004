// Minimal stand-in until the full implementation lands
#include "app/ui/editormainframe.h"

#include "core/app/tserver.h"
#include "platform/brandkit/brandkit.h"

#include <QDebug>
#include <QLabel>
#include <QTabWidget>

EditorMainFrame::EditorMainFrame(QWidget* parent) : QMainWindow(parent), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("EditorMainFrame"));
    setWindowTitle(QString::fromLocal8Bit(BrandkitSpace::Brandkit::getSoftName().c_str()));
    setCentralWidget(m_tabs);
    resize(1280, 768);
}

EditorMainFrame::~EditorMainFrame() = default;

void EditorMainFrame::init()
{
    if (Tarvik::TServer::mode() == 0)
        m_tabs->addTab(new QLabel(QStringLiteral("material management")), QStringLiteral("material management"));
    m_tabs->addTab(new QLabel(QStringLiteral("file analysis")), QStringLiteral("file analysis"));
    m_tabs->addTab(new QLabel(QStringLiteral("report export")), QStringLiteral("report export"));
    QStringList names;
    for (int i = 0; i < m_tabs->count(); ++i)
        names << m_tabs->tabText(i);
    qInfo().noquote() << "main frame tabs:" << names.join(QStringLiteral(", "));
}
