#pragma once
// The library window's texts and its lookups of the program's shared objects, for the window's
// source files.

#include <QCoreApplication>
#include <QString>

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/material/materialmanager.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/app/tserver.h"

namespace Tarvik {
namespace mgmt {

// Collection types the window treats apart: the whole library and a user's collection.
constexpr int kAllMaterialsType = 1;
constexpr int kCustomType = 5;
// The material kind of a video.
constexpr int kVideoKind = 7;

// The window's texts, in its own translation context.
inline QString uiText(const char* key)
{
    return QCoreApplication::translate("Tarvik::MaterialsMgmt", key);
}

// A text that counts: the form for the count ("1 file was added.", "2 files were added.");
// the count still fills the placeholder the caller gives it.
inline QString countedText(const char* key, int count)
{
    return QCoreApplication::translate("Tarvik::MaterialsMgmt", key, nullptr, count);
}

inline MaterialManager* materialManager()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<MaterialManager*>(QStringLiteral("MaterialManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

// The material manager as a child of the program's own application object: null in a process
// whose application object is not the program's.
inline MaterialManager* programMaterialManager()
{
    TServer* app = applicationPointer();
    return app ? app->findChild<MaterialManager*>(QStringLiteral("MaterialManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

inline CollectionManager* collectionManager()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<CollectionManager*>(QStringLiteral("CollectionManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

// The settings item of the program's folders (id 1), null when the settings are not there.
inline PathSettingItem* pathSettingItem()
{
    QCoreApplication* app = QCoreApplication::instance();
    auto* settings =
        app ? app->findChild<SettingManager*>(QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly) : nullptr;
    return settings ? qobject_cast<PathSettingItem*>(settings->settingItem(1)) : nullptr;
}

} // namespace mgmt
} // namespace Tarvik
