// Controls of the widget library: labels, buttons, switches, radio groups, combo boxes,
// menus, text fields, numbers, progress bars and the path field. Each is its Qt base plus
// the listed operations.
//
// Numbers left to the library (kept as ints):
//   CLinkButton::setMode           0 plain link, 1 underlined (other values: plain)
//   CSwitchControl::setSizetype    0 standard 36 x 20, 1 small 28 x 16 (other values: standard)
//   CFixedContentLineEdit / CFancyLineEdit side: 0 left, 1 right (inside the edit)
//   CSearchLine::setDropMode       0 filter on every change, 1 filter on Return (other: 0)
//   CFieldTextEdit::setTextEditType 0 plain, 1 bordered field (other values: plain)
//   CIconTextProgressBar::setRadius 0 square, 1 small radius, 2 round ends (other: 0)
//   CIconTextProgressBar::setTextPos 0 text inside the bar, 1 right of it, 2 no text (other: 0)
//   CPathFrame::SetFileMode        0 folder, 1 existing file (other values: folder)
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QColumnView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

class QButtonGroup;
class QHBoxLayout;

namespace BrixControl {

class CMenu;

// A label. With the dynamic property "strText" set it shows that text followed by
// "strPunctuation"; SetText writes "strText". A single-line plain text that does not fit is
// elided; with setShowTooltip(true) an elided label shows its full text as tool tip.
class CLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CLabel(QWidget* parent = nullptr);
    CLabel(const QString& text, QWidget* parent = nullptr);

    void SetText(const QString& text);
    void setShowTooltip(bool show);
    // Whether the shown text is cut (tests and the gallery).
    bool isElided() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyProperties();
    bool elides() const;

    bool m_showTooltip = false;
};

class CPushButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(int m_textPadding READ textPadding WRITE setTextPadding)
public:
    explicit CPushButton(QWidget* parent = nullptr);
    CPushButton(const QString& text, QWidget* parent = nullptr);

    void setMenu(CMenu* menu);
    // Lets the button grow with its layout.
    void setLayoutExpand(bool expand);
    int textPadding() const { return m_textPadding; }
    void setTextPadding(int padding);
    QSize sizeHint() const override;

private:
    int m_textPadding = 0;
};

class CPrimaryButton : public CPushButton
{
    Q_OBJECT
public:
    using CPushButton::CPushButton;
};

// An icon button whose icon follows hover and checked state (resource paths or names of the
// library's pictures); the dynamic properties "m_pressedIcon" and "m_disabledIcon", when
// set, give the pictures while pressed and while disabled.
class CIconPushButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString m_normalIcon READ normalIcon WRITE setNormalIcon)
    Q_PROPERTY(QString m_hoverIcon READ hoverIcon WRITE setHoverIcon)
    Q_PROPERTY(QString m_checkedNormalIcon READ checkedNormalIcon WRITE setCheckedNormalIcon)
    Q_PROPERTY(QString m_checkedHoverIcon READ checkedHoverIcon WRITE setCheckedHoverIcon)
public:
    explicit CIconPushButton(QWidget* parent = nullptr);
    CIconPushButton(const QString& text, QWidget* parent = nullptr);

    QString normalIcon() const { return m_icons[0]; }
    QString hoverIcon() const { return m_icons[1]; }
    QString checkedNormalIcon() const { return m_icons[2]; }
    QString checkedHoverIcon() const { return m_icons[3]; }
    void setNormalIcon(const QString& path);
    void setHoverIcon(const QString& path);
    void setCheckedNormalIcon(const QString& path);
    void setCheckedHoverIcon(const QString& path);
    // The path of the icon shown now.
    QString currentIconPath() const;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updateIcon();

    QString m_icons[4];
    bool m_hovered = false;
};

class CIconTextPushButton : public CIconPushButton
{
    Q_OBJECT
public:
    using CIconPushButton::CIconPushButton;
};

// A push button with a drop-down arrow at its right end (the library's style sheet keeps
// the room for it); shows its menu.
class CDropDownPushButton : public CPushButton
{
    Q_OBJECT
public:
    using CPushButton::CPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CToolButton(QWidget* parent = nullptr);
};

class CToolPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CToolPushButton(QWidget* parent = nullptr);
    CToolPushButton(const QString& text, QWidget* parent = nullptr);
};

class CLinkButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CLinkButton(QWidget* parent = nullptr);
    CLinkButton(const QString& text, QWidget* parent = nullptr);
    void setMode(int mode);
    int mode() const { return m_mode; }

private:
    int m_mode = 0;
};

class CCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}
    CCheckBox(const QString& text, QWidget* parent = nullptr) : QCheckBox(text, parent) {}
};

class CRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit CRadioButton(QWidget* parent = nullptr) : QRadioButton(parent) {}
    CRadioButton(const QString& text, QWidget* parent = nullptr) : QRadioButton(text, parent) {}
};

// A painted on/off switch (checkable). The track is the accent colour when on.
class CSwitchControl : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CSwitchControl(QWidget* parent = nullptr);

    // Sets the state without emitting anything.
    void setToggle(bool on);
    void setSizetype(int type);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_sizeType = 0;
};

// Exclusive buttons with ids from 0 in order of addition.
class CRadioGroup : public QWidget
{
    Q_OBJECT
public:
    explicit CRadioGroup(QWidget* parent = nullptr);

    // A radio button with the text; answers its id.
    int addItem(const QString& text);
    // An icon button from five icons (resource paths); answers its id.
    int addButton(const QString& normal, const QString& hover, const QString& pressed, const QString& checked,
                  const QString& disabled);
    QButtonGroup* getLocalButtonGroup() const;
    void setButtonSize(const QSize& size);
    // Checks the button with the id (emits nothing); ids past the end change nothing.
    void setCheckedItem(int id);

signals:
    // A user click on the button with the id.
    void buttonClicked(int id);

private:
    int addToGroup(QAbstractButton* button);

    QButtonGroup* m_group = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QSize m_buttonSize;
};

class CRadioIconGroup : public CRadioGroup
{
    Q_OBJECT
public:
    using CRadioGroup::CRadioGroup;
};

class CComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CComboBox(QWidget* parent = nullptr);
    // Appends an entry: text, tool tip, data under Qt::UserRole.
    void AddItem(const QString& text, const QString& toolTip = QString(), const QVariant& data = QVariant());
};

class CBaseComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CBaseComboBox(QWidget* parent = nullptr);

    // A disabled entry cannot be chosen with the mouse or the keyboard. Indexes past the end
    // are ignored.
    void setItemEnable(int index, bool enable);
    // Lets the popup be wider than the box (width in pixels; 0: as wide as its entries).
    void setListViewExpand(bool expand, int width = 0);
    // A click on the box while the popup is open closes it.
    void setClickComboBoxHide(bool hide);

    void showPopup() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_expand = false;
    int m_expandWidth = 0;
    bool m_clickHide = true;
};

class CEditComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CEditComboBox(QWidget* parent = nullptr);
};

// A column view whose selection is a path from the root.
class CColumnView : public QColumnView
{
    Q_OBJECT
public:
    explicit CColumnView(QWidget* parent = nullptr);
    // The selected path, root first.
    QList<QModelIndex> getIndexList() const;
    // Selects the path (the last index is the current one).
    void setIndexListSelected(const QList<QModelIndex>& indexes);
};

// An editable combo box whose popup is a column view over a tree model.
class CCascComboBox : public CEditComboBox
{
    Q_OBJECT
public:
    explicit CCascComboBox(QWidget* parent = nullptr);
    ~CCascComboBox() override;

    // Visible rows of the popup.
    void setItemCount(int count);
    // Width of one column of the popup.
    void setItemWidth(int width);
    // An entry without children is chosen by a click, a double click or Return; with click
    // select a click on an entry with children chooses it too (otherwise it opens its column).
    void setClickSelect(bool click);
    // The popup has room for the children column of an entry that has them even in a tree of
    // one level; without, it has room for the tree's levels.
    void setShowChildItem(bool show);
    void setModel(QAbstractItemModel* model);
    // The open column view, or null.
    CColumnView* getCurColumnViewPort() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    void selectFinshed(const QModelIndex& index, const QString& text);

private:
    void choose(const QModelIndex& index);
    // The number of levels of the model's tree (at least 1).
    int modelDepth() const;

    QAbstractItemModel* m_treeModel = nullptr;
    QFrame* m_popup = nullptr;
    CColumnView* m_view = nullptr;
    int m_itemCount = 8;
    int m_itemWidth = 140;
    bool m_clickSelect = true;
    bool m_showChild = true;
};

class CMenu : public QMenu
{
    Q_OBJECT
public:
    explicit CMenu(QWidget* parent = nullptr);
    CMenu(const QString& title, QWidget* parent = nullptr);
};

// Shows check marks on checkable actions.
class CCheckMenu : public CMenu
{
    Q_OBJECT
public:
    explicit CCheckMenu(QWidget* parent = nullptr);
    CCheckMenu(const QString& title, QWidget* parent = nullptr);
};

class CLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CLineEdit(QWidget* parent = nullptr);
    CLineEdit(const QString& text, QWidget* parent = nullptr);
    void setPlaceholder(const QString& text);

signals:
    // Return pressed or focus lost after an edit, with the text.
    void SignalEditingFinished(const QString& text);
};

// A line edit with a button inside at either side.
class CFancyLineEdit : public CLineEdit
{
    Q_OBJECT
public:
    explicit CFancyLineEdit(QWidget* parent = nullptr);
    void SetButtonPixmap(int side, const QPixmap& pixmap);
    void SetButtonVisible(int side, bool visible);
    QToolButton* button(int side) const;

signals:
    void SignalRightButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Places the visible buttons and reserves their room as text margins.
    void layoutButtons();
    // The room the visible buttons take at the left and the right edge.
    int buttonRoom(int side) const;
    // Sets the text margins; a subclass adds room of its own.
    virtual void applyTextMargins(int left, int right);

private:
    QToolButton* m_buttons[2] = {nullptr, nullptr};
};

// A line edit with a fixed text inside it (a unit, a prefix) and the buttons of the fancy
// line edit (a folder field's browse button at the right); a fixed text sits inside the
// button on its side.
class CFixedContentLineEdit : public CFancyLineEdit
{
    Q_OBJECT
public:
    explicit CFixedContentLineEdit(QWidget* parent = nullptr);
    void SetLabelText(int side, const QString& text);
    QLabel* label(int side) const;

protected:
    void applyTextMargins(int left, int right) override;

private:
    QLabel* m_labels[2] = {nullptr, nullptr};
};

class CSearchLine : public CFancyLineEdit
{
    Q_OBJECT
public:
    explicit CSearchLine(QWidget* parent = nullptr);
    void setDropMode(int mode);

signals:
    void SignalFilterChanged(const QString& text);

private:
    int m_dropMode = 0;
};

// Refuses texts longer than maxLength or containing one of the forbidden characters.
class CRegExpValidator : public QValidator
{
    Q_OBJECT
public:
    CRegExpValidator(int maxLength, const QString& forbiddenCharacters, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    int m_maxLength;
    QString m_forbidden;
};

class CTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit CTextEdit(QWidget* parent = nullptr);

signals:
    // Once per focus loss, with the plain text.
    void SignalFousOut(const QString& text);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

class CFieldTextEdit : public CTextEdit
{
    Q_OBJECT
public:
    explicit CFieldTextEdit(QWidget* parent = nullptr);
    void setTextEditType(int type);
    int textEditType() const { return m_type; }
    // At most this many characters (0: no limit).
    void setMaxNum(int count);
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void SignalTextChanged();

private:
    void enforceLimit();

    int m_type = 0;
    int m_maxNum = 0;
    bool m_limiting = false;
};

class CDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit CDoubleSpinBox(QWidget* parent = nullptr);
};

class CSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit CSpinBox(QWidget* parent = nullptr);
};

class CSlider : public QSlider
{
    Q_OBJECT
public:
    explicit CSlider(QWidget* parent = nullptr);
    CSlider(Qt::Orientation orientation, QWidget* parent = nullptr);
};

// A painted ring with the percentage in the middle.
class CRoundProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit CRoundProgressBar(QWidget* parent = nullptr);
    // Clamped to 0..100.
    void setPercentage(int percentage);
    int percentage() const { return m_percentage; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_percentage = 0;
};

class CIconTextProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit CIconTextProgressBar(QWidget* parent = nullptr);
    void setRadius(int radius);
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float percentage() const { return m_percentage; }
    void setTextPos(int position);
    // A moving bar instead of the percentage.
    void setProgressBarBusyState(bool busy);
    bool isBusy() const { return m_busy; }
    // Shown instead of the percentage (empty: the percentage).
    void setCustomText(const QString& text);
    QString shownText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius = 0;
    float m_percentage = 0;
    int m_textPos = 0;
    bool m_busy = false;
    int m_busyPhase = 0;
    QString m_customText;
    QTimer m_busyTimer;
};

// The folder chooser (QFileDialog::getExistingDirectory with folders only, symbolic links
// not resolved): the test hook's answerer answers it while one is set (kind FolderChooser,
// the start folder as text). Returns the chosen folder, empty when cancelled.
QString chooseExistingFolder(QWidget* parent, const QString& caption, const QString& startFolder);
// The save-file chooser (QFileDialog::getSaveFileName; the platform dialog asks before
// overwriting): the test hook's answerer answers it while one is set (kind SaveFileChooser,
// the start path as text, the filter as the only button text). Returns the chosen path,
// empty when cancelled.
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath, const QString& filter);
// The open-file chooser (QFileDialog::getOpenFileName): the test hook's answerer answers it
// while one is set (kind OpenFileChooser, the start folder as text, the filter as the only
// button text; chooseFile gives the path). Returns the chosen path, empty when cancelled.
QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& startFolder, const QString& filter);
// The open-files chooser (QFileDialog::getOpenFileNames): answered like the open-file chooser
// (kind OpenFileChooser), the answer text holding the chosen paths one per line. Returns the
// chosen paths, none when cancelled.
QStringList chooseOpenFiles(QWidget* parent, const QString& caption, const QString& startFolder,
                            const QString& filter);

// A path field with a browse button. The chooser is the test hook's answerer while one is
// set.
class CPathFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CPathFrame(QWidget* parent = nullptr);
    void SetDirectory(const QString& path);
    QString GetDirectory() const;
    void SetFileMode(int mode);
    CLineEdit* GetPathSelEdit() const;
    QPushButton* GetPathSelBtn() const;

private:
    void browse();

    CLineEdit* m_edit = nullptr;
    QPushButton* m_button = nullptr;
    int m_fileMode = 0;
};

} // namespace BrixControl
