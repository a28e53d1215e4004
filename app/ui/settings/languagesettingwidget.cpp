/*
 * Shows the available languages in a combo box and passes the user's choice to the item.
 * fillLanguages must run before loadValues, since it adds the entries that loadValues searches.
 * Each entry carries its whole LanguageAttribute as item data, so onLangChanged reads language and
 * script from the box without going back to the table. The item's change signal then lets the base
 * page enable Save.
 */
#include "app/ui/settings/languagesettingwidget.h"

#include "app/ui/settings/languagesettingitem.h"
#include "app/ui/settings/settingsresources.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace Tarvik {

namespace {
QString languageFormText(const char* key)
{
    return QCoreApplication::translate("LanguageSettingWidget", key);
}
} // namespace

LanguageSettingWidget::LanguageSettingWidget(LanguageSettingItem* item) : ISettingWidget(item), m_langItem(item)
{
    initSettingsResources();
    setObjectName(QStringLiteral("LanguageSettingWidget"));
    QFrame* area = settingArea();
    area->resize(400, 286);
    area->setWindowTitle(languageFormText("LanguageSettingWidget"));
    auto* layout = new QVBoxLayout(area);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(12);
    int left = 0, top = 0, right = 0, bottom = 0;
    // The default margins are read first, so that only the top one changes, to 24.
    layout->getContentsMargins(&left, &top, &right, &bottom);
    layout->setContentsMargins(left, 24, right, bottom);
    auto* label = new BrixControl::CLabel(area);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedHeight(16);
    label->setText(languageFormText("Please choose user iMsg"));
    layout->addWidget(label);
    m_pLangComboBox = new BrixControl::CComboBox(area);
    m_pLangComboBox->setObjectName(QStringLiteral("pLangComboBox"));
    m_pLangComboBox->setFixedHeight(24);
    m_pLangComboBox->setMaximumWidth(240);
    layout->addWidget(m_pLangComboBox);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    // Stays blank until fillLanguages puts in the icon, whose 24 by 24 size matches the limits set
    // here.
    m_infoLabel = new QLabel(area);
    m_infoLabel->setObjectName(QStringLiteral("label_2"));
    m_infoLabel->setFixedHeight(24);
    m_infoLabel->setMaximumWidth(24);
    row->addWidget(m_infoLabel);
    auto* restart = new BrixControl::CLabel(area);
    restart->setObjectName(QStringLiteral("label_3"));
    restart->setFixedHeight(24);
    restart->setText(languageFormText("It needs to be rebooMsg"));
    row->addWidget(restart);
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(20, 156, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // activated fires only on a user's choice. currentIndexChanged would also fire when the first
    // entry is added or loadValues selects one, and would write to the item without any user
    // action.
    connect(m_pLangComboBox, QOverload<int>::of(&QComboBox::activated), this, &LanguageSettingWidget::onLangChanged);
}

// Appends without clearing, so a second call would list every language twice. The item's widget()
// calls it once for each page it creates.
bool LanguageSettingWidget::fillLanguages()
{
    if (!m_langItem)
        return false;
    for (const LanguageAttribute& entry : m_langItem->availableLanguages())
        m_pLangComboBox->addItem(entry.name, QVariant::fromValue(entry));
    m_infoLabel->setPixmap(QIcon(QStringLiteral(":/Editor/Button/Images/Button/common_info.svg")).pixmap(24, 24));
    return true;
}

void LanguageSettingWidget::onLangChanged(int iIndex)
{
    // An index outside the list gives an invalid QVariant, which fails the conversion test below,
    // so the item stays untouched.
    const QVariant data = m_pLangComboBox->itemData(iIndex, Qt::UserRole);
    if (!m_langItem || !data.canConvert<LanguageAttribute>())
        return;
    const LanguageAttribute entry = data.value<LanguageAttribute>();
    if (!entry.available)
        return;
    // Each setter signals only a real change. From "zh" (25, 5) to "TW" (25, 0) only the script
    // signals; from "en" (31, 0) to "zh" both do, and a listener to the first signal sees the
    // intermediate pair (25, 0).
    m_langItem->setLanguage(entry.language);
    m_langItem->setScript(entry.script);
}

// Selects the language in use since start-up, not a pending choice. If that language is not in the
// list, the first entry is selected; an empty list leaves the box without a selection.
bool LanguageSettingWidget::loadValues()
{
    if (!m_langItem)
        return false;
    const int language = m_langItem->currentLanguage();
    const int script = m_langItem->currentScript();
    int index = 0;
    for (int i = 0; i < m_pLangComboBox->count(); ++i) {
        const LanguageAttribute entry = m_pLangComboBox->itemData(i, Qt::UserRole).value<LanguageAttribute>();
        if (entry.language != language)
            continue;
        // Both Chinese entries have language 25, so the code decides. Entry scripts are not
        // compared directly: a current script of 6 equals neither 5 nor 0, yet has to select "TW".
        if (language == QLocale::Chinese &&
            entry.code != (script == QLocale::SimplifiedHanScript ? QStringLiteral("zh") : QStringLiteral("TW")))
            continue;
        index = i;
        break;
    }
    m_pLangComboBox->setCurrentIndex(index);
    return true;
}

} // namespace Tarvik
