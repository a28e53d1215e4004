// Minimal stand-in until the full implementation lands
#include "app/ui/standintabwindow.h"

#include <QLabel>

namespace Tarvik {

StandinTabWindow::StandinTabWindow(const QString& placeholder, QWidget* parent)
    : TabWindow(parent), m_placeholder(placeholder)
{
}

StandinTabWindow::~StandinTabWindow() = default;

bool StandinTabWindow::initModule()
{
    logCall(QStringLiteral("initModule"));
    // The label is built once, and only if the window has no area yet, so a module that set its
    // own keeps it. A repeated call is logged and returns true but builds nothing.
    if (!m_initialised && !areaWidget()) {
        auto* label = new QLabel(m_placeholder);
        label->setObjectName(QStringLiteral("StandinPlaceholder"));
        label->setAlignment(Qt::AlignCenter);
        setAreaWidget(label, PlainArea);
    }
    m_initialised = true;
    return true;
}

bool StandinTabWindow::canQuit()
{
    // Logged before the answer is returned, so a refused quit shows up in calls() as well.
    logCall(QStringLiteral("canQuit"));
    return m_quitAnswer;
}

bool StandinTabWindow::canLeave()
{
    logCall(QStringLiteral("canLeave"));
    return m_leaveAnswer;
}

void StandinTabWindow::onTabShow()
{
    logCall(QStringLiteral("onTabShow"));
}

void StandinTabWindow::onTabHide()
{
    logCall(QStringLiteral("onTabHide"));
}

} // namespace Tarvik
