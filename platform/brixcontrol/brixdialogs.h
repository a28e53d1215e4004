// Dialog frames of the widget library: frameless modal dialogs with a painted, draggable
// title bar, a content widget and an optional row of bottom buttons.
//
// Fixed object names of the inner parts (tests and style sheets select them):
//   "TitleBar", "TitleLabel", "CloseBtn", "ContentWidget", "SetUpUiWidget",
//   "BottomWidget", "ConfirmBtn", "CancelBtn", "CustomBtn0", "CustomBtn1", ...
//   tip dialogs: "TipIcon", "ContentTitle", "ContentText"; warning dialogs: "WarningIcon",
//   "WarningText".
// Object names that callers set are never overwritten.
#pragma once

#include "platform/brixcontrol/brixtesting.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <vector>

class QLabel;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace BrixControl {

// Colours of the library's dark look.
namespace Look {
inline const QColor window{0x20, 0x25, 0x2D};
inline const QColor list{0x28, 0x2B, 0x30};
inline const QColor titleBar{0x17, 0x1A, 0x20};
inline const QColor accent{0x07, 0x8D, 0xF5};
inline const QColor text{0xFF, 0xFF, 0xFF};
inline const QColor border{0x3A, 0x3F, 0x48};
} // namespace Look

// The library's style sheet (built into the library). A program that puts it into its
// application sheet lets its own rules reach the parts of the library's windows; otherwise
// each library window carries the sheet itself.
QString libraryStyleSheet();
class CWidgetSizeFactory
{
};

// Base of every library dialog: frameless, modal; exec honours the test hook.
class CDialog : public QDialog, public CWidgetSizeFactory
{
    Q_OBJECT
public:
    explicit CDialog(QWidget* parent = nullptr);

    int exec() override;

protected:
    // What the test hook records about this dialog.
    virtual void describeModal(Testing::ModalCall& call) const;
    friend int execThroughHook(CDialog*, Testing::ModalKind);
};

class TitleBar;

class CBaseDialog : public CDialog
{
    Q_OBJECT
public:
    explicit CBaseDialog(QWidget* parent = nullptr);

    // The widget a dialog builds its form on.
    QWidget* GetSetUpUiWidget() const;
    // Shows content in place of the form widget (the dialog takes ownership).
    void SetContentWnd(QWidget* content);
    void SetTitle(const QString& title);
    void HideTitle();
    void SetCloseBtnVisible(bool visible);
    QPushButton* GetCloseBtn() const;
    void setTitleHeight(int height);
    void setTitleContentsMargins(int left, int top, int right, int bottom);
    void setBtnSize(int width, int height);

    // Tool tips of the window buttons: close, minimise, maximise, restore.
    static void setToolTipStrings(const QStringList& tips);
    static QStringList toolTipStrings();

protected:
    void describeModal(Testing::ModalCall& call) const override;
    QVBoxLayout* frameLayout() const { return m_frameLayout; }
    QWidget* contentWidget() const { return m_content; }

private:
    QVBoxLayout* m_frameLayout = nullptr;
    TitleBar* m_titleBar = nullptr;
    QLabel* m_titleLabel = nullptr;
    QPushButton* m_closeBtn = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_setUpUi = nullptr;
    QPointer<QWidget> m_contentWnd;
};

class CBaseDialogWithBottom : public CBaseDialog
{
    Q_OBJECT
public:
    explicit CBaseDialogWithBottom(QWidget* parent = nullptr);

    QPushButton* GetConfirmBtn() const;
    QPushButton* GetCancelBtn() const;
    void SetConfirmBtnText(const QString& text);
    void SetCancelBtnText(const QString& text);
    void SetYesAndNoText(const QString& yes, const QString& no);
    void SetConfirmBtnVisible(bool visible);
    void SetCancelBtnVisible(bool visible);
    void HideBottom();
    // Adds one more bottom button left of confirm and returns it.
    QPushButton* NewCustomBtn();
    // A custom button by creation index from 0; null when there is none.
    QPushButton* GetNewCustomBtn(int index) const;
    // Margins of the button row.
    void setBtnLayout(int left, int top, int right, int bottom);

    // Replaces the library's own handling of a bottom button's signal (confirm: SignalOk
    // and accept; cancel: reject) by the given connection; connections made by callers stay.
    static bool ReConnect(const QObject* sender, const char* signal, const QObject* receiver, const char* slot,
                          Qt::ConnectionType type = Qt::AutoConnection);

signals:
    // Confirm was clicked (before accept).
    void SignalOk();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void describeModal(Testing::ModalCall& call) const override;

private slots:
    void onConfirmClicked();

private:
    QWidget* m_bottom = nullptr;
    QHBoxLayout* m_bottomLayout = nullptr;
    QPushButton* m_confirmBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    std::vector<QPushButton*> m_customBtns;
    QMetaObject::Connection m_confirmLink;
    QMetaObject::Connection m_cancelLink;
};

// A bottom-button dialog around a content window.
class CSpecialDialogWithBottom : public CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit CSpecialDialogWithBottom(QWidget* parent = nullptr);
    CSpecialDialogWithBottom(QWidget* content, QWidget* parent);
};

// A warning with an icon and a rich text. flag 1: confirm button only; other values: confirm
// and cancel.
class CWarningDlg : public CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit CWarningDlg(QWidget* parent = nullptr, int flag = 0);

    // Icon from a resource path (SVG or bitmap).
    void SetIcon(const QString& path);
    void SetText(const QString& richText);

    // A modal information message with one confirm button.
    static void ShowMessageInfo(const QString& title, const QString& text, QWidget* parent);

protected:
    void describeModal(Testing::ModalCall& call) const override;

private:
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
};

// A modal tip: icon, content title and content text.
//   dialog size:  0 compact, 1 standard (other values: compact)
//   dialog model: 1 error, 2 caution, 3 question, 4 information, 5 warning (other values:
//                 error); the model chooses the icon only, both bottom buttons show unless
//                 the caller hides one.
class CModalTipDialog : public CBaseDialogWithBottom
{
    Q_OBJECT
public:
    // Positions of the seven fixed texts.
    enum ConstString { Confirm, UndoMerge, Close, Succeeded, Error, Caution, Information, ConstStringCount };
    enum DialogSize { Compact = 0, Standard = 1 };
    // The model picks the icon; any other value shows the error icon.
    enum DialogModel {
        ModelSuccess = 0,
        ModelError = 1,
        ModelCaution = 2,
        ModelQuestion = 3,
        ModelInformation = 4,
        ModelWarning = 5
    };

    explicit CModalTipDialog(QWidget* parent = nullptr);

    void setDialogSize(int size);
    void setDialogModel(int model);
    void setContentTitle(const QString& title);
    void setContentText(const QString& text);
    int dialogSize() const { return m_size; }
    int dialogModel() const { return m_model; }

    // Modal messages with one confirm button; size as setDialogSize. The title is the fixed
    // text Information, Caution, Succeeded or Error.
    static void ShowMessageInfo(const QString& text, int size, QWidget* parent);
    static void ShowMessageWarn(const QString& text, int size, QWidget* parent);
    static void ShowMessageSuccess(const QString& text, int size, QWidget* parent);
    static void ShowMessageError(const QString& text, int size, QWidget* parent);
    // The dialog ShowMessageError shows (the caller owns it).
    static CModalTipDialog* createMessageDialog(const QString& text, int size, QWidget* parent);
    // The dialog of any of the four static messages (the caller owns it).
    static CModalTipDialog* createMessageDialog(Testing::ModalKind kind, const QString& text, int size,
                                                QWidget* parent);

    static void setConstStrings(const QStringList& texts);
    static QStringList constStrings();
    // The text at a position; the library's own English text when none was set there.
    static QString constString(int position);

protected:
    void showEvent(QShowEvent* event) override;
    void describeModal(Testing::ModalCall& call) const override;

private:
    void setIconName(const QString& name);
    // Grows the dialog to the height its texts need at its width (a long text wraps onto
    // more lines than the label's own size hint gives room for).
    void fitToText();

    QLabel* m_icon = nullptr;
    QLabel* m_contentTitle = nullptr;
    QLabel* m_contentText = nullptr;
    int m_size = Compact;
    int m_model = ModelError;
};

// A dialog placed beside a target rectangle; closes on a click outside.
//   direction: 0 below, 1 above, 2 left, 3 right, 4 free (other values: below)
class CPopoverDialog : public CBaseDialog
{
    Q_OBJECT
public:
    enum Direction { Below = 0, Above = 1, Left = 2, Right = 3, Free = 4 };

    explicit CPopoverDialog(QWidget* parent = nullptr, int direction = Below);

    void setPopoverDirection(int direction);
    int popoverDirection() const { return m_direction; }
    // Gap between the target and the popover.
    void setContentMargin(int margin);
    // Target in global coordinates.
    void setTargetRect(const QRect& globalRect);
    // Shown at the size of its contents unless the caller gave it one.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    // Hides the popover with the window it belongs to.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    int m_direction = Below;
    int m_margin = 4;
    QRect m_target;
};

// The rectangle moved (and shrunk when needed) into the available geometry of the widget's
// screen (the primary screen without a widget).
QRect GetAvailableGeometry(const QRect& rect, QWidget* widget);

} // namespace BrixControl
