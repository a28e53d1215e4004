#include "app/ui/ExportReport/configUI/panels/logoconfigui.h"

#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

namespace {
// The chooser's kind for picture files.
constexpr int kLogoSourceMode = 2;

std::optional<QString>& defaultLogoPathOverride()
{
    static std::optional<QString> path;
    return path;
}

QString logoPanelText(const char* key)
{
    return QCoreApplication::translate("LogoConfigUI", key);
}
} // namespace

LogoConfigUI::LogoConfigUI(ReportCellItem* cell) : ConfigUI(cell)
{
}

void LogoConfigUI::setDefaultLogoPathOverride(std::optional<QString> path)
{
    defaultLogoPathOverride() = std::move(path);
}

bool LogoConfigUI::hasDefaultLogo()
{
    if (defaultLogoPathOverride())
        return !defaultLogoPathOverride()->isEmpty();
    return !BrandkitSpace::Brandkit::getLogoPath().empty();
}

LogoItem* LogoConfigUI::logoCell() const
{
    if (!cellItem || !cellItem->isTypeOf(LogoItemTypeId))
        return nullptr;
    return dynamic_cast<LogoItem*>(cellItem);
}

void LogoConfigUI::buildForm(QWidget* container)
{
    using FormParts::child;
    m_ui = Ui_LogoConfigUI();
    FormParts::startForm(container, "LogoConfigUI", QSize(400, 300));
    m_ui.verticalLayout = new QVBoxLayout(container);
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(8);
    m_ui.verticalLayout->setContentsMargins(8, 20, 8, -1);
    m_ui.widget = child<QWidget>(container, "widget");
    m_ui.horizontalLayout = FormParts::layout<QHBoxLayout>(m_ui.widget, "horizontalLayout", 0);
    m_ui.horizontalLayout->setContentsMargins(0, 0, 0, 8);
    m_ui.pTitleLabel = child<BrixControl::CLabel>(m_ui.widget, "pTitleLabel");
    m_ui.pTitleLabel->setText(logoPanelText("LOGOUnitConfiguratioBUKnNLGz"));
    m_ui.horizontalLayout->addWidget(m_ui.pTitleLabel);
    m_ui.verticalLayout->addWidget(m_ui.widget);
    m_ui.widthAndHeightWgt = child<WidthAndHeightSettingWidget>(container, "widthAndHeightWgt");
    m_ui.verticalLayout->addWidget(m_ui.widthAndHeightWgt);
    m_ui.choosePicWgtWithLabel = child<ChoosePictureWgtWithLabel>(container, "choosePicWgtWithLabel");
    m_ui.verticalLayout->addWidget(m_ui.choosePicWgtWithLabel);
    m_ui.restoreBtn = child<QPushButton>(container, "restoreBtn");
    m_ui.restoreBtn->setLayoutDirection(Qt::LeftToRight);
    m_ui.restoreBtn->setText(logoPanelText("RestoreTheDefaultFIA896K7"));
    m_ui.verticalLayout->addWidget(m_ui.restoreBtn);
    m_ui.verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_ui.verticalLayout->addItem(m_ui.verticalSpacer);
    m_ui.verticalLayout->setStretch(4, 1);
    QMetaObject::connectSlotsByName(container);
}

void LogoConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    buildForm(container);
    if (LogoItem* logo = logoCell()) {
        m_ui.choosePicWgtWithLabel->setSourceMode(kLogoSourceMode);
        m_ui.choosePicWgtWithLabel->setPicture(logo->currentLogo());
        m_ui.widthAndHeightWgt->setReportCell(logo);
        m_ui.widthAndHeightWgt->show();
        m_ui.widthAndHeightWgt->lockAspectRatio();
        updateRestoreButton();
        // The font family is the Windows interface font; the font substitutes resolve it.
        m_ui.restoreBtn->setStyleSheet(QStringLiteral(
            "QPushButton{font-family: YaHei; font-size: 12px; color: #4390FA; text-align: left; "
            "line-height: 20px; font-weight: 400; border: none;}"));
    }
    connect(m_ui.choosePicWgtWithLabel,
            static_cast<void (ChoosePictureWgtWithLabel::*)(const QString&)>(&ChoosePictureWgtWithLabel::signalPictureLoaded),
            this, &LogoConfigUI::onLogoPictureLoaded);
    connect(m_ui.choosePicWgtWithLabel, &ChoosePictureWgtWithLabel::signalPictureDeleted, this,
            &LogoConfigUI::onLogoPictureDeleted);
    connect(m_ui.restoreBtn, &QPushButton::clicked, this, &LogoConfigUI::onRestoreBtnClick);
}

void LogoConfigUI::clearUi(QWidget* container)
{
    ConfigUI::clearUi(container);
    m_ui = Ui_LogoConfigUI();
}

void LogoConfigUI::updateRestoreButton()
{
    if (m_ui.restoreBtn)
        m_ui.restoreBtn->setVisible(hasDefaultLogo());
}

void LogoConfigUI::onLogoPictureLoaded(const QString& path)
{
    LogoItem* logo = logoCell();
    if (!logo)
        return;
    if (QFileInfo(path).size() > kMaxLogoBytes) {
        if (m_ui.choosePicWgtWithLabel)
            m_ui.choosePicWgtWithLabel->setPicture(logo->currentLogo());
        BrixControl::CModalTipDialog dialog(nullptr);
        dialog.setDialogSize(1);
        dialog.setDialogModel(4);
        dialog.SetConfirmBtnVisible(true);
        dialog.SetCancelBtnVisible(false);
        dialog.setContentText(logoPanelText("TheFileSizeCannotBeLMOdxODXN"));
        dialog.exec();
        return;
    }
    logo->loadLogo(path);
    updateRestoreButton();
}

void LogoConfigUI::onLogoPictureDeleted()
{
    LogoItem* logo = logoCell();
    if (!logo)
        return;
    logo->deleteLogo();
    updateRestoreButton();
}

void LogoConfigUI::onRestoreBtnClick()
{
    LogoItem* logo = logoCell();
    if (!logo)
        return;
    logo->restoreDefaultLogo();
    if (m_ui.choosePicWgtWithLabel)
        m_ui.choosePicWgtWithLabel->setPicture(logo->currentLogo());
    updateRestoreButton();
}

} // namespace Tarvik
