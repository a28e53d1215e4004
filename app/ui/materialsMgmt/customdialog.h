// The collection picker: the library window's collection model in a table, a new collection
// named in place, the number of materials of the clicked collection, and confirm / cancel.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QModelIndex>
#include <QString>

class QStandardItemModel;
class QTableView;

namespace BrixControl {
class CLabel;
class CIconTextPushButton;
} // namespace BrixControl

namespace Tarvik {

class CustomDlgCollectionDelegate;

class CustomDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit CustomDialog(QStandardItemModel* collectionModel, QWidget* parent = nullptr);

    // The key of the current row's collection; empty without a current row.
    QString selectedCollectionName() const;
    // Opens the editor at (row 0, column 1), where the window puts a new collection.
    void editNewCollection();
    QTableView* tableView() const { return m_table; }

signals:
    void signalAddNewCollection();

public slots:
    void onAddNewCollection();
    void onItemClicked(const QModelIndex& index);
    void onYesBtnClicked();
    void onCancelBtnClicked();

private:
    void showCount(int count);

    QStandardItemModel* m_model;
    BrixControl::CLabel* m_checkedNumLabel = nullptr;
    QTableView* m_table = nullptr;
    BrixControl::CIconTextPushButton* m_addBtn = nullptr;
    BrixControl::CIconTextPushButton* m_yesBtn = nullptr;
    BrixControl::CIconTextPushButton* m_cancelBtn = nullptr;
    CustomDlgCollectionDelegate* m_delegate = nullptr;
};

} // namespace Tarvik
