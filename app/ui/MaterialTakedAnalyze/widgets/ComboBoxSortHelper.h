// Keeps the entries of a combo box ordered by how often each was chosen and stores them in
// a small memory file between runs.
//
// The memory file lies in the first per-user configuration folder and is named by the
// lowercase MD5 hex of the Latin-1 bytes of the name; it holds a data stream of triples
// (display text, user data, count), one per entry in the shown order, without header.
// A damaged file loads the entries read before the damage (a triple that cannot be read,
// whose text is not a string, or that holds a value of another kind than text, number or
// bytes ends the reading); files above 1 MiB are ignored.
// The file is replaced only after a complete write.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QComboBox;
class QIODevice;
class QStandardItem;

namespace Tarvik {

class ComboBoxSortHelper : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultCountRole = 263;
    static constexpr qint64 kMaxFileSize = 1 << 20;

    explicit ComboBoxSortHelper(QObject* parent = nullptr);
    // Saves the entries when a file name is set and a combo box is attached.
    ~ComboBoxSortHelper() override;

    void setComboBox(QComboBox* box);
    void setSortRole(int role);
    bool setPinnedData(qint32 value);
    void setFileName(const QString& name);
    QList<QStandardItem*> loadItems(const QString& name);

    int sortRole() const { return m_countRole; }
    qint32 pinnedData() const { return m_pinned; }
    QString fileName() const { return m_fileName; }

    // The memory file's name of a name, and its full path.
    static QString memoryFileName(const QString& name);
    static QString memoryFilePath(const QString& fileName);
    // Reads the triples of a memory file; stops at the first damaged one.
    static QList<QStandardItem*> readItems(QIODevice* device, int countRole);

private slots:
    void onActivated(int index);

private:
    void save();

    QPointer<QComboBox> m_box;
    int m_countRole = kDefaultCountRole;
    QString m_fileName;
    qint32 m_pinned = -1;
};

} // namespace Tarvik
