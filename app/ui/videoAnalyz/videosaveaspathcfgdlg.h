// The dialog that asks for the folder and the name of a video file to write (saving a video
// under a new name, the temperature exports of a video). The caller fills the two fields,
// runs it and reads savePath and fileName back after an accepted result; it closes only for
// an existing folder with at least 4 GiB free, and for an existing file only after the user
// agreed to replace it.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QString>

namespace BrixControl {
class CLabel;
class CLineEdit;
} // namespace BrixControl

namespace Tarvik {

class PathSelectLineEdit;

class VideoSaveAsPathCfgDlg : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    VideoSaveAsPathCfgDlg();
    explicit VideoSaveAsPathCfgDlg(QWidget* parent);

    // The folder field's text as typed; the name field's text.
    QString savePath() const;
    QString fileName() const;

    PathSelectLineEdit* videoPathSelectEdit() const { return pVideoPathSelectEidt; }
    BrixControl::CLineEdit* fileNameEdit() const { return pFileNameEdit; }
    BrixControl::CLabel* tipsImage() const { return pTipsImageEdit; }
    BrixControl::CLabel* warningLabel() const { return m_warning; }

    // Free bytes the folder's volume must have.
    static constexpr quint64 kRequiredFreeBytes = 4294967295ULL;

public slots:
    void accept() override;
    // Hides the warning line and its icon.
    void onPathSelectEditFinish();

private:
    void setupForm();
    void showWarning(const QString& text);
    QString lowSpaceText() const;

    PathSelectLineEdit* pVideoPathSelectEidt = nullptr;
    BrixControl::CLineEdit* pFileNameEdit = nullptr;
    BrixControl::CLabel* pTipsImageEdit = nullptr;
    BrixControl::CLabel* m_warning = nullptr;
};

} // namespace Tarvik
