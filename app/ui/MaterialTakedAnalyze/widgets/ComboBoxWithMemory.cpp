/*
 * Takes the stored entries from the helper, moves them into a model of its own and shows that
 * model through a proxy whose dynamic sorting is off. The helper gets the box last, once the proxy
 * is installed. New entries go to the source model, not to the proxy, and the destructor gives the
 * helper the name before deleting it.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxWithMemory.h"

#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxSortHelper.h"

#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace Tarvik {

ComboBoxWithMemory::ComboBoxWithMemory(QWidget* parent, const QString& name) : QComboBox(parent), m_name(name)
{
    m_helper = new ComboBoxSortHelper(this);
    m_helper->setSortRole(kCountRole);

    auto* initial = qobject_cast<QStandardItemModel*>(model());
    for (QStandardItem* item : m_helper->loadItems(name))
        initial->appendRow(item);
    setView(new QListView(this));

    m_items = new QStandardItemModel(this);
    // takeRow() gives up ownership of the items without deleting them, so the row must go on to
    // m_items, which then owns it.
    while (initial->rowCount() > 0) {
        const QList<QStandardItem*> row = initial->takeRow(0);
        if (row.isEmpty())
            continue;
        if (row.first()->data(kKindRole).toInt() == 1)
            m_helper->setPinnedData(row.first()->data(Qt::UserRole).toInt());
        m_items->appendRow(row);
    }
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setDynamicSortFilter(false);
    m_proxy->setFilterRole(Qt::UserRole);
    m_proxy->setSourceModel(m_items);
    setModel(m_proxy);
    m_helper->setComboBox(this);
}

ComboBoxWithMemory::~ComboBoxWithMemory()
{
    m_helper->setFileName(m_name);
    delete m_helper;
    m_helper = nullptr;
}

void ComboBoxWithMemory::addItem(const QString& text, const QVariant& userData, int kind)
{
    auto* item = new QStandardItem(text);
    item->setData(userData, Qt::UserRole);
    item->setData(kind, kKindRole);
    if (kind == 1) {
        item->setData(kPinnedCount, kCountRole);
        m_helper->setPinnedData(userData.toInt());
    } else {
        item->setData(0, kCountRole);
    }
    m_items->appendRow(item);
}

} // namespace Tarvik
