/*
 * Builds the import form inside the base page's setting area and links the picture buttons to the
 * item. A press travels from the button group's id through modeOf into the item's pending mode,
 * whose change signal makes the base page enable Save. In the other direction, loadValues checks
 * the button whose id equals the pending mode. Both directions rely on the group ids being the
 * mode numbers themselves.
 */
#include "app/ui/settings/importsettingwidget.h"

#include "app/ui/settings/importsettingitem.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// Translations are looked up by context and key together. The headings use this context without
// the namespace, while the button texts below use "Tarvik::ImportSettingWidget"; a key moved to
// the other context would miss its entry and appear untranslated.
QString importFormText(const char* key)
{
    return QCoreApplication::translate("ImportSettingWidget", key);
}

BrixControl::CLabel* importHeading(QWidget* parent, const char* name)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedHeight(16);
    return label;
}

BrixControl::CRadioButton* radio(QWidget* parent, const char* name, QVBoxLayout* layout)
{
    auto* button = new BrixControl::CRadioButton(parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

// Keeps the mode within 1 to 3: ids 2 and 3 pass through, while 1, 0 or -1 give 1.
int modeOf(int id)
{
    return id == 2 || id == 3 ? id : 1;
}

} // namespace

ImportSettingWidget::ImportSettingWidget(ImportSettingItem* item) : ISettingWidget(item), m_importItem(item)
{
    setObjectName(QStringLiteral("ImportSettingWidget"));
    QFrame* area = settingArea();
    area->resize(400, 294);
    area->setWindowTitle(importFormText("ImportSettingWidget"));
    auto* outer = new QVBoxLayout(area);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(16);
    int left = 0, top = 0, right = 0, bottom = 0;
    // Reads the layout's present margins first, so that only the left one is replaced and the
    // others keep their defaults.
    outer->getContentsMargins(&left, &top, &right, &bottom);
    outer->setContentsMargins(24, top, right, bottom);

    auto* pictures = new QVBoxLayout;
    pictures->setObjectName(QStringLiteral("verticalLayout"));
    pictures->setSpacing(8);
    auto* picLabel = importHeading(area, "label");
    picLabel->setText(importFormText("College of CollectorName"));
    pictures->addWidget(picLabel);
    auto* picCopy = radio(area, "pPicCopyBtn", pictures);
    auto* picCut = radio(area, "pPicCutBtn", pictures);
    auto* picLink = radio(area, "pPicLinkBtn", pictures);
    outer->addLayout(pictures);

    auto* videos = new QVBoxLayout;
    videos->setObjectName(QStringLiteral("verticalLayout_2"));
    videos->setSpacing(8);
    auto* vidLabel = importHeading(area, "label_2");
    vidLabel->setText(importFormText("Concealing Pools forName"));
    videos->addWidget(vidLabel);
    QWidget* vidButtons[] = {radio(area, "pVidCopyBtn", videos), radio(area, "pVidCutBtn", videos),
                             radio(area, "pVidLinkBtn", videos)};
    outer->addLayout(videos);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    picCopy->setText(QCoreApplication::translate("Tarvik::ImportSettingWidget", "CopycopymodeButton"));
    picCut->setText(QCoreApplication::translate("Tarvik::ImportSettingWidget", "cutmodeButton"));
    picLink->setText(QCoreApplication::translate("Tarvik::ImportSettingWidget", "IndeximportmodeButton"));
    // The group makes the picture buttons exclusive among themselves, apart from the video buttons
    // under the same parent. The ids must stay equal to the stored modes, since loadValues looks a
    // button up by mode.
    m_picGroup = new QButtonGroup(this);
    m_picGroup->addButton(picCopy, 1);
    m_picGroup->addButton(picCut, 2);
    m_picGroup->addButton(picLink, 3);
    // Hidden explicitly, so showing the page does not bring the row back, and the layout gives
    // hidden widgets no space.
    vidLabel->hide();
    for (QWidget* button : vidButtons)
        button->hide();
    // Taken on press, before the button is released.
    connect(m_picGroup, &QButtonGroup::idPressed, this,
            &ImportSettingWidget::onPicImportMethodChanged);
}

void ImportSettingWidget::onPicImportMethodChanged(int iId)
{
    if (m_importItem)
        m_importItem->setPictureLeadMode(modeOf(iId));
}

void ImportSettingWidget::onVidImportMethodChanged(int iId)
{
    if (m_importItem)
        m_importItem->setVideoLeadMode(modeOf(iId));
}

bool ImportSettingWidget::loadValues()
{
    if (!m_importItem)
        return false;
    // Mode 0 has no button, so nothing gets checked while no mode is chosen. setChecked does not
    // emit idPressed, so loading never writes back to the item.
    if (QAbstractButton* button = m_picGroup->button(m_importItem->pictureLeadMode()))
        button->setChecked(true);
    return true;
}

} // namespace Tarvik
