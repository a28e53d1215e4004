/*
 * Builds the library's frameless dialogs in layers: a plain modal base, a frame with title bar and
 * content, a variant with a button row, and the warning, tip and popover dialogs. Each constructor
 * adds to the parts its base has already created, so the order of construction fixes the layout.
 * Running one modally goes through CDialog::exec, which collects a description from the
 * describeModal overrides and then either hands the dialog to the test answerer or enters
 * QDialog's own loop. Popovers drop the title bar and place themselves beside a target within the
 * screen's available area.
 */
#include "platform/brixcontrol/brixdialogs.h"

#include "platform/brixcontrol/brixinternal.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

// Kept outside the namespaces because Q_INIT_RESOURCE declares a function of global scope and
// cannot be used inside one. The functions here that read the built-in files call it first, so the
// files are registered even if the library is linked statically.
static void initBrixControlResources()
{
    Q_INIT_RESOURCE(brixcontrol);
}

namespace BrixControl {

namespace Internal {

namespace {

// Gives a null pixmap when the file cannot be loaded. An SVG is stretched over the whole size,
// while a bitmap keeps its proportions and may come out smaller: a 64x32 image asked for at 32x32
// gives 32x16.
QPixmap renderPixmap(const QString& path, const QSize& size)
{
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        QPixmap result(size);
        // A new pixmap starts with undefined contents, so whatever the drawing leaves uncovered
        // must be cleared first.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        return result;
    }
    QPixmap result(path);
    return result.isNull() ? result : result.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// A text with a leading colon or a slash is taken as a path; anything else is an icon name:
// "warning" becomes ":/brixcontrol/icons/warning.svg". A bare file name is therefore not looked up
// on disk: "logo.png" would become ":/brixcontrol/icons/logo.png.svg".
QPixmap pixmap(const QString& nameOrPath, const QSize& size)
{
    initBrixControlResources();
    const QString path
        = nameOrPath.startsWith(QLatin1Char(':')) || nameOrPath.contains(QLatin1Char('/'))
        ? nameOrPath
        : QStringLiteral(":/brixcontrol/icons/%1.svg").arg(nameOrPath);
    // A button asks for the same few pictures again and again (each state, hover, property
    // change): a resource never changes, so its rendering at a size is kept (GUI thread, where
    // the pixmap cache lives); a file on disk is read anew each time.
    const bool cacheable = path.startsWith(QLatin1Char(':')) && qApp != nullptr
        && QThread::currentThread() == qApp->thread();
    if (!cacheable)
        return renderPixmap(path, size);
    // The size is part of the key, since the same icon rendered at 32x32 and at 16x16 gives two
    // different pixmaps in one shared cache.
    const QString key
        = QStringLiteral("brixcontrol:%1:%2x%3").arg(path).arg(size.width()).arg(size.height());
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;
    result = renderPixmap(path, size);
    // A failed rendering is not stored, so the next request tries the file again.
    if (!result.isNull())
        QPixmapCache::insert(key, result);
    return result;
}

// Uses the first line of the library's sheet as the sign that the application sheet contains it,
// so that line must stay recognisable when the sheet is merged into a larger one. The decision is
// made at the time of the call.
void applyLook(QWidget* window)
{
    // When the application's sheet already carries the library's, the window takes it from
    // there, so the program's own rules for the window's parts are not overridden.
    static const QString marker = libraryStyleSheet().section(QLatin1Char('\n'), 0, 0);
    // An empty marker has to be excluded because every string contains the empty string, which
    // would make the test true for an application sheet without the library's rules.
    if (!window || (qApp && !marker.isEmpty() && qApp->styleSheet().contains(marker)))
        return;
    window->setStyleSheet(libraryStyleSheet());
}

} // namespace Internal

// The sheet is read once, at the first call, and the same text is returned from then on. If the
// resource cannot be opened, the empty result is kept as well.
QString libraryStyleSheet()
{
    initBrixControlResources();
    static const QString sheet = [] {
        QFile file(QStringLiteral(":/brixcontrol/brixcontrol.qss"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return sheet;
}

// ---------------------------------------------------------------------------------------
// CDialog

CDialog::CDialog(QWidget* parent) : QDialog(parent)
{
    // Replaces the whole set of flags. Without the system frame, moving and closing the window is
    // left to the parts that derived classes add.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    Internal::applyLook(this);
}

// Overrides call their base version first and then add or replace fields, so the record grows from
// the title to the buttons, text, size and model. It is filled before the dialog is shown.
void CDialog::describeModal(Testing::ModalCall& call) const
{
    call.title = windowTitle();
}

// Runs the dialog modally, or shows it and lets the registered answerer play the user. A friend of
// CDialog, because describeModal is protected.
int execThroughHook(CDialog* dialog, Testing::ModalKind kind)
{
    Testing::ModalCall call;
    call.kind = kind;
    call.className = QString::fromLatin1(dialog->metaObject()->className());
    dialog->describeModal(call);
    int result = 0;
    // The qualified call bypasses the virtual exec; a plain dialog->exec() would come back here
    // through CDialog::exec and recurse without end.
    if (!Testing::hasModalAnswerer())
        return dialog->QDialog::exec();
    // Keep QDialog::exec's contract: the result is set, finished/accepted/rejected are
    // emitted through done(), and a delete-on-close dialog is gone when exec returns.
    QPointer<CDialog> guard(dialog);
    // With the attribute left on, closing the dialog would schedule its deletion before the result
    // is read below. It is remembered and honoured by hand at the end.
    const bool deleteOnClose = dialog->testAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setResult(0);
    dialog->show();
    Testing::Internal::answer(dialog, call, &result);
    // The answerer may have destroyed the dialog. Then only the value it left in result can be
    // returned, and the pointer must not be touched.
    if (!guard)
        return result;
    // If the answerer clicked a button, the dialog is already closed and its result is set, so
    // done() must not run a second time. Otherwise the answered value closes it.
    if (dialog->isVisible())
        dialog->done(result);
    // The dialog's own result wins over the answered number: if the answerer clicked confirm but
    // left result at 0, accept() has set 1 and 1 is returned.
    result = dialog->result();
    if (deleteOnClose)
        delete dialog;
    return result;
}

int CDialog::exec()
{
    // The static message functions store their kind in this property before calling exec, so the
    // record can tell them from a dialog run directly, which counts as Exec.
    const QVariant kind = property("brixModalKind");
    return execThroughHook(this, kind.isValid() ? static_cast<Testing::ModalKind>(kind.toInt())
                                                : Testing::ModalKind::Exec);
}

// ---------------------------------------------------------------------------------------
// Title bar: painted, drags its window.

class TitleBar : public QWidget
{
public:
    explicit TitleBar(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("TitleBar"));
        setFixedHeight(36);
        // The bar is filled by paintEvent, so a background from the style sheet is not wanted
        // here.
        setAttribute(Qt::WA_StyledBackground, false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Look::titleBar);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_dragging = true;
            // The grab point relative to the window frame, which is also what move() positions.
            // Pressing at (510, 310) on a window at (500, 300) stores (10, 10); moving the pointer
            // to (530, 320) then puts the window at (520, 310).
            m_offset = event->globalPos() - window()->frameGeometry().topLeft();
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // The button state is checked besides the flag, so a release that never reached this
        // widget does not leave the window stuck to the pointer.
        if (m_dragging && (event->buttons() & Qt::LeftButton))
            window()->move(event->globalPos() - m_offset);
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragging = false; }

private:
    bool m_dragging = false;
    QPoint m_offset;
};

// ---------------------------------------------------------------------------------------
// CBaseDialog

CBaseDialog::CBaseDialog(QWidget* parent) : CDialog(parent)
{
    // The frame is one column without gaps: title bar, content, and whatever a derived class
    // appends through frameLayout(). The content has the stretch, so it takes the extra height.
    m_frameLayout = new QVBoxLayout(this);
    m_frameLayout->setContentsMargins(0, 0, 0, 0);
    m_frameLayout->setSpacing(0);

    m_titleBar = new TitleBar(this);
    auto* titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setContentsMargins(16, 0, 8, 0);
    titleLayout->setSpacing(8);
    m_titleLabel = new QLabel(m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    // Plain text keeps a title containing "<" or "&" from being read as markup.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_closeBtn = new QPushButton(m_titleBar);
    m_closeBtn->setObjectName(QStringLiteral("CloseBtn"));
    m_closeBtn->setFixedSize(24, 24);
    // The button stays out of the focus chain, so Tab and the initial focus go to the dialog's own
    // controls.
    m_closeBtn->setFocusPolicy(Qt::NoFocus);
    // value() yields an empty tip instead of reading out of range when the list has no entry.
    m_closeBtn->setToolTip(toolTipStrings().value(0));
    titleLayout->addWidget(m_titleLabel, 1);
    titleLayout->addWidget(m_closeBtn);
    connect(m_closeBtn, &QPushButton::clicked, this, &QDialog::reject);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("ContentWidget"));
    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    // The form widget and a window given to SetContentWnd share the layout of m_content; derived
    // classes put their own layout on the form widget.
    m_setUpUi = new QWidget(m_content);
    m_setUpUi->setObjectName(QStringLiteral("SetUpUiWidget"));
    contentLayout->addWidget(m_setUpUi);

    m_frameLayout->addWidget(m_titleBar);
    m_frameLayout->addWidget(m_content, 1);
}

QWidget* CBaseDialog::GetSetUpUiWidget() const
{
    return m_setUpUi;
}

// Null, or the window already shown, changes nothing. A previous content window is destroyed, so
// callers must not keep using a pointer to it.
void CBaseDialog::SetContentWnd(QWidget* content)
{
    if (!content || content == m_contentWnd)
        return;
    // Deletion is deferred because the call may come from a signal handler of the old content
    // itself. m_contentWnd is a QPointer, so a window destroyed elsewhere in the meantime reads as
    // null here.
    if (m_contentWnd)
        m_contentWnd->deleteLater();
    // The form widget is hidden rather than deleted, so pointers from GetSetUpUiWidget and labels
    // built on it stay valid.
    m_setUpUi->hide();
    content->setParent(m_content);
    m_content->layout()->addWidget(content);
    // setParent hides the widget it moves, so it has to be shown explicitly.
    content->show();
    m_contentWnd = content;
}

// Sets both the painted label and the window title, the latter being what the window system
// displays, for example in a task list.
void CBaseDialog::SetTitle(const QString& title)
{
    m_titleLabel->setText(title);
    setWindowTitle(title);
}

// The close button and the drag area sit on the bar and disappear with it.
void CBaseDialog::HideTitle()
{
    m_titleBar->hide();
}

void CBaseDialog::SetCloseBtnVisible(bool visible)
{
    m_closeBtn->setVisible(visible);
}

QPushButton* CBaseDialog::GetCloseBtn() const
{
    return m_closeBtn;
}

void CBaseDialog::setTitleHeight(int height)
{
    m_titleBar->setFixedHeight(qMax(0, height));
}

void CBaseDialog::setTitleContentsMargins(int left, int top, int right, int bottom)
{
    m_titleBar->layout()->setContentsMargins(left, top, right, bottom);
}

void CBaseDialog::setBtnSize(int width, int height)
{
    m_closeBtn->setFixedSize(qMax(0, width), qMax(0, height));
}

// Falls back to the window title for dialogs whose title was set with setWindowTitle and not
// SetTitle.
void CBaseDialog::describeModal(Testing::ModalCall& call) const
{
    call.title = m_titleLabel->text().isEmpty() ? windowTitle() : m_titleLabel->text();
}

// ---------------------------------------------------------------------------------------
// CBaseDialogWithBottom

CBaseDialogWithBottom::CBaseDialogWithBottom(QWidget* parent) : CBaseDialog(parent)
{
    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("BottomWidget"));
    m_bottomLayout = new QHBoxLayout(m_bottom);
    m_bottomLayout->setContentsMargins(16, 12, 16, 16);
    m_bottomLayout->setSpacing(10);
    // The leading stretch pushes the buttons to the right. It is also item 0 of the layout, an
    // item without a widget, which loops over the row must allow for.
    m_bottomLayout->addStretch(1);
    m_confirmBtn = new QPushButton(CModalTipDialog::constString(CModalTipDialog::Confirm), m_bottom);
    m_confirmBtn->setObjectName(QStringLiteral("ConfirmBtn"));
    // Enter triggers confirm unless another button takes over as default.
    m_confirmBtn->setDefault(true);
    m_cancelBtn = new QPushButton(CModalTipDialog::constString(CModalTipDialog::UndoMerge), m_bottom);
    m_cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    m_bottomLayout->addWidget(m_confirmBtn);
    m_bottomLayout->addWidget(m_cancelBtn);
    frameLayout()->addWidget(m_bottom);

    // The two handles let ReConnect cut exactly these connections and leave those made by callers
    // alone.
    m_confirmLink = connect(m_confirmBtn, &QPushButton::clicked, this, &CBaseDialogWithBottom::onConfirmClicked);
    m_cancelLink = connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// accept() follows whatever the SignalOk handlers did, so a handler cannot keep the dialog open; a
// caller who needs that replaces the link with ReConnect. The guard covers a handler that deletes
// the dialog.
void CBaseDialogWithBottom::onConfirmClicked()
{
    QPointer<CBaseDialogWithBottom> guard(this);
    emit SignalOk();
    if (guard)
        accept();
}

QPushButton* CBaseDialogWithBottom::GetConfirmBtn() const
{
    return m_confirmBtn;
}

QPushButton* CBaseDialogWithBottom::GetCancelBtn() const
{
    return m_cancelBtn;
}

void CBaseDialogWithBottom::SetConfirmBtnText(const QString& text)
{
    m_confirmBtn->setText(text);
}

void CBaseDialogWithBottom::SetCancelBtnText(const QString& text)
{
    m_cancelBtn->setText(text);
}

void CBaseDialogWithBottom::SetYesAndNoText(const QString& yes, const QString& no)
{
    SetConfirmBtnText(yes);
    SetCancelBtnText(no);
}

void CBaseDialogWithBottom::SetConfirmBtnVisible(bool visible)
{
    m_confirmBtn->setVisible(visible);
}

void CBaseDialogWithBottom::SetCancelBtnVisible(bool visible)
{
    m_cancelBtn->setVisible(visible);
}

void CBaseDialogWithBottom::HideBottom()
{
    m_bottom->hide();
}

// The button has no text and no action yet; both are up to the caller. It belongs to the bottom
// row and must not be deleted separately, since m_customBtns keeps a raw pointer to it.
QPushButton* CBaseDialogWithBottom::NewCustomBtn()
{
    auto* button = new QPushButton(m_bottom);
    button->setObjectName(QStringLiteral("CustomBtn%1").arg(m_customBtns.size()));
    // Inserting at confirm's current position keeps creation order from left to right. The first
    // button goes to index 1 and moves confirm to 2, the second goes to 2: stretch, CustomBtn0,
    // CustomBtn1, confirm, cancel.
    m_bottomLayout->insertWidget(m_bottomLayout->indexOf(m_confirmBtn), button);
    m_customBtns.push_back(button);
    return button;
}

QPushButton* CBaseDialogWithBottom::GetNewCustomBtn(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_customBtns.size())
        return nullptr;
    return m_customBtns[static_cast<size_t>(index)];
}

void CBaseDialogWithBottom::setBtnLayout(int left, int top, int right, int bottom)
{
    m_bottomLayout->setContentsMargins(left, top, right, bottom);
}

// Takes the strings made by SIGNAL() and SLOT(). Returns false for a null argument or when Qt
// refuses the connection. For a sender other than confirm or cancel it is an ordinary connect.
bool CBaseDialogWithBottom::ReConnect(const QObject* sender, const char* signal, const QObject* receiver,
                                      const char* slot, Qt::ConnectionType type)
{
    if (!sender || !signal || !receiver || !slot)
        return false;
    // The owning dialog is found by climbing from the button through the bottom row, skipping
    // parents of other types. The search ends at the nearest such dialog, so a dialog further up
    // is not affected.
    for (QObject* up = sender->parent(); up; up = up->parent()) {
        auto* dialog = qobject_cast<CBaseDialogWithBottom*>(up);
        if (!dialog)
            continue;
        // Disconnecting a link that is already cut does nothing, so a repeated call just adds
        // another connection.
        if (sender == dialog->m_confirmBtn)
            QObject::disconnect(dialog->m_confirmLink);
        else if (sender == dialog->m_cancelBtn)
            QObject::disconnect(dialog->m_cancelLink);
        break;
    }
    return static_cast<bool>(QObject::connect(sender, signal, receiver, slot, type));
}

// Plain Escape rejects directly and not through the cancel button, so it still closes the dialog
// when that button is hidden or was given another action by ReConnect.
void CBaseDialogWithBottom::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        event->accept();
        return;
    }
    CBaseDialog::keyPressEvent(event);
}

void CBaseDialogWithBottom::describeModal(Testing::ModalCall& call) const
{
    CBaseDialog::describeModal(call);
    // This runs before the dialog is shown, when isVisible() is false for every child. isHidden()
    // tells whether a widget was hidden on purpose.
    if (m_bottom->isHidden())
        return;
    // Texts are listed in layout order: custom buttons, confirm, cancel. The stretch has no
    // widget, and qobject_cast turns its null into null.
    for (int i = 0; i < m_bottomLayout->count(); ++i) {
        auto* button = qobject_cast<QPushButton*>(m_bottomLayout->itemAt(i)->widget());
        if (button && !button->isHidden())
            call.buttons << button->text();
    }
}

// ---------------------------------------------------------------------------------------

CSpecialDialogWithBottom::CSpecialDialogWithBottom(QWidget* parent) : CBaseDialogWithBottom(parent) {}

// With a null content the empty form widget stays in place.
CSpecialDialogWithBottom::CSpecialDialogWithBottom(QWidget* content, QWidget* parent)
    : CBaseDialogWithBottom(parent)
{
    SetContentWnd(content);
}

// ---------------------------------------------------------------------------------------
// CWarningDlg

CWarningDlg::CWarningDlg(QWidget* parent, int flag) : CBaseDialogWithBottom(parent)
{
    auto* layout = new QHBoxLayout(GetSetUpUiWidget());
    layout->setContentsMargins(24, 20, 24, 8);
    layout->setSpacing(14);
    m_icon = new QLabel(GetSetUpUiWidget());
    m_icon->setObjectName(QStringLiteral("WarningIcon"));
    m_icon->setFixedSize(32, 32);
    m_icon->setPixmap(Internal::pixmap(QStringLiteral("warning"), {32, 32}));
    m_text = new QLabel(GetSetUpUiWidget());
    m_text->setObjectName(QStringLiteral("WarningText"));
    // The text is always treated as markup, so callers must escape "<" and "&" in text meant
    // literally. ShowMessageInfo passes its text on unchanged.
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(300);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
    if (flag == 1)
        SetCancelBtnVisible(false);
    setMinimumWidth(400);
}

// Accepts the names and paths Internal::pixmap does. A picture that cannot be loaded leaves the
// icon area empty, still 32 pixels wide.
void CWarningDlg::SetIcon(const QString& path)
{
    m_icon->setPixmap(Internal::pixmap(path, {32, 32}));
}

void CWarningDlg::SetText(const QString& richText)
{
    m_text->setText(richText);
}

void CWarningDlg::ShowMessageInfo(const QString& title, const QString& text, QWidget* parent)
{
    CWarningDlg dialog(parent, 1);
    dialog.SetTitle(title);
    dialog.SetIcon(QStringLiteral("information"));
    dialog.SetText(text);
    // Must be set before exec, which reads it to choose the recorded kind.
    dialog.setProperty("brixModalKind", static_cast<int>(Testing::ModalKind::WarningInfo));
    dialog.exec();
}

// Records the text as it was set, markup included.
void CWarningDlg::describeModal(Testing::ModalCall& call) const
{
    CBaseDialogWithBottom::describeModal(call);
    call.text = m_text->text();
}

// ---------------------------------------------------------------------------------------
// CModalTipDialog

CModalTipDialog::CModalTipDialog(QWidget* parent) : CBaseDialogWithBottom(parent)
{
    auto* layout = new QHBoxLayout(GetSetUpUiWidget());
    layout->setContentsMargins(24, 20, 24, 8);
    layout->setSpacing(14);
    m_icon = new QLabel(GetSetUpUiWidget());
    m_icon->setObjectName(QStringLiteral("TipIcon"));
    m_icon->setFixedSize(32, 32);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    m_contentTitle = new QLabel(GetSetUpUiWidget());
    m_contentTitle->setObjectName(QStringLiteral("ContentTitle"));
    m_contentTitle->setWordWrap(true);
    // Hidden until it has a text, so that an empty title takes no room above the content.
    m_contentTitle->hide();
    m_contentText = new QLabel(GetSetUpUiWidget());
    m_contentText->setObjectName(QStringLiteral("ContentText"));
    m_contentText->setWordWrap(true);
    m_contentText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(m_contentTitle);
    texts->addWidget(m_contentText);
    texts->addStretch(1);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    // These calls need the icon and text labels, so they come after the widgets and layouts are
    // built.
    setDialogModel(ModelError);
    setDialogSize(Compact);
}

// Sets the minimum, then a fresh size: a hint of 500x150 under Standard gives 500x220. A size set
// earlier by the caller is replaced. A value such as 7 counts as Compact.
void CModalTipDialog::setDialogSize(int size)
{
    m_size = size == Standard ? Standard : Compact;
    const QSize minimum = m_size == Standard ? QSize(460, 220) : QSize(380, 180);
    setMinimumSize(minimum);
    resize(minimum.expandedTo(sizeHint()));
    fitToText();
}

// Works only on the height and never shrinks the dialog, so a shorter text set later leaves it
// tall. At width 380 and height 180, a text needing 240 gives 380x240. Called after each change of
// text or size and again on show, as the width may have changed by then.
void CModalTipDialog::fitToText()
{
    QLayout* top = layout();
    if (!top || !top->hasHeightForWidth())
        return;
    // The texts' font is the style sheet's, which applies once the dialog is polished.
    ensurePolished();
    // Makes the layout take in a text that has just changed; otherwise the height could be
    // computed from the old one.
    top->activate();
    const int needed = top->totalHeightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

void CModalTipDialog::setIconName(const QString& name)
{
    m_icon->setPixmap(Internal::pixmap(name, {32, 32}));
}

// Sets the icon each time, so an icon chosen with setIconName has to be set after this call.
void CModalTipDialog::setDialogModel(int model)
{
    m_model = model >= ModelSuccess && model <= ModelWarning ? model : ModelError;
    // The order must follow DialogModel, whose value is the index: 2 gives "caution". A value
    // outside the range, such as 9, has become ModelError and gives "error".
    static const char* const icons[] = {"success", "error", "caution", "question", "information", "warning"};
    setIconName(QLatin1String(icons[m_model - ModelSuccess]));
}

void CModalTipDialog::setContentTitle(const QString& title)
{
    m_contentTitle->setText(title);
    m_contentTitle->setVisible(!title.isEmpty());
    fitToText();
}

void CModalTipDialog::setContentText(const QString& text)
{
    m_contentText->setText(text);
    fitToText();
}

// The last chance to fit before the dialog appears, for a width changed by the caller since the
// texts were set.
void CModalTipDialog::showEvent(QShowEvent* event)
{
    fitToText();
    CBaseDialogWithBottom::showEvent(event);
}

void CModalTipDialog::describeModal(Testing::ModalCall& call) const
{
    CBaseDialogWithBottom::describeModal(call);
    call.text = m_contentText->text();
    call.size = m_size;
    call.model = m_model;
}

CModalTipDialog* CModalTipDialog::createMessageDialog(const QString& text, int size, QWidget* parent)
{
    return createMessageDialog(Testing::ModalKind::Error, text, size, parent);
}

// Starts out as an error message and changes title and model for the other kinds, so Error and
// kinds without a case here keep the error look.
CModalTipDialog* CModalTipDialog::createMessageDialog(Testing::ModalKind kind, const QString& text, int size,
                                                      QWidget* parent)
{
    auto* dialog = new CModalTipDialog(parent);
    dialog->SetTitle(constString(Error));
    dialog->setDialogModel(ModelError);
    dialog->setContentText(text);
    dialog->SetCancelBtnVisible(false);
    switch (kind) {
    case Testing::ModalKind::Information:
        dialog->SetTitle(constString(Information));
        dialog->setDialogModel(ModelInformation);
        break;
    case Testing::ModalKind::Warning:
        dialog->SetTitle(constString(Caution));
        dialog->setDialogModel(ModelCaution);
        break;
    case Testing::ModalKind::Success:
        dialog->SetTitle(constString(Succeeded));
        dialog->setDialogModel(ModelInformation);
        // A success message counts as ModelInformation, the value dialogModel() and the test
        // record report; just its icon differs. The icon must follow setDialogModel, which would
        // overwrite it.
        dialog->setIconName(QStringLiteral("success"));
        break;
    default:
        break;
    }
    // Comes after the text, so that the size hint already takes it into account.
    dialog->setDialogSize(size);
    dialog->setProperty("brixModalKind", static_cast<int>(kind));
    return dialog;
}

namespace {
// Blocks until the message is closed and then destroys the dialog. The result is dropped, since
// there is one button and nothing to choose.
void showMessage(Testing::ModalKind kind, const QString& text, int size, QWidget* parent)
{
    std::unique_ptr<CModalTipDialog> dialog(CModalTipDialog::createMessageDialog(kind, text, size, parent));
    dialog->exec();
}
} // namespace

void CModalTipDialog::ShowMessageInfo(const QString& text, int size, QWidget* parent)
{
    showMessage(Testing::ModalKind::Information, text, size, parent);
}

void CModalTipDialog::ShowMessageWarn(const QString& text, int size, QWidget* parent)
{
    showMessage(Testing::ModalKind::Warning, text, size, parent);
}

void CModalTipDialog::ShowMessageSuccess(const QString& text, int size, QWidget* parent)
{
    showMessage(Testing::ModalKind::Success, text, size, parent);
}

void CModalTipDialog::ShowMessageError(const QString& text, int size, QWidget* parent)
{
    showMessage(Testing::ModalKind::Error, text, size, parent);
}

// ---------------------------------------------------------------------------------------
// CPopoverDialog

CPopoverDialog::CPopoverDialog(QWidget* parent, int direction) : CBaseDialog(parent)
{
    // Replaces the flags set by CDialog. The popup type is what makes a click outside close the
    // window.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    // Shown, a popover leaves the window under it usable (a preview that follows the mouse
    // must not take the input from the list it previews); exec still runs it modally.
    setModal(false);
    HideTitle();
    // No target is set yet, so the place() call inside returns at once and leaves the position
    // alone.
    setPopoverDirection(direction);
}

// Like the other setters it repositions at once, so direction, gap and target can be set in
// whatever order, before or after showing.
void CPopoverDialog::setPopoverDirection(int direction)
{
    m_direction = direction >= Below && direction <= Free ? direction : Below;
    place();
}

void CPopoverDialog::setContentMargin(int margin)
{
    m_margin = qMax(0, margin);
    place();
}

void CPopoverDialog::setTargetRect(const QRect& globalRect)
{
    m_target = globalRect;
    place();
}

// The size has to be settled before the base class shows the window, because place() measures the
// visible popover from showEvent. WA_Resized marks a window that was given an explicit size.
void CPopoverDialog::setVisible(bool visible)
{
    // A window's own adjustment would give it at least 100 pixels of height.
    if (visible && !testAttribute(Qt::WA_Resized))
        resize(sizeHint().expandedTo(minimumSize()));
    CBaseDialog::setVisible(visible);
}

// Installing the same filter on every show is harmless: Qt keeps one entry per filter object. It
// stays installed after hiding, which is why eventFilter checks visibility.
void CPopoverDialog::showEvent(QShowEvent* event)
{
    place();
    // The popover goes with the window it was opened over.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        owner->installEventFilter(this);
    CBaseDialog::showEvent(event);
}

// Just observes: the result of the base class is returned, so the owner still handles its own hide
// or close.
bool CPopoverDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (isVisible() && parentWidget() && watched == parentWidget()->window()
        && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
        hide();
    return CBaseDialog::eventFilter(watched, event);
}

// Does nothing for Free or without a valid target, which leaves the position to the caller.
void CPopoverDialog::place()
{
    if (m_direction == Free || !m_target.isValid())
        return;
    // Before it is shown the popover has no final size, so the one that setVisible would give it
    // is used.
    const QSize size = isVisible() ? this->size() : sizeHint().expandedTo(minimumSize());
    // QRect's right() and bottom() name the last pixel inside, hence the + 1 on those sides. For a
    // target at (100, 200) sized 50x20, a popover of 80x60 and a gap of 4, Below gives (84, 224)
    // and Above gives (84, 136).
    const auto topLeftFor = [&](int direction) -> QPoint {
        switch (direction) {
        case Above:
            return {m_target.center().x() - size.width() / 2, m_target.top() - m_margin - size.height()};
        case Left:
            return {m_target.left() - m_margin - size.width(), m_target.center().y() - size.height() / 2};
        case Right:
            return {m_target.right() + 1 + m_margin, m_target.center().y() - size.height() / 2};
        default:
            return {m_target.center().x() - size.width() / 2, m_target.bottom() + 1 + m_margin};
        }
    };
    // The side asked for, or the opposite one when only that one has the room: the popover
    // stays beside its target instead of being pushed over it by the screen's edge.
    const QRect area = Internal::availableArea(parentWidget(), m_target.center());
    // Tests just the axis on which the popover leaves the target; an overhang along the other axis
    // is cured later by sliding it.
    const auto fits = [&](int direction) {
        const QRect rect(topLeftFor(direction), size);
        const bool horizontal = direction == Left || direction == Right;
        return horizontal ? rect.left() >= area.left() && rect.right() <= area.right()
                          : rect.top() >= area.top() && rect.bottom() <= area.bottom();
    };
    // Indexed by Direction, so its order must match the enum from Below to Right. Free has no
    // entry and was ruled out above.
    static const int opposite[] = {Above, Below, Right, Left};
    int direction = m_direction;
    // In the example above, an area ending at y 250 cannot hold Below, which reaches 283, so Above
    // is used. If neither side fits, the requested one is kept and pushed into the area.
    if (area.isValid() && !fits(direction) && fits(opposite[direction]))
        direction = opposite[direction];
    // Takes just the corner of the adjusted rectangle; a popover larger than the area is moved but
    // not shrunk.
    move(GetAvailableGeometry(QRect(topLeftFor(direction), size), parentWidget()).topLeft());
}

// Tries the screen of the widget's window, then the one under the widget's centre, then the one
// under the given point, then the primary. The result is invalid when there is no screen, so
// callers check isValid().
QRect Internal::availableArea(QWidget* widget, const QPoint& fallbackPoint)
{
    QScreen* screen = nullptr;
    // A window has no handle until its native window exists, so an owner not yet shown may need
    // the next step.
    if (widget && widget->window()->windowHandle())
        screen = widget->window()->windowHandle()->screen();
    if (!screen && widget)
        screen = QGuiApplication::screenAt(widget->mapToGlobal(widget->rect().center()));
    if (!screen)
        screen = QGuiApplication::screenAt(fallbackPoint);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Returns the rectangle unchanged when no screen is known.
QRect GetAvailableGeometry(const QRect& rect, QWidget* widget)
{
    const QRect area = Internal::availableArea(widget, rect.center());
    if (!area.isValid())
        return rect;
    QRect result = rect;
    // Shrinking comes first: once the rectangle is no larger than the area, moving it in from the
    // right or bottom cannot push it out at the left or top.
    result.setWidth(qMin(rect.width(), area.width()));
    result.setHeight(qMin(rect.height(), area.height()));
    // On an area from 0 to 1919, a rectangle at 1900 with width 200 ends at 2099 and is moved to
    // start at 1720.
    if (result.right() > area.right())
        result.moveRight(area.right());
    if (result.bottom() > area.bottom())
        result.moveBottom(area.bottom());
    if (result.left() < area.left())
        result.moveLeft(area.left());
    if (result.top() < area.top())
        result.moveTop(area.top());
    return result;
}

} // namespace BrixControl
