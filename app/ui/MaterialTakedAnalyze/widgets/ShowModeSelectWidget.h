// The popup of the show-mode selector: five picture tiles (thermal, fusion, blending,
// picture in picture, visible) and under them the option row of the chosen mode (blend
// slider and spin box, fusion-alignment link, picture-in-picture link).
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"

#include <QModelIndex>
#include <QWidget>

class QListView;
class QSpinBox;
class QStandardItem;
class QStandardItemModel;
class QVBoxLayout;

namespace BrixControl {
class CLabel;
class CLinkButton;
class CPushButton;
class CSlider;
} // namespace BrixControl

namespace Tarvik {

class ShowModeSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ShowModeSelectWidget(QWidget* parent = nullptr);

    void setModeEnabled(int mode, bool enabled);
    // The show mode of the current tile, 0 when there is none.
    int showMode() const;
    // Clamps to 0..100 and sets the slider, then the spin box (emits nothing).
    void setMixAlpha(int value);

    // Selects the first tile carrying the mode (no tile: the selection stays).
    void selectMode(int mode);
    // Shows the option row of the mode and hides the others.
    void showModeRow(int mode);
    // The name of the tile carrying the mode, empty when none does.
    QString modeText(int mode) const;

    QListView* view() const { return m_view; }
    QStandardItemModel* model() const { return m_model; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalFuseAlignOpend();
    void signalOpticalComponentSetting(mint32 iOpcComp);
    void signalShowModeSetting(mint32 iShowMode, QString strText);
    void signalPipDlgShow();

private slots:
    void onSliderMoved(int iValue);
    void onSliderPressed();
    void onOpcCopEdited();
    void onShowModeSelected(QModelIndex index);

private:
    void buildForm();
    QStandardItem* tileOf(int mode) const;
    void writeSpinBox(int value);
    void writeSlider(int value);

    QListView* m_view = nullptr;
    QWidget* m_blendRow = nullptr;
    QWidget* m_fuseRow = nullptr;
    QWidget* m_pipRow = nullptr;
    BrixControl::CLabel* m_label = nullptr;
    BrixControl::CPushButton* m_infoButton = nullptr;
    BrixControl::CSlider* m_slider = nullptr;
    QSpinBox* m_spinBox = nullptr;
    BrixControl::CLinkButton* m_fuseButton = nullptr;
    BrixControl::CLinkButton* m_pipButton = nullptr;
    QStandardItemModel* m_model = nullptr;
    QStandardItem* m_current = nullptr;
};

} // namespace Tarvik
