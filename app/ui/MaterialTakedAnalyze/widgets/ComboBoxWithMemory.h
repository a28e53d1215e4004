// A combo box that remembers its entries under a name: the most used come first the next
// time it is created, a pinned entry always first.
#pragma once

#include <QComboBox>

class QSortFilterProxyModel;
class QStandardItemModel;

namespace Tarvik {

class ComboBoxSortHelper;

class ComboBoxWithMemory : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int kKindRole = 264;
    static constexpr int kCountRole = 266;
    static constexpr int kPinnedCount = 1061109567;

    ComboBoxWithMemory(QWidget* parent, const QString& name);
    // Saves the entries into the memory file of the name.
    ~ComboBoxWithMemory() override;

    // kind 0: an ordinary entry (count 0); kind 1: the pinned entry.
    void addItem(const QString& text, const QVariant& userData, int kind);

    ComboBoxSortHelper* sortHelper() const { return m_helper; }
    QStandardItemModel* itemModel() const { return m_items; }
    QSortFilterProxyModel* proxyModel() const { return m_proxy; }

private:
    ComboBoxSortHelper* m_helper = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    QStandardItemModel* m_items = nullptr;
    QString m_name;
};

} // namespace Tarvik
