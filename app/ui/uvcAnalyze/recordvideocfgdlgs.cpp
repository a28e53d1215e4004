/*
 * Asks for a recording rate and, if the stored folder lacks space, for another folder, before a
 * live recording may begin. setMaxFrameRate puts the upper bound into the label, the validator and
 * the edit; the rate dialog's accept then checks the number and the folder held by UserDataRecord.
 * If the folder fails, accept runs the folder dialog modally on top, whose own accept stores the
 * new folder in that record. Both dialogs close as accepted only after their last check has
 * passed.
 */
#include "app/ui/uvcAnalyze/recordvideocfgdlgs.h"

#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "app/ui/uvcAnalyze/uvcliveresources.h"
#include "core/files/filehelpers.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace Tarvik {

namespace {

// Longer folder texts are turned into their short form before they are checked.
constexpr int kLongestFolder = 259;

} // namespace

CustomRangeValidator::CustomRangeValidator(mint32 bottom, mint32 top, QObject* parent)
    : QValidator(parent), m_bottom(bottom), m_top(top)
{
}

// Answers Acceptable or Invalid, never Intermediate, so a field refuses a key press at once: with
// 1 to 30, 3 and then 30 pass, while 0 and 31 are refused. A bottom above 9 would block typing
// digit by digit, as the first digit alone is out of range.
QValidator::State CustomRangeValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    bool ok = false;
    const int value = input.toInt(&ok, 10);
    return ok && value >= m_bottom && value <= m_top ? Acceptable : Invalid;
}

// The last part of the path is not looked at: D:/rec/video tests D:/rec, while D:/rec/video/ tests
// D:/rec/video. An empty path has no room.
bool recordingFolderHasRoom(const QString& path)
{
    // The free-space query answers for the folder part of the path; a folder that does not
    // exist has no room, whatever a volume would answer.
    if (path.isEmpty() || !QFileInfo(QFileInfo(path).path()).isDir())
        return false;
    // 4294967295 is the largest 32-bit value; one more would be cut to 0 by the cast below, so a
    // larger constant fails to build instead.
    static_assert(kRecordingFreeBytes <= 0xFFFFFFFFULL, "the free-space check takes 32 bits");
    return hasEnoughDiskSpace(path, quint32(kRecordingFreeBytes));
}

// ---- RecordVideoFrameRateCfgDlg ----

RecordVideoFrameRateCfgDlg::RecordVideoFrameRateCfgDlg(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    ensureUvcLiveResources();
    setObjectName(QStringLiteral("RecordVideoFrameRateCfgDlg"));
    setupForm();
    setFixedSize(460, 248);
    SetTitle(tr("ShareFrameName"));
    SetConfirmBtnText(tr("Confirm"));
    SetCancelBtnText(tr("CancelButton"));
    SetCloseBtnVisible(true);
}

RecordVideoFrameRateCfgDlg::~RecordVideoFrameRateCfgDlg() = default;

void RecordVideoFrameRateCfgDlg::setupForm()
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("RecordVideoFrameRateCfgDlgForm"));
    form->resize(400, 163);

    m_rateLabel = new BrixControl::CLabel(form);
    m_rateLabel->setObjectName(QStringLiteral("lineEdit"));
    m_rateLabel->setGeometry(30, 30, 401, 32);

    pFrameLineEdit = new BrixControl::CFixedContentLineEdit(form);
    pFrameLineEdit->setObjectName(QStringLiteral("pFrameLineEdit"));
    pFrameLineEdit->setGeometry(30, 80, 371, 32);
    pFrameLineEdit->SetLabelText(1, QStringLiteral("fps"));
}

// Needed before the dialog is run: until then the edit has no validator and accept takes 1 alone.
// A rate of 25 puts 1~25fps into the label, a validator for 1 to 25 on the edit and 25 into it as
// the starting text.
void RecordVideoFrameRateCfgDlg::setMaxFrameRate(mint32 rate)
{
    m_maxFrameRate = rate >= 2 ? rate : 1;
    m_minFrameRate = 1;
    const QString given = QString::number(rate);
    m_rateLabel->setText(tr("TheFrameRateOfTheVideoMsg").arg(QStringLiteral("%1~%2fps").arg(QStringLiteral("1"), given)));
    // The validator replaced here is freed with the edit or with the next replacement.
    const QValidator* previous = pFrameLineEdit->validator();
    pFrameLineEdit->setValidator(new CustomRangeValidator(m_minFrameRate, m_maxFrameRate, pFrameLineEdit));
    // Deleted only after the new one is set, so the edit does not point at a freed validator.
    delete previous;
    pFrameLineEdit->setPlaceholderText(QStringLiteral("1") + QStringLiteral("~") + given);
    pFrameLineEdit->setText(given);
}

void RecordVideoFrameRateCfgDlg::accept()
{
    bool ok = false;
    int rate = pFrameLineEdit->text().toInt(&ok, 10);
    // Text that is no number counts as 0, which is below the minimum of 1 and so ends in the same
    // warning as a rate out of range.
    if (!ok)
        rate = 0;
    if (rate > m_maxFrameRate || rate < m_minFrameRate) {
        CheckBoxDialogWithButton warning(this);
        warning.setIconType(CheckBoxDialogWithButton::Error);
        warning.setCheckBoxText(false, QString());
        warning.clearCheckBox();
        warning.setTipText(tr("PleaseEnterTheFrameMsg"));
        warning.SetCancelBtnText(tr("knowButton"));
        warning.SetConfirmBtnVisible(false);
        warning.exec();
        return;
    }
    // Reached only with a good rate. Leaving the folder dialog without accepting keeps this dialog
    // open and m_frameRate as it was; when it accepts, it has checked the space itself, so there
    // is no second check here.
    if (!recordingFolderHasRoom(UserDataRecord().recVideoPath())) {
        RecordVideoPathCfgDlg folderDialog(this);
        if (folderDialog.exec() != QDialog::Accepted)
            return;
    }
    m_frameRate = rate;
    BrixControl::CBaseDialogWithBottom::accept();
}

// ---- RecordVideoPathCfgDlg ----

RecordVideoPathCfgDlg::RecordVideoPathCfgDlg(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    ensureUvcLiveResources();
    setObjectName(QStringLiteral("RecordVideoPathCfgDlg"));
    setupForm();
    setFixedSize(460, 248);
    SetTitle(tr("TheDefaultPathHasSmallName"));
    SetConfirmBtnText(tr("Confirm"));
    SetCancelBtnVisible(false);
    SetCloseBtnVisible(true);
    // Starts from the stored folder, so confirming it unchanged runs the checks on it again.
    pVideoPathSelectEidt->setPath(UserDataRecord().recVideoPath());
    connect(pVideoPathSelectEidt, &QLineEdit::editingFinished, this, &RecordVideoPathCfgDlg::onPathSelectEditFinish);
}

RecordVideoPathCfgDlg::~RecordVideoPathCfgDlg() = default;

void RecordVideoPathCfgDlg::setupForm()
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("RecordVideoPathCfgDlgForm"));
    form->resize(438, 167);

    auto* notice = new BrixControl::CLabel(form);
    notice->setObjectName(QStringLiteral("lineEdit"));
    notice->setGeometry(10, 20, 401, 32);
    notice->setText(QCoreApplication::translate("RecordVideoPathCfgDlg", "TheTargetPathIsSmallMsg").arg(QStringLiteral("4G")));

    auto* folderLabel = new BrixControl::CLabel(form);
    folderLabel->setObjectName(QStringLiteral("lineEdit_2"));
    folderLabel->setGeometry(10, 60, 71, 32);
    folderLabel->setText(QCoreApplication::translate("RecordVideoPathCfgDlg", "LocationSLYKJQ8Q"));

    pVideoPathSelectEidt = new PathSelectLineEdit(form);
    pVideoPathSelectEidt->setObjectName(QStringLiteral("pVideoPathSelectEidt"));
    pVideoPathSelectEidt->setGeometry(90, 60, 320, 32);
    pVideoPathSelectEidt->setMaximumWidth(320);

    m_warning = new BrixControl::CLabel(form);
    m_warning->setObjectName(QStringLiteral("lineEdit_3"));
    m_warning->setGeometry(110, 100, 301, 20);
    m_warning->hide();

    pTipsImageEdit = new BrixControl::CLabel(form);
    pTipsImageEdit->setObjectName(QStringLiteral("pTipsImageEdit"));
    pTipsImageEdit->setGeometry(90, 100, 20, 20);
    pTipsImageEdit->setPixmap(QIcon(QStringLiteral(":/Editor/Button/Images/Button/tips.svg"))
                                  .pixmap(13, 13)
                                  .scaled(13, 13, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pTipsImageEdit->hide();
}

void RecordVideoPathCfgDlg::showWarning(const QString& text)
{
    m_warning->setText(text);
    m_warning->show();
    pTipsImageEdit->show();
}

// Connected to editingFinished, so a warning stays up while the user types and goes once the edit
// is left or Return is pressed.
void RecordVideoPathCfgDlg::onPathSelectEditFinish()
{
    m_warning->hide();
    pTipsImageEdit->hide();
}

// Checks existence, then permissions, then space; the first failure shows its warning and leaves
// the dialog open with nothing stored.
void RecordVideoPathCfgDlg::accept()
{
    const QString text = pVideoPathSelectEidt->text();
    // The short form serves the checks only; what is stored at the end is the text as entered.
    QString native = text.size() > kLongestFolder ? shortPathName(text) : text;
    native = QDir::toNativeSeparators(native);
    const QFileInfo folder(native);
    if (native.isEmpty() || !folder.isDir()) {
        showWarning(tr("FilePathError"));
        return;
    }
    // The folder's permission bits, not the caller's access: a folder nobody may write stays
    // refused for a user who could bypass them.
    const QFile::Permissions permissions = folder.permissions();
    const bool readable = permissions & (QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther);
    const bool writable = permissions & (QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    if (!readable || !writable) {
        showWarning(tr("DirectoryWritesWithovNBIbbtM"));
        return;
    }
    // The trailing dot makes the chosen folder itself the folder part of the path: D:/rec becomes
    // D:/rec/. and the query answers for D:/rec, not for D:/.
    if (!hasEnoughDiskSpace(QDir(native).filePath(QStringLiteral(".")), quint32(kRecordingFreeBytes))) {
        showWarning(tr("TheMemoryIsLessMsg").arg(QStringLiteral("4G")));
        return;
    }
    UserDataRecord record;
    if (text != record.recVideoPath())
        record.setRecVideoPath(text);
    BrixControl::CBaseDialogWithBottom::accept();
}

} // namespace Tarvik
