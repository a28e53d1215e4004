/*
 * Drives the library's input, display and container widgets the way a user or caller would, and
 * checks what they show, store and signal. The tests share the BrixLogTest fixture under an alias
 * and read results back through signal spies, grabbed images and the call logs of the Testing
 * namespace. Menus and choosers block their caller until they are answered, so a test registers
 * the answer first, with expectPopup or a ScopedModalAnswerer, and only then makes the call.
 * Entries in those logs add up, so tests check the count before they index into them.
 */
#include "platform/brixcontrol/brixcontrol.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/platform/brixcontrol/brix_test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

using namespace BrixControl;
namespace T = BrixControl::Testing;

namespace {

using BrixControls = BrixLogTest;

} // namespace

// The handler is registered before exec because exec returns only once the menu has closed. The
// action the handler returns must become the result of exec and fire triggered exactly once.
TEST_F(BrixControls, ExpectPopupTriggersAnActionOfAnExecutedMenu)
{
    CMenu menu;
    QAction* open = menu.addAction(QStringLiteral("Open"));
    QAction* hidden = menu.addAction(QStringLiteral("Hidden"));
    hidden->setVisible(false);
    QAction* remove = menu.addAction(QStringLiteral("Remove"));
    QStringList visible;
    bool hiddenSeenHidden = false;
    // Runs while the menu is open and collects the labels a user could see. Of the three actions,
    // "Hidden" is passed over, which leaves "Open" and "Remove" in the order of addition.
    T::expectPopup([&](QMenu* shown) {
        for (QAction* action : shown->actions()) {
            if (action->isVisible())
                visible << action->text();
        }
        // The flag starts out false, so the later check also proves that the handler really ran.
        hiddenSeenHidden = !hidden->isVisible();
        return remove;
    });
    // Attached before exec, since the signal is emitted while exec is still running.
    QSignalSpy triggered(remove, &QAction::triggered);
    EXPECT_EQ(menu.exec(QPoint(100, 100)), remove);
    EXPECT_EQ(visible, (QStringList{QStringLiteral("Open"), QStringLiteral("Remove")}));
    EXPECT_TRUE(hiddenSeenHidden);
    EXPECT_EQ(triggered.count(), 1);

    // Choosing nothing closes the menu and exec answers null.
    T::expectPopup([](QMenu*) { return nullptr; });
    EXPECT_EQ(menu.exec(QPoint(100, 100)), nullptr);
    // Only the text of this action matters, through the visible list; the macro keeps the unused
    // variable from raising a warning.
    Q_UNUSED(open);
}

// Ids are handed out from 0 in the order of addition, and the same id serves as button id in the
// inner group, as argument of setCheckedItem and as argument of buttonClicked.
TEST_F(BrixControls, RadioGroupIdsFollowAdditionAndOnlyUserClicksSignal)
{
    CRadioGroup group;
    EXPECT_EQ(group.addItem(QStringLiteral("Low")), 0);
    EXPECT_EQ(group.addItem(QStringLiteral("Middle")), 1);
    EXPECT_EQ(group.addItem(QStringLiteral("High")), 2);
    group.show();
    QSignalSpy clicked(&group, &CRadioGroup::buttonClicked);
    // Blocking holds back the signals of the group object itself. The inner button group is a
    // separate object, so the check mark must still move to button 2.
    group.blockSignals(true);
    group.setCheckedItem(2);
    group.blockSignals(false);
    EXPECT_TRUE(group.getLocalButtonGroup()->button(2)->isChecked());
    EXPECT_EQ(clicked.count(), 0);
    // Clicks near the top left corner instead of at the default centre, because a button stretched
    // wider than its label need not react in its middle.
    QTest::mouseClick(group.getLocalButtonGroup()->button(1), Qt::LeftButton, {}, QPoint(6, 6));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 1);
    // Three items have the ids 0 to 2, so 3 names no button. The call must leave the clicked
    // button 1 checked and must not create a fourth.
    group.setCheckedItem(3);
    EXPECT_EQ(group.getLocalButtonGroup()->checkedId(), 1);
    EXPECT_EQ(group.getLocalButtonGroup()->buttons().size(), 3);

    CRadioIconGroup icons;
    EXPECT_EQ(icons.addButton(QStringLiteral("information"), QStringLiteral("question"), QStringLiteral("question"),
                              QStringLiteral("success"), QStringLiteral("error")),
              0);
    // The button was added before this call, so the size has to reach buttons that already exist
    // as well.
    icons.setButtonSize(QSize(28, 28));
    EXPECT_EQ(icons.getLocalButtonGroup()->button(0)->size(), QSize(28, 28));
}

// Covers keyboard movement past a disabled entry, row numbers outside the list, and the roles
// under which an entry's extra data is stored.
TEST_F(BrixControls, ComboBoxesSkipDisabledEntriesAndKeepData)
{
    CBaseComboBox combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    combo.setItemEnable(1, false);
    combo.show();
    combo.setFocus();
    combo.setCurrentIndex(0);
    // From row 0 the key would normally lead to row 1. That row is disabled, so the selection must
    // go on to row 2, "c".
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentText(), QStringLiteral("c"));

    CBaseComboBox seven;
    for (int i = 0; i < 7; ++i)
        seven.addItem(QString::number(i));
    // Seven entries occupy rows 0 to 6, so 7 is one past the end and -1 lies before the start.
    // Neither call may change an entry or crash.
    seven.setItemEnable(7, false);
    seven.setItemEnable(-1, false);
    // Reads the flags from the model rather than from the combo box, so a change to any of the
    // rows would show up.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(seven.model()->flags(seven.model()->index(i, 0)) & Qt::ItemIsEnabled) << i;

    CComboBox plain;
    // The second argument ends up as the entry's tool tip and the third as its user data, each
    // under the matching Qt role.
    plain.AddItem(QStringLiteral("Celsius"), QStringLiteral("Degrees Celsius"), 1);
    EXPECT_EQ(plain.itemData(0, Qt::UserRole).toInt(), 1);
    EXPECT_EQ(plain.itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("Degrees Celsius"));
}

// Separates setting the switch from code, which must stay silent, from a user's click, which must
// report the new state.
TEST_F(BrixControls, SwitchSetsWithoutSignalsAndPaintsTheAccentWhenOn)
{
    CSwitchControl toggle;
    toggle.resize(toggle.sizeHint());
    toggle.show();
    // Both spies exist before the first setToggle call; attached later, they could not tell a
    // silent change from a missed signal.
    QSignalSpy toggled(&toggle, &QAbstractButton::toggled);
    QSignalSpy clicked(&toggle, &QAbstractButton::clicked);
    toggle.setToggle(true);
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_EQ(toggled.count(), 0);
    // The middle of the widget serves as the sample point for the on and off colours. Comparing
    // rgb() values leaves out alpha and any finer colour depth.
    const QPoint centre = toggle.rect().center();
    EXPECT_EQ(toggle.grab().toImage().pixelColor(centre).rgb(), Look::accent.rgb());

    toggle.setToggle(false);
    EXPECT_NE(toggle.grab().toImage().pixelColor(centre).rgb(), Look::accent.rgb());
    // The switch is off at this point, so one click turns it on, and toggled and clicked must each
    // arrive once carrying true.
    QTest::mouseClick(&toggle, Qt::LeftButton);
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_TRUE(toggled[0][0].toBool());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_TRUE(clicked[0][0].toBool());
}

// Takes the text widgets in turn: length limit and focus reports, the side button, the unit label,
// and last the validator on its own without a widget.
TEST_F(BrixControls, TextFieldsLimitAndReport)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new CFieldTextEdit(&window);
    auto* other = new CLineEdit(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    // Keyboard focus goes to widgets of the active window only. Activation and focus may arrive
    // late, hence the waits of up to ten seconds before any typing.
    QApplication::setActiveWindow(&window);
    field->setMaxNum(5);
    field->setFocus();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return field->hasFocus(); }, 10000));
    // Created once the field has focus, so the single expected signal is the one caused by moving
    // on to the other edit.
    QSignalSpy focusOut(field, &CTextEdit::SignalFousOut);
    // Seven characters are typed against a limit of 5, so "f" and "g" must be dropped and "abcde"
    // must remain.
    QTest::keyClicks(field, QStringLiteral("abcdefg"));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("abcde"));
    other->setFocus();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return other->hasFocus(); }, 10000));
    ASSERT_EQ(focusOut.count(), 1);
    EXPECT_EQ(focusOut[0][0].toString(), QStringLiteral("abcde"));

    QSignalSpy finished(other, &CLineEdit::SignalEditingFinished);
    QTest::keyClicks(other, QStringLiteral("12.5"));
    QTest::keyClick(other, Qt::Key_Return);
    // Accepts further emissions after the first; only the text carried by the first one is
    // compared.
    ASSERT_GE(finished.count(), 1);
    EXPECT_EQ(finished[0][0].toString(), QStringLiteral("12.5"));

    CFancyLineEdit fancy;
    fancy.resize(200, 28);
    // Index 1 is the right-hand side: the button given a picture here is the one whose click must
    // raise SignalRightButtonClicked.
    fancy.SetButtonPixmap(1, QPixmap(16, 16));
    fancy.show();
    QSignalSpy right(&fancy, &CFancyLineEdit::SignalRightButtonClicked);
    QToolButton* button = fancy.button(1);
    EXPECT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(right.count(), 1);
    fancy.SetButtonVisible(1, false);
    EXPECT_FALSE(button->isVisible());

    CFixedContentLineEdit unit;
    unit.resize(160, 28);
    // The unit is a label laid over the edit, so the edit needs a right text margin to keep typed
    // text from running beneath it. With a width of 160 the label must start beyond x = 80.
    unit.SetLabelText(1, QStringLiteral("m"));
    unit.show();
    EXPECT_GT(unit.textMargins().right(), 0);
    EXPECT_GT(unit.label(1)->x(), unit.width() / 2);

    // The first argument is the greatest length, the second the set of forbidden characters, here
    // slash and backslash. "ab/c" is short enough but holds a slash, "abcde" is one character too
    // long, and "abcd" passes with exactly four.
    CRegExpValidator validator(4, QStringLiteral("/\\"));
    QString text = QStringLiteral("ab/c");
    int pos = 0;
    EXPECT_EQ(validator.validate(text, pos), QValidator::Invalid);
    text = QStringLiteral("abcde");
    EXPECT_EQ(validator.validate(text, pos), QValidator::Invalid);
    text = QStringLiteral("abcd");
    EXPECT_EQ(validator.validate(text, pos), QValidator::Acceptable);
}

TEST_F(BrixControls, LabelShowsTextPropertyWithPunctuationAndElides)
{
    CLabel label;
    // The punctuation belongs to the displayed text only. The strText property must give back the
    // bare word, or a caller that reads it and sets it again would gather colons.
    label.setProperty("strPunctuation", QStringLiteral(":"));
    label.SetText(QStringLiteral("Emissivity"));
    EXPECT_EQ(label.text(), QStringLiteral("Emissivity:"));
    EXPECT_EQ(label.property("strText").toString(), QStringLiteral("Emissivity"));

    CLabel narrow(QStringLiteral("A rather long label text for a narrow label"));
    narrow.setShowTooltip(true);
    // Sixty pixels cannot hold this sentence, which forces the elided state. text() still has to
    // return the whole sentence, since the tool tip is compared with it.
    narrow.setFixedWidth(60);
    narrow.show();
    EXPECT_TRUE(narrow.isElided());
    // Grabbing renders the widget, so the tool tip is examined after at least one paint.
    narrow.grab();
    EXPECT_EQ(narrow.toolTip(), narrow.text());
}

// Percentages outside 0 to 100 are pulled to the nearer end, so 150 reads back as 100 and -3 as 0.
TEST_F(BrixControls, ProgressAndGeometryClamp)
{
    CRoundProgressBar round;
    round.setPercentage(150);
    EXPECT_EQ(round.percentage(), 100);
    round.setPercentage(-3);
    EXPECT_EQ(round.percentage(), 0);

    CIconTextProgressBar bar;
    // The fraction is not shown: 42.4 appears as "42%". A custom text then takes the place of the
    // percentage altogether.
    bar.setPercentage(42.4f);
    EXPECT_EQ(bar.shownText(), QStringLiteral("42%"));
    bar.setCustomText(QStringLiteral("Importing"));
    EXPECT_EQ(bar.shownText(), QStringLiteral("Importing"));
    bar.setProgressBarBusyState(true);
    EXPECT_TRUE(bar.isBusy());
}

// Follows the choice of picture through currentIconPath, first on a single button set up through
// properties, then on a button made by an icon group.
TEST_F(BrixControls, IconButtonFollowsHoverAndCheckedState)
{
    CIconPushButton button;
    button.setCheckable(true);
    button.setProperty("m_normalIcon", QStringLiteral("information"));
    button.setProperty("m_hoverIcon", QStringLiteral("question"));
    button.setProperty("m_checkedNormalIcon", QStringLiteral("success"));
    EXPECT_EQ(button.currentIconPath(), QStringLiteral("information"));
    // Checked outranks normal: with no hover involved, the path must switch from the normal
    // picture to the checked one.
    button.setChecked(true);
    EXPECT_EQ(button.currentIconPath(), QStringLiteral("success"));
    EXPECT_FALSE(button.icon().isNull());

    // An icon group's buttons use all five pictures.
    CRadioIconGroup group;
    // Of the five names, the third is the picture while the button is held down and the fifth the
    // one for a disabled button. All but the first two differ, so a mix-up of these shows.
    group.addButton(QStringLiteral("information"), QStringLiteral("question"), QStringLiteral("caution"),
                    QStringLiteral("success"), QStringLiteral("error"));
    auto* member = qobject_cast<CIconPushButton*>(group.getLocalButtonGroup()->button(0));
    // Ends the test here if the group made another kind of button, because the lines below use the
    // pointer without checking it.
    ASSERT_NE(member, nullptr);
    member->setDown(true);
    EXPECT_EQ(member->currentIconPath(), QStringLiteral("caution"));
    // Released before it is disabled, so that the held-down state cannot decide the next picture.
    member->setDown(false);
    member->setEnabled(false);
    EXPECT_EQ(member->currentIconPath(), QStringLiteral("error"));
}

namespace {

// The library's picture of an icon name, rendered afresh as the button renders it.
QImage freshIcon(const QString& path, const QSize& size)
{
    // Gives the expected image for a pixel by pixel comparison, so its size, format and
    // antialiasing have to match the way the button renders.
    QSvgRenderer renderer(path);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill, the areas the drawing leaves empty
    // would differ at random.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image;
}

QImage shownIcon(const CIconPushButton& button)
{
    // Converts to the same format as freshIcon, because QImage treats images of different formats
    // as unequal even when their pixels agree.
    return button.icon()
        .pixmap(button.iconSize())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// Compares rendered pixels instead of paths, so a picture kept for the wrong state, size or file
// is noticed.
TEST_F(BrixControls, IconButtonShowsEachStatesOwnPictureAgainAndAgain)
{
    // The pictures are kept once rendered: every state change must still show its own.
    const QString normal = QStringLiteral(":/brixcontrol/icons/information.svg");
    const QString hover = QStringLiteral(":/brixcontrol/icons/question.svg");
    const QString checked = QStringLiteral(":/brixcontrol/icons/success.svg");
    CIconPushButton button;
    button.setIconSize(QSize(20, 20));
    button.setCheckable(true);
    button.setNormalIcon(normal);
    button.setHoverIcon(hover);
    button.setCheckedNormalIcon(checked);
    // If the two pictures were equal, the comparisons below would pass whichever of them was
    // shown.
    ASSERT_NE(freshIcon(normal, { 20, 20 }), freshIcon(checked, { 20, 20 }));
    // The second round returns to states that were already shown, which is when a kept picture
    // would be used again.
    for (int round = 0; round < 2; ++round) {
        button.setChecked(false);
        EXPECT_EQ(shownIcon(button), freshIcon(normal, { 20, 20 })) << round;
        button.setChecked(true);
        EXPECT_EQ(shownIcon(button), freshIcon(checked, { 20, 20 })) << round;
    }
    // Another size is another picture.
    button.setIconSize(QSize(32, 32));
    button.setChecked(false);
    // The button is unchecked again, so the normal picture counts, now at 32 by 32 pixels. A
    // reused 20 by 20 image would fail on its size alone.
    EXPECT_EQ(shownIcon(button), freshIcon(normal, { 32, 32 }));

    // A picture file on disk is read anew each time: a changed file shows its new picture.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("icon.svg"));
    // QFile::copy refuses to overwrite, so an earlier copy is removed first. The result of the
    // removal is ignored because on the first call there is no file yet.
    auto writeCopyOf = [&file](const QString& resource) {
        QFile::remove(file);
        return QFile::copy(resource, file);
    };
    ASSERT_TRUE(writeCopyOf(normal));
    button.setNormalIcon(file);
    EXPECT_EQ(shownIcon(button), freshIcon(normal, { 32, 32 }));
    ASSERT_TRUE(writeCopyOf(checked));
    // The path is the same as before and only the content has changed, so a picture remembered by
    // path would show up here as the old one.
    button.setNormalIcon(file);
    EXPECT_EQ(shownIcon(button), freshIcon(checked, { 32, 32 }));
}

// Follows a folder from the chooser to both places that hold it, the frame's directory and its
// edit, and then checks that a cancelled choice alters nothing.
TEST_F(BrixControls, PathFrameTakesTheFolderFromTheAnswerer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CPathFrame frame;
    frame.SetDirectory(QStringLiteral("/old"));
    {
        // The enclosing block ends this answerer's life before the rejecting one is set up further
        // down.
        T::ScopedModalAnswerer answerer(T::chooseFolder(dir.path()));
        frame.GetPathSelBtn()->click();
    }
    EXPECT_EQ(frame.GetDirectory(), dir.path());
    EXPECT_EQ(frame.GetPathSelEdit()->text(), dir.path());
    // Stops the test when the call count is wrong, since the following lines read entry 0. The
    // folder set before the click must appear in the log as the chooser's starting point.
    ASSERT_EQ(T::modalCalls().size(), 1u);
    EXPECT_EQ(T::modalCalls()[0].kind, T::ModalKind::FolderChooser);
    EXPECT_EQ(T::modalCalls()[0].text, QStringLiteral("/old"));

    // A cancelled chooser keeps the path.
    T::ScopedModalAnswerer answerer(T::reject());
    frame.GetPathSelBtn()->click();
    EXPECT_EQ(frame.GetDirectory(), dir.path());
}

// Calls the free function without a parent widget. Its title and start folder must reach the log,
// and a rejected chooser must yield an empty string rather than the start folder.
TEST_F(BrixControls, FolderChooserHelperGoesThroughTheAnswerer)
{
    {
        T::ScopedModalAnswerer answerer(T::chooseFolder(QStringLiteral("/picked")));
        EXPECT_EQ(chooseExistingFolder(nullptr, QStringLiteral("Pick"), QStringLiteral("/start")),
                  QStringLiteral("/picked"));
    }
    ASSERT_EQ(T::modalCalls().size(), 1u);
    EXPECT_EQ(T::modalCalls()[0].kind, T::ModalKind::FolderChooser);
    EXPECT_EQ(T::modalCalls()[0].title, QStringLiteral("Pick"));
    EXPECT_EQ(T::modalCalls()[0].text, QStringLiteral("/start"));
    T::ScopedModalAnswerer answerer(T::reject());
    EXPECT_TRUE(chooseExistingFolder(nullptr, QStringLiteral("Pick"), QStringLiteral("/start")).isEmpty());
}

TEST_F(BrixControls, SaveFileChooserGoesThroughTheAnswerer)
{
    {
        // The answer "/out/a.csv" differs on purpose from the suggested "/out/b.csv", so the check
        // can tell the chosen name from the suggestion merely handed back.
        T::ScopedModalAnswerer answerer(T::chooseFile(QStringLiteral("/out/a.csv")));
        EXPECT_EQ(chooseSaveFile(nullptr, QStringLiteral("Save"), QStringLiteral("/out/b.csv"),
                                 QStringLiteral("CSV (*.csv)")),
                  QStringLiteral("/out/a.csv"));
    }
    ASSERT_EQ(T::modalCalls().size(), 1u);
    EXPECT_EQ(T::modalCalls()[0].kind, T::ModalKind::SaveFileChooser);
    EXPECT_EQ(T::modalCalls()[0].title, QStringLiteral("Save"));
    EXPECT_EQ(T::modalCalls()[0].text, QStringLiteral("/out/b.csv"));
    // A file chooser has no button texts to log, so the entry carries the name filter in that
    // field.
    EXPECT_EQ(T::modalCalls()[0].buttons, QStringList{QStringLiteral("CSV (*.csv)")});
    T::ScopedModalAnswerer answerer(T::reject());
    EXPECT_TRUE(chooseSaveFile(nullptr, QStringLiteral("Save"), QString(), QString()).isEmpty());
}

// Puts a unit label and a button on the same side of one edit, where they must share the space
// without overlapping.
TEST_F(BrixControls, FixedContentEditHasTheRightButtonBesideItsUnit)
{
    CFixedContentLineEdit folder;
    folder.resize(240, 32);
    folder.SetLabelText(1, QStringLiteral("m"));
    folder.SetButtonPixmap(1, QPixmap(16, 16));
    folder.SetButtonVisible(1, true);
    folder.show();
    QSignalSpy right(&folder, &CFancyLineEdit::SignalRightButtonClicked);
    QTest::mouseClick(folder.button(1), Qt::LeftButton);
    EXPECT_EQ(right.count(), 1);
    // The unit sits left of the button, and the text keeps clear of both.
    EXPECT_LE(folder.label(1)->geometry().right(), folder.button(1)->x());
    // The distance from the label's left edge to the right end of the edit is what the text has to
    // leave free, with one pixel of tolerance. With the label at x = 190 in a width of 240, the
    // margin must be at least 49.
    EXPECT_GE(folder.textMargins().right(), folder.width() - folder.label(1)->x() - 1);
    // With the button hidden the unit may take over its place. Its left edge must then lie right
    // of a mark 10 pixels before the button's x.
    folder.SetButtonVisible(1, false);
    EXPECT_GT(folder.label(1)->x(), folder.button(1)->x() - 10);
}

TEST_F(BrixControls, ToolTipBesideAWidgetLogsDirectionAndGap)
{
    CPushButton help;
    help.setObjectName(QStringLiteral("help"));
    help.show();
    // Drops whatever was logged while the button was being set up, so that exactly one entry can
    // be expected after the call.
    T::clearLogs();
    CToolTip::showText(QStringLiteral("Tip"), &help, 1, 0);
    const auto calls = T::toolTipCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, QStringLiteral("Tip"));
    EXPECT_EQ(calls[0].widgetName, QStringLiteral("help"));
    EXPECT_EQ(calls[0].direction, 1);
    EXPECT_EQ(calls[0].gap, 0);
    // This overload takes a point instead of a side of a widget, and the log marks that with
    // direction -1. The list fetched above is a copy taken earlier, so the log is read again.
    CToolTip::showText(QPoint(5, 5), QStringLiteral("At"), nullptr);
    EXPECT_EQ(T::toolTipCalls().back().direction, -1);
    CToolTip::hideTipImmediately();
}

TEST_F(BrixControls, CascadingComboFinishesOnALeaf)
{
    // Declared ahead of the combo box, so it is destroyed after the box that uses it. The items
    // belong to the model once they are appended.
    QStandardItemModel model;
    auto* europe = new QStandardItem(QStringLiteral("Europe"));
    europe->appendRow(new QStandardItem(QStringLiteral("Prague")));
    model.appendRow(europe);
    CCascComboBox combo;
    combo.setModel(&model);
    combo.show();
    // The column view exists only while the popup is open: null before showPopup, and null again
    // once a leaf has been chosen.
    EXPECT_EQ(combo.getCurColumnViewPort(), nullptr);
    combo.showPopup();
    CColumnView* view = combo.getCurColumnViewPort();
    ASSERT_NE(view, nullptr);
    const QModelIndex prague = model.index(0, 0, model.index(0, 0));
    // The selection is a path from the top level down to the leaf, and getIndexList must return
    // both steps with the parent first.
    view->setIndexListSelected({model.index(0, 0), prague});
    const QList<QModelIndex> path = view->getIndexList();
    ASSERT_EQ(path.size(), 2);
    EXPECT_EQ(path.front(), model.index(0, 0));
    QSignalSpy finished(&combo, &CCascComboBox::selectFinshed);
    // Emits the view's signal directly in place of a mouse click. "Prague" has no children, so
    // this must finish the choice and put only the leaf's text in the edit, without "Europe".
    emit view->clicked(prague);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][1].toString(), QStringLiteral("Prague"));
    EXPECT_EQ(combo.lineEdit()->text(), QStringLiteral("Prague"));
    EXPECT_EQ(combo.getCurColumnViewPort(), nullptr);
}

// An unset bound is a null QDateTime in both directions: an empty edit reports null, and passing
// null leaves that side of the range open.
TEST_F(BrixControls, RangeEditShowsPlaceholdersAndOpenBounds)
{
    CRangeDateTimeEdit range;
    auto* begin = range.findChild<QLineEdit*>(QStringLiteral("RangeBeginEdit"));
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->placeholderText(), RangeDateTimeEdit::defaultPlaceholderText().value(0));
    EXPECT_TRUE(range.GetDateTimeRange().first.isNull());
    const QDateTime from(QDate(2026, 1, 2), QTime(3, 4));
    range.setDateTimeRange(from, QDateTime());
    EXPECT_EQ(range.GetDateTimeRange().first, from);
    EXPECT_TRUE(range.GetDateTimeRange().second.isNull());
    EXPECT_EQ(begin->text(), QStringLiteral("2026-01-02 03:04"));
    range.ClearContent();
    EXPECT_TRUE(range.GetDateTimeRange().first.isNull());

    CBeginEndCalendarWidget calendar;
    // The begin, 5 January, lies after the end, 2 January. checkRange must refuse this order and
    // show entry 1 of the error texts.
    calendar.setRange(QDateTime(QDate(2026, 1, 5), QTime(0, 0)), QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
    QSignalSpy confirmed(&calendar, &CBeginEndCalendarWidget::rangeConfirmed);
    EXPECT_FALSE(calendar.checkRange());
    EXPECT_EQ(calendar.findChild<QLabel*>(QStringLiteral("RangeError"))->text(),
              CBeginEndCalendarWidget::errorText().value(1));
}

TEST_F(BrixControls, EmptyTableViewShowsItsPicture)
{
    CTableView table;
    // Two columns but no rows, the state in which the table draws its picture instead of cells.
    CStandardItemModel model(0, 2);
    table.setModel(&model);
    table.resize(300, 200);
    QPixmap empty(20, 20);
    empty.fill(Qt::red);
    table.setEmptyPixmap(empty);
    table.show();
    const QWidget* viewport = table.viewport();
    // The grabbed image covers the whole table with its headers, so the centre of the viewport is
    // converted to table coordinates before the pixel is read.
    const QPoint centre = viewport->mapTo(&table, viewport->rect().center());
    EXPECT_EQ(table.grab().toImage().pixelColor(centre), QColor(Qt::red));
    // Two items fill the model's two columns, and the model takes ownership of both. From here on
    // the table is no longer empty.
    model.appendRow({new QStandardItem(QStringLiteral("x")), new QStandardItem(QStringLiteral("y"))});
    table.setColumnResizeToContents(0);
    EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
    // Both spellings of the getter have to return the same object, so callers may use either.
    EXPECT_EQ(table.scrollBarDelegate(), table.scrollBarDeleate());
    EXPECT_NE(table.scrollBarDelegate()->verScrollBar(), nullptr);
}

TEST_F(BrixControls, HorizontalScrollBarOnlyWithSomethingToScrollSideways)
{
    // One row of the table: how the scroll area is set up, and which of its two bars must then be
    // visible.
    struct Case
    {
        const char* name;
        bool always;
        QSize contents;
        bool hideHorizontal;
        bool horizontal;
        bool vertical;
    };
    // The area measures 300 by 200, so 150 by 100 fits and a side of 600 does not. Always showing
    // applies to the vertical bar alone; the horizontal one also needs contents that are too wide,
    // and hiding it explicitly wins even then.
    const Case cases[] = {
        {"always shown, fits", true, {150, 100}, false, false, true},
        {"always shown, taller", true, {150, 600}, false, false, true},
        {"always shown, wider", true, {600, 100}, false, true, true},
        {"always shown, wider, horizontal bar hidden", true, {600, 100}, true, false, true},
        {"when needed, fits", false, {150, 100}, false, false, false},
        {"when needed, taller", false, {150, 600}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScrollArea area;
        area.resize(300, 200);
        // Handed to the area by setWidget, which takes ownership, so it is not deleted here.
        auto* contents = new QWidget;
        contents->setMinimumSize(c.contents);
        area.setWidget(contents);
        // A resizable widget is stretched to the viewport but never shrunk below its minimum size,
        // so the minimum set above decides whether there is anything to scroll.
        area.setWidgetResizable(true);
        if (c.hideHorizontal)
            area.scrollBarDelegate()->hideScrollBar(Qt::Horizontal);
        area.setScrollBarAlwaysShow(c.always);
        EXPECT_EQ(area.scrollBarDelegate()->scrollBarAlwaysShow(), c.always);
        area.show();
        // The bars settle once the layout requests posted by the contents have run.
        const auto settled = [&] {
            return area.horizontalScrollBar()->isVisible() == c.horizontal &&
                   area.verticalScrollBar()->isVisible() == c.vertical;
        };
        // Waits for both bars together. The two checks after it repeat the comparison one by one,
        // so a failure names the bar that is wrong.
        EXPECT_TRUE(PostedWaits::waitFor(settled, 2000));
        EXPECT_EQ(area.horizontalScrollBar()->isVisible(), c.horizontal);
        EXPECT_EQ(area.verticalScrollBar()->isVisible(), c.vertical);
    }
}
