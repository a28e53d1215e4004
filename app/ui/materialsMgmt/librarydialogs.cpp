/*
 * Builds the small dialogs around a material library: creating one, showing its data, choosing the
 * import mode, renaming its folder, and entering a rule for renaming materials. Most of them fill
 * the content widget of a shared base dialog and leave the frame to that base. The two that work
 * on folders override accept(): they check the input first, show a tip at the field and stay open
 * when something is wrong, and call the base accept() only after the work on disk has succeeded or
 * was not needed. Results leave through getters, a signal or the import settings.
 */
#include "app/ui/materialsMgmt/librarydialogs.h"

#include "app/model/collectiondelegates.h"
#include "app/ui/settings/importsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "app/ui/settings/settingsresources.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// Makes a label that is owned by parent and can be found by name, which setInfo() depends on. A
// height of 0 or less leaves the label's height to the layout.
BrixControl::CLabel* label(QWidget* parent, const char* name, const QString& text, int height = -1)
{
    auto* made = new BrixControl::CLabel(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setText(text);
    if (height > 0)
        made->setFixedHeight(height);
    return made;
}

// Gives the field the focus and shows the text at its top left corner, so the user can correct the
// entry at once. It does not wait for the user, so callers return straight afterwards.
void showTipAt(QWidget* widget, const QString& text)
{
    widget->setFocus();
    BrixControl::CToolTip::showText(widget->mapToGlobal(QPoint(0, 0)), text, widget);
}

// Absolute, not the root, and no empty segment except one trailing "/".
bool isLibraryPath(const QString& path)
{
    if (!QDir::isAbsolutePath(path) || !path.startsWith(QLatin1Char('/')))
        return false;
    // The leading "/" is cut off first, as it would give an empty first part. "/home/a/Lib/"
    // becomes "home/a/Lib" and passes; "/" leaves nothing and fails; "//a" leaves an empty first
    // part and fails; "/a//" loses one slash, leaves an empty last part and fails.
    QString body = path.mid(1);
    if (body.endsWith(QLatin1Char('/')))
        body.chop(1);
    if (body.isEmpty())
        return false;
    const QStringList parts = body.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.isEmpty())
            return false;
    return true;
}

} // namespace

// ---- CreateMaterialLibDlg ----

CreateMaterialLibDlg::CreateMaterialLibDlg(QWidget* parent) : CBaseDialogWithBottom(parent)
{
    initSettingsResources();
    setObjectName(QStringLiteral("CreateMaterialLibDlg"));
    const QString appName = QCoreApplication::applicationName();
    // The base dialog provides the frame and the bottom buttons; the content of this class goes
    // into the widget it returns here.
    QWidget* form = GetSetUpUiWidget();
    auto* grid = new QGridLayout(form);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(12);
    grid->setContentsMargins(18, 0, 18, 9);

    auto* top = new QVBoxLayout();
    top->setSpacing(8);
    auto* titleRow = new QHBoxLayout();
    BrixControl::CLabel* title =
        label(form, "TitleLabel", QCoreApplication::translate("Tarvik::CreateMaterialLibDlg", "Please create a collName"), 36);
    titleRow->addWidget(title);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addLayout(titleRow);
    auto* tipGrid = new QGridLayout();
    tipGrid->setHorizontalSpacing(6);
    tipGrid->setVerticalSpacing(0);
    BrixControl::CLabel* icon = label(form, "IconLabel", QString());
    icon->setFixedSize(24, 24);
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    icon->setPixmap(QIcon(QStringLiteral(":/Editor/Button/Images/Button/common_info.svg")).pixmap(24, 24));
    BrixControl::CLabel* tips = label(
        form, "TipsLabel",
        QCoreApplication::translate("Tarvik::CreateMaterialLibDlg", "QuicklyGeneratesACopmegIYLXc").arg(appName, appName));
    tips->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    tips->setWordWrap(true);
    tipGrid->addWidget(icon, 0, 0, Qt::AlignTop);
    tipGrid->addWidget(tips, 0, 1);
    top->addLayout(tipGrid);
    // The title and the hint span all three columns. Below them, expanding spacers in columns 0
    // and 2 keep the path block centred in column 1.
    grid->addLayout(top, 0, 0, 1, 3);

    auto* pathGrid = new QGridLayout();
    pathGrid->setHorizontalSpacing(0);
    pathGrid->setVerticalSpacing(12);
    BrixControl::CLabel* createTip =
        label(form, "createPathTipLabel", QCoreApplication::translate("Tarvik::CreateMaterialLibDlg", "PleasechoosetheloMsg"), 24);
    pathGrid->addWidget(createTip, 0, 0);
    auto* positionGrid = new QGridLayout();
    positionGrid->setHorizontalSpacing(12);
    BrixControl::CLabel* position =
        label(form, "PositionLabel", QCoreApplication::translate("Tarvik::CreateMaterialLibDlg", "LocationSLYKJQ8Q"), 32);
    position->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* pathColumn = new QVBoxLayout();
    pathColumn->setSpacing(4);
    m_pathEdit = new BrixControl::CPathFrame(form);
    m_pathEdit->setObjectName(QStringLiteral("PathEdit"));
    m_pathEdit->setFixedSize(340, 32);
    m_pathEdit->SetFileMode(4);
    if (QPushButton* browse = m_pathEdit->GetPathSelBtn())
        browse->setFixedSize(32, 32);
    BrixControl::CLabel* pathTip = label(
        form, "PathTipLabel",
        QStringLiteral("(") + QCoreApplication::translate("Tarvik::CreateMaterialLibDlg", "NotselectingaCdiMsg") + QStringLiteral(")"));
    pathTip->setMinimumHeight(24);
    pathTip->setWordWrap(true);
    pathColumn->addWidget(m_pathEdit);
    pathColumn->addWidget(pathTip);
    positionGrid->addWidget(position, 0, 0, Qt::AlignTop);
    positionGrid->addLayout(pathColumn, 0, 1);
    pathGrid->addLayout(positionGrid, 1, 0);
    grid->addItem(new QSpacerItem(160, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    grid->addLayout(pathGrid, 1, 1);
    grid->addItem(new QSpacerItem(159, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);

    for (QWidget* widget : {static_cast<QWidget*>(title), static_cast<QWidget*>(tips), static_cast<QWidget*>(position),
                            static_cast<QWidget*>(pathTip), static_cast<QWidget*>(createTip)})
        widget->setToolTip(QString());
    HideTitle();
    SetCancelBtnVisible(false);
    SetConfirmBtnText(QCoreApplication::translate("Tarvik::CreateMaterialLibDlg", "DetermineYTtNUlSLQD"));
    GetConfirmBtn()->setToolTip(QString());
    setFixedSize(529, 300);
    setBtnLayout(412, 12, 20, 12);

    // Proposes a folder named after the application inside the user's pictures folder. The folder
    // is not created until accept(). The location comes with "/" while the separator is the
    // system's own, so toNativeSeparators() evens out the mixture for display.
    const QString initial =
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QDir::separator() + appName;
    m_pathEdit->SetDirectory(QDir::toNativeSeparators(initial));
    // Connected after the proposal is filled in, so the slot first runs when the text changes from
    // it.
    connect(m_pathEdit->GetPathSelEdit(), &QLineEdit::textChanged, this, &CreateMaterialLibDlg::onNameEditTextChanged);
}

CreateMaterialLibDlg::~CreateMaterialLibDlg() = default;

// The field shows the system's separators and this returns the path with "/". After a successful
// accept() there is no trailing "/" either, because checkPath() has written the shortened path
// back into the field.
QString CreateMaterialLibDlg::libraryPath() const
{
    return QDir::fromNativeSeparators(m_pathEdit->GetDirectory());
}

void CreateMaterialLibDlg::onNameEditTextChanged(const QString&)
{
    // Goes by the path frame's directory and ignores the text passed in. This only keeps the
    // button off while there is no path; whether the path is usable is decided in accept().
    GetConfirmBtn()->setEnabled(!m_pathEdit->GetDirectory().isEmpty());
}

// Checks the form of the path and does not look at the disk. The separators are converted first,
// because isLibraryPath() splits at "/" only.
bool CreateMaterialLibDlg::checkPath()
{
    const QString path = QDir::fromNativeSeparators(m_pathEdit->GetDirectory());
    if (!isLibraryPath(path)) {
        showTipAt(m_pathEdit, QCoreApplication::translate("Tarvik::CreateMaterialLibDlg", "ThePathIsInvalid"));
        return false;
    }
    // "/home/a/Lib/" is put back as "/home/a/Lib". The root cannot be shortened to nothing here,
    // as isLibraryPath() has already refused it. The field is changed, so accept() must read
    // libraryPath() after this check and not before.
    if (path.endsWith(QLatin1Char('/')))
        m_pathEdit->SetDirectory(path.left(path.size() - 1));
    return true;
}

// Closes the dialog only when the path is an existing empty folder or one that could be created.
// Whoever sees it accepted can therefore count on the folder being there.
void CreateMaterialLibDlg::accept()
{
    if (!checkPath())
        return;
    const QString path = libraryPath();
    const QDir folder(path);
    if (QFileInfo(path).isDir()) {
        // These filters do not list hidden entries, so a folder that holds nothing else counts as
        // empty. "." and ".." are left out because they would make every folder look occupied.
        const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        if (!entries.isEmpty()) {
            showTipAt(m_pathEdit->GetPathSelEdit(),
                      QCoreApplication::translate("Tarvik::CreateMaterialLibDlg", "TheNewMaterialLibrarqjdvNcjR"));
            return;
        }
        CBaseDialogWithBottom::accept();
        return;
    }
    // The folder is made first; a folder that cannot be made keeps the dialog open.
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
        showTipAt(m_pathEdit, QCoreApplication::translate("Tarvik::CreateMaterialLibDlg", "LibraryFolderCannotBeCreated"));
        return;
    }
    CBaseDialogWithBottom::accept();
}

// ---- MaterialLibInfoDlg ----

MaterialLibInfoDlg::MaterialLibInfoDlg(QWidget* parent) : CBaseDialogWithBottom(parent)
{
    setObjectName(QStringLiteral("MaterialLibInfoDlg"));
    // The four rows differ only in their names and captions, so they come from one table. The last
    // column names the label that takes the value, and setInfo() looks the labels up by exactly
    // these names.
    QWidget* form = GetSetUpUiWidget();
    auto* grid = new QGridLayout(form);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(9);
    const struct
    {
        const char* caption;
        QString text;
        const char* value;
    } rows[] = {
        {"CreateTimeLabel", QCoreApplication::translate("Tarvik::MaterialLibInfoDlg", "CreationTimedniEGhIl"), "CreateTime"},
        {"ModifyTimeLabel", QCoreApplication::translate("Tarvik::MaterialLibInfoDlg", "ModifyTheTimeHkkjmLmZH"), "ModifyTime"},
        {"LibLimitLabel", QCoreApplication::translate("Tarvik::MaterialLibInfoDlg", "TheGalleryCapacityhmJCzWpyVN"), "LibLimit"},
        {"CurNumLabel", QCoreApplication::translate("Tarvik::MaterialLibInfoDlg", "TheCurrentNumberOfaLVMKxPpyT"), "CurNum"},
    };
    int row = 0;
    for (const auto& entry : rows) {
        // The form's "strText" property first: the label takes it as its text when it is set, so
        // the caption and the empty value are put back afterwards.
        BrixControl::CLabel* caption = label(form, entry.caption, QString(), 16);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setProperty("strText", QStringLiteral("Label"));
        caption->setText(entry.text);
        BrixControl::CLabel* value = label(form, entry.value, QString(), 16);
        value->setProperty("strText", QStringLiteral("Label"));
        // The values stay empty until setInfo() is called; the dialog does not fetch them itself.
        value->clear();
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }
    setFixedSize(332, 202);
    SetCancelBtnVisible(false);
    SetCloseBtnVisible(true);
    if (QPushButton* close = GetCloseBtn())
        close->setToolTip(QString());
    setBtnSize(24, 24);
    SetTitle(QCoreApplication::translate("Tarvik::MaterialLibInfoDlg", "BasicInformation"));
    setTitleHeight(36);
    setTitleContentsMargins(12, 8, 6, 8);
    SetConfirmBtnText(QCoreApplication::translate("Tarvik::MaterialLibInfoDlg", "ConfirmVRJ8P15E"));
    GetConfirmBtn()->setToolTip(QString());
    setBtnLayout(226, 12, 10, 12);
}

void MaterialLibInfoDlg::setInfo(const QString& createTime, const QString& modifyTime, const QString& capacity,
                                 const QString& currentNumber)
{
    // The texts are shown as passed in, so dates and numbers must arrive already formatted. The
    // lookups are used without a null check, which holds as long as the names match the
    // constructor's table.
    findChild<BrixControl::CLabel*>(QStringLiteral("CreateTime"))->setText(createTime);
    findChild<BrixControl::CLabel*>(QStringLiteral("ModifyTime"))->setText(modifyTime);
    findChild<BrixControl::CLabel*>(QStringLiteral("LibLimit"))->setText(capacity);
    findChild<BrixControl::CLabel*>(QStringLiteral("CurNum"))->setText(currentNumber);
}

// ---- LeadModeDlg ----

QWidget* LeadModeDlg::makePage(const char* name, bool pictures)
{
    // Builds the page for pictures or the one for videos. The stack is the page's parent, so
    // m_pages must have been created before this is called. The object names differ between the
    // two pages, which keeps lookups by name unambiguous.
    auto* page = new QWidget(m_pages);
    page->setObjectName(QString::fromLatin1(name));
    page->setMinimumWidth(409);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label(page, pictures ? "label" : "label_9",
                            QCoreApplication::translate("Tarvik::LeadModeDlg", "Confidence Pool ImpoMsg"), 24));
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* prompt = new QVBoxLayout();
    prompt->setSpacing(0);
    prompt->addWidget(pictures ? label(page, "label_3", QCoreApplication::translate("Tarvik::LeadModeDlg", "Please choose how toMsg"), 20)
                               : label(page, "label_10", QCoreApplication::translate("Tarvik::LeadModeDlg", "Please choose the waName"), 20));
    BrixControl::CLabel* hidden = label(page, pictures ? "label_4" : "label_11", QString(), 20);
    hidden->hide();
    prompt->addWidget(hidden);
    layout->addLayout(prompt);
    auto* radios = new QVBoxLayout();
    radios->setSpacing(6);
    // The group belongs to the page, so each page has a choice of its own. Being exclusive, it
    // lets the user move the selection but not clear it.
    auto* group = new QButtonGroup(page);
    group->setExclusive(true);
    // The order of the names, the texts and made[] must stay the same: 0 is copy, 1 is cut and 2
    // is index. The members set below and the mode numbers in onConfirmBtnClicked() depend on it.
    const char* names[3][2] = {{"picCopyBtn", "vidCopyBtn"}, {"picCutBtn", "vidCutBtn"}, {"picIndexBtn", "vidIndexBtn"}};
    const QString texts[3] = {QCoreApplication::translate("Tarvik::LeadModeDlg", "CopycopymodeButton"),
                              QCoreApplication::translate("Tarvik::LeadModeDlg", "cutmodeButton"),
                              QCoreApplication::translate("Tarvik::LeadModeDlg", "IndeximportmodeButton")};
    BrixControl::CRadioButton* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        made[i] = new BrixControl::CRadioButton(texts[i], page);
        made[i]->setObjectName(QString::fromLatin1(names[i][pictures ? 0 : 1]));
        made[i]->setFixedHeight(24);
        group->addButton(made[i]);
        radios->addWidget(made[i]);
        connect(made[i], &QAbstractButton::clicked, this,
                pictures ? &LeadModeDlg::onSelPicLeadMode : &LeadModeDlg::onSelVidLeadMode);
    }
    layout->addLayout(radios);
    layout->addItem(new QSpacerItem(20, 25, QSizePolicy::Minimum, QSizePolicy::Fixed));
    layout->addWidget(label(page, pictures ? "label_2" : "label_12",
                            QCoreApplication::translate("Tarvik::LeadModeDlg", "Step: How to import Msg"), 20));
    if (pictures) {
        m_picCopyBtn = made[0];
        m_picCutBtn = made[1];
        m_picIndexBtn = made[2];
    } else {
        m_vidCopyBtn = made[0];
    }
    // Copy is the preset. setChecked() does not emit clicked, so the selection slots do not run
    // while the page is still being built.
    made[0]->setChecked(true);
    return page;
}

LeadModeDlg::LeadModeDlg(QWidget* parent) : CBaseDialogWithBottom(parent)
{
    setObjectName(QStringLiteral("LeadModeDlg"));
    // The base dialog's bottom buttons are hidden because this dialog has a button row of its own
    // inside the content widget.
    HideBottom();
    QWidget* form = GetSetUpUiWidget();
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget(form);
    holder->setObjectName(QStringLiteral("selLeadModeWidget"));
    holder->resize(480, 270);
    outer->addWidget(holder);
    auto* grid = new QGridLayout(holder);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(12, 4, 12, 8);
    m_pages = new QStackedWidget(holder);
    m_pages->setMinimumWidth(460);
    // The order gives the index in the stack: the picture page is 0 and the video page is 1.
    m_pages->addWidget(makePage("page", true));
    m_pages->addWidget(makePage("page_2", false));
    grid->addWidget(m_pages, 0, 0);
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    auto button = [holder](const char* name, const QString& text) {
        auto* made = new BrixControl::CPushButton(text, holder);
        made->setObjectName(QString::fromLatin1(name));
        made->setFixedHeight(32);
        made->setMaximumWidth(92);
        return made;
    };
    m_backBtn = button("backBtn", QCoreApplication::translate("Tarvik::LeadModeDlg", "PreviousStep"));
    m_confirmBtn = button("confirmBtn", QCoreApplication::translate("Tarvik::LeadModeDlg", "ConfirmEBjopEoo"));
    m_nextBtn = button("nextBtn", QCoreApplication::translate("Tarvik::LeadModeDlg", "NextStep"));
    m_cancelBtn = button("cancelBtn", QCoreApplication::translate("Tarvik::LeadModeDlg", "CancelButton"));
    row->addWidget(m_backBtn);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_confirmBtn);
    row->addWidget(m_nextBtn);
    row->addWidget(m_cancelBtn);
    grid->addLayout(row, 1, 0);

    resize(480, 280);
    // Equal minimum and maximum widths fix the width at 480 pixels, while the height can vary
    // between 270 and 280.
    setMinimumSize(480, 270);
    setMaximumSize(480, 280);
    m_pages->setCurrentIndex(0);
    m_backBtn->setEnabled(false);
    m_backBtn->hide();
    m_nextBtn->hide();
    // Both modes start at 1, which matches the copy buttons that makePage() has checked.
    m_picLeadMode = 1;
    m_vidLeadMode = 1;

    connect(m_cancelBtn, &QPushButton::clicked, this, &LeadModeDlg::reject);
    connect(m_nextBtn, &QPushButton::clicked, this, &LeadModeDlg::onNextStepClicked);
    connect(m_backBtn, &QPushButton::clicked, this, &LeadModeDlg::onBackStepClicked);
    connect(m_confirmBtn, &QPushButton::clicked, this, &LeadModeDlg::onConfirmBtnClicked);
}

void LeadModeDlg::onConfirmBtnClicked()
{
    // Turns the picture choice into the number that is stored: 1 for copy, 2 for cut and 3 for
    // index. With the cut button checked, the first test fails, the second succeeds and the mode
    // is 2.
    m_picLeadMode = m_picCopyBtn->isChecked() ? 1 : m_picCutBtn->isChecked() ? 2 : 3;
    m_vidLeadMode = 1;
    // The settings are reached through the running application: its direct child named
    // "SettingManager" and, from that, item 6 if it has the expected type. Each step allows for
    // null, so a failure anywhere ends in a null item.
    TServer* app = applicationPointer();
    auto* settings =
        app ? app->findChild<SettingManager*>(QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly) : nullptr;
    auto* item = settings ? qobject_cast<ImportSettingItem*>(settings->settingItem(6)) : nullptr;
    // Without the settings item nothing can be saved, so the dialog stays open and is not
    // accepted.
    if (!item)
        return;
    item->setPictureLeadMode(m_picLeadMode);
    item->setVideoLeadMode(m_vidLeadMode);
    // Saved before accept(), so code that runs once the dialog has closed finds the new modes
    // already stored.
    item->save();
    accept();
}

void LeadModeDlg::onCancelBtnClicked()
{
    reject();
}

void LeadModeDlg::onNextStepClicked()
{
    m_pages->setCurrentIndex(1);
    m_nextBtn->hide();
    m_confirmBtn->show();
    m_backBtn->setEnabled(true);
}

void LeadModeDlg::onBackStepClicked()
{
    m_pages->setCurrentIndex(0);
    m_backBtn->setEnabled(false);
    m_confirmBtn->hide();
    m_nextBtn->show();
}

void LeadModeDlg::onSelPicLeadMode()
{
    if (!m_nextBtn->isEnabled())
        m_nextBtn->setEnabled(true);
}

void LeadModeDlg::onSelVidLeadMode()
{
    if (!m_confirmBtn->isEnabled())
        m_confirmBtn->setEnabled(true);
}

// ---- AllCollectionRename ----

AllCollectionRename::AllCollectionRename(const QString& currentName, QWidget* parent)
    : CBaseDialogWithBottom(parent), m_currentName(currentName)
{
    setObjectName(QStringLiteral("AllCollectionRename"));
    // The expanding spacers on all four sides keep the row with the label and the field in the
    // middle of the content area.
    QWidget* form = GetSetUpUiWidget();
    auto* grid = new QGridLayout(form);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    grid->addItem(new QSpacerItem(20, 115, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(97, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    BrixControl::CLabel* show =
        label(form, "ShowLabel",
              currentName + QLatin1Char(' ') + QCoreApplication::translate("Tarvik::AllCollectionRename", "Rename"));
    show->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_nameEdit = new BrixControl::CLineEdit(form);
    // Room for a whole library name beside its clear button.
    m_nameEdit->setMinimumWidth(180);
    m_nameEdit->setObjectName(QStringLiteral("NameEdit"));
    m_nameEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nameEdit->setText(currentName);
    m_nameEdit->setToolTip(currentName);
    QPushButton* clear = addClearButton(m_nameEdit, QCoreApplication::translate("Tarvik::AllCollectionRename", "Clear"));
    // accept() appends the text to a path and tests it only for being empty, unchanged or already
    // present. Any rule about the characters in a name has to come from this validator.
    installCollectionNameValidator(m_nameEdit);
    row->addWidget(show);
    row->addWidget(m_nameEdit);
    grid->addLayout(row, 1, 1);
    grid->addItem(new QSpacerItem(96, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 115, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);

    setFixedSize(400, 200);
    SetYesAndNoText(QCoreApplication::translate("Tarvik::AllCollectionRename", "ConfirmVRJ8P15E"),
                    QCoreApplication::translate("Tarvik::AllCollectionRename", "UndoMerge"));
    SetCloseBtnVisible(true);
    setBtnLayout(0, 0, 24, 24);
    SetTitle(QCoreApplication::translate("Tarvik::AllCollectionRename", "Rename"));
    connect(clear, &QPushButton::clicked, this, &AllCollectionRename::onClearInput);
}

void AllCollectionRename::onClearInput()
{
    m_nameEdit->clear();
    // The click has moved the focus to the button, so it is given back and the user can type a new
    // name straight away.
    m_nameEdit->setFocus();
}

void AllCollectionRename::refuse(const QString& text)
{
    showTipAt(m_nameEdit, text);
}

// Renames the library folder on disk, keeping it in the same parent folder. Each refusal returns
// before the base accept(), so the dialog stays open with the typed name still in the field.
void AllCollectionRename::accept()
{
    const QString name = m_nameEdit->text();
    if (name.isEmpty()) {
        refuse(QCoreApplication::translate("Tarvik::AllCollectionRename", "NameCanNotBeEmpty"));
        return;
    }
    // An unchanged name counts as success without touching the disk and without a signal. It must
    // be tested before the check for an existing target, which would find the library's own folder
    // and refuse.
    if (name == m_currentName) {
        CBaseDialogWithBottom::accept();
        return;
    }
    // The stored folder cleaned first: older settings may hold backslashes or a trailing "/".
    LocationsSetting locations;
    QString library = locations.managePath();
    library.replace(QLatin1Char('\\'), QLatin1Char('/'));
    library = QDir::cleanPath(library);
    // Everything up to and including the last "/" is kept and the new name is added. A stored
    // "D:\Pics\Lib/" has been cleaned to "D:/Pics/Lib", so the name New gives "D:/Pics/New". With
    // the trailing "/" still there the result would have been "D:/Pics/Lib/New", a folder inside
    // the library.
    const QString target = library.left(library.lastIndexOf(QLatin1Char('/')) + 1) + name;
    // True for a file as well as for a folder. Testing it separately lets the user see that the
    // name is taken and not just that the renaming failed.
    if (QFileInfo::exists(target)) {
        refuse(QCoreApplication::translate("Tarvik::AllCollectionRename", "TheNameAlreadyExists"));
        return;
    }
    if (!QDir().rename(library, target)) {
        refuse(QCoreApplication::translate("Tarvik::AllCollectionRename", "RenameFailedjTPJxaxxtS"));
        return;
    }
    // The new location is not stored here; the signal hands the full new path to its receivers. It
    // is sent only after the folder has been renamed and before the dialog closes.
    emit signalAllCollectionRenamed(target);
    CBaseDialogWithBottom::accept();
}

// ---- RenameDialog ----

RenameDialog::RenameDialog(QWidget* parent) : QWidget(parent)
{
    // This is only the form with the two fields. It has no buttons and is placed in a dialog by
    // makeRenameMaterialsDialog().
    setObjectName(QStringLiteral("RenameDialog"));
    resize(367, 307);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    grid->addItem(new QSpacerItem(20, 81, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 3);
    // Fixed spacers at both sides of each input row hold the fields in place, while the expanding
    // ones in the first and last rows share the spare height and centre the form vertically.
    grid->addItem(new QSpacerItem(53, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    grid->addWidget(label(this, "PrefixLabel", QCoreApplication::translate("Tarvik::RenameDialog", "NamePrefixtPTXGFVfzW")), 1, 1, 1, 2);
    m_factoryEdit = new BrixControl::CLineEdit(this);
    m_factoryEdit->setObjectName(QStringLiteral("FactoryLineEdit"));
    m_factoryEdit->setPlaceholderText(QCoreApplication::translate("Tarvik::RenameDialog", "TheFactoryhQBDlWiwkD"));
    grid->addWidget(m_factoryEdit, 1, 3, 1, 2);
    grid->addItem(new QSpacerItem(72, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 5);
    grid->addItem(new QSpacerItem(53, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 2, 0);
    grid->addWidget(label(this, "SuffixLabel", QCoreApplication::translate("Tarvik::RenameDialog", "NameStartSuffixBDztRnyqET")), 2, 1);
    m_numEdit = new BrixControl::CLineEdit(this);
    m_numEdit->setObjectName(QStringLiteral("NumLineEdit"));
    // Only a placeholder: if the field is left empty, renameRule() returns an empty string for the
    // number and not "001".
    m_numEdit->setPlaceholderText(QStringLiteral("001"));
    grid->addWidget(m_numEdit, 2, 3, 1, 2);
    grid->addItem(new QSpacerItem(72, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 2, 5);
    grid->addItem(new QSpacerItem(58, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 3, 1);
    grid->addWidget(label(this, "ExampleLabel", QCoreApplication::translate("Tarvik::RenameDialog", "ExampleFactoryPpragkoEEG")), 3, 3, 1, 2);
    grid->addItem(new QSpacerItem(20, 80, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 3);
}

// Returns the prefix first and the starting number second, exactly as typed. Nothing is checked or
// converted, so the caller has to deal with empty texts and with a number field that holds no
// number.
QPair<QString, QString> RenameDialog::renameRule() const
{
    return {m_factoryEdit->text(), m_numEdit->text()};
}

// Wraps the form in a dialog with a title and two buttons and returns it without showing it. The
// caller runs the dialog and keeps its own pointer to the form, from which it reads renameRule()
// once the user has confirmed.
BrixControl::CSpecialDialogWithBottom* makeRenameMaterialsDialog(RenameDialog* form, QWidget* parent)
{
    auto* dialog = new BrixControl::CSpecialDialogWithBottom(parent);
    dialog->setObjectName(QStringLiteral("RenameMaterialsDialog"));
    // The form becomes the dialog's content, so each dialog needs a form of its own.
    dialog->SetContentWnd(form);
    dialog->SetCloseBtnVisible(true);
    dialog->setBtnSize(96, 32);
    dialog->setFixedSize(480, 252);
    dialog->SetTitle(QCoreApplication::translate("Tarvik::RenameDialog", "RenamingOfMaterialmcbOQrSfnJ"));
    dialog->setTitleHeight(36);
    dialog->SetConfirmBtnVisible(true);
    dialog->SetCancelBtnVisible(true);
    dialog->SetYesAndNoText(QCoreApplication::translate("Tarvik::RenameDialog", "ConfirmVRJ8P15E"),
                            QCoreApplication::translate("Tarvik::RenameDialog", "UndoMerge"));
    return dialog;
}

} // namespace Tarvik
