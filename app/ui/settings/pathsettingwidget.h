// The folders page: the material library folder (the capture and video rows stay hidden).
#pragma once

#include "app/ui/settings/isettingwidget.h"

#include <QPointer>

namespace Tarvik {

class PathSelectLineEdit;
class PathSettingItem;

class PathSettingWidget : public ISettingWidget
{
    Q_OBJECT
public:
    explicit PathSettingWidget(PathSettingItem* item);

    bool loadValues() override;
    // The library, capture and video checks in order; the first failure focuses its editor
    // and shows the reason at the editor.
    bool validate() override;

private slots:
    void onFavoritesPathChanged();
    void onCapPicPathChanged();
    void onVideoPathChanged();

private:
    QPointer<PathSettingItem> m_pathItem;
    PathSelectLineEdit* m_favoritesEdit = nullptr;
    PathSelectLineEdit* m_capPicEdit = nullptr;
    PathSelectLineEdit* m_videoEdit = nullptr;
    QWidget* m_capLabel = nullptr;
    QWidget* m_videoLabel = nullptr;
};

} // namespace Tarvik
