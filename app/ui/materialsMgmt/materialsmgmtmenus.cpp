// The library window's context menus and the dispatcher behind its numbered actions. Every
// numbered action sits in one group whose trigger goes to dispatchAction, so an action
// shown in several menus does the same from each of them; the path box's menus have a
// group of their own that edits the path text.
#include "app/ui/materialsMgmt/materialsmgmt.h"

#include "app/control/library/collection/collection.h"
#include "app/ui/materialsMgmt/fileclipboard.h"
#include "app/ui/materialsMgmt/localfiletoolbar.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/localtabpreview.h"
#include "app/ui/materialsMgmt/materialsmgmtlookups.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

#include <initializer_list>

namespace Tarvik {

using mgmt::uiText;

namespace {

// A separator in a menu layout.
constexpr int kMenuBar = -1;

void enableWhenDifferent(QAction* action, bool enabled)
{
    if (action && action->isEnabled() != enabled)
        action->setEnabled(enabled);
}

} // namespace

QMenu* MaterialsMgmt::makeActionMenu(const char* objectName, std::initializer_list<int> layout, bool toolTips,
                                     bool brixMenu)
{
    QMenu* menu = brixMenu ? new BrixControl::CMenu(this) : new QMenu(this);
    menu->setObjectName(QLatin1String(objectName));
    menu->setToolTipsVisible(toolTips);
    addActionsToMenu(menu, layout);
    return menu;
}

void MaterialsMgmt::addActionsToMenu(QMenu* menu, std::initializer_list<int> layout) const
{
    for (int id : layout) {
        if (id == kMenuBar)
            menu->addSeparator();
        else if (QAction* act = action(id))
            menu->addAction(act);
    }
}

// A menu of the collection side that opens with the move-to and copy-to submenus.
QMenu* MaterialsMgmt::makeCollectionMenu(const char* objectName, std::initializer_list<int> layout)
{
    QMenu* menu = makeActionMenu(objectName, {}, true);
    menu->addMenu(m_pMoveToMenu);
    menu->addMenu(m_pCopyToMenu);
    addActionsToMenu(menu, layout);
    return menu;
}

void MaterialsMgmt::buildLocalMenus()
{
    if (!m_actions.empty()) {
        m_pLocalFileView->setFileMenu(
            makeActionMenu("localFileMenu", {8, 9, 27, kMenuBar, 7, 28, 30, kMenuBar, 4, kMenuBar, 17, kMenuBar, 21},
                           true));
        m_pLocalFileView->setEmptyAreaMenu(makeActionMenu("localEmptyAreaMenu", {12}, false));
        // The folder menu and the tree's menu list the same actions as two menus of their own.
        const std::initializer_list<int> folder {10, 11, 12, kMenuBar, 6, 29, 31, kMenuBar, 5, kMenuBar, 17, 14,
                                                 kMenuBar, 22};
        m_pLocalFileView->setFolderMenu(makeActionMenu("localFolderMenu", folder, true));
        m_localTree->setTreeMenu(makeActionMenu("folderTreeMenu", folder, true));
    }

    // The path box: its own Cut, Copy, Paste and Delete edit the path text.
    m_pathEditGroup = new QActionGroup(this);
    m_pathEditGroup->setObjectName(QStringLiteral("pathEditActions"));
    m_pathEditGroup->setExclusive(false);
    auto* selectionMenu = new BrixControl::CMenu(this);
    selectionMenu->setObjectName(QStringLiteral("pathSelectionMenu"));
    const struct
    {
        int id;
        const char* key;
    } edits[] = {
        {8, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Cut")},
        {9, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Copy")},
        {12, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Paste")},
        {21, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Delete")},
    };
    for (const auto& edit : edits) {
        auto* act = new QAction(uiText(edit.key), this);
        act->setData(edit.id);
        act->setEnabled(edit.id != 12);
        m_pathEditGroup->addAction(act);
        selectionMenu->addAction(act);
        if (edit.id == 12)
            m_pathPasteAction = act;
    }
    connect(m_pathEditGroup, &QActionGroup::triggered, this, &MaterialsMgmt::onLocalPathEdit);

    auto* plainMenu = new BrixControl::CMenu(this);
    plainMenu->setObjectName(QStringLiteral("pathPlainMenu"));
    QAction* copyAddress = plainMenu->addAction(uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "CopyTheAddressiknVYxloHu")));
    connect(copyAddress, &QAction::triggered, this, &MaterialsMgmt::onCopyLocalEditPath);
    QAction* editAddress = plainMenu->addAction(uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "EditTheAddressmoFktvdiAU")));
    connect(editAddress, &QAction::triggered, this, &MaterialsMgmt::onEditLocalPath);

    auto* emptyMenu = new BrixControl::CMenu(this);
    emptyMenu->setObjectName(QStringLiteral("pathEmptyMenu"));
    emptyMenu->addAction(m_pathPasteAction);

    m_pLocalFileToolBar->setSelectionMenu(selectionMenu);
    m_pLocalFileToolBar->setPlainMenu(plainMenu);
    m_pLocalFileToolBar->setEmptyMenu(emptyMenu);

    if (m_pClipboard)
        connect(m_pClipboard, &QClipboard::dataChanged, this, &MaterialsMgmt::followClipboard);
}

void MaterialsMgmt::followClipboard()
{
    const QMimeData* data = m_pClipboard ? m_pClipboard->mimeData() : nullptr;
    if (!data)
        return;
    // The library's Paste takes files only: text, web addresses or an empty URL list leave
    // nothing to paste.
    enableWhenDifferent(action(12), !clipboardFilePaths(data).isEmpty());
    enableWhenDifferent(m_pathPasteAction, data->hasText());
}

void MaterialsMgmt::buildCollectionMenus()
{
    if (m_actions.empty())
        return;
    QMenu* allMenu = makeActionMenu("collectionsAllMenu", {12, kMenuBar}, true);
    QAction* baseInfo = allMenu->addAction(uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "ViewBasicInformationSyXQIwAV")));
    baseInfo->setObjectName(QStringLiteral("viewBasicInformation"));
    connect(baseInfo, &QAction::triggered, this, &MaterialsMgmt::onBaseInfoCheck);
    m_collectionsList->setAllMenu(allMenu);

    m_collectionsList->setCustomMenu(
        makeCollectionMenu("collectionMenu", {12, kMenuBar, 6, 29, 31, kMenuBar, 26, 24, 17}));
    m_pViewWidget->pMaterialMenu =
        makeCollectionMenu("materialMenu", {27, kMenuBar, 7, 28, 30, kMenuBar, 21, 25, kMenuBar, 26, 17});
    m_pViewWidget->pReducedMenu = makeActionMenu("reducedMenu", {21}, false);
    m_pViewWidget->pBlankMenu = makeActionMenu("blankMenu", {12}, false, true);
}

void MaterialsMgmt::dispatchAction(int id)
{
    switch (id) {
    case 0:
        m_collectionsList->newCollection();
        break;
    case 1:
        onLead();
        break;
    case 2:
    case 3:
        leadLocalFiles(id == 3);
        break;
    case 4:
    case 5:
        chooseCollectionAndLeadLocalFiles(id == 5);
        break;
    case 8:
    case 10:
        cutLocalSelection(id == 10);
        break;
    case 9:
    case 11:
        copyLocalSelection(id == 11);
        break;
    case 12:
        pasteClipboardFiles();
        break;
    case 14:
        copySelectedPath();
        break;
    case 21:
    case 22:
        // On the library side the checked materials, on the local side the selection.
        deleteLocalSelection(id == 22);
        break;
    case 17:
        showSelectionInFolder();
        break;
    case 24:
        if (Collection* current = m_collectionsList->currentCollection())
            m_collectionsList->deleteCollection(current);
        break;
    default:
        // Working set, report, refresh, tags and renaming; 27 and the numbers no action
        // carries do nothing.
        dispatchOperation(id);
        break;
    }
}

} // namespace Tarvik
