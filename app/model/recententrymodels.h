// The three most recent texts a user entered, newest first, for the drop-down list of a
// combo box: recent folder paths (RecordPathModel) and recent instrument texts
// (InstrumentSearchModel, which can also drop an entry).
#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace Tarvik {

// Shared base: at most three entries, oldest first; row 0 shows the newest. Entries are kept
// with every backslash turned into a slash unless the owner keeps them.
class RecentEntryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int MaxEntries = 3;

    // Whether recorded texts have their backslashes turned into slashes (the default). Folder
    // paths on Linux keep them: there a backslash is an ordinary file-name character.
    void setConvertsBackslashes(bool convert) { m_convertBackslashes = convert; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Role 0 of a valid row: its entry; anything else invalid.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // The row of the text just recorded; the owner makes it the combo box's current row.
    void signalCurIndexChanged(int newIndex);

protected:
    explicit RecentEntryModel(QObject* parent);

    // Records a text: an empty one changes nothing; an entry already listed only re-announces
    // its row; with three entries the oldest leaves as row 2 before the new one enters as row 0.
    void record(const QString& text);
    // Drops the first entry equal to the text as given; an unknown text changes nothing.
    void remove(const QString& text);

private:
    QStringList m_entries; // oldest first
    bool m_convertBackslashes = true;
};

class RecordPathModel : public RecentEntryModel
{
    Q_OBJECT
public:
    explicit RecordPathModel(QObject* parent = nullptr);

public slots:
    void onUpdateRecordPath(const QString& newPath);
};

class InstrumentSearchModel : public RecentEntryModel
{
    Q_OBJECT
public:
    explicit InstrumentSearchModel(QObject* parent = nullptr);

public slots:
    void onUpdateRecordLoadData(const QString& newInput);
    void onRemoveLoadData(const QString& removeData);
};

} // namespace Tarvik
