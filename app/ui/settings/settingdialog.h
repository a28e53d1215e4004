// The modal settings window: a column of page buttons and a stack of pages, one per setting
// item. Each page saves its own item; closing with the title-bar button drops every item's
// unsaved edits.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

class QButtonGroup;
class QFrame;
class QStackedWidget;
class QVBoxLayout;

namespace Tarvik {

class ISettingItem;

class SettingDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit SettingDialog(QWidget* parent = nullptr);

    // A page for every item of the application object's setting manager, in id order.
    void addAllPages();
    // A button and a page for the item; nothing for a null item or one without a page.
    void addSettingPage(ISettingItem* item);
    // Shows the first page with every page's values reloaded, then runs the dialog.
    int exec() override;
    // loadValues of every item's page, in id order.
    void refreshPages();

    QButtonGroup* pageButtons() const { return m_group; }
    QStackedWidget* pages() const { return m_pages; }

private slots:
    void onSettingChanged(int id, bool bChecked);
    void onCloseDialog();

private:
    QFrame* m_pSettingItemContains = nullptr;
    QStackedWidget* m_pages = nullptr;
    QButtonGroup* m_group = nullptr;
    QVBoxLayout* m_buttonLayout = nullptr;
};

} // namespace Tarvik
