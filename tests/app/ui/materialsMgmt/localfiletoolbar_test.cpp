// The local file tool bar: typed paths, history, focus and the remembered folders.
#include "toolbar_fixture.h"

#include "app/model/recententrymodels.h"
#include "core/settings/userrecord.h"

#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>

#include <functional>
#include <vector>

using Tarvik::CustomCrumb;
using Tarvik::LocalFileToolBar;
namespace T = BrixControl::Testing;

namespace {

// Collects column 0 of the top-level rows in model order, so comparing the result with a list
// checks the order of the entries as well as their texts.
QStringList rows(const QAbstractItemModel* model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

} // namespace

// Each row commits one typed path on a new tool bar that already shows "d", then checks the
// signals, the history, the breadcrumb and the edit together.
TEST_F(ToolBarTest, TypedPathsAreCheckedAndReached)
{
    struct Row {
        const char* name;
        QString typed;
        QString target; // empty: refused
    };
    // A single final slash is dropped, so "a/b/" arrives as "a/b", but a doubled slash inside the
    // path is refused and not collapsed. The root is the one target that keeps its slash.
    const Row table[] = {
        {"folder", path("a/b"), path("a/b")},
        {"final slash", path("a/b/"), path("a/b")},
        {"doubled slash", root + QStringLiteral("/a//b"), QString()},
        {"missing", path("nope"), QString()},
        {"relative", QStringLiteral("a/b"), QString()},
        {"root", QStringLiteral("/"), QStringLiteral("/")},
        {"accents and signs", path(QStringLiteral("é (1)+,x")), path(QStringLiteral("é (1)+,x"))},
        {"backslash in a name", path(QStringLiteral("a\\b")), path(QStringLiteral("a\\b"))},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        LocalFileToolBar* toolBar = makeToolBar();
        // Going to "d" first gives the tool bar a folder that is no row's target, so a refusal
        // shows as "d" still standing in the breadcrumb.
        ASSERT_TRUE(toolBar->goToPath(path("d")));
        const QStringList backBefore = toolBar->backPaths();
        // Connected after the move to "d", so that the counts below cover the commit alone.
        QSignalSpy finished(toolBar, &LocalFileToolBar::signalEditingFinished);
        QSignalSpy refused(toolBar, &LocalFileToolBar::signalEditPathIsNotExsist);
        toolBar->focusPathEdit();
        toolBar->pathLineEdit()->setText(row.typed);
        const bool reached = toolBar->commitEditPath(row.typed);
        EXPECT_EQ(reached, !row.target.isEmpty());
        if (reached) {
            ASSERT_EQ(finished.count(), 1);
            EXPECT_EQ(finished.at(0).at(0).toString(), row.target);
            EXPECT_EQ(refused.count(), 0);
            // An accepted path adds exactly one entry at the end of the back list, in its cleaned
            // form and not as typed.
            EXPECT_EQ(toolBar->backPaths(), backBefore + QStringList{row.target});
            EXPECT_EQ(CustomCrumb::joinPath(toolBar->crumb()->nodeTexts()), row.target);
            EXPECT_EQ(labels(toolBar->crumb()).first(), QStringLiteral("/"));
            // The part after the last slash is the folder name, for instance "b" for ".../a/b".
            // For "/" that part is empty, hence the separate case.
            EXPECT_EQ(labels(toolBar->crumb()).last(), row.target == QLatin1String("/") ? QStringLiteral("/")
                                                                                       : row.target.section('/', -1));
            // After success the edit is emptied and gives up the focus; the folder is then shown
            // by the breadcrumb alone.
            EXPECT_TRUE(toolBar->pathLineEdit()->text().isEmpty());
            EXPECT_FALSE(toolBar->pathLineEdit()->hasFocus());
        } else {
            EXPECT_EQ(finished.count(), 0);
            ASSERT_EQ(refused.count(), 1);
            EXPECT_EQ(refused.at(0).at(0).toString(), row.typed);
            EXPECT_EQ(toolBar->pathLineEdit()->text(), row.typed);
            // The refused text stays in the edit fully selected, so it can be corrected or
            // replaced by typing. History and breadcrumb are untouched.
            EXPECT_EQ(toolBar->pathLineEdit()->selectedText(), row.typed);
            EXPECT_EQ(toolBar->backPaths(), backBefore);
            EXPECT_EQ(CustomCrumb::joinPath(toolBar->crumb()->nodeTexts()), path("d"));
        }
    }
    // The root is one node labelled "/".
    LocalFileToolBar* toolBar = makeToolBar();
    ASSERT_TRUE(toolBar->commitEditPath(QStringLiteral("/")));
    // The root's node text is empty and only its label is "/". Code that compares node texts has
    // to expect the empty string, which joinPath() turns back into "/".
    EXPECT_EQ(toolBar->crumb()->nodeTexts(), QStringList{QString()});
    EXPECT_EQ(labels(toolBar->crumb()), QStringList{QStringLiteral("/")});
}

TEST_F(ToolBarTest, EmptyPathSaysSoUnlessANodeIsUnderTheMouse)
{
    LocalFileToolBar* toolBar = makeToolBar();
    QSignalSpy finished(toolBar, &LocalFileToolBar::signalEditingFinished);
    T::clearLogs();
    EXPECT_FALSE(toolBar->commitEditPath(QString()));
    const auto tips = T::toolTipCalls();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].text, QStringLiteral("The path cannot be empty"));
    // The library shows its tips just below and right of the point it is given.
    EXPECT_EQ(tips[0].point, toolBar->pathLineEdit()->mapToGlobal(QPoint(0, 0)) + QPoint(2, 16));
    // Committing the empty text leaves the edit focused, so typing can go on at once.
    EXPECT_TRUE(toolBar->pathLineEdit()->hasFocus());

    // A node other than the last under the mouse: the empty text is that node's click.
    toolBar->goToPath(path("a/b"));
    T::clearLogs();
    // Emitted by hand in place of a real mouse move. The tool bar remembers it as
    // crumbUnderline(), and that state alone makes the same empty commit succeed without a tip.
    emit toolBar->crumb()->sig_drawUnderline(true, 1, false);
    EXPECT_TRUE(toolBar->crumbUnderline());
    EXPECT_TRUE(toolBar->commitEditPath(QString()));
    EXPECT_TRUE(T::toolTipCalls().empty());
    // The spy has been counting since the start of the test, so neither of the two empty commits
    // reported a folder.
    EXPECT_EQ(finished.count(), 0);
}

// The back list ends with the shown folder; the advance list holds the folders left through Back,
// the latest one last. The test moves entries between the two and compares both lists after the
// steps.
TEST_F(ToolBarTest, BackAndAdvanceKeepTheHistory)
{
    LocalFileToolBar* toolBar = makeToolBar();
    auto* back = toolBar->findChild<BrixControl::CIconPushButton*>(QStringLiteral("BackBtn"));
    auto* advance = toolBar->findChild<BrixControl::CIconPushButton*>(QStringLiteral("AdvanceBtn"));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(advance, nullptr);
    const QString start = toolBar->backPaths().value(0);
    const QString a = path("a"), b = path("a/b"), c = path("a/b/c"), d = path("d");
    QSignalSpy finished(toolBar, &LocalFileToolBar::signalEditingFinished);
    for (const QString& folder : {a, b, c})
        ASSERT_TRUE(toolBar->commitEditPath(folder));
    EXPECT_TRUE(back->currentIconPath().endsWith(QLatin1String("common_angle_left_sm.svg")));
    back->click();
    // From start, a, b, c the first click moves c and the second moves b to the advance list. That
    // leaves a shown and the list as c, b, from whose end Advance takes its next folder.
    back->click();
    EXPECT_EQ(CustomCrumb::joinPath(toolBar->crumb()->nodeTexts()), a);
    EXPECT_EQ(toolBar->advancePaths(), QStringList({c, b}));
    EXPECT_EQ(finished.last().at(0).toString(), a);
    EXPECT_TRUE(advance->currentIconPath().endsWith(QLatin1String("common_angle_right_sm.svg")));
    EXPECT_EQ(advance->styleSheet(), QStringLiteral("border:1px solid rgba(255,255,255,102); border-radius: 2px; "));

    advance->click();
    EXPECT_EQ(CustomCrumb::joinPath(toolBar->crumb()->nodeTexts()), b);
    EXPECT_EQ(toolBar->advancePaths(), QStringList({c}));
    // Committing a new folder does not empty the advance list, unlike in a web browser: c stays
    // there and the next click on Advance still reaches it from d.
    ASSERT_TRUE(toolBar->commitEditPath(d));
    EXPECT_EQ(toolBar->backPaths(), QStringList({start, a, b, d}));
    advance->click();
    EXPECT_EQ(CustomCrumb::joinPath(toolBar->crumb()->nodeTexts()), c);
    EXPECT_TRUE(toolBar->advancePaths().isEmpty());
    // The icon changes to its disabled form once the last advance entry has been used.
    EXPECT_TRUE(advance->currentIconPath().endsWith(QLatin1String("common_angle_right_sm_dis.svg")));

    // The shown folder typed again: reported, not recorded.
    const int before = toolBar->backPaths().size();
    finished.clear();
    // Advance has just brought the tool bar to c, so this commit names the folder already shown.
    ASSERT_TRUE(toolBar->commitEditPath(c));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(toolBar->backPaths().size(), before);

    // Back down to one entry, then nothing more; Advance with nothing does nothing.
    LocalFileToolBar* fresh = makeToolBar();
    auto* freshBack = fresh->findChild<BrixControl::CIconPushButton*>(QStringLiteral("BackBtn"));
    auto* freshAdvance = fresh->findChild<BrixControl::CIconPushButton*>(QStringLiteral("AdvanceBtn"));
    QSignalSpy freshFinished(fresh, &LocalFileToolBar::signalEditingFinished);
    // The one entry is the folder the tool bar starts in. Back keeps it, since the last entry is
    // the shown folder and there is nothing before it.
    ASSERT_EQ(fresh->backPaths().size(), 1);
    freshBack->click();
    freshAdvance->click();
    EXPECT_EQ(freshFinished.count(), 0);
    EXPECT_EQ(fresh->backPaths().size(), 1);
    EXPECT_TRUE(freshBack->currentIconPath().endsWith(QLatin1String("common_angle_left_sm_dis.svg")));
}

TEST_F(ToolBarTest, FocusShowsTheFolderAsTextAndLeavingChecksItOnce)
{
    LocalFileToolBar* toolBar = makeToolBar();
    ASSERT_TRUE(toolBar->commitEditPath(path("a/b")));
    QSignalSpy finished(toolBar, &LocalFileToolBar::signalEditingFinished);
    // Focus can only move to a visible widget of the active window, so the field is added to the
    // tool bar's own window and shown.
    QWidget* outside = new QLineEdit(window());
    outside->show();
    // Repeated so that a check that ran twice, or a state left over from the round before, would
    // show up in the count or in the text.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        finished.clear();
        QTest::mouseClick(toolBar->pathLineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
        ASSERT_TRUE(toolBar->pathLineEdit()->hasFocus());
        EXPECT_FALSE(toolBar->crumb()->isVisible());
        EXPECT_EQ(toolBar->pathLineEdit()->text(), path("a/b"));
        outside->setFocus();
        // Leaving the edit commits its text even when it is unchanged: "a/b" is reported once, and
        // the breadcrumb takes the place of the text again.
        EXPECT_EQ(finished.count(), 1);
        EXPECT_TRUE(toolBar->crumb()->isVisible());
        EXPECT_TRUE(toolBar->pathLineEdit()->text().isEmpty());
    }

    // Leaving while the context menu is open checks nothing.
    BrixControl::CMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    toolBar->setPlainMenu(&menu);
    toolBar->focusPathEdit();
    ASSERT_FALSE(toolBar->pathLineEdit()->text().isEmpty());
    // The selection is dropped first, so the right press finds no selected text.
    toolBar->pathLineEdit()->deselect();
    finished.clear();
    QSignalSpy menuShown(toolBar->pathComboBox(), &Tarvik::CusEditComboBox::signalShowContextMenu);
    // Registered before the press that opens the menu. The callback runs while the menu is open
    // and moves the focus away at that moment; returning null chooses no action.
    T::expectPopup([&](QMenu*) {
        outside->setFocus();
        return nullptr;
    });
    QTest::mousePress(toolBar->pathLineEdit(), Qt::RightButton, Qt::NoModifier, QPoint(50, 10));
    EXPECT_EQ(finished.count(), 0);
    // The signal comes in a pair, true when the menu opens and false when it closes.
    ASSERT_EQ(menuShown.count(), 2);
    EXPECT_TRUE(menuShown.at(0).at(0).toBool());
    EXPECT_FALSE(menuShown.at(1).at(0).toBool());
}

// Focus that goes to a popup comes back when it closes: the typed text is still being edited
// (nothing is checked, nothing reported) and the focus coming back keeps it. A popup's
// activation may reach the program after the popup closed; the window system then makes the
// closed popup the active window for a moment. The box itself taking the focus (asked for the
// edit while it is being edited) passes it straight back. Focus going anywhere else checks the
// text.
TEST_F(ToolBarTest, FocusLeftForAPopupOrTheBoxKeepsTheTypedText)
{
    struct Case
    {
        const char* name;
        // The field beside the path box, another top-level window and a menu.
        std::function<void(QWidget* field, QWidget* other, QMenu* menu)> leave;
        // Whether leaving alone commits the text. Where it is false, the row goes on to come back
        // to the edit and leave it for a widget.
        bool checks;
    };
    // The row for the box has an empty action, because the box takes the focus in the common part
    // below, when the edit is asked for again.
    const std::vector<Case> cases {
        {"a menu opens and closes",
         [](QWidget*, QWidget*, QMenu* menu) {
             menu->popup(QPoint(10, 10));
             menu->close();
         },
         false},
        {"a closed menu becomes the active window",
         [](QWidget*, QWidget*, QMenu* menu) {
             menu->popup(QPoint(10, 10));
             menu->close();
             QApplication::setActiveWindow(menu);
         },
         false},
        {"the box itself takes the focus", [](QWidget*, QWidget*, QMenu*) {}, false},
        {"another widget takes the focus", [](QWidget* field, QWidget*, QMenu*) { field->setFocus(); }, true},
        {"another window becomes active",
         [](QWidget*, QWidget* other, QMenu*) { QApplication::setActiveWindow(other); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown first: the tool bar's window is the active one.
        QWidget other;
        new QLineEdit(&other);
        other.show();
        LocalFileToolBar* toolBar = makeToolBar();
        ASSERT_TRUE(toolBar->commitEditPath(path("a/b")));
        QWidget* outside = new QLineEdit(window());
        outside->show();
        BrixControl::CMenu menu;
        menu.addAction(QStringLiteral("Entry"));
        QSignalSpy finished(toolBar, &LocalFileToolBar::signalEditingFinished);
        QTest::mouseClick(toolBar->pathLineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
        ASSERT_TRUE(toolBar->pathLineEdit()->hasFocus());
        // The typed folder differs from the shown "a/b", so a report of "d" proves that the edited
        // text was used and not the folder that was shown before.
        toolBar->pathLineEdit()->setText(path("d"));
        c.leave(outside, &other, &menu);
        if (c.checks) {
            ASSERT_EQ(finished.count(), 1);
            EXPECT_EQ(finished.at(0).at(0).toString(), path("d"));
            EXPECT_TRUE(toolBar->pathLineEdit()->text().isEmpty());
            // The text has been committed and the edit emptied, so the checks for an edit still in
            // progress do not apply to this row.
            continue;
        }
        EXPECT_EQ(finished.count(), 0);
        // The window active again: the edit has its focus back with the typed text.
        QApplication::setActiveWindow(window());
        ASSERT_TRUE(toolBar->pathLineEdit()->hasFocus());
        // Asking for the edit while it is being edited (the box takes the focus and passes it on).
        toolBar->focusPathEdit();
        ASSERT_TRUE(toolBar->pathLineEdit()->hasFocus());
        // Still zero after the trip to the popup, the return and the repeated request for the
        // edit; a commit at one of these steps would have reported "d".
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(toolBar->pathLineEdit()->text(), path("d"));
        EXPECT_FALSE(toolBar->crumb()->isVisible());
        // Leaving for a widget then checks the typed text.
        outside->setFocus();
        // Counted since the row began: one commit in total, made by this last change of focus.
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toString(), path("d"));
    }
}

TEST_F(ToolBarTest, RefreshAndNodeChoice)
{
    LocalFileToolBar* toolBar = makeToolBar();
    ASSERT_TRUE(toolBar->commitEditPath(path("a/b/c")));
    QSignalSpy refreshed(toolBar, &LocalFileToolBar::signalLocalFileRefresh);
    QSignalSpy finished(toolBar, &LocalFileToolBar::signalEditingFinished);
    toolBar->findChild<QPushButton*>(QStringLiteral("RefreshBtn"))->click();
    ASSERT_EQ(refreshed.count(), 1);
    // Refresh passes on the folder shown at present.
    EXPECT_EQ(refreshed.at(0).at(0).toString(), path("a/b/c"));

    // Choosing the node of "a" cuts the breadcrumb back and goes there.
    finished.clear();
    CustomCrumb* crumb = toolBar->crumb();
    // Counted from the end: the path finishes with the nodes a, b, c, so the third from last is
    // "a" however deep the temporary folder lies.
    const int nodeOfA = crumb->nodeCount() - 3;
    ASSERT_EQ(crumb->node(nodeOfA)->fullText(), QStringLiteral("a"));
    crumb->on_PressNode(nodeOfA);
    // Choosing a node also sets this flag on the path box, and it is still set when the call
    // returns.
    EXPECT_TRUE(toolBar->pathComboBox()->ignoreNextPress());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), path("a"));
    EXPECT_EQ(CustomCrumb::joinPath(crumb->nodeTexts()), path("a"));

    // A folder chosen in the window's tree: shown and recorded, not reported.
    QStandardItemModel tree;
    auto* item = new QStandardItem(QStringLiteral("d"));
    // The tool bar reads the folder from this role, so a tree model has to supply the full path
    // there; the item's text "d" is only the name.
    item->setData(path("d"), Qt::UserRole + 1);
    tree.appendRow(item);
    finished.clear();
    toolBar->goToIndexPath(tree.index(0, 0));
    // An invalid index is ignored: the breadcrumb and the last history entry checked below still
    // belong to "d".
    toolBar->goToIndexPath(QModelIndex());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(CustomCrumb::joinPath(crumb->nodeTexts()), path("d"));
    EXPECT_EQ(toolBar->backPaths().last(), path("d"));

    // The root node goes to "/".
    finished.clear();
    crumb->on_PressNode(0);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), QStringLiteral("/"));
}

// Follows the recent folders through one tool bar's life, the stored record and a second tool bar.
// The steps depend on their order, since the first expectations hold only while no folder has been
// stored.
TEST_F(ToolBarTest, RecentFoldersSurviveTheToolBar)
{
    // First start: the pictures folder.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    LocalFileToolBar* toolBar = makeToolBar();
    EXPECT_EQ(toolBar->backPaths(), QStringList{pictures});
    EXPECT_EQ(CustomCrumb::joinPath(toolBar->crumb()->nodeTexts()), pictures);
    EXPECT_EQ(rows(toolBar->recordPathModel()).value(0), pictures);

    ASSERT_TRUE(toolBar->commitEditPath(path("x,y")));
    ASSERT_TRUE(toolBar->commitEditPath(path("a\\b")));
    ASSERT_TRUE(toolBar->commitEditPath(path("d")));
    // Newest first. The pictures folder listed at the start is no longer in the model once folders
    // have been committed.
    EXPECT_EQ(rows(toolBar->recordPathModel()), QStringList({path("d"), path("a\\b"), path("x,y")}));
    // The record is read only after the tool bar is gone, because by then its folders have been
    // written.
    destroyToolBar();

    // Written oldest first, the folder with a comma left out.
    EXPECT_EQ(UIRecord().localSearchPaths(), QStringList({path("a\\b"), path("d")}));
    // The last shown folder is stored apart from the list and decides where the next tool bar
    // starts.
    EXPECT_EQ(UIRecord().localPreviewPath(), path("d"));

    LocalFileToolBar* again = makeToolBar();
    // The stored order is turned round, so the newest folder is on top again.
    EXPECT_EQ(rows(again->recordPathModel()), QStringList({path("d"), path("a\\b")}));
    // The history itself does not survive: the new tool bar starts with the single entry "d", and
    // Back has nothing to return to.
    EXPECT_EQ(again->backPaths(), QStringList{path("d")});
    EXPECT_EQ(again->currentPathText(), path("d"));
    EXPECT_EQ(CustomCrumb::joinPath(again->crumb()->nodeTexts()), path("d"));
}

TEST_F(ToolBarTest, ValidatorRefusesOnlyNulAndOverlongText)
{
    LocalFileToolBar* toolBar = makeToolBar();
    const QValidator* validator = toolBar->pathLineEdit()->validator();
    ASSERT_NE(validator, nullptr);
    // The limit of 4096 counts UTF-8 bytes, not characters: 2049 letters of two bytes each are
    // already too long, while 4096 plain letters pass. Signs, spaces and backslashes are accepted,
    // since file names may contain them.
    const std::pair<QString, QValidator::State> table[] = {
        {QStringLiteral("/home/u/é (1)+,x\\y~^!%#@$-_:"), QValidator::Acceptable},
        {QStringLiteral("/a") + QChar(0), QValidator::Invalid},
        {QString(4096, QLatin1Char('a')), QValidator::Acceptable},
        {QString(4097, QLatin1Char('a')), QValidator::Invalid},
        {QString(2049, QChar(0xE9)), QValidator::Invalid}, // 4098 bytes in UTF-8
    };
    for (const auto& [text, state] : table) {
        // validate() takes both arguments by non-const reference and may change them, so each row
        // works on a copy of its text.
        QString input = text;
        int pos = 0;
        EXPECT_EQ(validator->validate(input, pos), state) << text.left(20).toStdString();
    }
    // Called without a tool bar, this looks at the form of the text: one final slash is allowed, a
    // doubled one is not, not even when the text is nothing but "//".
    EXPECT_TRUE(LocalFileToolBar::isWellFormedPath(QStringLiteral("/home/u/")));
    EXPECT_FALSE(LocalFileToolBar::isWellFormedPath(QStringLiteral("/home//u")));
    EXPECT_FALSE(LocalFileToolBar::isWellFormedPath(QStringLiteral("//")));
}
