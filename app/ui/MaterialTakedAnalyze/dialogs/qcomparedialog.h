// The compare dialog: the pictures of the current picture group, phase by phase. A rule of an
// offline picture carries its electrical phase as group tag (1 A, 2 B, 3 C); for every phase
// the dialog collects the pictures that have rules of that phase and a matched visible
// picture, draws only that phase's rules on copies of them, and shows one picture per phase
// in three panels with a table of the phase's rules and their maxima. Above the panels a
// result table shows the group's name and the conditions and diagnosis of its first picture.
// The dialog works on copies of the materials, held until it is destroyed, and writes
// nothing back. Everything, the analyses of the copies included, runs on the GUI thread in
// the constructor (under a wait cursor).
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

class QImage;
class QLabel;
class QRadioButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace BrixControl {
class CBaseComboBox;
} // namespace BrixControl

namespace Tarvik {

class PictureGroupModel;
class Rule;
class TakedMaterial;

// One picture of one phase, as a combo box entry carries it (registered as "PhaseInfo").
struct PhaseInfo
{
    int index = 0;          // 0-based position of the material in the group
    QString name;           // the material's file name
    QPixmap visiblePixmap;  // matched visible picture with the phase's rules, panel size
    QPixmap thermalPixmap;  // display picture with the phase's rules, panel size
    int phase = -1;         // 1 (A), 2 (B) or 3 (C)
    std::map<uint32_t, Rule*> rules; // the phase's rules, owned by the dialog's copy
};

class QCompareDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    // currentIndex: the position of the current picture in the group, from 1.
    QCompareDialog(int currentIndex, PictureGroupModel* groupModel, QWidget* parent = nullptr);
    ~QCompareDialog() override;

    // Phases with at least one picture (0 to 3); the opener runs the dialog only when not 0.
    int phaseCount() const { return int(m_phaseInfos.size()); }
    // The pictures of a phase in group order (empty for a phase without pictures).
    QList<PhaseInfo> phaseInfos(int phase) const;

    // A rule's name as the taken-material layer decodes it (UTF-8 bytes).
    static QString ruleNameText(const Rule& rule);
    // Draws the rules of one phase (no global rule, only rules tagged with the phase) on a
    // picture on the compare scene (pictures above 2048 pixels on a side first scaled to fit
    // 2048 x 2048) and replaces the picture by the rendered one. The phase's rules, drawn or
    // not, are entered into the record. False (and a null picture) when no rule was drawn.
    static bool renderPhaseRules(QImage& picture, int phase, const TakedMaterial* material,
                                 const std::map<uint32_t, Rule*>& rules, PhaseInfo& info);

public slots:
    void onRadioBtnClicked();
    void onComboBoxIndexChanged(int index);

private:
    struct Panel
    {
        QWidget* widget = nullptr;
        BrixControl::CBaseComboBox* combo = nullptr;
        QLabel* picture = nullptr;
        QTableView* table = nullptr;
        QStandardItemModel* model = nullptr;
        QSortFilterProxyModel* proxy = nullptr;
    };

    void buildForm();
    void collectPhaseInfos();
    bool makePhaseInfo(TakedMaterial* material, int phase, PhaseInfo& info) const;
    void initUi();
    void fillResults();
    void chooseInitialEntries();
    void initConnections();
    void showPhaseInfo(const PhaseInfo& info);
    void showPanelPicture(const Panel& panel, const PhaseInfo& info) const;

    int m_currentIndex = 0;
    PictureGroupModel* m_groupModel = nullptr;
    QList<std::shared_ptr<TakedMaterial>> m_copies;
    std::map<int, QList<PhaseInfo>> m_phaseInfos;
    std::array<Panel, 3> m_panels;
    QStandardItemModel* m_resultModel = nullptr;
    QTableView* m_resultTable = nullptr;
    QWidget* m_scrollContents = nullptr;
    QRadioButton* m_thermalRadio = nullptr;
    QRadioButton* m_visibleRadio = nullptr;
    int m_tallestTable = 0;
};

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::PhaseInfo)
