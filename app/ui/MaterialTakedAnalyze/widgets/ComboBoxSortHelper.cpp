/*
 * Orders a combo box by a use count kept on each entry and carries text, data and count from run
 * to run in a small file. loadItems turns a stored file into new items, setComboBox sorts the
 * model the box has at that moment, each activation raises one count and sorts again, and the
 * destructor writes the rows through save. setSortRole belongs before loadItems and setComboBox,
 * because both use the count role as it stands when they run. loadItems takes its own name and
 * does not set the one that save writes to.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxSortHelper.h"

#include "core/files/atomicfile.h"
#include "core/files/boundedread.h"

#include <QBuffer>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>

namespace Tarvik {

namespace {

QString configFolder()
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ConfigLocation);
    return folders.isEmpty() ? QString() : QDir::fromNativeSeparators(folders.first());
}

// Reads one value of a memory file. Only the plain kinds an entry carries (text, numbers,
// bytes, nothing) are read: a file is outside input, and other kinds (pictures among them)
// would make the stream decode whatever the file holds.
bool readPlainVariant(QDataStream& stream, QVariant& value)
{
    QIODevice* device = stream.device();
    // Peeking leaves the type bytes in the device, so the stream below still reads the value from
    // its start.
    const QByteArray head = device ? device->peek(4) : QByteArray();
    if (head.size() < 4)
        return false;
    // The stream stores numbers with the high byte first: the bytes 0, 0, 0, 10 give 10, which is
    // QMetaType::QString.
    const quint32 type = (quint32(quint8(head[0])) << 24) | (quint32(quint8(head[1])) << 16) |
                         (quint32(quint8(head[2])) << 8) | quint32(quint8(head[3]));
    switch (type) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        break;
    default:
        return false;
    }
    // An accepted type can still be followed by too few bytes, so the status decides.
    stream >> value;
    return stream.status() == QDataStream::Ok;
}

} // namespace

ComboBoxSortHelper::ComboBoxSortHelper(QObject* parent) : QObject(parent) {}

ComboBoxSortHelper::~ComboBoxSortHelper()
{
    // The box has to be alive here: m_box turns null when the box is destroyed first, and then
    // nothing is written.
    save();
}

QString ComboBoxSortHelper::memoryFileName(const QString& name)
{
    // The hash gives 32 hex digits whatever the name holds, so a slash in it cannot change the
    // folder.
    return QString::fromLatin1(QCryptographicHash::hash(name.toLatin1(), QCryptographicHash::Md5).toHex());
}

QString ComboBoxSortHelper::memoryFilePath(const QString& fileName)
{
    return configFolder() + QLatin1Char('/') + fileName;
}

void ComboBoxSortHelper::setComboBox(QComboBox* box)
{
    if (!box)
        return;
    m_box = box;
    // A proxy is sorted itself and leaves its source in the old order; a model of neither kind is
    // not sorted here.
    if (auto* proxy = qobject_cast<QSortFilterProxyModel*>(box->model())) {
        proxy->setSortRole(m_countRole);
        proxy->sort(0, Qt::DescendingOrder);
    } else if (auto* standard = qobject_cast<QStandardItemModel*>(box->model())) {
        standard->setSortRole(m_countRole);
        standard->sort(0, Qt::DescendingOrder);
    }
    connect(box, QOverload<int>::of(&QComboBox::activated), this, &ComboBoxSortHelper::onActivated);
}

void ComboBoxSortHelper::setSortRole(int role)
{
    m_countRole = role;
}

bool ComboBoxSortHelper::setPinnedData(qint32 value)
{
    m_pinned = value;
    return true;
}

void ComboBoxSortHelper::setFileName(const QString& name)
{
    m_fileName = memoryFileName(name);
}

void ComboBoxSortHelper::onActivated(int)
{
    if (!m_box)
        return;
    const int row = m_box->currentIndex();
    const QVariant count = m_box->itemData(row, m_countRole);
    bool isNumber = false;
    const int value = count.toInt(&isNumber);
    // An entry without a numeric count is not started at zero. It has to be given one when it is
    // added, or choosing it changes nothing.
    if (!count.isValid() || !isNumber)
        return;
    const int pinnedCount = 1061109567;
    const bool pinned = m_box->itemData(row, Qt::UserRole).toInt() == m_pinned;
    // A count of 3 becomes 4, while the pinned entry jumps to pinnedCount and so sorts before
    // every smaller count.
    m_box->setItemData(row, pinned ? pinnedCount : value + 1, m_countRole);
    if (QAbstractItemModel* model = m_box->model())
        model->sort(0, Qt::DescendingOrder);
}

QList<QStandardItem*> ComboBoxSortHelper::readItems(QIODevice* device, int countRole)
{
    QList<QStandardItem*> items;
    QDataStream stream(device);
    while (stream.status() == QDataStream::Ok && !stream.atEnd()) {
        QVariant text;
        QVariant data;
        QVariant count;
        // The saver writes every text as a string: anything else is damage.
        if (!readPlainVariant(stream, text) || text.userType() != QMetaType::QString ||
            !readPlainVariant(stream, data) || !readPlainVariant(stream, count))
            break;
        // The item is made only after its whole triple was read, so damage leaves no half-filled
        // item. The items have no owner yet: the caller must give them to a model or delete them.
        auto* item = new QStandardItem(text.toString());
        item->setData(data, Qt::UserRole);
        item->setData(count, countRole);
        items << item;
    }
    return items;
}

QList<QStandardItem*> ComboBoxSortHelper::loadItems(const QString& name)
{
    const QString folder = configFolder();
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder);
    QFile file(memoryFilePath(memoryFileName(name)));
    const QFileInfo info(file.fileName());
    if (!info.isFile() || info.size() == 0 || info.size() > kMaxFileSize)
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Read whole first, so the stream works on a bounded buffer.
    QByteArray bytes = readUpTo(file, kMaxFileSize);
    // The buffer works on bytes itself and not on a copy, so bytes must live until readItems
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readItems(&buffer, m_countRole);
}

void ComboBoxSortHelper::save()
{
    if (m_fileName.isEmpty() || !m_box)
        return;
    QAbstractItemModel* model = m_box->model();
    if (auto* proxy = qobject_cast<QSortFilterProxyModel*>(model)) {
        // Rows hidden by a filter are missing from rowCount and would be lost from the file, so
        // the innermost proxy's filter is emptied first. The rows are still read through the box's
        // own model, which keeps the shown order.
        while (auto* inner = qobject_cast<QSortFilterProxyModel*>(proxy->sourceModel()))
            proxy = inner;
        proxy->setFilterFixedString(QString());
    }
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        for (int row = 0; model && row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            // The text is turned into a string even when the model has none, because readItems
            // stops at a text of another kind.
            stream << QVariant(model->data(index, Qt::DisplayRole).toString()) << model->data(index, Qt::UserRole)
                   << model->data(index, m_countRole);
        }
    }
    AtomicFile file(memoryFilePath(m_fileName));
    if (file.open() && file.write(bytes))
        file.commit();
    // A further call finds no box and returns without writing.
    m_box = nullptr;
}

} // namespace Tarvik
