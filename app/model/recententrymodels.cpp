/*
 * Serves recent texts to views through a Qt list model. The slots of the two subclasses hand their
 * text to the shared record and remove, which change the list between the begin and end row calls
 * so that attached views stay in step. Storage and display run in opposite directions, so
 * positions are mirrored wherever rows are named.
 */
#include "app/model/recententrymodels.h"

namespace Tarvik {

RecentEntryModel::RecentEntryModel(QObject* parent) : QAbstractListModel(parent) {}

int RecentEntryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_entries.size();
}

QVariant RecentEntryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() < 0 || index.row() >= m_entries.size())
        return {};
    // With three entries, row 0 reads position 2 and row 2 reads position 0.
    return m_entries.at(m_entries.size() - 1 - index.row());
}

void RecentEntryModel::record(const QString& text)
{
    if (text.isEmpty())
        return;
    QString entry = text;
    if (m_convertBackslashes)
        entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Searched after the conversion, so with it on a\b and a/b count as one entry.
    const int position = m_entries.indexOf(entry);
    if (position >= 0) {
        emit signalCurIndexChanged(m_entries.size() - 1 - position);
        return;
    }
    if (m_entries.size() >= MaxEntries) {
        // The oldest entry sits at position 0 but is shown last, hence the different numbers here
        // and in removeFirst.
        beginRemoveRows(QModelIndex(), MaxEntries - 1, MaxEntries - 1);
        m_entries.removeFirst();
        endRemoveRows();
    }
    beginInsertRows(QModelIndex(), 0, 0);
    m_entries.append(entry);
    endInsertRows();
    emit signalCurIndexChanged(0);
}

void RecentEntryModel::remove(const QString& text)
{
    const int position = m_entries.indexOf(text);
    if (position < 0)
        return;
    const int row = m_entries.size() - 1 - position;
    beginRemoveRows(QModelIndex(), row, row);
    m_entries.removeAt(position);
    endRemoveRows();
}

RecordPathModel::RecordPathModel(QObject* parent) : RecentEntryModel(parent) {}

void RecordPathModel::onUpdateRecordPath(const QString& newPath)
{
    record(newPath);
}

InstrumentSearchModel::InstrumentSearchModel(QObject* parent) : RecentEntryModel(parent) {}

void InstrumentSearchModel::onUpdateRecordLoadData(const QString& newInput)
{
    record(newInput);
}

void InstrumentSearchModel::onRemoveLoadData(const QString& removeData)
{
    remove(removeData);
}

} // namespace Tarvik
