/*
 * Gives each row of a combo box a check box and keeps the list open while the pointer is over it,
 * so that several rows can be switched in one go. The check states live only in the model, under
 * Qt::CheckStateRole; a mouse release caught by the event filter and the activated signal both end
 * in toggle, and items reads the result back.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxWithCheckBox.h"

#include <QCursor>
#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace Tarvik {

ComboBoxWithCheckBox::ComboBoxWithCheckBox(QWidget* parent) : QComboBox(parent)
{
    m_view = new QListView(this);
    m_view->setFixedWidth(280);
    setView(m_view);
    m_view->installEventFilter(this);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &ComboBoxWithCheckBox::onSelectActivated);
}

void ComboBoxWithCheckBox::addItem(const QString& text, bool checked, const QVariant& userData)
{
    // Rows can be added only while the box has a standard item model; with another model the call
    // does nothing.
    auto* standard = qobject_cast<QStandardItemModel*>(model());
    if (!standard)
        return;
    auto* entry = new QStandardItem(text);
    entry->setCheckable(true);
    entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    entry->setData(userData, Qt::UserRole);
    entry->setToolTip(text);
    standard->appendRow(entry);
}

void ComboBoxWithCheckBox::addItems(const QList<ComboBoxCheckItem>& items)
{
    for (const ComboBoxCheckItem& entry : items)
        addItem(entry.text, entry.checked, entry.data);
}

QList<ComboBoxCheckItem> ComboBoxWithCheckBox::items() const
{
    QList<ComboBoxCheckItem> all;
    for (int row = 0; row < count(); ++row) {
        ComboBoxCheckItem entry;
        entry.text = itemText(row);
        entry.checked = itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked;
        entry.data = itemData(row, Qt::UserRole);
        all << entry;
    }
    return all;
}

void ComboBoxWithCheckBox::setItemChecked(int row, bool checked)
{
    if (row >= 0 && row < count())
        setItemData(row, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

QStandardItem* ComboBoxWithCheckBox::item(int row) const
{
    auto* standard = qobject_cast<QStandardItemModel*>(model());
    // Null for a row outside the model as well; the model keeps ownership of the item.
    return standard ? standard->item(row) : nullptr;
}

void ComboBoxWithCheckBox::toggle(int row)
{
    // A release on the empty part of the list arrives here as row -1 and changes nothing.
    if (row < 0 || row >= count())
        return;
    const bool checked = itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked;
    setItemData(row, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void ComboBoxWithCheckBox::hidePopup()
{
    // The area is taken in the box's own coordinates, directly below it: for a box 30 high and a
    // view of 280 x 200, closing is refused for x 0 to 279 and y 30 to 229.
    const QRect viewArea(0, height(), m_view->width(), m_view->height());
    if (!viewArea.contains(mapFromGlobal(QCursor::pos())))
        QComboBox::hidePopup();
}

bool ComboBoxWithCheckBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::MouseButtonRelease) {
        if (m_view->model()) {
            // indexAt expects viewport coordinates, while the event holds a position in the view.
            const QPoint pos = m_view->viewport()->mapFrom(m_view, static_cast<QMouseEvent*>(event)->pos());
            toggle(m_view->indexAt(pos).row());
        }
        // The release ends here, so the view's own handling of it does not run.
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboBoxWithCheckBox::onMoursePressEdit()
{
    showPopup();
}

void ComboBoxWithCheckBox::onSelectActivated(int index)
{
    toggle(index);
}

} // namespace Tarvik
