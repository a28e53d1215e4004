/*
 * Lets the user choose a kind of picture export, a base name and a folder, and turns them into up
 * to two file paths. The widgets themselves hold the state: onPicNameChanged writes the file names
 * into the preview labels, and thermalPath and visiblePath join that text with the folder field. A
 * caller fills the kind list with setHasVisible and the name with setName before showing the
 * dialog. Confirm runs checkInput and accepts when it passes; the kinds and paths can then be read
 * from the dialog.
 */
#include "app/ui/MaterialTakedAnalyze/dialogs/exportpicdialog.h"

#include "app/ui/MaterialTakedAnalyze/dialogs/exportfieldchecks.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

// Q_INIT_RESOURCE must be used outside any namespace; the static library's resource objects
// would be dropped by the linker otherwise. The folder icon lives with the chart panel.
static void initExportPicResources()
{
    Q_INIT_RESOURCE(exportpicdialog);
    Q_INIT_RESOURCE(publicchart);
}

namespace Tarvik {

namespace {

const char* const kAlertPicture = ":/Vintar/PublicSection/Images/PublicSection/icon_alert_info.png";
constexpr int kRowHeight = 28;

BrixControl::CLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new BrixControl::CLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(130);
    label->setFixedHeight(kRowHeight);
    label->setToolTip(text);
    return label;
}

// Starts without text; onPicNameChanged fills it, and joined reads the text back as a file name.
QLabel* preview(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setMinimumWidth(100);
    label->setMaximumWidth(500);
    label->setFixedHeight(kRowHeight);
    return label;
}

} // namespace

ExportPicDialog::ExportPicDialog(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    // Comes first because the folder icon below is loaded from these resources.
    initExportPicResources();
    setObjectName(QStringLiteral("ExportPicDialog"));
    QWidget* form = GetSetUpUiWidget();
    auto* grid = new QGridLayout(form);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(24, 16, 40, 8);

    grid->addWidget(caption(tr("DerivedTypeqNblxPyRgNqhwhD"), form), 0, 0);
    m_kinds = new BrixControl::CComboBox(form);
    m_kinds->setObjectName(QStringLiteral("exportKindList"));
    m_kinds->setFixedHeight(kRowHeight);
    grid->addWidget(m_kinds, 0, 1);

    grid->addWidget(caption(tr("ImageFileNameZoSTjJZAIZKeexd"), form), 1, 0);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    m_name = new BrixControl::CLineEdit(form);
    m_name->setObjectName(QStringLiteral("exportNameEdit"));
    m_name->setMaxLength(64);
    m_name->setFixedHeight(kRowHeight);
    // Lets eventFilter see a mouse press in the name field, which takes the alert icon away.
    m_name->installEventFilter(this);
    nameRow->addWidget(m_name);
    m_alert = new QLabel(form);
    m_alert->setObjectName(QStringLiteral("exportNameAlert"));
    m_alert->setFixedSize(24, 24);
    m_alert->setScaledContents(true);
    nameRow->addWidget(m_alert);
    grid->addLayout(nameRow, 1, 1);

    m_visibleCaption = caption(tr("The O.K. photonName"), form);
    grid->addWidget(m_visibleCaption, 2, 0);
    m_visiblePreview = preview(form);
    m_visiblePreview->setObjectName(QStringLiteral("exportVisibleName"));
    grid->addWidget(m_visiblePreview, 2, 1);

    m_thermalCaption = caption(tr("ThermalImageNamermvKywjGeRvm"), form);
    grid->addWidget(m_thermalCaption, 3, 0);
    m_thermalPreview = preview(form);
    m_thermalPreview->setObjectName(QStringLiteral("exportThermalName"));
    grid->addWidget(m_thermalPreview, 3, 1);

    grid->addWidget(caption(tr("LocationSLYKJQ8Q"), form), 4, 0);
    auto* folderRow = new QHBoxLayout;
    folderRow->setSpacing(6);
    m_folder = new BrixControl::CLineEdit(form);
    m_folder->setObjectName(QStringLiteral("exportFolderEdit"));
    m_folder->setMaxLength(kMaxFolderLength);
    m_folder->setFixedHeight(kRowHeight);
    folderRow->addWidget(m_folder);
    m_folderButton = new QPushButton(form);
    m_folderButton->setObjectName(QStringLiteral("exportFolderButton"));
    // The style's wide minimum of push buttons does not hold for this square icon button.
    m_folderButton->setStyleSheet(QStringLiteral("QPushButton { min-width: 24px; max-width: 24px; min-height: 24px; "
                                                 "max-height: 24px; padding: 0px; }"));
    m_folderButton->setFixedSize(24, 24);
    m_folderButton->setIcon(QIcon(QString::fromLatin1(kExportFolderIcon)));
    m_folderButton->setFlat(true);
    folderRow->addWidget(m_folderButton);
    grid->addLayout(folderRow, 4, 1);
    grid->setColumnStretch(1, 1);
    // Row 5 holds no widget and takes the spare height, so the rows above stay together at the
    // top.
    grid->setRowStretch(5, 1);

    SetTitle(tr("ExportPicture"));
    SetConfirmBtnText(tr("Confirm"));
    SetCancelBtnText(tr("UndoMerge"));
    SetCloseBtnVisible(true);
    setFixedSize(600, 350);

    // The stored export folder, created when it is missing.
    QString stored = LocationsSetting().exportPicPath();
    // mkpath also creates missing parent folders. Its result is not looked at: if it fails, the
    // folder check at confirm reports the folder as missing.
    if (!stored.isEmpty() && !QFileInfo(stored).isDir())
        QDir().mkpath(stored);
    setFolder(stored);

    connect(m_kinds, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ExportPicDialog::onPicTypeSelected);
    connect(m_folderButton, &QPushButton::clicked, this, &ExportPicDialog::onSelectSavedPath);
    // Connected in the constructor, so the first setName already fills both previews.
    connect(m_name, &QLineEdit::textChanged, this, &ExportPicDialog::onPicNameChanged);
    ReConnect(GetConfirmBtn(), SIGNAL(clicked()), this, SLOT(onConfirmButtonClicked()));
}

ExportPicDialog::~ExportPicDialog() = default;

void ExportPicDialog::setHasVisible(bool hasVisible)
{
    // Clearing and filling the list moves the current index, which would run onPicTypeSelected on
    // a half-filled list. The rows are shown or hidden directly below instead.
    const QSignalBlocker quiet(m_kinds);
    m_kinds->clear();
    if (hasVisible) {
        m_kinds->AddItem(tr("ThermalAndVisibleImaEPfhiJIh"), QString(), 0);
        m_kinds->AddItem(tr("OnlyThermalImagesCtKvLGdEfQV"), QString(), 1);
        m_kinds->AddItem(tr("Just visible light pName"), QString(), 2);
    } else {
        // This item sits at position 0 but carries kind 1, so isThermalIncluded gives true and
        // isVisibleIncluded gives false.
        m_kinds->AddItem(tr("OnlyThermalImagesCtKvLGdEfQV"), QString(), 1);
    }
    m_kinds->setCurrentIndex(0);
    m_visibleCaption->setVisible(hasVisible);
    m_visiblePreview->setVisible(hasVisible);
    m_thermalCaption->setVisible(true);
    m_thermalPreview->setVisible(true);
    m_kinds->setToolTip(m_kinds->currentText());
}

void ExportPicDialog::setName(const QString& name)
{
    m_name->setText(name);
    // setText emits no textChanged when the text stays the same, so the tooltip is set here as
    // well as in onPicNameChanged.
    m_name->setToolTip(name);
}

// Goes by the kind stored with the item, not by its position, because the one-item list has kind 1
// at position 0. Before setHasVisible has run the list is empty, the missing data reads as 0 and
// both pictures count as included.
bool ExportPicDialog::isThermalIncluded() const
{
    const int kind = m_kinds->currentData().toInt();
    return kind == 0 || kind == 1;
}

bool ExportPicDialog::isVisibleIncluded() const
{
    const int kind = m_kinds->currentData().toInt();
    return kind == 0 || kind == 2;
}

QString ExportPicDialog::folder() const
{
    return m_folder->text();
}

// filePath adds a slash where the folder lacks one: "/out" and "/out/" with "cat_IR.jpeg" both
// give "/out/cat_IR.jpeg".
QString ExportPicDialog::joined(const QLabel* preview) const
{
    return QDir(m_folder->text()).filePath(preview->text());
}

QString ExportPicDialog::thermalPath() const
{
    return joined(m_thermalPreview);
}

QString ExportPicDialog::visiblePath() const
{
    return joined(m_visiblePreview);
}

void ExportPicDialog::setFolder(const QString& folder)
{
    m_folder->setText(folder);
    m_folder->setToolTip(folder);
}

// In the three-item list the position equals the stored kind: 0 is both, 1 thermal, 2 visible. A
// hidden preview keeps its text, so it is right again as soon as its row comes back.
void ExportPicDialog::onPicTypeSelected(int position)
{
    m_kinds->setToolTip(m_kinds->currentText());
    const bool thermal = position == 0 || position == 1;
    const bool visible = position == 0 || position == 2;
    m_thermalCaption->setVisible(thermal);
    m_thermalPreview->setVisible(thermal);
    m_visibleCaption->setVisible(visible);
    m_visiblePreview->setVisible(visible);
}

// Blanks around the name are dropped for the file names: " cat " gives cat_DR.jpeg for the visible
// and cat_IR.jpeg for the thermal picture. The field keeps what was typed, and that is the text
// checkInput tests.
void ExportPicDialog::onPicNameChanged(const QString& text)
{
    const QString name = text.trimmed();
    m_visiblePreview->setText(name + QStringLiteral("_DR.jpeg"));
    m_visiblePreview->setToolTip(m_visiblePreview->text());
    m_thermalPreview->setText(name + QStringLiteral("_IR.jpeg"));
    m_thermalPreview->setToolTip(m_thermalPreview->text());
    m_name->setToolTip(text);
}

void ExportPicDialog::onSelectSavedPath()
{
    const QString chosen = BrixControl::chooseExistingFolder(this, tr("ChooseThePathrvTIdySvPfnjVtV"), m_folder->text());
    // Without a choice the folder field keeps its old value.
    if (chosen.isEmpty())
        return;
    // The field cuts text beyond its maximum length, which would leave the path of a different
    // folder, so a longer choice is turned down before it gets there.
    if (chosen.size() > kMaxFolderLength) {
        ExportFieldChecks::warnFolderTooLong(this, QStringLiteral("ExportPathTooLong"));
        return;
    }
    QString folder = chosen.trimmed();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    setFolder(folder);
}

// The alert icon stands beside the name field, so a refused folder passes false for alert and gets
// just the focus and the tip.
void ExportPicDialog::refuse(QWidget* field, const QString& tip, bool alert)
{
    if (alert)
        m_alert->setPixmap(QPixmap(QString::fromLatin1(kAlertPicture)));
    field->setFocus();
    BrixControl::CToolTip::showText(field->mapToGlobal(QPoint(0, 0)), tip, field);
}

// The name is tested before any path is built, because the previews are empty until a name has
// been entered. The question about existing files comes last, so it is asked for a name and folder
// that have passed.
bool ExportPicDialog::checkInput()
{
    QString refusal = ExportFieldChecks::nameRefusal(m_name->text());
    if (!refusal.isEmpty()) {
        refuse(m_name, refusal, true);
        return false;
    }
    // The name has passed, so an icon left by an earlier refusal goes, even if the folder is
    // refused next.
    m_alert->clear();
    refusal = ExportFieldChecks::folderRefusal(m_folder->text(), kMinFreeBytes);
    if (!refusal.isEmpty()) {
        refuse(m_folder, refusal, false);
        return false;
    }
    // Files outside the chosen kind do not count: with thermal only, an existing cat_DR.jpeg
    // raises no question. With both kinds, one question covers both files.
    const bool existing = (isVisibleIncluded() && QFileInfo::exists(visiblePath()))
                          || (isThermalIncluded() && QFileInfo::exists(thermalPath()));
    return !existing || ExportFieldChecks::askOverwrite(this, QStringLiteral("ExportOverwriteQuestion"));
}

void ExportPicDialog::onConfirmButtonClicked()
{
    if (checkInput())
        accept();
}

// The press is observed here and not consumed; the event goes on to the base class.
bool ExportPicDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_name && event->type() == QEvent::MouseButtonPress)
        m_alert->clear();
    return BrixControl::CBaseDialogWithBottom::eventFilter(watched, event);
}

} // namespace Tarvik
