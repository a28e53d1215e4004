/*
 * Lays out the about page as a two-column grid of captions and values, with a button that opens
 * the licence folder. The constructor builds the labels with empty or placeholder texts, and init
 * then fills them from the version item and sets the Save bar. The item creates the page and calls
 * init straight away, discarding the page if that fails. Nothing here is edited, so the values are
 * not read again later.
 */
#include "app/ui/settings/versionsettingwidget.h"

#include "app/ui/settings/versionsettingitem.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QUrl>

namespace Tarvik {

namespace {

// Captions of the form are looked up in the context "VersionSettingWidget", while pageText uses
// the one with the namespace. The two are separate sets of translations, so a key moved from one
// helper to the other is no longer found and shows as the raw key.
QString versionFormText(const char* key)
{
    return QCoreApplication::translate("VersionSettingWidget", key);
}

QString pageText(const char* key)
{
    return QCoreApplication::translate("Tarvik::VersionSettingWidget", key);
}

BrixControl::CLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new BrixControl::CLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setText(text);
    return l;
}

} // namespace

VersionSettingWidget::VersionSettingWidget(VersionSettingItem* item) : ISettingWidget(item), m_versionItem(item)
{
    setObjectName(QStringLiteral("VersionSettingWidget"));
    QFrame* area = settingArea();
    area->resize(533, 337);
    area->setWindowTitle(QStringLiteral("About"));
    auto* grid = new QGridLayout(area);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    // Has to follow setSpacing, which sets both directions and would overwrite the 12.
    grid->setVerticalSpacing(12);
    int left = 0, top = 0, right = 0, bottom = 0;
    // The margins in force are read first so that only left and top are replaced; right and bottom
    // keep the values the layout already had.
    grid->getContentsMargins(&left, &top, &right, &bottom);
    grid->setContentsMargins(40, 32, right, bottom);

    const Qt::Alignment leftCentre = Qt::AlignLeft | Qt::AlignVCenter;
    auto* nameCaption = label(area, "label_4", versionFormText("Name"));
    nameCaption->setMinimumWidth(16);
    nameCaption->setAlignment(leftCentre);
    grid->addWidget(nameCaption, 0, 0);
    m_softwareName = label(area, "softwareNameVarLabel", QString());
    grid->addWidget(m_softwareName, 0, 1);
    auto* versionCaption = label(area, "label", versionFormText("VersionNumber"));
    versionCaption->setAlignment(leftCentre);
    grid->addWidget(versionCaption, 1, 0);
    m_version = label(area, "versionVarLabel", QString());
    grid->addWidget(m_version, 1, 1);
    grid->addWidget(label(area, "label_2", versionFormText("Photo parsing the keName")), 2, 0);
    // "TextLabel" is a placeholder that init overwrites, here and in the three rows below.
    m_picParse = label(area, "pPicParseVer", QStringLiteral("TextLabel"));
    grid->addWidget(m_picParse, 2, 1);
    grid->addWidget(label(area, "label_6", versionFormText("Thermonuclear versioName")), 3, 0);
    m_tempMeasure = label(area, "pTempMeasureVer", QStringLiteral("TextLabel"));
    grid->addWidget(m_tempMeasure, 3, 1);
    grid->addWidget(label(area, "label_8", versionFormText("The kernel version oName")), 4, 0);
    m_isp = label(area, "pISPVer", QStringLiteral("TextLabel"));
    grid->addWidget(m_isp, 4, 1);
    grid->addWidget(label(area, "label_10", versionFormText("ISR versionName2")), 5, 0);
    m_isr = label(area, "pISRLibVer", QStringLiteral("TextLabel"));
    grid->addWidget(m_isr, 5, 1);
    auto* licenceCaption = label(area, "label_3", versionFormText("OpenSourceLicense"));
    licenceCaption->setAlignment(leftCentre);
    grid->addWidget(licenceCaption, 6, 0);
    auto* licenceRow = new QHBoxLayout;
    licenceRow->setObjectName(QStringLiteral("horizontalLayout"));
    auto* detail = new BrixControl::CPushButton(area);
    detail->setObjectName(QStringLiteral("detailBtn"));
    detail->setText(versionFormText("Detail"));
    detail->setMinimumWidth(75);
    detail->setIconSize(QSize(16, 16));
    detail->setProperty("m_textPadding", 16);
    licenceRow->addWidget(detail);
    // The expanding spacer takes the spare width, which keeps the button at its own size on the
    // left.
    licenceRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(licenceRow, 6, 1);
    auto* notice = label(area, "copyRightHintLabel", pageText("©CopyrightNoticeText"));
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice->setWordWrap(true);
    // The tool tip repeats the whole notice and is copied from the label, so it has to be set
    // after the text.
    notice->setToolTip(notice->text());
    notice->setShowTooltip(true);
    grid->addWidget(notice, 7, 0, 1, 2);
    // This row absorbs the spare height, so the rows above stay together at the top when the page
    // is taller than its content.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 0);

    connect(detail, &QPushButton::clicked, this, &VersionSettingWidget::onShowOpenSourceSoftwareLicenses);
}

// Called each time the settings window opens; there is nothing to reload because init has already
// set the texts.
bool VersionSettingWidget::loadValues()
{
    return true;
}

// Kept apart from the constructor so that failure can be reported: false means there is no item to
// read from, and the labels are left as built.
bool VersionSettingWidget::init()
{
    if (!m_versionItem)
        return false;
    m_softwareName->setText(m_versionItem->appName());
    m_version->setText(m_versionItem->versionText());
    // The order of captions fixes which library goes where: photo parsing shows the JPEG library,
    // the thermal row the TA library, the kernel row the IA library and the last row the ISR
    // model. Changing a grid row means checking its assignment here.
    m_picParse->setText(m_versionItem->jpegVersion());
    m_tempMeasure->setText(m_versionItem->taVersion());
    m_isp->setText(m_versionItem->iaVersion());
    m_isr->setText(m_versionItem->isrVersion());
    setSaveBarVisible(m_versionItem->showSaveButton());
    return true;
}

// The folder is expected beside the executable, whatever the current working directory is.
QString VersionSettingWidget::licensesFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Open Source Software Licenses");
}

void VersionSettingWidget::onShowOpenSourceSoftwareLicenses()
{
    // openUrl hands the folder to the desktop and returns false when that cannot be done, for
    // which the user gets a message. QT_TRANSLATE_NOOP returns its text unchanged and marks it for
    // the translation tools, which cannot see keys that reach translate through a variable; its
    // context has to match the one in pageText.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(licensesFolder())))
        BrixControl::CWarningDlg::ShowMessageInfo(pageText(QT_TRANSLATE_NOOP("Tarvik::VersionSettingWidget", "PromptU8IQO549")),
                                                  pageText(QT_TRANSLATE_NOOP("Tarvik::VersionSettingWidget",
                                                                             "OpeningTheOpenSourceZtrbPwwO")),
                                                  this);
}

} // namespace Tarvik
