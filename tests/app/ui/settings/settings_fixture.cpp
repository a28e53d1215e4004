/*
 * Routes Qt messages through collect(), which keeps the debug texts in a list guarded by a mutex
 * and passes each message on to the previous handler, if there was one. Creating a DebugLines
 * empties the list; destroying it puts the previous handler back.
 */
#include "tests/app/ui/settings/settings_fixture.h"

#include <QMutex>

namespace {
QMutex g_mutex;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtDebugMsg) {
        QMutexLocker lock(&g_mutex);
        g_lines.append(text);
    }
    if (g_previous)
        g_previous(type, context, text);
}
} // namespace

DebugLines::DebugLines()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
    g_previous = qInstallMessageHandler(collect);
}

DebugLines::~DebugLines()
{
    qInstallMessageHandler(g_previous);
}

QStringList DebugLines::lines()
{
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

// The QPointer turns null if another owner deletes the page, so a later call builds a new one
// instead of returning a dangling pointer.
QWidget* CountingItem::widget()
{
    if (!m_page)
        m_page = new CountingPage(this);
    return m_page;
}
