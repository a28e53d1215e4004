/*
 * Edits one ExportTempMatrixOptions record, m_options, through check boxes, a name field and a
 * folder field. Data flows both ways: setOptions stores a record and refreshWidgets shows it,
 * while the change signal of each widget writes its own member back at once. updateEnabled works
 * out from the record which boxes can be used and whether Confirm can. Confirm runs checkInput on
 * the texts of the two fields and accepts when it passes. Since edits reach the record before any
 * check, options() also returns them after a cancelled dialog, so a caller must look at the
 * dialog's result first.
 */
#include "app/ui/MaterialTakedAnalyze/dialogs/exporttempmatrix.h"

#include "app/ui/MaterialTakedAnalyze/dialogs/exportfieldchecks.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QPixmap>
#include <QSpacerItem>
#include <QToolButton>

// Q_INIT_RESOURCE must be used outside any namespace. The folder icon lives with the chart panel.
static void initExportTempMatrixResources()
{
    Q_INIT_RESOURCE(publicchart);
}

namespace Tarvik {

namespace {

// The size is fixed, so the tooltip carries the whole text in case a translation is wider than 120
// pixels.
BrixControl::CLabel* formLabel(const char* objectName, const QString& text, QWidget* parent)
{
    auto* label = new BrixControl::CLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFixedSize(120, 32);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setToolTip(text);
    return label;
}

BrixControl::CCheckBox* checkBox(const char* objectName, const QString& text, QWidget* parent)
{
    auto* box = new BrixControl::CCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setToolTip(text);
    return box;
}

} // namespace

// Every member takes part, so a new one must be added here too; operator!= is built on this
// result. Paths compare as plain text: "/out" and "/out/" count as different.
bool ExportTempMatrixOptions::operator==(const ExportTempMatrixOptions& other) const
{
    return name == other.name && path == other.path && globalMatrix == other.globalMatrix && ruleMatrix == other.ruleMatrix
           && globalTempInfo == other.globalTempInfo && globalDetailInfo == other.globalDetailInfo
           && ruleTempInfo == other.ruleTempInfo && ruleDetailInfo == other.ruleDetailInfo;
}

ExportTempMatrix::ExportTempMatrix(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    // Must run before the folder button's pixmap is loaded further down.
    initExportTempMatrixResources();
    setObjectName(QStringLiteral("ExportTempMatrix"));
    QWidget* form = GetSetUpUiWidget();
    auto* outer = new QGridLayout(form);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    // The spacers frame the form: the fixed ones in columns 0 and 3 keep it off the sides, and the
    // expanding one in row 2 takes the spare height.
    outer->addItem(new QSpacerItem(20, 32, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 1, 1, 2);
    outer->addItem(new QSpacerItem(45, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    outer->addItem(new QSpacerItem(112, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 3);
    outer->addItem(new QSpacerItem(20, 68, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1, 1, 2);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    outer->addLayout(grid, 1, 1, 1, 2);

    // Looks texts up in the context "ExportTempMatrix", while tr() in this class uses the class
    // name with its namespace. Moving a text from one to the other changes where its translation
    // is searched for.
    const auto formText = [](const char* key) { return QCoreApplication::translate("ExportTempMatrix", key); };
    grid->addWidget(formLabel("exportLabel", formText("Export"), form), 0, 0);
    m_globalMatrix = checkBox("globelMatrixCheckBox", formText("TheGlobalMatrixDHxqIORjOg"), form);
    m_globalMatrix->setFixedHeight(32);
    grid->addWidget(m_globalMatrix, 0, 1, 1, 2);
    // Makes column 1 at least 15 pixels wide as an indent. The matrix boxes and the two fields
    // span columns 1 and 2, while the information boxes sit in column 2 and so appear set in under
    // their matrix box.
    grid->addItem(new QSpacerItem(15, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 1);
    m_tempInfo = checkBox("tempInfoCheckBox", formText("TemperatureMeasuremeFHfJgxHq"), form);
    m_tempInfo->setFixedSize(240, 24);
    grid->addWidget(m_tempInfo, 1, 2);
    m_picInfo = checkBox("picInfoCheckBox", formText("DetailInfo"), form);
    m_picInfo->setFixedSize(240, 24);
    grid->addWidget(m_picInfo, 3, 2);
    m_ruleMatrix = checkBox("ruleMatrixCheckBox", formText("RegularTemperatureMabIukWDZU"), form);
    m_ruleMatrix->setFixedHeight(32);
    grid->addWidget(m_ruleMatrix, 4, 1, 1, 2);
    m_ruleTempInfo = checkBox("regularTempInfoCheckBox", formText("TemperatureMeasuremeFHfJgxHq"), form);
    m_ruleTempInfo->setFixedHeight(24);
    grid->addWidget(m_ruleTempInfo, 5, 2);
    m_rulePicInfo = checkBox("regularPicInfoCheckBox", formText("DetailInfo"), form);
    m_rulePicInfo->setFixedHeight(24);
    grid->addWidget(m_rulePicInfo, 6, 2);

    grid->addWidget(formLabel("nameLabel", formText("Name"), form), 7, 0);
    m_name = new BrixControl::CLineEdit(form);
    m_name->setObjectName(QStringLiteral("nameLineEdit"));
    m_name->setFixedSize(240, 32);
    m_name->setMaxLength(kMaxNameLength);
    grid->addWidget(m_name, 7, 1, 1, 2);

    grid->addWidget(formLabel("pathLabel", formText("LocationSLYKJQ8Q"), form), 8, 0);
    m_path = new BrixControl::CFixedContentLineEdit(form);
    m_path->setObjectName(QStringLiteral("pathLineEdit"));
    m_path->setFixedSize(240, 32);
    m_path->setMaxLength(kMaxFolderLength);
    grid->addWidget(m_path, 8, 1, 1, 2);

    setFixedSize(529, 422);
    SetTitle(tr("DerivedTemperatureMaCVqxhyJt"));
    SetCloseBtnVisible(true);
    setBtnLayout(12, 12, 12, 12);

    // The stored folder as it is ("/" separators); setting it before the connections leaves
    // the held path empty.
    const QString stored = LocationsSetting().exportTempMatrixPath();
    m_path->setText(stored);
    m_path->setToolTip(stored);
    m_path->SetButtonPixmap(1, QPixmap(QString::fromLatin1(kExportFolderIcon)));
    m_path->button(1)->setObjectName(QStringLiteral("pathButton"));
    m_path->SetButtonVisible(1, true);
    if (!stored.isEmpty() && !QFileInfo(stored).isDir())
        QDir().mkdir(stored);

    SetConfirmBtnText(tr("Confirm"));
    SetCancelBtnText(tr("UndoMerge"));

    connect(m_globalMatrix, &QCheckBox::stateChanged, this, &ExportTempMatrix::onGlobelMatrixChanged);
    connect(m_ruleMatrix, &QCheckBox::stateChanged, this, &ExportTempMatrix::onRuleMatrixChanged);
    connect(m_tempInfo, &QCheckBox::stateChanged, this, &ExportTempMatrix::onTempInfoChanged);
    connect(m_picInfo, &QCheckBox::stateChanged, this, &ExportTempMatrix::onPicInfoChanged);
    connect(m_ruleTempInfo, &QCheckBox::stateChanged, this, &ExportTempMatrix::onRuleTempInfoChanged);
    connect(m_rulePicInfo, &QCheckBox::stateChanged, this, &ExportTempMatrix::onRuleTempPicInfoChanged);
    connect(m_name, &QLineEdit::textChanged, this, &ExportTempMatrix::onNameEditChanged);
    connect(m_path, &BrixControl::CFancyLineEdit::SignalRightButtonClicked, this, &ExportTempMatrix::onSelectFilePath);
    connect(m_path, &QLineEdit::textChanged, this, &ExportTempMatrix::onPathEditChanged);
    // Leads Confirm to checkInput before the dialog is accepted.
    ReConnect(GetConfirmBtn(), SIGNAL(clicked()), this, SLOT(onConfirmButtonClicked()));
    // No change signal has run yet. Both matrix flags start false, so this disables Confirm and
    // the four information boxes until a matrix is ticked.
    updateEnabled();
}

ExportTempMatrix::~ExportTempMatrix() = default;

ExportTempMatrixOptions ExportTempMatrix::options() const
{
    return m_options;
}

void ExportTempMatrix::setOptions(const ExportTempMatrixOptions& options)
{
    // The record is stored first because refreshWidgets takes its values from m_options.
    m_options = options;
    refreshWidgets();
}

// Adds a slash where the folder lacks one: "/out" and "/out/" with "a.csv" both give "/out/a.csv".
// No suffix is added, so the name must bring its own. filePath would return an absolute name
// without the folder, which is why checkInput has nameRefusal turn down separators first.
QString ExportTempMatrix::targetPath(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

void ExportTempMatrix::refreshWidgets()
{
    // Each widget's own signal writes the same value back; a copy keeps the set consistent.
    const ExportTempMatrixOptions held = m_options;
    m_globalMatrix->setChecked(held.globalMatrix);
    m_ruleMatrix->setChecked(held.ruleMatrix);
    m_tempInfo->setChecked(held.globalTempInfo);
    m_picInfo->setChecked(held.globalDetailInfo);
    m_ruleTempInfo->setChecked(held.ruleTempInfo);
    m_rulePicInfo->setChecked(held.ruleDetailInfo);
    m_name->setText(held.name);
    m_path->setText(held.path);
    m_path->setToolTip(held.path);
    m_options = held;
    // A box whose state does not change emits no signal, so the enabled states are brought up to
    // date here in any case.
    updateEnabled();
}

// Confirm needs at least one matrix, and the information boxes follow their own matrix. Disabling
// a box leaves its tick and its flag alone: with the global matrix off, globalTempInfo can still
// be true, so a reader of the options must test the matrix flag first.
void ExportTempMatrix::updateEnabled()
{
    GetConfirmBtn()->setEnabled(m_options.globalMatrix || m_options.ruleMatrix);
    m_tempInfo->setEnabled(m_options.globalMatrix);
    m_picInfo->setEnabled(m_options.globalMatrix);
    m_ruleTempInfo->setEnabled(m_options.ruleMatrix);
    m_rulePicInfo->setEnabled(m_options.ruleMatrix);
}

void ExportTempMatrix::onGlobelMatrixChanged(int state)
{
    // Any state other than Qt::Checked, the partial one included, counts as not ticked.
    m_options.globalMatrix = state == Qt::Checked;
    updateEnabled();
}

void ExportTempMatrix::onRuleMatrixChanged(int state)
{
    m_options.ruleMatrix = state == Qt::Checked;
    updateEnabled();
}

void ExportTempMatrix::onTempInfoChanged(int state)
{
    // The information flags enable nothing else, so this slot and the three like it leave out
    // updateEnabled.
    m_options.globalTempInfo = state == Qt::Checked;
}

void ExportTempMatrix::onPicInfoChanged(int state)
{
    m_options.globalDetailInfo = state == Qt::Checked;
}

void ExportTempMatrix::onRuleTempInfoChanged(int state)
{
    m_options.ruleTempInfo = state == Qt::Checked;
}

void ExportTempMatrix::onRuleTempPicInfoChanged(int state)
{
    m_options.ruleDetailInfo = state == Qt::Checked;
}

// Keeps the text as typed, blanks included; it is not judged until checkInput runs.
void ExportTempMatrix::onNameEditChanged(QString strName)
{
    m_options.name = strName;
}

void ExportTempMatrix::onPathEditChanged(QString strPath)
{
    m_options.path = strPath;
}

void ExportTempMatrix::onSelectFilePath()
{
    const QString chosen = BrixControl::chooseExistingFolder(this, tr("ChooseThePathrvTIdySvPfnjVtV"), m_options.path);
    // Tested before anything is stored, so a folder that is too long leaves both the record and
    // the field as they were. A cancelled choice is empty, has size 0 and goes on.
    if (chosen.size() > kMaxFolderLength) {
        ExportFieldChecks::warnFolderTooLong(this, QStringLiteral("ExportTempMatrixPathTooLong"));
        return;
    }
    QString folder = chosen.trimmed();
    // An empty choice keeps the held path. Otherwise the path is stored with a closing slash:
    // "/data/out" becomes "/data/out/", while "/" stays as it is.
    if (!folder.isEmpty()) {
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        m_options.path = folder;
    }
    // Brings the new path into the field and its tooltip; after an empty choice it just writes the
    // held values again.
    refreshWidgets();
}

// The focus goes to the refused field and the tip appears at its top left corner, so the user can
// correct the entry right there.
void ExportTempMatrix::refuse(QWidget* field, const QString& tip)
{
    field->setFocus();
    BrixControl::CToolTip::showText(field->mapToGlobal(QPoint(0, 0)), tip, field);
}

// Stops at the first refusal, name before folder, so one tip is shown at a time. That a matrix is
// ticked is not tested here; updateEnabled sees to it by disabling Confirm.
bool ExportTempMatrix::checkInput()
{
    const QString name = m_name->text();
    QString refusal = ExportFieldChecks::nameRefusal(name);
    if (!refusal.isEmpty()) {
        refuse(m_name, refusal);
        return false;
    }
    const QString folder = m_path->text();
    refusal = ExportFieldChecks::folderRefusal(folder, kMinFreeBytes);
    if (!refusal.isEmpty()) {
        refuse(m_path, refusal);
        return false;
    }
    // The question is asked when the target exists, and its answer then decides. Without such a
    // file the first operand is already true and no question appears.
    return !QFileInfo::exists(targetPath(folder, name))
           || ExportFieldChecks::askOverwrite(this, QStringLiteral("ExportTempMatrixOverwriteQuestion"));
}

// After a refusal or a declined overwrite the dialog stays open with the entries kept.
void ExportTempMatrix::onConfirmButtonClicked()
{
    if (checkInput())
        accept();
}

} // namespace Tarvik
