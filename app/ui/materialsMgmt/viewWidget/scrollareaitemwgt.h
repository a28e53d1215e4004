// One section of the collection view: a header row (a check box for the whole group, the
// group's title or colour-tag icon, a rule and a fold button) above the icon list of the
// group's materials. The section follows one group proxy: it hides while the group is empty
// and keeps its box in step with the check states of the group's materials.
#pragma once

#include <QModelIndex>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QFrame;

namespace BrixControl {
class CIconPushButton;
class CLabel;
} // namespace BrixControl

namespace Tarvik {

class MaterialListView;
class MaterialSortFilterProxyModel;

class ScrollAreaItemWgt : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollAreaItemWgt(QWidget* parent = nullptr);

    void setModel(MaterialSortFilterProxyModel* model);
    void showColorTagIcon(int colorTag);

    QCheckBox* multiSelCheckBox() const { return m_multiSelCheckBox; }
    BrixControl::CLabel* dateLabel() const { return m_dateLabel; }
    BrixControl::CIconPushButton* foldBtn() const { return m_foldBtn; }
    MaterialListView* listView() const { return m_listView; }

public slots:
    void onFoldBtnClicked(bool isChecked);
    void onMultiSelCheckBox(int state);
    void onModelCheckStateChanged(QModelIndex topLeft, QModelIndex bottomRight, QVector<int> roles);
    void decideCheckState(MaterialSortFilterProxyModel* pModel);

protected slots:
    void onModelNumberChanged();

private:
    MaterialSortFilterProxyModel* currentProxy() const;
    void showTitle(MaterialSortFilterProxyModel* model);
    // Shows the group's state in the box without the box changing any material.
    void decideQuietly(MaterialSortFilterProxyModel* model);
    void connectBox();
    void disconnectBox();

    QCheckBox* m_multiSelCheckBox = nullptr;
    BrixControl::CLabel* m_dateLabel = nullptr;
    QFrame* m_frame = nullptr;
    BrixControl::CIconPushButton* m_foldBtn = nullptr;
    MaterialListView* m_listView = nullptr;
};

} // namespace Tarvik
