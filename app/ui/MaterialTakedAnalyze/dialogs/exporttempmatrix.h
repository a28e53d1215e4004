// The choice of what the temperature-matrix export of a picture writes: the whole-picture
// matrix and the matrices of the rules, each with its temperature and detail information, the
// CSV file's name and its folder. The dialog edits one ExportTempMatrixOptions record; the
// picture page fills it from the settings and stores it back after an accepted dialog. Paths
// keep "/" as separator.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QString>

class QLabel;

namespace BrixControl {
class CCheckBox;
class CLineEdit;
class CFixedContentLineEdit;
} // namespace BrixControl

namespace Tarvik {

struct ExportTempMatrixOptions
{
    QString name;
    QString path;
    bool globalMatrix = false;
    bool ruleMatrix = false;
    bool globalTempInfo = false;
    bool globalDetailInfo = false;
    bool ruleTempInfo = false;
    bool ruleDetailInfo = false;

    bool operator==(const ExportTempMatrixOptions& other) const;
    bool operator!=(const ExportTempMatrixOptions& other) const { return !(*this == other); }
};

class ExportTempMatrix : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    // The folder field starts at the stored matrix export folder, created when missing.
    explicit ExportTempMatrix(QWidget* parent = nullptr);
    ~ExportTempMatrix() override;

    ExportTempMatrixOptions options() const;
    void setOptions(const ExportTempMatrixOptions& options);
    // The CSV file the confirmed values name: the folder joined with the name.
    static QString targetPath(const QString& folder, const QString& name);

    // Parts (tests and the gallery).
    BrixControl::CCheckBox* globalMatrixBox() const { return m_globalMatrix; }
    BrixControl::CCheckBox* ruleMatrixBox() const { return m_ruleMatrix; }
    BrixControl::CCheckBox* globalTempInfoBox() const { return m_tempInfo; }
    BrixControl::CCheckBox* globalDetailInfoBox() const { return m_picInfo; }
    BrixControl::CCheckBox* ruleTempInfoBox() const { return m_ruleTempInfo; }
    BrixControl::CCheckBox* ruleDetailInfoBox() const { return m_rulePicInfo; }
    BrixControl::CLineEdit* nameEdit() const { return m_name; }
    BrixControl::CFixedContentLineEdit* pathEdit() const { return m_path; }

    static constexpr int kMaxNameLength = 64;
    static constexpr int kMaxFolderLength = 226;
    static constexpr quint32 kMinFreeBytes = 10000000;

public slots:
    void onGlobelMatrixChanged(int state);
    void onRuleMatrixChanged(int state);
    void onTempInfoChanged(int state);
    void onPicInfoChanged(int state);
    void onRuleTempInfoChanged(int state);
    void onRuleTempPicInfoChanged(int state);
    void onNameEditChanged(QString strName);
    void onSelectFilePath();
    void onPathEditChanged(QString strPath);
    void onConfirmButtonClicked();

private:
    void refreshWidgets();
    void updateEnabled();
    bool checkInput();
    void refuse(QWidget* field, const QString& tip);

    ExportTempMatrixOptions m_options;
    BrixControl::CCheckBox* m_globalMatrix = nullptr;
    BrixControl::CCheckBox* m_ruleMatrix = nullptr;
    BrixControl::CCheckBox* m_tempInfo = nullptr;
    BrixControl::CCheckBox* m_picInfo = nullptr;
    BrixControl::CCheckBox* m_ruleTempInfo = nullptr;
    BrixControl::CCheckBox* m_rulePicInfo = nullptr;
    BrixControl::CLineEdit* m_name = nullptr;
    BrixControl::CFixedContentLineEdit* m_path = nullptr;
};

} // namespace Tarvik
