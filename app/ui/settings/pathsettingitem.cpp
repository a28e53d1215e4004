/*
 * Keeps pending copies of three folder settings, checks them and stores them. The library folder
 * takes a longer path than the other two: save() announces it and then stores it, the move reports
 * back through the progress slots, and onFavoritesPathChangedFinished() either confirms the new
 * folder or restores the one remembered in m_previousFavoritesPath. The capture and video folders
 * are just written and announced. Folders are compared after path cleaning in the checks, the save
 * and the modified test alike, so a mere difference in separators counts as no change.
 */
#include "app/ui/settings/pathsettingitem.h"

#include "app/ui/settings/pathsettingwidget.h"
#include "core/files/filehelpers.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Tarvik {

namespace {

PathSettingItem::FreeSpaceQuery& freeSpaceQuery()
{
    // A function-local static is built on first use, so setFreeSpaceQuery() does not depend on the
    // initialization order of other globals. The query is shared between the items, not kept per
    // item.
    static PathSettingItem::FreeSpaceQuery query;
    return query;
}

QString message(const char* key)
{
    return QCoreApplication::translate("Tarvik::PathSettingItem", key);
}

// The same folder, whatever trailing or doubled separators the texts carry.
bool sameFolder(const QString& a, const QString& b)
{
    // For example "D:/lib/" and "D:/lib//" both clean to "D:/lib". The comparison is
    // case-sensitive, so "D:/Lib" counts as a different folder.
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

PathSettingItem::PathSettingItem(SettingManager* manager) : ISettingItem(manager != nullptr)
{
    m_favoritesPath = storedFavoritesPath();
    m_capPicPath = storedCapPicPath();
    m_videoPath = storedVideoPath();
    m_previousFavoritesPath = m_favoritesPath;
    setShowSaveButton(true);
}

PathSettingItem::~PathSettingItem()
{
    releasePage(m_page.data());
}

void PathSettingItem::setFreeSpaceQuery(FreeSpaceQuery query)
{
    freeSpaceQuery() = std::move(query);
}

QString PathSettingItem::title()
{
    return QCoreApplication::translate("Tarvik::PathSettingItem", "The path setName");
}

QWidget* PathSettingItem::widget()
{
    if (!m_page) {
        m_page = new PathSettingWidget(this);
        m_page->setSaveBarVisible(showSaveButton());
    }
    return m_page;
}

bool PathSettingItem::save()
{
    const QString storedLibrary = storedFavoritesPath();
    if (!sameFolder(m_favoritesPath, storedLibrary)) {
        // Set before the emit, because a directly connected handler may finish the move inside it:
        // on failure m_favoritesPath is then already back at the old folder, and the write after
        // the signal stores that one.
        m_previousFavoritesPath = storedLibrary;
        // Announced while the old folder is still stored: the library window takes the
        // folder to move the library from when it starts the move.
        emit signalMagmtPathChange(m_favoritesPath);
        LocationsSetting().setManagePath(m_favoritesPath);
    }
    if (!sameFolder(m_capPicPath, storedCapPicPath())) {
        UserDataRecord().setCapPicturePath(m_capPicPath);
        emit signalCapPathChanged(m_capPicPath);
    }
    if (!sameFolder(m_videoPath, storedVideoPath())) {
        UserDataRecord().setRecVideoPath(m_videoPath);
        emit signalVideoPathChanged(m_videoPath);
    }
    return true;
}

bool PathSettingItem::abandon()
{
    m_favoritesPath = storedFavoritesPath();
    m_capPicPath = storedCapPicPath();
    m_videoPath = storedVideoPath();
    return ISettingItem::abandon();
}

bool PathSettingItem::isModified()
{
    return !sameFolder(m_favoritesPath, storedFavoritesPath()) || !sameFolder(m_capPicPath, storedCapPicPath()) ||
           !sameFolder(m_videoPath, storedVideoPath());
}

QString PathSettingItem::videoPath()
{
    // A pending video folder that was not saved is dropped here, so calling this getter can change
    // what isModified() reports.
    m_videoPath = storedVideoPath();
    return m_videoPath;
}

QString PathSettingItem::storedFavoritesPath() const
{
    return LocationsSetting().managePath();
}

QString PathSettingItem::storedCapPicPath() const
{
    const QString stored = UserDataRecord().capPicturePath();
    // An empty setting stands for the default folder. isModified() and save() compare with this
    // result, so a pending value equal to the default is not written.
    return stored.isEmpty() ? LocationsSetting::capturesDir() : stored;
}

QString PathSettingItem::storedVideoPath() const
{
    const QString stored = UserDataRecord().recVideoPath();
    return stored.isEmpty() ? LocationsSetting::videoRecordingDir() : stored;
}

bool PathSettingItem::checkFavoritesPath(QString& text) const
{
    return checkFolder(m_favoritesPath, storedFavoritesPath(), true, text);
}

bool PathSettingItem::checkCapPicPath(QString& text) const
{
    return checkFolder(m_capPicPath, storedCapPicPath(), false, text);
}

bool PathSettingItem::checkVideoPath(QString& text) const
{
    return checkFolder(m_videoPath, storedVideoPath(), false, text);
}

bool PathSettingItem::checkFolder(const QString& pending, const QString& stored, bool library, QString& text) const
{
    // An unchanged folder passes untested. This matters for the library, whose folder in use would
    // fail the empty-folder test below once it holds files, and it keeps an old folder that has
    // gone missing from blocking a change to another one.
    if (sameFolder(pending, stored))
        return true;
    if (pending.isEmpty() || !QFileInfo(pending).isDir()) {
        text = message(QT_TRANSLATE_NOOP("Tarvik::PathSettingItem", "ThePathIsInvalid"));
        return false;
    }
    if (!isFileReadable(pending) || !isFileWritable(pending)) {
        text = message(QT_TRANSLATE_NOOP("Tarvik::PathSettingItem", "TheDirectoryWhereThefNTrHDX"));
        return false;
    }
    const FreeSpaceQuery& query = freeSpaceQuery();
    if (!(query ? query(pending, kRequiredFreeBytes) : hasEnoughDiskSpace(pending, kRequiredFreeBytes))) {
        text = message(QT_TRANSLATE_NOOP("Tarvik::PathSettingItem", "TheDirectoryWhereTheUSEasehT"));
        return false;
    }
    if (library && !isDirEmpty(pending)) {
        text = message(QT_TRANSLATE_NOOP("Tarvik::PathSettingItem", "TheNewMaterialLibrarqjdvNcjR"));
        return false;
    }
    return true;
}

void PathSettingItem::onPathSettingModifyStart(int iTotal)
{
    // m_page is null until widget() has been called, and again after the page is destroyed, so a
    // move can run without a page.
    if (m_page && iTotal != 0)
        m_page->showUpdateProgress(iTotal);
}

void PathSettingItem::onPathSettingProgress(int nTotal, int nCompleted)
{
    Q_UNUSED(nTotal);
    if (m_page)
        m_page->setUpdateProgress(nCompleted);
}

void PathSettingItem::onPathSettingFinished(bool bSuccessed)
{
    Q_UNUSED(bSuccessed);
    if (m_page)
        m_page->finishUpdateProgress();
}

void PathSettingItem::onFavoritesPathChangedFinished(bool bSuccessed)
{
    if (bSuccessed) {
        LocationsSetting().setManagePath(m_favoritesPath);
        emit signalMagmtPathChanged(m_favoritesPath);
    } else {
        // The records stay with the old library: point the program back at it.
        LocationsSetting().setManagePath(m_previousFavoritesPath);
        // The pending value goes back as well, before loadValues() reads it; otherwise the page
        // would show the new folder and isModified() would still report a change.
        m_favoritesPath = m_previousFavoritesPath;
        // The page shows the folder in use again, not the one the move failed to reach.
        if (m_page)
            m_page->loadValues();
    }
    if (m_page) {
        showSettingResult(m_page, bSuccessed,
                          bSuccessed ? message(QT_TRANSLATE_NOOP("Tarvik::PathSettingItem", "set up content updatMsg"))
                                     : message(QT_TRANSLATE_NOOP("Tarvik::PathSettingItem", "Setup update failedMsg")));
    }
}

} // namespace Tarvik
