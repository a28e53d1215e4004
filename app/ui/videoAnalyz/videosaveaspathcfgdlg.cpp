/*
 * Builds a fixed-size form by hand, with a folder field, a name field and a hidden warning row,
 * and checks both fields before the dialog may close. The constructor lays out the form first,
 * since the signal connection at its end needs the folder field to exist. Confirming runs through
 * accept, which tests folder, free space, name and overwriting in that order and stops at the
 * first failure. A stopped accept leaves the dialog open with the typed texts intact, so the user
 * can correct them and confirm again.
 */
#include "app/ui/videoAnalyz/videosaveaspathcfgdlg.h"

#include "app/ui/MaterialTakedAnalyze/dialogs/exportfieldchecks.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "core/files/filehelpers.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initVideoSaveAsResources()
{
    Q_INIT_RESOURCE(videoanalyz);
}

namespace Tarvik {

namespace {

// The form's texts are in the form's own translation context, "videoSaveAsPathCfgDlg".
constexpr int kLongestFolder = 259;

} // namespace

VideoSaveAsPathCfgDlg::VideoSaveAsPathCfgDlg() : VideoSaveAsPathCfgDlg(nullptr) {}

VideoSaveAsPathCfgDlg::VideoSaveAsPathCfgDlg(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    // Comes before setupForm, which loads an icon from a resource path.
    initVideoSaveAsResources();
    setObjectName(QStringLiteral("VideoSaveAsPathCfgDlg"));
    setupForm();
    setFixedSize(460, 248);
    SetTitle(tr("RemixAsName"));
    SetCloseBtnVisible(true);
    SetYesAndNoText(tr("Confirm"), tr("CancelButton"));
    // A warning raised by accept stays visible until the folder field finishes an edit; editing
    // the name does not clear it.
    connect(pVideoPathSelectEidt, &QLineEdit::editingFinished, this, &VideoSaveAsPathCfgDlg::onPathSelectEditFinish);
}

void VideoSaveAsPathCfgDlg::setupForm()
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("videoSaveAsPathCfgDlg"));
    form->resize(414, 166);
    form->setWindowTitle(QCoreApplication::translate("videoSaveAsPathCfgDlg", "videoSaveAsPathCfgDlg"));

    auto* folderLabel = new BrixControl::CLabel(form);
    folderLabel->setObjectName(QStringLiteral("lineEdit_2"));
    folderLabel->setGeometry(9, 71, 61, 32);
    folderLabel->setText(QCoreApplication::translate("videoSaveAsPathCfgDlg", "LocationSLYKJQ8Q"));

    pVideoPathSelectEidt = new PathSelectLineEdit(form);
    pVideoPathSelectEidt->setObjectName(QStringLiteral("pVideoPathSelectEidt"));
    pVideoPathSelectEidt->setGeometry(80, 71, 320, 32);
    pVideoPathSelectEidt->setMaximumWidth(320);

    auto* nameLabel = new BrixControl::CLabel(form);
    nameLabel->setObjectName(QStringLiteral("lineEdit_4"));
    nameLabel->setGeometry(9, 21, 61, 32);
    nameLabel->setText(QCoreApplication::translate("videoSaveAsPathCfgDlg", "Name"));

    pFileNameEdit = new BrixControl::CLineEdit(form);
    pFileNameEdit->setObjectName(QStringLiteral("pFileNameEdit"));
    pFileNameEdit->setGeometry(80, 21, 320, 32);
    pFileNameEdit->setMaximumWidth(320);
    // A name only: no separator, no character a file name must not hold, 1 to 250 of them.
    pFileNameEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\\\\/:*?\"<>|]{1,250}")), pFileNameEdit));

    pTipsImageEdit = new BrixControl::CLabel(form);
    pTipsImageEdit->setObjectName(QStringLiteral("pTipsImageEdit"));
    pTipsImageEdit->setGeometry(80, 110, 20, 20);
    pTipsImageEdit->setPixmap(QIcon(QStringLiteral(":/Editor/Button/Images/Button/tips.svg"))
                                  .pixmap(13, 13)
                                  .scaled(13, 13, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pTipsImageEdit->hide();

    m_warning = new BrixControl::CLabel(form);
    m_warning->setObjectName(QStringLiteral("lineEdit_3"));
    m_warning->setGeometry(100, 110, 281, 20);
    m_warning->setText(lowSpaceText());
    m_warning->hide();
}

QString VideoSaveAsPathCfgDlg::lowSpaceText() const
{
    return QCoreApplication::translate("videoSaveAsPathCfgDlg", "TheMemoryIsLessMsg").arg(QStringLiteral("4G"));
}

// Returns the field's text unchanged: the shortened and native-separator form that accept tests is
// a local copy and is not written back.
QString VideoSaveAsPathCfgDlg::savePath() const
{
    return pVideoPathSelectEidt->text();
}

QString VideoSaveAsPathCfgDlg::fileName() const
{
    return pFileNameEdit->text();
}

void VideoSaveAsPathCfgDlg::showWarning(const QString& text)
{
    m_warning->setText(text);
    m_warning->show();
    pTipsImageEdit->show();
}

void VideoSaveAsPathCfgDlg::onPathSelectEditFinish()
{
    m_warning->hide();
    pTipsImageEdit->hide();
}

void VideoSaveAsPathCfgDlg::accept()
{
    QString folder = savePath();
    // A folder text of 259 characters is used as it is, one of 260 is shortened first. The result
    // goes through the same directory test as any other text.
    if (folder.size() > kLongestFolder)
        folder = shortPathName(folder);
    folder = QDir::toNativeSeparators(folder);
    // The empty text has to stop here, because QDir takes an empty path as the current directory
    // and the checks below would then examine that one.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        showWarning(tr("FilePathError"));
        return;
    }
    // The free bytes are compared as a 64-bit count; the requirement itself fits 32 bits.
    static_assert(kRequiredFreeBytes <= 0xFFFFFFFFULL, "the free-space query takes 32 bits");
    // The constant is 4294967295, or 2^32 - 1, the largest value quint32 holds; raising it by one
    // would fail the assertion above instead of wrapping to 0 in the cast.
    if (!hasEnoughDiskSpace(QDir(folder).filePath(QStringLiteral(".")), quint32(kRequiredFreeBytes))) {
        showWarning(lowSpaceText());
        return;
    }
    // An empty name, "." or ".." would name the folder itself or another folder.
    const QString file = QDir(folder).filePath(fileName());
    // The validator's pattern accepts "." and "..", so the isDir test is what stops them. It also
    // stops a name such as "clips" when the folder already has a subfolder clips.
    if (!pFileNameEdit->hasAcceptableInput() || QFileInfo(file).isDir()) {
        pFileNameEdit->setFocus();
        return;
    }
    // Asked last, so the user is not questioned about a name that would be refused anyway; a new
    // file skips the question.
    if (QFileInfo::exists(file) && !ExportFieldChecks::askOverwrite(this, QStringLiteral("VideoSaveAsReplaceQuestion")))
        return;
    BrixControl::CBaseDialogWithBottom::accept();
}

} // namespace Tarvik
