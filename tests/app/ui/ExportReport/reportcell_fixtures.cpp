/*
 * Gathers the warnings logged through Qt's message handler into one static list and turns a page's
 * cells into texts that compare easily; as that list is shared, constructing another WarningLog
 * empties what an earlier one has gathered.
 */
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

namespace ReportCellTest {

namespace {

QStringList& loggedWarnings()
{
    static QStringList messages;
    return messages;
}

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    (void)context;
    // Other message types are dropped while a log lives, since nothing is handed on to the
    // previous handler.
    if (type == QtWarningMsg)
        loggedWarnings() << message;
}

} // namespace

WarningLog::WarningLog() : m_previous(qInstallMessageHandler(recordMessage))
{
    loggedWarnings().clear();
}

WarningLog::~WarningLog()
{
    qInstallMessageHandler(m_previous);
}

QStringList WarningLog::messages() const
{
    return loggedWarnings();
}

QStringList describeCells(const Tarvik::ReportPageItemObj* page)
{
    QStringList cells;
    for (int i = 0; i < page->lineCount(); ++i) {
        const Tarvik::ReportLineItemObj* line = page->lineAt(i);
        for (const Tarvik::ReportCellItem* cell : line->cellsOfType(-1))
            cells << QStringLiteral("%1@%2:%3").arg(cell->cellKind()).arg(cell->lineNum()).arg(cell->ordinalNum());
    }
    return cells;
}

} // namespace ReportCellTest
