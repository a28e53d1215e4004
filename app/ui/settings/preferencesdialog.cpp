/*
 * Lets the user choose units, the report template mode and two folders, and stores them on
 * confirmation. Each unit is held as a saved and a pending value: the combo slots change only the
 * pending one, and confirm() writes and announces those that differ. The folders are checked
 * first, and nothing about units is stored until both pass. A new library folder travels through
 * signalManagePathChanged to onManagePathChanged(), which stores it, while the capture folder is
 * stored by its own check. Cancelling selects the saved units again, which resets the pending
 * values through the same combo slots.
 */
#include "app/ui/settings/preferencesdialog.h"

#include "app/ui/ExportReport/templateMgr/choosetemplatedialog.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/mainframe/mainframeaccess.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "core/app/tserver.h"
#include "core/files/filehelpers.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListView>
#include <QSpacerItem>

namespace Tarvik {

namespace {

// The form's texts are looked up in the form's own context.
QString preferencesFormText(const char* key)
{
    return QCoreApplication::translate("PreferencesDialog", key);
}

BrixControl::CLabel* fieldLabel(QWidget* parent, const char* name, const char* key)
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(50);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setText(preferencesFormText(key));
    return label;
}

// Returns the pointer it was given with its own type, so a field can be created, named and sized
// in one expression and still be assigned to a member of the concrete class.
template <typename Field>
Field* sizedField(Field* field, const char* name)
{
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumSize(235, 32);
    field->setFixedHeight(32);
    return field;
}

// Any entry apart from "." and "..", hidden ones included.
bool holdsEntries(const QString& path)
{
    // An empty path has to be caught here because QDir treats it as the current directory, whose
    // entries would then be counted. A folder that does not exist counts as holding nothing.
    if (path.isEmpty())
        return false;
    const QDir dir(path);
    return dir.exists()
        && !dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

// One leading "/" is the root of a Linux path and is not counted; every other separator must
// stand between two parts, or end the text.
bool separatorsWellFormed(const QString& text)
{
    QString path = QDir::fromNativeSeparators(text);
    if (path.startsWith(QLatin1Char('/')) && !path.startsWith(QStringLiteral("//")))
        path.remove(0, 1);
    // Empty parts are skipped, so a doubled separator shows up as one separator too many. "/a/b"
    // becomes "a/b" with 2 parts and 1 separator and passes; "/a/b/" has 2 and 2 and passes
    // because it ends in a separator; "/a//b" has 2 parts but 2 separators where 1 is expected,
    // and fails. Text starting with "//" keeps both and fails too.
    const int parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts).size();
    const int separators = path.count(QLatin1Char('/'));
    return separators == (path.endsWith(QLatin1Char('/')) ? parts : parts - 1);
}

QString withoutTrailingSeparator(const QString& text)
{
    QString path = QDir::fromNativeSeparators(text);
    // The length test keeps a lone "/" intact, which would otherwise become an empty path. Only
    // one separator is cut, as callers have already refused doubled ones.
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    setObjectName(QStringLiteral("PreferencesDialog"));
    InternationalSetting international;
    // The saved and the pending value both start from the stored setting, so confirm() sees no
    // difference for a unit the user never touches and neither writes nor announces it.
    m_temp = {int(international.tempUnit()), int(international.tempUnit())};
    m_dist = {int(international.lengthUnit()), int(international.lengthUnit())};
    m_area = {int(international.areaUnit()), int(international.areaUnit())};
    m_range = {int(international.tempRangeRelev()), int(international.tempRangeRelev())};
    m_currentManagePath = LocationsSetting().managePath();
    m_previousManagePath = m_currentManagePath;
    setupUi();

    m_templateGroup = new QButtonGroup(this);
    // confirm() recognises the "each time" mode by the button id 1, so the ids given here and the
    // test there have to change together.
    m_templateGroup->addButton(m_eachTimeSelBtn, 1);
    m_templateGroup->addButton(m_useDefaultBtn, 2);

    // The row with the default template is hidden by hand here, because the toggled() signal is
    // not connected yet and onEachTimeToggled() does not run for this first selection.
    if (AccessibilitySetting().reportTemplate().notRemembered) {
        setFixedSize(500, 524);
        m_eachTimeSelBtn->setChecked(true);
        m_defaultLabel->hide();
        m_changeDefaultBtn->hide();
    } else {
        setFixedSize(500, 572);
        m_useDefaultBtn->setChecked(true);
    }

    SetYesAndNoText(tr("Confirm"), tr("UndoMerge"));
    SetCloseBtnVisible(true);
    SetTitle(tr("SetUpThekMNhqVNpTSQdmusJ"));
    fillCombos();
    m_areaUnitLabel->setText(tr("AreaMLIFDzKQL"));
    m_areaUnitLabel->setToolTip(tr("AreaMLIFDzKQL"));
    m_pathEdit->setPath(m_currentManagePath);
    selectSavedUnits();

    QString capPath = UserDataRecord().capPicturePath();
    if (capPath.isEmpty())
        capPath = LocationsSetting::capturesDir();
    // The folder is created before it is shown, since checkCapPicPath() refuses one that does not
    // exist and the user could not confirm the dialog with an untouched default. The path is not
    // written to the user record until that check passes.
    if (!QDir(capPath).exists())
        QDir().mkpath(capPath);
    m_capPicPathEdit->setPath(capPath);
    m_capPicPathEdit->setReadOnly(true);

    // The combos are connected only after they have been filled and the saved entries selected.
    // Adding the first entry to an empty combo box makes index 0 current and emits
    // currentIndexChanged(0), which would overwrite the pending temperature code with 1.
    connect(m_tempUnitComb, qOverload<int>(&QComboBox::currentIndexChanged), this, &PreferencesDialog::onTempComboChange);
    connect(m_distUnitComb, qOverload<int>(&QComboBox::currentIndexChanged), this, &PreferencesDialog::onDistComboChange);
    connect(m_areaUnitComb, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PreferencesDialog::onAreaUnitComboChange);
    connect(this, &PreferencesDialog::signalManagePathChanged, this, &PreferencesDialog::onManagePathChanged);
    connect(m_changeDefaultBtn, &QPushButton::clicked, this, &PreferencesDialog::onChangeDefaultTemplates);
    connect(m_eachTimeSelBtn, &QAbstractButton::toggled, this, &PreferencesDialog::onEachTimeToggled);
    // The cast yields null when the application object is of another class. The dialog then works
    // as usual, but its unit signals are not passed on to the rest of the program from here.
    if (auto* server = qobject_cast<TServer*>(QCoreApplication::instance())) {
        connect(this, &PreferencesDialog::signalTempUnitChanged, server, &TServer::signalTempUnitChanged);
        connect(this, &PreferencesDialog::signalDistUnitChanged, server, &TServer::signalDistUnitChanged);
        connect(this, &PreferencesDialog::signalAreaUnitChanged, server, &TServer::signalAreaUnitChanged);
    }
    // The bottom buttons do what they say: confirm stores and closes when the folders pass,
    // cancel puts the saved units back and closes.
    ReConnect(GetConfirmBtn(), SIGNAL(clicked()), this, SLOT(onConfirmPressed()));
    ReConnect(GetCancelBtn(), SIGNAL(clicked()), this, SLOT(onCancelPressed()));
}

PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::setupUi()
{
    QWidget* form = GetSetUpUiWidget();
    form->resize(516, 440);
    m_grid = new QGridLayout(form);
    m_grid->setObjectName(QStringLiteral("gridLayout"));
    m_grid->setSpacing(6);
    m_grid->setVerticalSpacing(15);
    m_grid->setContentsMargins(36, 10, 24, 0);

    // QT_TRANSLATE_NOOP returns its key unchanged and only marks it for the translation tools,
    // which cannot find a key that reaches translate() as a variable. A key added without the
    // marker would be left out of the collected texts.
    auto* preferences = new BrixControl::CLabel(preferencesFormText(QT_TRANSLATE_NOOP("PreferencesDialog", "PreferencesvuVjVgezn")), form);
    preferences->setObjectName(QStringLiteral("preferencesLabel"));
    preferences->setFixedSize(204, 20);
    m_grid->addWidget(preferences, 0, 0, 1, 3);

    auto* forReports = fieldLabel(form, "forNewReportsLabel", QT_TRANSLATE_NOOP("PreferencesDialog", "ForNewReportsHKUqHjSYVu"));
    forReports->setMinimumSize(120, 32);
    m_grid->addWidget(forReports, 1, 0);
    m_eachTimeSelBtn = new BrixControl::CRadioButton(form);
    m_eachTimeSelBtn->setObjectName(QStringLiteral("eachTimeSelBtn"));
    m_eachTimeSelBtn->setMinimumSize(150, 32);
    m_eachTimeSelBtn->setText(preferencesFormText(QT_TRANSLATE_NOOP("PreferencesDialog", "EachTimeYouSelectdGUQVslgaV")));
    m_grid->addWidget(m_eachTimeSelBtn, 1, 1);
    m_useDefaultBtn = new BrixControl::CRadioButton(form);
    m_useDefaultBtn->setObjectName(QStringLiteral("useDefaultBtn"));
    m_useDefaultBtn->setMinimumSize(80, 32);
    m_useDefaultBtn->setText(preferencesFormText(QT_TRANSLATE_NOOP("PreferencesDialog", "Default")));
    m_grid->addWidget(m_useDefaultBtn, 1, 2);

    m_defaultLabel = fieldLabel(form, "CLabel_5", QT_TRANSLATE_NOOP("PreferencesDialog", "TheDefaultSettingsGDgtjqehFi"));
    m_defaultLabel->setMinimumSize(120, 32);
    m_grid->addWidget(m_defaultLabel, 2, 0);
    m_changeDefaultBtn = new BrixControl::CPushButton(form);
    m_changeDefaultBtn->setObjectName(QStringLiteral("changeDefaultBtn"));
    m_changeDefaultBtn->setMinimumSize(96, 32);
    m_changeDefaultBtn->setText(preferencesFormText(QT_TRANSLATE_NOOP("PreferencesDialog", "ChangeTheDefaultSaIJIHbMsk")));
    m_grid->addWidget(m_changeDefaultBtn, 2, 1);
    m_grid->addItem(new QSpacerItem(111, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);

    auto* unitsLabel = new BrixControl::CLabel(preferencesFormText(QT_TRANSLATE_NOOP("PreferencesDialog", "TheUnitSetUpzgBLeBmQaN")), form);
    unitsLabel->setObjectName(QStringLiteral("unitSetLabel"));
    unitsLabel->setMinimumSize(50, 20);
    unitsLabel->setMaximumHeight(20);
    m_grid->addWidget(unitsLabel, 3, 0, 1, 3);

    m_tempUnitLabel = fieldLabel(form, "tempUnitLabel", QT_TRANSLATE_NOOP("PreferencesDialog", "Thermometry"));
    m_tempUnitLabel->setProperty("strText", m_tempUnitLabel->text());
    m_grid->addWidget(m_tempUnitLabel, 4, 0);
    m_tempUnitComb = sizedField(new BrixControl::CBaseComboBox(form), "tempUnitComb");
    m_grid->addWidget(m_tempUnitComb, 4, 1, 1, 2);

    m_distUnitLabel = fieldLabel(form, "distUnitLabel", QT_TRANSLATE_NOOP("PreferencesDialog", "Distance"));
    m_grid->addWidget(m_distUnitLabel, 5, 0);
    m_distUnitComb = sizedField(new BrixControl::CBaseComboBox(form), "distUnitComb");
    m_grid->addWidget(m_distUnitComb, 5, 1, 1, 2);

    m_areaUnitLabel = fieldLabel(form, "pAreaUnitLabel", QT_TRANSLATE_NOOP("PreferencesDialog", "AreaMLIFDzKQL"));
    m_areaUnitLabel->setToolTip(preferencesFormText(QT_TRANSLATE_NOOP("PreferencesDialog", "AreaMLIFDzKQL")));
    m_grid->addWidget(m_areaUnitLabel, 6, 0);
    m_areaUnitComb = sizedField(new BrixControl::CBaseComboBox(form), "pAreaUnitComboBox");
    m_grid->addWidget(m_areaUnitComb, 6, 1, 1, 2);

    auto* pathLabel = new BrixControl::CLabel(preferencesFormText(QT_TRANSLATE_NOOP("PreferencesDialog", "The path setName")), form);
    pathLabel->setObjectName(QStringLiteral("pathSetLabel"));
    pathLabel->setMinimumWidth(50);
    pathLabel->setMaximumHeight(20);
    m_grid->addWidget(pathLabel, 7, 0, 1, 3);

    m_grid->addWidget(fieldLabel(form, "picPathLabel", QT_TRANSLATE_NOOP("PreferencesDialog", "MaterialLibraryPathmBgjKbsPhx")), 8, 0);
    m_pathEdit = sizedField(new PathSelectLineEdit(form), "pPathSelectEidt");
    m_grid->addWidget(m_pathEdit, 8, 1, 1, 2);
    m_grid->addWidget(fieldLabel(form, "picPathLabel_2", QT_TRANSLATE_NOOP("PreferencesDialog", "CapturePicturePathName")), 9, 0);
    m_capPicPathEdit = sizedField(new PathSelectLineEdit(form), "pCapPicPathSelectEidt");
    m_grid->addWidget(m_capPicPathEdit, 9, 1, 1, 2);
}

// The order of the entries is part of the contract with the index functions below: the position in
// the list is what becomes a unit code. Adding or moving an entry means changing the mapping, and
// the entry counts 2 and 3 used for distance and area, along with it. Each text is repeated as a
// tool tip for its entry.
void PreferencesDialog::fillCombos()
{
    const auto fill = [this](BrixControl::CBaseComboBox* combo, std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            const QString text = tr(key);
            combo->addItem(text);
            combo->setItemData(combo->count() - 1, text, Qt::ToolTipRole);
        }
    };
    fill(m_tempUnitComb, {QT_TR_NOOP("KelvinKIVkWAcJKgFbyePT"), QT_TR_NOOP("CIquFpdCl"),
                          QT_TR_NOOP("DegreesFahrenheitlIhrczCprZa")});
    fill(m_distUnitComb, {QT_TR_NOOP("TheMetricSystem"), QT_TR_NOOP("TheImperial")});
    fill(m_areaUnitComb, {QT_TR_NOOP("MmSquarediuVaJgFEpX"), QT_TR_NOOP("MSquaredvoOkclKZhr"),
                          QT_TR_NOOP("FtSquaredjlOBhbMwV")});
}

// The stored codes and the list order differ for the first two entries: code 0 is shown at index 1
// and code 1 at index 0, while 2 stays in place. An unknown code gives -1, which leaves the combo
// box without a selection. Since the mapping only swaps a pair, applying it twice returns the
// start value: 0 to 1 to 0.
int PreferencesDialog::tempIndexOfCode(int code)
{
    switch (code) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 2;
    default: return -1;
    }
}

int PreferencesDialog::tempCodeOfIndex(int index)
{
    return tempIndexOfCode(index); // the mapping is its own inverse
}

// For distance and area the code is the index itself, and only the range is checked. With 2
// entries, codes 0 and 1 pass and 2 becomes -1. The same function serves both directions: for a
// stored code when selecting, and for a combo index when reading the choice.
int PreferencesDialog::listIndexOfCode(int code, int entries)
{
    return code >= 0 && code < entries ? code : -1;
}

void PreferencesDialog::selectSavedUnits()
{
    m_tempUnitComb->setCurrentIndex(tempIndexOfCode(m_temp.saved));
    m_distUnitComb->setCurrentIndex(listIndexOfCode(m_dist.saved, 2));
    m_areaUnitComb->setCurrentIndex(listIndexOfCode(m_area.saved, 3));
}

// Only the pending value changes here; the setting is untouched until confirm(). Choosing index 1
// makes code 0 pending. Index -1, sent when the selection is cleared, maps to -1 and is ignored,
// so the pending value stays a valid code.
void PreferencesDialog::onTempComboChange(int index)
{
    const int code = tempCodeOfIndex(index);
    if (code >= 0)
        m_temp.pending = code;
}

void PreferencesDialog::onDistComboChange(int index)
{
    if (listIndexOfCode(index, 2) >= 0)
        m_dist.pending = index;
}

void PreferencesDialog::onAreaUnitComboChange(int index)
{
    if (listIndexOfCode(index, 3) >= 0)
        m_area.pending = index;
}

void PreferencesDialog::onTempRangeRelevComboChange(int index)
{
    if (index == 0 || index == 1)
        m_range.pending = index;
}

// Runs as the slot of the dialog's own signal, sent by checkManagePath(). The previous path has to
// be copied before the current one is overwritten. The setting is written before the second signal
// goes out, so its receivers can already read the new folder from it.
void PreferencesDialog::onManagePathChanged(QString newPath)
{
    m_previousManagePath = m_currentManagePath;
    m_currentManagePath = newPath;
    LocationsSetting().setManagePath(newPath);
    emit signalMagmtPathChaged(newPath);
}

// Always returns false, so that a check can report its message and leave in a single return
// statement. The message is also kept in m_lastMessage, and the tool tip appears at the top left
// corner of the field that has to be corrected.
bool PreferencesDialog::fail(PathSelectLineEdit* edit, const QString& message)
{
    m_lastMessage = message;
    edit->setFocus();
    BrixControl::CToolTip::showText(edit->mapToGlobal(QPoint(0, 0)), message, edit);
    return false;
}

// The message of an earlier attempt is cleared first, so it is empty after a successful run. The
// tests go from the text itself to the folder on disk, and the first failure ends the run with the
// focus on the field concerned.
bool PreferencesDialog::checkManagePath()
{
    m_lastMessage.clear();
    const QString text = m_pathEdit->text();
    if (text.isEmpty())
        return fail(m_pathEdit, tr("TheFilePathCannotBeEmptyTEYIDVJX"));
    if (!QDir(text).exists())
        return fail(m_pathEdit, tr("ThePathIsInvalid"));
    if (!separatorsWellFormed(text))
        return fail(m_pathEdit, tr("ThePathIsInvalid"));
    const QString folder = withoutTrailingSeparator(text);
    // The stricter tests apply only to a folder that differs from the current one. Without this
    // condition, a library that already holds materials would fail the emptiness tests below, and
    // the dialog could not be confirmed even when only a unit was changed.
    if (QDir(folder) != QDir(m_currentManagePath)) {
        if (!isFileReadable(folder))
            return fail(m_pathEdit, tr("TheDirectoryWhereThefNTrHDX"));
        if (!isFileWritable(folder))
            return fail(m_pathEdit, tr("TheDirectoryWhereTheqiJwDGxr"));
        if (!hasEnoughDiskSpace(folder, 0))
            return fail(m_pathEdit, tr("TheDirectoryWhereTheUSEasehT"));
        if (holdsEntries(folder))
            return fail(m_pathEdit, tr("TheNewMaterialLibrarqjdvNcjR"));
        // A library that holds materials is not moved here: nothing would move it, and the
        // dialog would close as if it had.
        if (holdsEntries(m_currentManagePath))
            return fail(m_pathEdit, tr("PreferencesLibraryNotEmpty"));
        // The slot is connected within the same object and thread, so it runs before emit returns.
        // From then on m_currentManagePath is the new folder, and checking the same text again
        // skips this block.
        emit signalManagePathChanged(folder);
    }
    return checkCapPicPath();
}

// Unlike the library folder, this one may already hold files, and the tests run even when the path
// has not changed, since the folder may have been removed or locked since it was last stored. The
// path is written to the user record as soon as they pass.
bool PreferencesDialog::checkCapPicPath()
{
    const QString text = m_capPicPathEdit->text();
    if (text.isEmpty())
        return fail(m_capPicPathEdit, tr("TheFilePathCannotBeEmptyTEYIDVJX"));
    if (!QDir(text).exists())
        return fail(m_capPicPathEdit, tr("ThePathIsInvalid"));
    if (!isFileReadable(text))
        return fail(m_capPicPathEdit, tr("TheDirectoryWhereThefNTrHDX"));
    if (!isFileWritable(text))
        return fail(m_capPicPathEdit, tr("TheDirectoryWhereTheqiJwDGxr"));
    if (!hasEnoughDiskSpace(text, 10))
        return fail(m_capPicPathEdit, tr("TheDirectoryWhereTheUSEasehT"));
    UserDataRecord().setCapPicturePath(text);
    return true;
}

// Closes the dialog only when both folders pass. It stores the folders through the checks but
// leaves the units alone; those are written by confirm(), which the confirm button uses.
void PreferencesDialog::accept()
{
    if (checkManagePath())
        QDialog::accept();
}

// The folder checks come first, so a refused folder returns before any unit is written and the
// dialog stays open. Returns true when nothing had changed as well, so the caller can close either
// way.
bool PreferencesDialog::confirm()
{
    if (!checkManagePath())
        return false;
    // Each unit follows the same order: write the setting, move saved up to pending, then emit.
    // Receivers that read the setting therefore find the new unit, and a second confirm() sends
    // nothing. Going from code 0 to 1 writes 1, sets saved to 1 and emits (0, 1), which is why the
    // old value is kept aside before it is overwritten.
    if (m_dist.pending != m_dist.saved) {
        InternationalSetting().setLengthUnit(InternationalSetting::MetricSystemEnum(m_dist.pending));
        const int previous = m_dist.saved;
        m_dist.saved = m_dist.pending;
        emit signalDistUnitChanged(InternationalSetting::MetricSystemEnum(previous),
                                   InternationalSetting::MetricSystemEnum(m_dist.pending));
    }
    if (m_temp.pending != m_temp.saved) {
        InternationalSetting().setTempUnit(InternationalSetting::TempUnitEnum(m_temp.pending));
        const int previous = m_temp.saved;
        m_temp.saved = m_temp.pending;
        emit signalTempUnitChanged(InternationalSetting::TempUnitEnum(previous),
                                   InternationalSetting::TempUnitEnum(m_temp.pending));
    }
    if (m_area.pending != m_area.saved) {
        InternationalSetting().setAreaUnit(InternationalSetting::AreaUnitEnum(m_area.pending));
        const int previous = m_area.saved;
        m_area.saved = m_area.pending;
        emit signalAreaUnitChanged(InternationalSetting::AreaUnitEnum(previous),
                                   InternationalSetting::AreaUnitEnum(m_area.pending));
    }
    if (m_range.pending != m_range.saved) {
        InternationalSetting().setTempRangeRelev(InternationalSetting::TempRangeRelevanceEnum(m_range.pending));
        const int previous = m_range.saved;
        m_range.saved = m_range.pending;
        emit signalTempRangeRelevanceChanged(InternationalSetting::TempRangeRelevanceEnum(previous),
                                             InternationalSetting::TempRangeRelevanceEnum(m_range.pending));
    }
    if (auto* editor = qobject_cast<ExportReportWidget*>(mainFrameExportReportWidget())) {
        // The editor's current template info is read, changed in this one field and handed back,
        // so a template picked through onChangeDefaultTemplates() is kept.
        ReportTemplateInfo info = editor->currentTemplateInfo();
        info.notRemembered = m_templateGroup->checkedId() == 1;
        editor->setCurrentTemplateInfo(info);
    }
    return true;
}

void PreferencesDialog::onConfirmBtnClicked()
{
    confirm();
}

void PreferencesDialog::onCancelBtnClicked()
{
    // Selecting the saved entries fires the combo slots, and these set the pending values back to
    // the saved ones. A combo box that already shows its saved entry emits nothing and needs no
    // reset.
    selectSavedUnits();
    m_pathEdit->setText(m_currentManagePath);
}

// Calls the base class accept() directly, because this class's own accept() would run the folder
// checks a second time after confirm() has passed them.
void PreferencesDialog::onConfirmPressed()
{
    if (confirm())
        QDialog::accept();
}

void PreferencesDialog::onCancelPressed()
{
    onCancelBtnClicked();
    reject();
}

// Listening to this one button is enough: the two radio buttons share an exclusive group, so
// choosing the other one unchecks this one and the slot runs with false. The choice reaches the
// editor only in confirm().
void PreferencesDialog::onEachTimeToggled(bool checked)
{
    m_defaultLabel->setVisible(!checked);
    m_changeDefaultBtn->setVisible(!checked);
    setFixedHeight(checked ? 484 : 532);
}

void PreferencesDialog::onChangeDefaultTemplates()
{
    ChooseTemplateDialog chooser;
    chooser.rememberBox()->hide();
    // The box for remembering the choice is hidden, as this dialog has its own radio buttons for
    // that. Its connections to the chooser are cut too, so the hidden box cannot act on the
    // chooser.
    disconnect(chooser.rememberBox(), nullptr, &chooser, nullptr);
    chooser.contentList()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chooser.contentList(), &QWidget::customContextMenuRequested, &chooser, &ChooseTemplateDialog::onShowMenu);
    auto* editor = qobject_cast<ExportReportWidget*>(mainFrameExportReportWidget());
    if (!editor)
        return;
    if (editor->templateMgr())
        chooser.setTemplateMgr(editor->templateMgr());
    // An accepted template goes to the editor at once and does not wait for confirm(). Closing the
    // chooser in another way leaves the editor's template as it was.
    if (chooser.exec() == QDialog::Accepted)
        editor->setCurrentTemplateInfo(chooser.selectedTemplateInfo());
}

} // namespace Tarvik
