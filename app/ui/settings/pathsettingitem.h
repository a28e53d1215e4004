// Id 1: the program's folders. The material library folder (changing it moves the library,
// with a progress overlay and a result message), and the folders of captured pictures and
// recorded videos, whose pending values follow the stored ones (their rows stay hidden).
#pragma once

#include "app/ui/settings/isettingitem.h"

#include <QPointer>

#include <functional>

namespace Tarvik {

class PathSettingWidget;
class SettingManager;

class PathSettingItem : public ISettingItem
{
    Q_OBJECT
public:
    // Whether the volume of a folder has at least the bytes free.
    using FreeSpaceQuery = std::function<bool(const QString& folder, quint32 bytes)>;
    // Free space a new folder needs: 10 MiB.
    static constexpr quint32 kRequiredFreeBytes = 10485760;

    explicit PathSettingItem(SettingManager* manager = nullptr);
    ~PathSettingItem() override;

    QString title() override;
    // Creates the page on the first call, its Save bar as showSaveButton says.
    QWidget* widget() override;
    // Writes and announces each changed folder: the library folder (signalMagmtPathChange),
    // the capture folder, the video folder.
    bool save() override;
    bool abandon() override;
    bool isModified() override;
    int id() override { return 1; }

    QString favoritesPath() const { return m_favoritesPath; }
    QString capPicPath() const { return m_capPicPath; }
    // Reads the stored video folder into the pending one first.
    QString videoPath();
    void setFavoritesPath(const QString& path) { setPending(m_favoritesPath, path); }
    void setCapPicPath(const QString& path) { setPending(m_capPicPath, path); }
    void setVideoPath(const QString& path) { setPending(m_videoPath, path); }
    QString storedFavoritesPath() const;
    QString storedCapPicPath() const;
    QString storedVideoPath() const;

    // The folder checks of the pending values; on failure the translated message.
    bool checkFavoritesPath(QString& message) const;
    bool checkCapPicPath(QString& message) const;
    bool checkVideoPath(QString& message) const;

    // Replaces the free-space query of the checks (empty: the file system's).
    static void setFreeSpaceQuery(FreeSpaceQuery query);

signals:
    // The library folder was saved; the library is to be moved there. Emitted just before
    // the new folder is stored, so the stored one is still the folder to move from.
    void signalMagmtPathChange(QString strNewMagmtPath);
    // The move succeeded.
    void signalMagmtPathChanged(QString strNewMagmtPath);
    void signalCapPathChanged(QString strCapPath);
    void signalVideoPathChanged(QString strVideoPath);

public slots:
    // Progress of the material manager's move: the page's overlay (none for 0 materials).
    void onPathSettingModifyStart(int iTotal);
    void onPathSettingProgress(int nTotal, int nCompleted);
    void onPathSettingFinished(bool bSuccessed);
    // The library window's end of the move: stores the new folder again on success, puts the
    // previous one back on failure, and shows the result.
    void onFavoritesPathChangedFinished(bool bSuccessed);

private:
    bool checkFolder(const QString& pending, const QString& stored, bool library, QString& message) const;

    QString m_favoritesPath;
    QString m_capPicPath;
    QString m_videoPath;
    // The library folder stored before the last save that changed it.
    QString m_previousFavoritesPath;
    QPointer<PathSettingWidget> m_page;
};

} // namespace Tarvik
