/*
 * Edits the three header parts and mirrors them on a small page. Panel, preview label and record
 * part share one index from 0 to 2, which ties the methods together. Setting the store gives the
 * panels its logo model and then fills them from its record; afterwards the panels' signals drive
 * the slots, which find their label through the sender. The finished record is read back out of
 * the panels and is not written to the store here, while an imported logo goes to the store at
 * once.
 */
#include "app/ui/ExportReport/header/documentheaderdialog.h"

#include "app/ui/ExportReport/header/documentheaderinfomgr.h"
#include "app/ui/ExportReport/header/headerconfigui.h"
#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace Tarvik {

DocumentHeaderDialog::DocumentHeaderDialog() : BrixControl::CBaseDialogWithBottom(nullptr)
{
    // The panels are created in here, so it has to run before the titles and connections below,
    // which use them.
    setupUi();
    setWindowFlag(Qt::Tool, true);
    setFixedSize(667, 453);
    SetConfirmBtnText(tr("Confirm"));
    SetCancelBtnText(tr("CancelButton"));
    SetCloseBtnVisible(true);
    SetTitle(tr("Figuring the frownsName"));
    m_panels[0]->setTitle(tr("Frowner LeftName"));
    m_panels[1]->setTitle(tr("Middle eyebrowName"));
    m_panels[2]->setTitle(tr("The Right FrownerName"));
    // All three panels share the same four slots, and senderPart() tells them apart. The
    // connections exist before setHeaderInfoMgr() can fill the panels, so a signal sent during
    // filling already reaches the preview.
    for (HeaderConfigUI* panel : m_panels) {
        connect(panel, &HeaderConfigUI::signalTextChange, this, &DocumentHeaderDialog::onTextChange);
        connect(panel, &HeaderConfigUI::signalPictureChange, this, &DocumentHeaderDialog::onPictureChange);
        connect(panel, &HeaderConfigUI::signalClearHeader, this, &DocumentHeaderDialog::onClearHeader);
        connect(panel, &HeaderConfigUI::signalAddHeaderLogo, this, &DocumentHeaderDialog::onAddHeaderLogo);
    }
}

void DocumentHeaderDialog::setupUi()
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("DocumentHeaderDialog"));
    form->setWindowTitle(tr("DocumentHeaderDialog"));
    auto* row = new QHBoxLayout(form);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(44);
    // Room between the title bar and the first panel.
    row->setContentsMargins(0, 20, 52, 0);

    auto* panels = new QVBoxLayout;
    panels->setObjectName(QStringLiteral("verticalLayout"));
    panels->setSpacing(36);
    const char* panelNames[] = {"leftHeaderWidget", "centerHeaderWidget", "rightHeaderWidget"};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new HeaderConfigUI(form);
        m_panels[i]->setObjectName(QLatin1String(panelNames[i]));
        panels->addWidget(m_panels[i]);
    }
    // The expanding spacer takes the spare height, which keeps the panels together at the top.
    panels->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(panels);

    auto* preview = new QVBoxLayout;
    preview->setObjectName(QStringLiteral("verticalLayout_2"));
    preview->setSpacing(6);
    auto* title = new BrixControl::CLabel(tr("PreviewIRIEBBQwAcbmGwE"), form);
    title->setObjectName(QStringLiteral("pTitleLabel_5"));
    preview->addWidget(title);
    m_previewWidget = new QWidget(form);
    m_previewWidget->setObjectName(QStringLiteral("previewWidget"));
    m_previewWidget->setFixedSize(177, 254);
    // A sheet of paper: light ground, dark header texts and page lines.
    m_previewWidget->setAttribute(Qt::WA_StyledBackground, true);
    m_previewWidget->setStyleSheet(QStringLiteral("#previewWidget { background-color: #ffffff; }"
                                                  " #previewWidget QLabel { color: #202020; }"
                                                  " #previewWidget QFrame[frameShape=\"4\"] { color: #b0b4bc; }"));
    auto* page = new QVBoxLayout(m_previewWidget);
    page->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    header->setContentsMargins(7, 7, 7, 0);
    const char* labelNames[] = {"leftHeaderLabel", "centerHeaderLabel", "rightHeaderLabel"};
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new BrixControl::CLabel(m_previewWidget);
        m_labels[i]->setObjectName(QLatin1String(labelNames[i]));
        m_labels[i]->setFixedSize(50, 20);
        header->addWidget(m_labels[i]);
    }
    m_labels[1]->setAlignment(Qt::AlignCenter);
    m_labels[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    page->addLayout(header);
    page->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(23);
    lines->setContentsMargins(14, 0, 14, 20);
    for (const char* name : {"line", "line_4", "line_2", "line_5", "line_3"}) {
        auto* line = new QFrame(m_previewWidget);
        line->setObjectName(QLatin1String(name));
        // The style sheet of the page picks these lines by their frame shape, so another shape
        // would lose the line colour.
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        lines->addWidget(line);
    }
    page->addLayout(lines);
    preview->addWidget(m_previewWidget);
    preview->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(preview);
}

// An index outside 0 to 2 gives null, so the caller has to check the answer.
HeaderConfigUI* DocumentHeaderDialog::panel(int part) const
{
    return part >= 0 && part < 3 ? m_panels[part] : nullptr;
}

BrixControl::CLabel* DocumentHeaderDialog::previewLabel(int part) const
{
    return part >= 0 && part < 3 ? m_labels[part] : nullptr;
}

// With null the panels keep the model and contents they had, and importing logos is off. Otherwise
// the panels get the logo model before the record, because the record refers to a picture only by
// its name.
void DocumentHeaderDialog::setHeaderInfoMgr(DocumentHeaderInfoMgr* mgr)
{
    m_mgr = mgr;
    if (mgr == nullptr)
        return;
    for (HeaderConfigUI* panel : m_panels)
        panel->setLogoModel(mgr->logoModel());
    applyHeaderInfo();
}

// Needs a store: it is called only after setHeaderInfoMgr() has ruled out null.
void DocumentHeaderDialog::applyHeaderInfo()
{
    const ReportDocumentHeaderInfo info = m_mgr->documentHeaderInfo();
    for (int i = 0; i < 3; ++i) {
        const ReportDocumentHeaderPart& part = info.part(i);
        m_panels[i]->setHeaderInfo(part.enabled, part.usePicture, part.pictureName, part.text);
    }
}

// Both the logo name and the text are taken from each panel, whichever of them is in use, so the
// unused one is kept in the record too.
ReportDocumentHeaderInfo DocumentHeaderDialog::headerInfo() const
{
    ReportDocumentHeaderInfo info;
    for (int i = 0; i < 3; ++i) {
        ReportDocumentHeaderPart& part = info.part(i);
        part.enabled = m_panels[i]->isHeaderChecked();
        part.usePicture = m_panels[i]->isPicture();
        part.pictureName = m_panels[i]->currentLogoName();
        part.text = m_panels[i]->contentText();
    }
    return info;
}

// Works only inside a slot that a signal has started. When a slot is called directly, sender() is
// null, the answer is -1 and no label is changed.
int DocumentHeaderDialog::senderPart() const
{
    QObject* from = sender();
    for (int i = 0; i < 3; ++i)
        if (from == m_panels[i])
            return i;
    return -1;
}

QFont DocumentHeaderDialog::measuringFont()
{
    const bool chinese = InternationalSetting().language() == QLocale::Chinese;
    QFont font(chinese ? QStringLiteral("Microsoft YaHei UI") : QStringLiteral("Segoe UI"));
    font.setPointSize(9);
    return font;
}

// Measures character by character and inserts line feeds as it goes. A text whose whole width is
// below the limit comes back unchanged, so the loop runs only for wider ones.
QString DocumentHeaderDialog::wrapPreviewText(QString text, const QFont& font)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) < kWrapWidth)
        return text;
    int sum = 0;
    for (int i = 0; i < text.length(); ++i) {
        const int before = sum;
        sum += metrics.horizontalAdvance(text.at(i));
        // A character alone wider than the line is left on its line (a break before it
        // would be followed by the same break again, without end).
        if (sum > kWrapWidth && before > 0 && i > 0) {
            // With characters 10 pixels wide, the sum is 210 at index 20, above 204.09, and the
            // line feed goes in at index 19: the first line holds 19 characters. The insertion
            // moves the character at index 20 to 21, where the next pass measures it again as the
            // first width of the new sum.
            text.insert(i - 1, QLatin1Char('\n'));
            sum = 0;
        }
    }
    return text;
}

// The wrapped text also goes back to the sending panel through the reference, so the connection
// must stay a direct one in the same thread.
void DocumentHeaderDialog::onTextChange(QString& qstrText)
{
    const int part = senderPart();
    if (part < 0)
        return;
    qstrText = wrapPreviewText(qstrText, measuringFont());
    BrixControl::CLabel* label = m_labels[part];
    // A QLabel shows either a picture or a text. The picture is removed first, because setting an
    // empty pixmap after the text would wipe the text.
    label->setPixmap(QPixmap());
    if (part == 2) {
        // The label takes a text set through SetText only when it differs from the last one
        // set that way, which the picture shown meanwhile has replaced.
        label->setProperty("strText", QVariant());
        label->SetText(qstrText);
    }
    else
        label->setText(qstrText);
}

void DocumentHeaderDialog::onPictureChange(QPixmap pixmap)
{
    const int part = senderPart();
    if (part < 0)
        return;
    // A null pixmap is passed on unscaled and empties the label. Others are fitted into the label
    // with their proportions kept: 300 x 200 becomes 30 x 20 in a label of 50 x 20. The first
    // label's size serves for each part, as all three are fixed to the same size.
    m_labels[part]->setPixmap(
        pixmap.isNull() ? pixmap : pixmap.scaled(m_labels[0]->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Clearing a QLabel removes a text as well as a picture, so the slot need not know which one is
// shown.
void DocumentHeaderDialog::onClearHeader()
{
    const int part = senderPart();
    if (part >= 0)
        m_labels[part]->clear();
}

void DocumentHeaderDialog::onAddHeaderLogo()
{
    // The guarded pointer is null when no store was set and also after the store was destroyed.
    if (m_mgr.isNull())
        return;
    const QString start = m_lastLogoPath.isEmpty()
                              ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                              : m_lastLogoPath;
    const QString chosen =
        BrixControl::chooseOpenFile(this, tr("ImportFile"), start, QStringLiteral("*.png *.jpeg"));
    if (chosen.isEmpty())
        return;
    // Remembered before the import is tried, so the next file dialog starts from this file even if
    // the store refuses it.
    m_lastLogoPath = QFileInfo(chosen).absoluteFilePath();
    const int part = senderPart();
    HeaderConfigUI* requester = part >= 0 ? m_panels[part] : nullptr;
    // The panel is told to watch before addLogo() runs, because that call already sends the new
    // row on its way. If the import fails the watch is taken back, so that a logo added later is
    // not taken for this one.
    if (requester != nullptr)
        requester->watchNewLogo(true);
    if (!m_mgr->addLogo(chosen) && requester != nullptr)
        requester->watchNewLogo(false);
}

} // namespace Tarvik
