// A drop-down list whose entries carry check boxes; the popup stays open while entries are
// ticked, so several can be chosen in one go.
#pragma once

#include <QComboBox>
#include <QList>
#include <QVariant>

class QListView;
class QStandardItem;

namespace Tarvik {

struct ComboBoxCheckItem
{
    QString text;
    QVariant data;
    bool checked = false;
};

class ComboBoxWithCheckBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBoxWithCheckBox(QWidget* parent = nullptr);

    void addItem(const QString& text, bool checked, const QVariant& userData = QVariant());
    void addItems(const QList<ComboBoxCheckItem>& items);
    // One record per row; a row is checked only when its check state is 2.
    QList<ComboBoxCheckItem> items() const;
    void setItemChecked(int row, bool checked);
    QStandardItem* item(int row) const;
    QListView* listView() const { return m_view; }

    // Closes the popup only while the cursor is outside the view's area below the box.
    void hidePopup() override;
    // Consumes a mouse release on the view itself and toggles the row under it.
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onMoursePressEdit();
    void onSelectActivated(int index);

private:
    void toggle(int row);

    QListView* m_view = nullptr;
};

} // namespace Tarvik
