// The choice of what a temperature export of the open video covers: the matrix export (the
// temperature matrix of every chosen rule for every chosen frame) or the statistics export
// (maximum, minimum and average of chosen rules as curves over the frames), and all frames or
// a frame range. The video manager fills it from a VideoTempExportDlgParam, runs it modally
// and takes the accepted choice as a VideoTempExportInfo (folder and file name left empty).
//
// Modes: 0 all rules, 1 one rule (no rule table), 2 curve export (no export-type choice).
// A rule can be chosen for the matrix export when it is the whole picture, a point, a line, a
// rectangle, a polyline or of type 9; polygons, ellipses and circles have no matrix. In the
// statistics export every rule can be chosen. Frame numbers are 1-based. GUI thread only.
#pragma once

#include "app/control/analysis/export/TempExportRecords.h"
#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "rvplayModule/include/PlayerRecords.h"

#include <map>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QLabel;
class QTableWidget;

namespace BrixControl {
class CCheckBox;
class CRadioButton;
class CSlider;
class CSpinBox;
} // namespace BrixControl

namespace Tarvik {

// What the export dialog starts from.
struct VideoTempExportDlgParam
{
    int exportType = 0;      // 0 matrix, 1 statistics
    bool customRange = false; // false: all frames
    int currentFrame = 1;    // 1-based
    int totalFrameCount = 1;
    // Only the type, the name (UTF-8) and the id of each rule are read.
    std::vector<OndraSDK::MeasureRule> ruleList;
    std::vector<muint32> preselectedRuleIds;
    // The curves chosen where the request came from (not read by the dialog).
    std::map<muint32, std::vector<muint32>> selectedCurveIDMap;
};

class VideoExportTempMatrixDlg : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit VideoExportTempMatrixDlg(QWidget* parent = nullptr);
    VideoExportTempMatrixDlg(int mode, QWidget* parent = nullptr);
    ~VideoExportTempMatrixDlg() override;

    // Once, after construction and before exec.
    void setExportParam(const VideoTempExportDlgParam& param);
    VideoTempExportInfo exportInfo() const;

    int mode() const { return m_mode; }
    int exportType() const { return m_exportType; }
    // Whether a rule of the type can be chosen in the export of the kind (0 matrix).
    static bool isEligible(int ruleType, int exportType);

    static constexpr int kRowHeight = 30;
    static constexpr int kMaxTableHeight = 162;

public slots:
    void accept() override;
    void onExportTypeButtonToggled(QAbstractButton* pButton, bool bChecked);
    void onCheckBoxSelAllRuleChange(int nState);
    void onCheckBoxSelAllCurveChange(int nState);
    void onExportFrameCountToggled(QAbstractButton* pButton, bool bChecked);

private:
    struct Cell
    {
        int ruleId = 0;
        int ruleType = 0;
        BrixControl::CCheckBox* checkBox = nullptr;
    };
    using CellMap = std::map<int, std::map<int, Cell>>;

    void setupForm();
    void setupTables();
    // A table cell holding a centred check box named after the table and the place.
    BrixControl::CCheckBox* addCheckCell(QTableWidget* table, int row, int column, const QString& text);
    void fillRuleTable(const std::vector<OndraSDK::MeasureRule>& rules);
    void fillCurveTable(const std::vector<OndraSDK::MeasureRule>& rules);
    void followRuleCells();
    void followCurveCells();
    int checkedRuleCount() const;
    int checkedCurveCount() const;
    void updateHeight();
    // The message at the widget's point (0, 10) a little later; the dialog stays open.
    void refuse(QWidget* widget, const QString& text);

    int m_mode = 0;
    int m_exportType = 0;
    int m_checkedRuleCount = 0;
    int m_eligibleRuleCount = 0;
    int m_checkedCurveCount = 0;
    int m_enabledCurveCount = 0;
    CellMap m_ruleCells;
    CellMap m_curveCells;

    QFrame* frameExportType = nullptr;
    QFrame* frameTempCharacterSelect = nullptr;
    QFrame* frameRuleSelect = nullptr;
    QFrame* frameCurveSelect = nullptr;
    QFrame* frame_4 = nullptr;
    QFrame* frameSpan = nullptr;
    BrixControl::CRadioButton* radioButtonTempMatrix = nullptr;
    BrixControl::CRadioButton* radioButtonTempStatistics = nullptr;
    BrixControl::CRadioButton* radioButtonExportAll = nullptr;
    BrixControl::CRadioButton* radioButtonCustom = nullptr;
    BrixControl::CCheckBox* checkBoxMaxTemp = nullptr;
    BrixControl::CCheckBox* checkBoxMinTemp = nullptr;
    BrixControl::CCheckBox* checkBoxAvgTemp = nullptr;
    BrixControl::CCheckBox* checkBoxSelAllRule = nullptr;
    BrixControl::CCheckBox* checkBoxSelAllCurve = nullptr;
    QTableWidget* ruleSelectionWidget = nullptr;
    QTableWidget* temperatureSelectionWidget = nullptr;
    BrixControl::CSlider* sliderStartFrame = nullptr;
    BrixControl::CSlider* sliderEndFrame = nullptr;
    BrixControl::CSpinBox* spinBoxStartFrame = nullptr;
    BrixControl::CSpinBox* spinBoxEndFrame = nullptr;
    QButtonGroup* m_typeGroup = nullptr;
    QButtonGroup* m_frameGroup = nullptr;
};

} // namespace Tarvik
