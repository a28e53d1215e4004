// The panel of the logo cell: a title, the cell's size row with its aspect ratio locked, a
// picture chooser showing the report's shared logo and a button that brings the
// installation's default logo back. A chosen file over 1 MiB is refused with a message; the
// logo itself lives in the logo cells (choosing, removing or restoring it here changes every
// logo cell of the report). GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

#include <QString>

#include <optional>

class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace BrixControl {
class CLabel;
}

namespace Tarvik {

class ChoosePictureWgtWithLabel;
class LogoItem;

struct Ui_LogoConfigUI
{
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    WidthAndHeightSettingWidget* widthAndHeightWgt = nullptr;
    ChoosePictureWgtWithLabel* choosePicWgtWithLabel = nullptr;
    QPushButton* restoreBtn = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
};

class LogoConfigUI : public ConfigUI
{
    Q_OBJECT
public:
    // Largest logo file the panel accepts (exactly 1 MiB is accepted).
    static constexpr qint64 kMaxLogoBytes = 1048576;

    explicit LogoConfigUI(ReportCellItem* cell);

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;

    const Ui_LogoConfigUI& form() const { return m_ui; }

    // Test control: the installation's default logo path as the brand kit would give it
    // (std::nullopt: ask the brand kit).
    static void setDefaultLogoPathOverride(std::optional<QString> path);

public slots:
    void onRestoreBtnClick();

public:
    void onLogoPictureLoaded(const QString& path);
    void onLogoPictureDeleted();

private:
    void buildForm(QWidget* container);
    LogoItem* logoCell() const;
    // Visible exactly when the installation has a default logo.
    void updateRestoreButton();
    static bool hasDefaultLogo();

    Ui_LogoConfigUI m_ui;
};

} // namespace Tarvik
