// The two dialogs a live recording passes before it starts. The frame-rate dialog asks for
// the recording rate (1 to the camera's rate); once the rate is acceptable it checks that
// the recording folder has room for about 4 GiB and otherwise opens the folder dialog, where
// the user picks an existing, readable and writable folder with that room. Both are created
// on the stack by the recording panel and run with exec.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QString>
#include <QValidator>

namespace BrixControl {
class CFixedContentLineEdit;
class CLabel;
} // namespace BrixControl

namespace Tarvik {

class PathSelectLineEdit;

// Accepts a decimal integer from bottom to top, nothing else: an empty text is refused too,
// so the last digit of a field cannot be deleted.
class CustomRangeValidator : public QValidator
{
    Q_OBJECT
public:
    CustomRangeValidator(mint32 bottom, mint32 top, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    mint32 bottom() const { return m_bottom; }
    mint32 top() const { return m_top; }

private:
    mint32 m_bottom = 0;
    mint32 m_top = 0;
};

// Free bytes a recording folder's volume must have: one byte short of 4 GiB.
constexpr quint64 kRecordingFreeBytes = 4294967295ULL;

// The folder part of path exists and its volume has kRecordingFreeBytes free (compared as a
// 64-bit count).
bool recordingFolderHasRoom(const QString& path);

class RecordVideoFrameRateCfgDlg : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit RecordVideoFrameRateCfgDlg(QWidget* parent = nullptr);
    ~RecordVideoFrameRateCfgDlg() override;

    // The camera's frame rate: the highest rate accepted (at least 1), shown as given.
    void setMaxFrameRate(mint32 rate);
    // The chosen rate once the dialog was accepted.
    mint32 frameRate() const { return m_frameRate; }
    mint32 maxFrameRate() const { return m_maxFrameRate; }

    BrixControl::CLabel* rateLabel() const { return m_rateLabel; }
    BrixControl::CFixedContentLineEdit* frameLineEdit() const { return pFrameLineEdit; }

public slots:
    void accept() override;

private:
    void setupForm();

    BrixControl::CLabel* m_rateLabel = nullptr;
    BrixControl::CFixedContentLineEdit* pFrameLineEdit = nullptr;
    mint32 m_maxFrameRate = 1;
    mint32 m_minFrameRate = 1;
    mint32 m_frameRate = 1;
};

class RecordVideoPathCfgDlg : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit RecordVideoPathCfgDlg(QWidget* parent = nullptr);
    ~RecordVideoPathCfgDlg() override;

    PathSelectLineEdit* videoPathSelectEdit() const { return pVideoPathSelectEidt; }
    BrixControl::CLabel* warningLabel() const { return m_warning; }
    BrixControl::CLabel* tipsImage() const { return pTipsImageEdit; }

public slots:
    void accept() override;
    // Hides the warning line and its icon.
    void onPathSelectEditFinish();

private:
    void setupForm();
    void showWarning(const QString& text);

    PathSelectLineEdit* pVideoPathSelectEidt = nullptr;
    BrixControl::CLabel* m_warning = nullptr;
    BrixControl::CLabel* pTipsImageEdit = nullptr;
};

} // namespace Tarvik
