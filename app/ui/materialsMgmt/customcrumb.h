// The breadcrumb of the local file tool bar: a folder path as a row of clickable nodes with
// separators between them. Nodes after the first fold into an ellipsis button when the row is
// too wide; the ellipsis opens a popover listing the folded nodes. Pressing a node cuts the
// path back to it.
//
// Paths are "/"-separated absolute paths. The root is a node of its own whose stored text is
// empty and whose label is "/": "/" is [""], "/a/b" is ["", "a", "b"], so the stored texts
// joined with "/" give the path back (splitPath and joinPath).
#pragma once

#include "platform/brixcontrol/brixcontrols.h"

#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>

namespace BrixControl {
class CPopoverDialog;
}

namespace Tarvik {

class CustomCrumbTitle : public BrixControl::CLabel
{
    Q_OBJECT
public:
    explicit CustomCrumbTitle(QWidget* parent = nullptr);

    // Label text (the root's is "/") and tool tip follow the full text.
    void setFullText(const QString& text);
    QString fullText() const { return m_fullText; }
    // Shows the full text again.
    void restoreText();
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    bool isHovered() const { return m_hovered; }
    bool isPressed() const { return m_pressed; }
    bool underlineDraw() const { return m_underlineDraw; }
    bool underlineLast() const { return m_underlineLast; }
    // Label text and tool tip from the full text; the width fixed to the text's.
    void fitToText();

    // The text a node shows for a stored text.
    static QString labelFor(const QString& fullText);

signals:
    void pressTitleIndex(int nIndex);
    void releaseTitleIndex(int nIndex);
    void enterTitleIndex(int nIndex);
    void leaveTitleIndex(int nIndex);

private slots:
    void on_drawUnderline(bool bDraw, int nIndex, bool bDrawLaseTitle);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class CustomCrumb;

    int m_index = -1;
    QString m_fullText;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_underlineDraw = false;
    bool m_underlineLast = false;
};

// The 16 x 16 chevron between two nodes.
class CustomCrumbSeparator : public BrixControl::CLabel
{
    Q_OBJECT
public:
    explicit CustomCrumbSeparator(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CustomCrumbEllipse : public BrixControl::CIconPushButton
{
    Q_OBJECT
public:
    explicit CustomCrumbEllipse(QWidget* parent = nullptr);

signals:
    void enterEllipse();
    void leaveEllipse();
    void pressEllipse();
    void releaseEllipse();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class CustomCrumb : public QFrame
{
    Q_OBJECT
public:
    explicit CustomCrumb(QWidget* parent = nullptr);
    ~CustomCrumb() override;

    // "/" → [""], "/a/b" → ["", "a", "b"]; other texts split at "/" with empty parts kept.
    static QStringList splitPath(const QString& path);
    // The inverse: [""] → "/", otherwise the texts joined with "/".
    static QString joinPath(const QStringList& texts);

    void appendNodes(const QStringList& texts);
    void appendNode(const QString& text);
    // A position below the node count inserts there (a negative one at 0); otherwise appends.
    void insertNode(int position, const QString& text);
    void insertNodes(int position, const QStringList& texts);
    // Only with at least as many nodes as texts: node i takes text i; shows nodes 0 .. n − 1.
    void setNodeTexts(const QStringList& texts);
    // Shows nodes 0 .. last (-1: all); nothing when last is past the last node.
    void showNodesUpTo(int last);
    int nodeCount() const { return m_titles.size(); }
    void clearNodes();
    // The stored texts of the nodes, in order.
    QStringList nodeTexts() const;
    // Connects the ellipsis's press to the popover (exactly once), then lays out again.
    void enablePopover();
    // Fits the nodes into the bar, folding from node 1 on; reports the path.
    void relayout(int lastShown = -1);

    // Nodes 1 .. foldedCount() are folded into the ellipsis (tests, gallery).
    int foldedCount() const { return m_foldedCount; }
    CustomCrumbTitle* node(int index) const { return m_titles.value(index); }
    CustomCrumbEllipse* ellipsis() const { return m_ellipsis; }
    BrixControl::CPopoverDialog* popover() const { return m_popover; }

signals:
    void sig_nodeSelected(int nIndex);
    void sig_drawUnderline(bool bDraw, int nIndex, bool bDrawLaseTitle);
    void signalDataModified(QString strNewPath);

public slots:
    void on_PressNode(int nIndex);
    void on_ReleaseNode(int nIndex);
    void on_EnterNode(int nIndex);
    void on_LeaveNode(int nIndex);
    void on_enterEllipse();
    void on_leaveEllipse();
    void on_pressEllipse();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addNode(int position, const QString& text);
    // Takes the node out at once and destroys it later (it may be delivering a signal).
    void dropNode(int position);
    void dropLastSeparator();
    void createEllipsis();
    void createPopover();
    // Whether node n is folded into the ellipsis (node 0 never is).
    bool isFolded(int n) const { return n != 0 && n <= m_foldedCount; }
    int lastShownIndex() const;

    QList<CustomCrumbTitle*> m_titles;
    QList<CustomCrumbSeparator*> m_separators;
    CustomCrumbEllipse* m_ellipsis = nullptr;
    int m_foldedCount = 0;
    BrixControl::CPopoverDialog* m_popover = nullptr;
    QWidget* m_popoverContent = nullptr;
    QDateTime m_popoverHiddenAt;
    int m_lastShown = -1;
    QMetaObject::Connection m_ellipsisPress;
};

} // namespace Tarvik
