/*
 * Builds a path bar from title and separator labels held in two parallel lists, with one separator
 * fewer than there are titles. Nodes are added or dropped first and placed afterwards by relayout,
 * which discards the old layout, measures the nodes, moves those that don't fit into a popover and
 * emits the joined path. Mouse events on a title come back as signals carrying its index, so the
 * indexes must match the list positions whenever the list changes. The ellipsis and its popover
 * are made on demand and discarded by clearNodes, so their pointers may be null between layouts.
 */
#include "app/ui/materialsMgmt/customcrumb.h"

#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// Widths of the fitting.
constexpr int kSeparatorWidth = 24;
// Serves both as the button's fixed width and as the room relayout adds for it while folding.
constexpr int kEllipsisWidth = 24;
// Given back per folded node on top of its own width.
constexpr int kFoldedSpacing = 16;
// Part of the bar's width that nodes may not use: a bar 300 wide has a budget of 276.
constexpr int kBudgetReserve = 24;
// The popover: at least this wide, this high per folded node.
constexpr int kPopoverMinWidth = 120;
// Three folded nodes give a popover 96 high.
constexpr int kPopoverRowHeight = 32;
// A press on the ellipsis this soon after the popover hid is the press that hid it.
constexpr qint64 kReopenGuardMs = 10;

} // namespace

// ---- CustomCrumbTitle ----

CustomCrumbTitle::CustomCrumbTitle(QWidget* parent) : BrixControl::CLabel(parent)
{
    setObjectName(QStringLiteral("CustomCrumbTitle"));
    setCursor(Qt::PointingHandCursor);
}

// An empty part inside a path gets the same label as the root: "/a//b" is stored as "", "a", "",
// "b", and its third node also shows "/".
QString CustomCrumbTitle::labelFor(const QString& fullText)
{
    return fullText.isEmpty() ? QStringLiteral("/") : fullText;
}

void CustomCrumbTitle::setFullText(const QString& text)
{
    m_fullText = text;
    restoreText();
}

void CustomCrumbTitle::restoreText()
{
    setText(labelFor(m_fullText));
    setToolTip(labelFor(m_fullText));
}

void CustomCrumbTitle::fitToText()
{
    restoreText();
    // Measured in the font the style sheet gives the node.
    ensurePolished();
    // The text's extent: the style draws a text wider than its rectangle elided, and a glyph
    // may reach past its advance.
    const QString label = labelFor(m_fullText);
    // The larger of the two extents counts, plus one pixel: an advance of 40 and a bounding width
    // of 42 fix the label at 43.
    setFixedWidth(qMax(fontMetrics().horizontalAdvance(label), fontMetrics().boundingRect(label).width()) + 1);
}

// The bar sends the signal to all its titles, and each picks out its own by index. Only the flags
// change here; the repaint is requested by the bar's slots.
void CustomCrumbTitle::on_drawUnderline(bool bDraw, int nIndex, bool bDrawLaseTitle)
{
    if (nIndex != m_index)
        return;
    m_underlineDraw = bDraw;
    m_underlineLast = bDrawLaseTitle;
}

void CustomCrumbTitle::mousePressEvent(QMouseEvent* event)
{
    BrixControl::CLabel::mousePressEvent(event);
    m_pressed = true;
    // Emitted last, because the bar's slot rebuilds the layout and may move this label from the
    // popover back into the bar.
    emit pressTitleIndex(m_index);
}

void CustomCrumbTitle::mouseReleaseEvent(QMouseEvent* event)
{
    BrixControl::CLabel::mouseReleaseEvent(event);
    m_pressed = false;
    emit releaseTitleIndex(m_index);
}

void CustomCrumbTitle::enterEvent(QEvent* event)
{
    // Set before the signal goes out, so that slots asking isHovered() see the new state.
    m_hovered = true;
    emit enterTitleIndex(m_index);
    BrixControl::CLabel::enterEvent(event);
}

void CustomCrumbTitle::leaveEvent(QEvent* event)
{
    m_hovered = false;
    emit leaveTitleIndex(m_index);
    BrixControl::CLabel::leaveEvent(event);
}

// ---- CustomCrumbSeparator ----

CustomCrumbSeparator::CustomCrumbSeparator(QWidget* parent) : BrixControl::CLabel(parent)
{
    setObjectName(QStringLiteral("CustomCrumbSeparator"));
    setFixedSize(16, 16);
}

// Draws a chevron with its tip at (10, 8), on the vertical middle of the 16 x 16 box. The label's
// own painting is not called, so neither text nor frame appears.
void CustomCrumbSeparator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(255, 255, 255, 140), 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath chevron;
    chevron.moveTo(6.5, 4.5);
    chevron.lineTo(10, 8);
    chevron.lineTo(6.5, 11.5);
    painter.drawPath(chevron);
}

// ---- CustomCrumbEllipse ----

CustomCrumbEllipse::CustomCrumbEllipse(QWidget* parent) : BrixControl::CIconPushButton(parent)
{
    setObjectName(QStringLiteral("CustomCrumbEllipse"));
    setText(QStringLiteral("\u2026"));
    setFixedSize(kEllipsisWidth, 20);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void CustomCrumbEllipse::enterEvent(QEvent* event)
{
    emit enterEllipse();
    BrixControl::CIconPushButton::enterEvent(event);
}

void CustomCrumbEllipse::leaveEvent(QEvent* event)
{
    emit leaveEllipse();
    BrixControl::CIconPushButton::leaveEvent(event);
}

void CustomCrumbEllipse::mousePressEvent(QMouseEvent* event)
{
    // The signal precedes the button's own handling, so the popover is already being shown when
    // the button processes the press.
    emit pressEllipse();
    BrixControl::CIconPushButton::mousePressEvent(event);
}

void CustomCrumbEllipse::mouseReleaseEvent(QMouseEvent* event)
{
    emit releaseEllipse();
    BrixControl::CIconPushButton::mouseReleaseEvent(event);
}

// ---- CustomCrumb ----

CustomCrumb::CustomCrumb(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("CustomCrumb"));
    createEllipsis();
}

CustomCrumb::~CustomCrumb()
{
    // The popover is a descendant of the bar and is destroyed only by the base class destructor,
    // after the members the filter uses are gone. Removing the filter here keeps its last events
    // away from this object.
    if (m_popover)
        m_popover->removeEventFilter(this);
}

QStringList CustomCrumb::splitPath(const QString& path)
{
    // A plain split of "/" would give two empty parts and thus two nodes for the root.
    if (path == QLatin1String("/"))
        return {QString()};
    return path.split(QLatin1Char('/'), Qt::KeepEmptyParts);
}

QString CustomCrumb::joinPath(const QStringList& texts)
{
    // Joining a single empty text would give an empty string instead of "/". An empty path splits
    // into the same single node, so it comes back as "/".
    if (texts.size() == 1 && texts.first().isEmpty())
        return QStringLiteral("/");
    return texts.join(QLatin1Char('/'));
}

void CustomCrumb::createEllipsis()
{
    m_ellipsis = new CustomCrumbEllipse(this);
    // The connection is kept so that enablePopover and clearNodes can cut exactly this one.
    m_ellipsisPress = connect(m_ellipsis, &CustomCrumbEllipse::pressEllipse, this, &CustomCrumb::on_pressEllipse);
    m_ellipsis->hide();
}

void CustomCrumb::createPopover()
{
    // Needs m_ellipsis to exist, since the popover is attached to it.
    m_popover = new BrixControl::CPopoverDialog(m_ellipsis, BrixControl::CPopoverDialog::Above);
    m_popover->setObjectName(QStringLiteral("CustomCrumbPopover"));
    m_popover->installEventFilter(this);
    m_popover->setPopoverDirection(BrixControl::CPopoverDialog::Below);
    m_popover->setContentMargin(0);
    m_popover->hide();
}

// Adds a node without placing it; callers finish with relayout. Nodes from the position on are
// renumbered, because their signals carry the index.
void CustomCrumb::addNode(int position, const QString& text)
{
    auto* title = new CustomCrumbTitle(this);
    m_titles.insert(position, title);
    for (int i = position; i < m_titles.size(); ++i)
        m_titles[i]->setIndex(i);
    connect(title, &CustomCrumbTitle::pressTitleIndex, this, &CustomCrumb::on_PressNode);
    connect(title, &CustomCrumbTitle::releaseTitleIndex, this, &CustomCrumb::on_ReleaseNode);
    connect(title, &CustomCrumbTitle::enterTitleIndex, this, &CustomCrumb::on_EnterNode);
    connect(title, &CustomCrumbTitle::leaveTitleIndex, this, &CustomCrumb::on_LeaveNode);
    connect(this, &CustomCrumb::sig_drawUnderline, title, &CustomCrumbTitle::on_drawUnderline);
    title->setFullText(text);
    // Separators are interchangeable, so a new one goes to the end even when the node is inserted
    // in the middle. The first node brings none, which keeps the count one below that of the
    // nodes.
    if (m_titles.size() > 1)
        m_separators.append(new CustomCrumbSeparator(this));
}

void CustomCrumb::appendNodes(const QStringList& texts)
{
    for (const QString& text : texts)
        addNode(m_titles.size(), text);
    relayout(-1);
}

void CustomCrumb::appendNode(const QString& text)
{
    appendNodes({text});
}

void CustomCrumb::insertNode(int position, const QString& text)
{
    insertNodes(position, {text});
}

void CustomCrumb::insertNodes(int position, const QStringList& texts)
{
    // With three nodes, position 7 becomes 3 and position -2 becomes 0. The position then advances
    // with each text, so the texts keep their order.
    int at = position < m_titles.size() ? qMax(0, position) : m_titles.size();
    for (const QString& text : texts)
        addNode(at++, text);
    relayout(-1);
}

void CustomCrumb::setNodeTexts(const QStringList& texts)
{
    if (texts.size() > m_titles.size())
        return;
    for (int i = 0; i < texts.size(); ++i)
        m_titles[i]->setFullText(texts[i]);
    // Surplus nodes are hidden, not removed. An empty list passes -1, which shows all nodes.
    relayout(texts.size() - 1);
}

void CustomCrumb::showNodesUpTo(int last)
{
    if (last > m_titles.size() - 1)
        return;
    // The layout must run first, since it recomputes m_foldedCount. A popover left open with
    // nothing folded would have no nodes to list.
    relayout(last);
    if (m_popover && m_popover->isVisible() && m_foldedCount == 0)
        m_popover->hide();
}

QStringList CustomCrumb::nodeTexts() const
{
    QStringList texts;
    for (const CustomCrumbTitle* title : m_titles)
        texts << title->fullText();
    return texts;
}

void CustomCrumb::enablePopover()
{
    if (m_ellipsis) {
        // Cutting the old connection first keeps a repeated call from running the slot twice per
        // press.
        disconnect(m_ellipsisPress);
        m_ellipsisPress = connect(m_ellipsis, &CustomCrumbEllipse::pressEllipse, this, &CustomCrumb::on_pressEllipse);
    }
    relayout(-1);
}

int CustomCrumb::lastShownIndex() const
{
    return m_lastShown >= 0 ? m_lastShown : m_titles.size() - 1;
}

// Rebuilds everything from the stored texts on each call, so no earlier folding carries over.
// Titles are first brought home and measured at full text, then folded if needed. With no nodes it
// returns without emitting the path.
void CustomCrumb::relayout(int lastShown)
{
    if (m_titles.isEmpty())
        return;
    // A widget accepts a new layout only when it has none. Deleting a layout leaves its widgets
    // alive.
    delete layout();
    if (m_popoverContent)
        delete m_popoverContent->layout();
    // Passing -1 clears an earlier limit, so nodes added later are shown too.
    m_lastShown = lastShown >= 0 ? qMin(lastShown, m_titles.size() - 1) : -1;
    const int last = lastShownIndex();

    for (int i = 0; i < m_titles.size(); ++i) {
        CustomCrumbTitle* title = m_titles[i];
        // Nodes folded last time still belong to the popover's content. Changing the parent hides
        // a widget, hence the show() that follows.
        if (title->parentWidget() != this)
            title->setParent(this);
        title->show();
        if (i < m_separators.size())
            m_separators[i]->show();
        title->fitToText();
    }
    for (int i = last + 1; i < m_titles.size(); ++i)
        m_titles[i]->hide();
    // Separator i follows node i, so hiding starts at the last shown node: with five nodes and
    // last 2, nodes 3 and 4 and separators 2 and 3 disappear.
    for (int i = last; i < m_separators.size(); ++i)
        m_separators[i]->hide();

    m_foldedCount = 0;
    // A separator costs 24: its 16 pixels plus the row spacing of 4 on either side. Hidden
    // separators are counted as well.
    int content = kSeparatorWidth * m_separators.size();
    for (int i = 0; i <= last; ++i)
        content += m_titles[i]->sizeHint().width();
    const int budget = width() - kBudgetReserve;

    auto* row = new QHBoxLayout(this);
    row->setSpacing(4);
    row->setContentsMargins(0, 0, 0, 0);
    if (content <= budget) {
        if (m_ellipsis)
            m_ellipsis->hide();
        // Hidden nodes are added too; a layout gives hidden widgets no room.
        for (int i = 0; i < m_titles.size(); ++i) {
            row->addWidget(m_titles[i]);
            if (i < m_separators.size())
                row->addWidget(m_separators[i]);
        }
        row->addStretch();
    } else {
        // Folds from node 1 onwards and never touches node 0. With a budget of 276, a root 8 wide
        // and four nodes of 80, content starts at 4 * 24 + 8 + 320 = 424. Each fold takes off 96,
        // giving 328 and then 232; 232 + 24 fits, so nodes 1 and 2 are folded.
        while (content + kEllipsisWidth > budget && m_foldedCount + 1 <= last) {
            content -= m_titles[m_foldedCount + 1]->sizeHint().width() + kFoldedSpacing;
            ++m_foldedCount;
        }
        // After clearNodes both pointers are null. The ellipsis has to come first, because the
        // popover is built on it.
        if (!m_ellipsis)
            createEllipsis();
        if (!m_popover)
            createPopover();
        if (!m_popoverContent) {
            m_popoverContent = new QWidget(m_popover->GetSetUpUiWidget());
            m_popoverContent->setObjectName(QStringLiteral("CustomCrumbPopoverContent"));
        }
        row->addWidget(m_titles[0]);
        if (!m_separators.isEmpty())
            row->addWidget(m_separators[0]);
        row->addWidget(m_ellipsis);
        // The separator after the last folded node now stands behind the ellipsis. For two folded
        // nodes the row reads node 0, separator 0, ellipsis, separator 2, node 3.
        if (m_foldedCount < m_separators.size())
            row->addWidget(m_separators[m_foldedCount]);
        for (int i = m_foldedCount + 1; i < m_titles.size(); ++i) {
            row->addWidget(m_titles[i]);
            if (i < m_separators.size())
                row->addWidget(m_separators[i]);
        }
        row->addStretch();

        auto* column = new QVBoxLayout(m_popoverContent);
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);
        int popoverWidth = kPopoverMinWidth;
        for (int i = 1; i <= m_foldedCount; ++i) {
            CustomCrumbTitle* title = m_titles[i];
            title->setParent(m_popoverContent);
            title->restoreText();
            column->addWidget(title);
            title->show();
            popoverWidth = qMax(popoverWidth, title->sizeHint().width());
            // Separators 1 to m_foldedCount - 1 lay between folded nodes and have no place in the
            // row.
            if (i < m_foldedCount)
                m_separators[i]->hide();
        }
        m_popover->SetContentWnd(m_popoverContent);
        // Every entry gets the width of the widest, at least 120, so the whole row of the list can
        // be clicked. The next layout resets these widths through fitToText.
        for (int i = 1; i <= m_foldedCount; ++i)
            m_titles[i]->setFixedWidth(popoverWidth);
        m_popover->setFixedSize(popoverWidth, kPopoverRowHeight * m_foldedCount);
        m_ellipsis->show();
    }
    // Emitted on every layout, even when only the width changed. The path covers all stored nodes,
    // including folded and hidden ones.
    emit signalDataModified(joinPath(nodeTexts()));
}

// Leaves the separators alone; callers keep the counts matched through dropLastSeparator.
void CustomCrumb::dropNode(int position)
{
    CustomCrumbTitle* title = m_titles.takeAt(position);
    // The title lives on until the event loop deletes it and still carries its old index. A late
    // leave or release would otherwise act on whichever node has that index by then.
    disconnect(title, nullptr, this, nullptr);
    disconnect(this, nullptr, title, nullptr);
    title->hide();
    title->setParent(nullptr);
    title->deleteLater();
    for (int i = position; i < m_titles.size(); ++i)
        m_titles[i]->setIndex(i);
}

void CustomCrumb::dropLastSeparator()
{
    if (m_separators.isEmpty())
        return;
    CustomCrumbSeparator* separator = m_separators.takeLast();
    separator->hide();
    separator->setParent(nullptr);
    separator->deleteLater();
}

void CustomCrumb::on_PressNode(int nIndex)
{
    if (m_titles.isEmpty() || nIndex < 0 || nIndex >= m_titles.size())
        return;
    // Runs from the end, so the remaining indexes stay valid, and drops one separator per node.
    // The pressed title itself is kept, as it is still handling its mouse event.
    for (int i = m_titles.size() - 1; i > nIndex; --i) {
        dropNode(i);
        dropLastSeparator();
    }
    relayout(-1);
    const int last = lastShownIndex();
    if (nIndex == 0 || (nIndex > m_foldedCount && nIndex != m_titles.size() - 1))
        emit sig_drawUnderline(nIndex != last, nIndex, nIndex != last);
    // Sent after the cut and the layout, so listeners read the shortened path from nodeTexts, and
    // signalDataModified has already arrived. A listener may call clearNodes, so m_popover is
    // tested only afterwards.
    emit sig_nodeSelected(nIndex);
    if (m_popover)
        m_popover->hide();
}

void CustomCrumb::on_ReleaseNode(int nIndex)
{
    if (m_titles.isEmpty() || nIndex < 0 || nIndex >= m_titles.size() || isFolded(nIndex))
        return;
    const int lastNode = m_titles.size() - 1;
    // A press has already made its node the last one, so the release usually ends here; the root
    // alone goes on.
    if (nIndex == lastNode && nIndex != 0)
        return;
    if (m_titles[nIndex]->isHovered())
        emit sig_drawUnderline(nIndex != lastShownIndex(), nIndex, false);
    else
        emit sig_drawUnderline(false, nIndex, nIndex == lastNode);
    update();
}

void CustomCrumb::on_EnterNode(int nIndex)
{
    if (m_titles.isEmpty() || nIndex < 0 || nIndex >= m_titles.size() || isFolded(nIndex))
        return;
    if (nIndex == m_titles.size() - 1 && nIndex != 0)
        return;
    emit sig_drawUnderline(nIndex != lastShownIndex(), nIndex, false);
    update();
}

void CustomCrumb::on_LeaveNode(int nIndex)
{
    if (m_titles.isEmpty() || nIndex < 0 || nIndex >= m_titles.size() || isFolded(nIndex))
        return;
    emit sig_drawUnderline(false, nIndex, nIndex == m_titles.size() - 1);
    update();
}

void CustomCrumb::on_enterEllipse()
{
    if (!m_popover || !m_ellipsis || m_popover->isVisible())
        return;
    const QPoint at = m_ellipsis->mapToGlobal(QPoint(0, 0));
    // Centres the popover over the ellipsis with a gap of 2: for an ellipsis at (100, 200), 24
    // wide, and a popover of 120 x 64, the corner is (52, 134).
    m_popover->move(at.x() - (m_popover->width() - m_ellipsis->width()) / 2, at.y() - m_popover->height() - 2);
    m_popover->show();
}

void CustomCrumb::on_leaveEllipse()
{
    if (m_popover && m_popover->isVisible())
        m_popover->hide();
}

void CustomCrumb::on_pressEllipse()
{
    if (!m_popover || !m_ellipsis)
        return;
    // A popover hidden 4 ms ago stays closed, one hidden 20 ms ago opens again. Before the first
    // hide the time is invalid and the check is skipped.
    if (m_popoverHiddenAt.isValid() && m_popoverHiddenAt.msecsTo(QDateTime::currentDateTime()) < kReopenGuardMs)
        return;
    m_popover->setTargetRect(QRect(m_ellipsis->mapToGlobal(QPoint(0, 0)), m_ellipsis->size()));
    m_popover->show();
}

void CustomCrumb::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
}

void CustomCrumb::resizeEvent(QResizeEvent* event)
{
    // The new width changes the budget, so the folding is worked out afresh.
    relayout(-1);
    QFrame::resizeEvent(event);
}

bool CustomCrumb::eventFilter(QObject* watched, QEvent* event)
{
    if (m_popover && watched == m_popover) {
        if (event->type() == QEvent::Hide)
            m_popoverHiddenAt = QDateTime::currentDateTime();
        else if (event->type() == QEvent::MouseButtonRelease && m_ellipsis)
            QCoreApplication::sendEvent(m_ellipsis, event);
    }
    return QFrame::eventFilter(watched, event);
}

void CustomCrumb::clearNodes()
{
    if (m_titles.isEmpty())
        return;
    delete layout();
    if (m_popoverContent)
        delete m_popoverContent->layout();
    // Folded titles are taken out of the popover's content here, before that content is destroyed.
    while (!m_titles.isEmpty())
        dropNode(m_titles.size() - 1);
    while (!m_separators.isEmpty())
        dropLastSeparator();
    m_foldedCount = 0;
    m_lastShown = -1;
    // Done before the hide below, so this closing is not recorded in m_popoverHiddenAt.
    if (m_popover)
        m_popover->removeEventFilter(this);
    if (m_ellipsis) {
        disconnect(m_ellipsisPress);
        m_ellipsis->hide();
        // Deletion is deferred, which keeps m_popover valid for the hide() that follows.
        m_ellipsis->deleteLater(); // takes the popover and its content with it
    }
    if (m_popover)
        m_popover->hide();
    // Cleared so that the next layout that folds builds all three anew.
    m_ellipsis = nullptr;
    m_popover = nullptr;
    m_popoverContent = nullptr;
}

} // namespace Tarvik
