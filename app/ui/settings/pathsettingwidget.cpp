/*
 * Shows the folder editors and links them with the pending folders of the settings item.
 * loadValues() copies the folders from the item into the editors, a text change goes back through
 * a slot to the matching setter, and validate() runs the item's checks on the pending values. The
 * three rows are built alike; loadValues() hides the capture and video rows, whose editors still
 * take part in loading and checking.
 */
#include "app/ui/settings/pathsettingwidget.h"

#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "app/ui/settings/pathsettingitem.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QCoreApplication>
#include <QFrame>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

QString pathFormText(const char* key)
{
    return QCoreApplication::translate("PathSettingWidget", key);
}

// One folder row: its caption and its editor.
PathSelectLineEdit* folderRow(QFrame* area, QVBoxLayout* outer, const char* layoutName, const char* labelName,
                              const char* key, const char* editName, QWidget** label)
{
    auto* layout = new QVBoxLayout;
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(8);
    auto* caption = new BrixControl::CLabel(area);
    caption->setObjectName(QLatin1String(labelName));
    caption->setMinimumHeight(16);
    caption->setText(pathFormText(key));
    layout->addWidget(caption);
    auto* edit = new PathSelectLineEdit(area);
    edit->setObjectName(QLatin1String(editName));
    edit->setFixedHeight(32);
    edit->setMaximumWidth(320);
    layout->addWidget(edit);
    outer->addLayout(layout);
    // Wanted for a row that is hidden later, as its caption must disappear along with the editor;
    // the library row passes null.
    if (label)
        *label = caption;
    return edit;
}

} // namespace

PathSettingWidget::PathSettingWidget(PathSettingItem* item) : ISettingWidget(item), m_pathItem(item)
{
    setObjectName(QStringLiteral("PathSettingWidget"));
    QFrame* area = settingArea();
    area->resize(582, 352);
    area->setWindowTitle(pathFormText("PathSettingWidget"));
    auto* outer = new QVBoxLayout(area);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(24);
    // Only the top margin becomes 24; the other three are read first and put back, so they keep
    // the values the layout already had.
    int left = 0, top = 0, right = 0, bottom = 0;
    outer->getContentsMargins(&left, &top, &right, &bottom);
    outer->setContentsMargins(left, 24, right, bottom);
    m_favoritesEdit = folderRow(area, outer, "verticalLayout", "label", "The Harvest PassageName",
                                "pFavoritesPathSelectEidt", nullptr);
    m_capPicEdit = folderRow(area, outer, "verticalLayout_2", "label_2", "Chooseshot PathsName",
                             "pCapPicPathSelectEidt", &m_capLabel);
    m_videoEdit = folderRow(area, outer, "verticalLayout_4", "label_3", "Online analyzes videName",
                            "pVideoPathSelectEidt", &m_videoLabel);
    outer->addItem(new QSpacerItem(20, 152, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // textChanged, unlike textEdited, is also emitted when the program sets the text, so a folder
    // placed by code reaches the item too.
    connect(m_favoritesEdit, &QLineEdit::textChanged, this, &PathSettingWidget::onFavoritesPathChanged);
    connect(m_capPicEdit, &QLineEdit::textChanged, this, &PathSettingWidget::onCapPicPathChanged);
    connect(m_videoEdit, &QLineEdit::textChanged, this, &PathSettingWidget::onVideoPathChanged);
}

void PathSettingWidget::onFavoritesPathChanged()
{
    if (m_pathItem)
        m_pathItem->setFavoritesPath(m_favoritesEdit->path());
}

void PathSettingWidget::onCapPicPathChanged()
{
    if (m_pathItem)
        m_pathItem->setCapPicPath(m_capPicEdit->path());
}

void PathSettingWidget::onVideoPathChanged()
{
    if (m_pathItem)
        m_pathItem->setVideoPath(m_videoEdit->path());
}

bool PathSettingWidget::loadValues()
{
    if (!m_pathItem)
        return false;
    // The three folders are copied before an editor changes, since a text change writes to the
    // item at once. videoPath() also resets the pending video folder to the stored one.
    const QString folders[] = {m_pathItem->favoritesPath(), m_pathItem->capPicPath(), m_pathItem->videoPath()};
    PathSelectLineEdit* edits[] = {m_favoritesEdit, m_capPicEdit, m_videoEdit};
    for (int i = 0; i < 3; ++i) {
        edits[i]->setPath(folders[i]);
        edits[i]->setToolTip(folders[i]);
    }
    m_capLabel->hide();
    m_videoLabel->hide();
    m_capPicEdit->hide();
    m_videoEdit->hide();
    return true;
}

bool PathSettingWidget::validate()
{
    if (!m_pathItem)
        return true;
    struct Check
    {
        bool (PathSettingItem::*check)(QString&) const;
        PathSelectLineEdit* edit;
    };
    const Check checks[] = {{&PathSettingItem::checkFavoritesPath, m_favoritesEdit},
                            {&PathSettingItem::checkCapPicPath, m_capPicEdit},
                            {&PathSettingItem::checkVideoPath, m_videoEdit}};
    for (const Check& check : checks) {
        QString text;
        // The checks read the item's pending values, not the editors. A row whose pending folder
        // equals the stored one passes at once, so an unchanged hidden row does not stop the
        // validation.
        if (!(m_pathItem.data()->*check.check)(text)) {
            check.edit->setFocus();
            // The editor's top left corner is converted to screen coordinates, which places the
            // message at the row that failed.
            BrixControl::CToolTip::showText(check.edit->mapToGlobal(QPoint(0, 0)), text, check.edit);
            return false;
        }
    }
    return true;
}

} // namespace Tarvik
