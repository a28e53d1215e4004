// Collection naming: the commit of a rename (unique name asked for, the collection manager's
// rename, the rewritten cells, sorting), the library list's elided text and the picker dialog,
// over a library database opened from the built template.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/materialmanager.h"
#include "app/model/collectiondelegates.h"
#include "app/ui/materialsMgmt/customdialog.h"
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/sqlink/sqlink.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/app/model/lists/materiallist_fixture.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTranslator>
#include <QValidator>

#include <memory>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

// Follows collection names from the editor to the database and back to the screen. A rename starts
// in a delegate's editor, may ask a modal question, goes to the collection manager and returns as
// rewritten, sorted rows, so the tests compare both the stored names and the cells. The library
// list is also drawn into a recording device to read the text it shows, and the picker dialog
// works on the same model as the delegates. Warnings are caught by a process-wide message handler,
// which the test using it has to put back.
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

// Keeps warnings only but passes every message on to the previous handler. That pointer is
// assigned after the installation returns, so it can still be null when a message arrives.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
    if (g_previous)
        g_previous(type, context, message);
}

// Texts with their placeholders for the two keys that carry one (the tests run without the
// program's translations).
class PlaceholderTexts : public QTranslator
{
public:
    QString translate(const char*, const char* source, const char*, int) const override
    {
        const QByteArray key(source);
        if (key == "SOWyhvdKINcvnmHUcG")
            return QStringLiteral("Use the name %1?");
        if (key == "NumberOfSelectedMatettqhtieq")
            return QStringLiteral("Materials: %1");
        // A null string means "no translation", and Qt then shows the source text itself.
        return QString();
    }
    // The base class would call itself empty, as no message file is loaded.
    bool isEmpty() const override { return false; }
};

// Gives each test a fresh database and a model of three rows. The model has no row for "B_2", so
// only the manager can know that this name is taken.
class CollectionNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::installTranslator(&m_texts);
        ASSERT_TRUE(m_root.isValid());
        // The public root has to point at the temporary folder before the database is opened.
        LibraryFixture::usePublicRoot(m_root.path());
        Sqlink::TestControl::reset();
        m_database = std::make_unique<FileMgmtDatabase>(applicationPointer());
        ASSERT_TRUE(m_database->openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
        // Created after the database is open, because the loop below stores collections through
        // the manager.
        m_materials = new MaterialManager();
        m_collections = new CollectionManager();
        for (const char* name : {"A", "B", "B_2", "Trip"}) {
            int id = 0;
            ASSERT_TRUE(m_collections->createCustomCollection(id, name));
        }
        m_model.setColumnCount(4);
        // Sorting goes by the bare name in this role and not by the shown text with its count.
        m_model.setSortRole(collectionNameRole());
        // The rows are deliberately out of order (A, Trip, B), so that a sort can be told from no
        // sort.
        addRow("A", 5);
        addRow("Trip", 12);
        addRow("B", 350);
    }
    void TearDown() override
    {
        delete m_collections;
        delete m_materials;
        // Posted work left by the managers runs while the database is still open; only then is it
        // closed.
        EXPECT_TRUE(ListFixtures::drainPosts());
        m_database.reset();
        Sqlink::TestControl::reset();
        QCoreApplication::removeTranslator(&m_texts);
    }
    void addRow(const QString& name, int count)
    {
        // Column 0 holds the library list's text, with name and count also in roles of their own.
        // Columns 1 to 3 hold name, count and date as separate cells for the picker's table.
        auto* item = new QStandardItem(QStringLiteral("%1 (%2/350)").arg(name).arg(count));
        item->setData(name, collectionNameRole());
        item->setData(count, collectionCountRole());
        item->setToolTip(name);
        m_model.appendRow({item, new QStandardItem(name), new QStandardItem(QStringLiteral("%1/350").arg(count)),
                           new QStandardItem(QStringLiteral("2023-05-17"))});
    }
    // Looks at the name role, not at the shown text. A missing name gives -1, which makes an
    // invalid index, so commit() needs a name that is present.
    int rowOf(const QString& name) const
    {
        for (int row = 0; row < m_model.rowCount(); ++row)
            if (m_model.index(row, 0).data(collectionNameRole()).toString() == name)
                return row;
        return -1;
    }
    QStringList column0() const
    {
        QStringList out;
        for (int row = 0; row < m_model.rowCount(); ++row)
            out << m_model.index(row, 0).data().toString();
        return out;
    }
    // Commits text through the delegate's own editor on the row of name.
    void commit(CollectionNameDelegateBase& delegate, int column, const QString& name, const QString& text)
    {
        // Must be declared before the editor: the editor is its child and has to be destroyed
        // first, or the parent would delete it and the unique_ptr would do so again.
        QWidget parent;
        const QModelIndex index = m_model.index(rowOf(name), column);
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(line, nullptr);
        line->setText(text);
        // A commit may sort the model, so the index is not used again after this call.
        delegate.setModelData(line, &m_model, index);
    }

    PlaceholderTexts m_texts;
    QTemporaryDir m_root;
    std::unique_ptr<FileMgmtDatabase> m_database;
    MaterialManager* m_materials = nullptr;
    CollectionManager* m_collections = nullptr;
    QStandardItemModel m_model;
};

TEST_F(CollectionNameTest, CommitAsksForAFreeNameAndRewritesTheRow)
{
    CollectionDelegate delegate;
    QString asked;
    {
        T::ScopedModalAnswerer answerer([&asked](QDialog*, const T::ModalCall& call) {
            asked = call.text;
            // 0 cancels the question; the second answerer returns 1 to confirm it.
            return 0;
        });
        commit(delegate, 0, QStringLiteral("A"), QStringLiteral("B"));
    }
    // "B" and "B_2" are both taken, so the first free name offered is "B_3".
    EXPECT_TRUE(asked.contains(QStringLiteral("B_3"))) << asked.toStdString();
    // Cancelled: nothing changed, not even the order.
    EXPECT_EQ(column0(), (QStringList{"A (5/350)", "Trip (12/350)", "B (350/350)"}));

    {
        T::ScopedModalAnswerer answerer([](QDialog*, const T::ModalCall& call) {
            EXPECT_EQ(call.model, 3);
            return 1;
        });
        commit(delegate, 0, QStringLiteral("A"), QStringLiteral("B"));
    }
    // Finding the row by "B_3" already proves that the name role was rewritten; the checks below
    // cover the text, tool tip and second column, while the count stays 5.
    const int row = rowOf(QStringLiteral("B_3"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(m_model.index(row, 0).data().toString(), QStringLiteral("B_3 (5/350)"));
    EXPECT_EQ(m_model.index(row, 0).data(collectionCountRole()).toInt(), 5);
    EXPECT_EQ(m_model.index(row, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("B_3"));
    EXPECT_EQ(m_model.index(row, 1).data().toString(), QStringLiteral("B_3"));
    EXPECT_EQ(column0(), (QStringList{"B (350/350)", "B_3 (5/350)", "Trip (12/350)"}));
    // The manager must hold the new name and no longer the old one, so this was a rename and not a
    // second collection.
    const std::vector<std::string> names = m_collections->getCustomCollectionNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "B_3"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "A"), names.end());
}

TEST_F(CollectionNameTest, UnchangedBlankOrRefusedNamesLeaveTheRow)
{
    CustomDlgCollectionDelegate delegate;
    // Shuffle the rows so that a sort shows.
    m_model.sort(0, Qt::DescendingOrder);
    // Trimmed, the text equals the old name. No modal answerer is in place, and the rows still go
    // from descending to ascending order, so an unchanged name sorts too.
    commit(delegate, 1, QStringLiteral("Trip"), QStringLiteral(" Trip "));
    EXPECT_EQ(column0(), (QStringList{"A (5/350)", "B (350/350)", "Trip (12/350)"}));
    m_model.sort(0, Qt::DescendingOrder);
    commit(delegate, 1, QStringLiteral("Trip"), QStringLiteral("   "));
    EXPECT_EQ(column0(), (QStringList{"A (5/350)", "B (350/350)", "Trip (12/350)"}));

    // A key the manager does not hold: logged, the model kept.
    m_model.setData(m_model.index(rowOf(QStringLiteral("A")), 0), QStringLiteral("Gone"), collectionNameRole());
    g_warnings.clear();
    g_previous = qInstallMessageHandler(collect);
    // Descending by name gives Trip, Gone, B. A sort after the refused rename would turn that
    // round, so equal lists mean that neither text nor order changed.
    m_model.sort(0, Qt::DescendingOrder);
    const QStringList before = column0();
    commit(delegate, 1, QStringLiteral("Gone"), QStringLiteral("Fresh"));
    // Restored before the checks, so that their own output does not pass through the collector.
    qInstallMessageHandler(g_previous);
    EXPECT_TRUE(g_warnings.contains(QStringLiteral("modifyCollectionName failed.")));
    EXPECT_EQ(column0(), before);
}

TEST_F(CollectionNameTest, ListTextKeepsTheTailAndElidesTheName)
{
    CollectionDelegate delegate;
    const QString name(30, QLatin1Char('W'));
    const QFontMetrics metrics(QApplication::font());
    // Pairs of count and room for the name in pixels: each further digit in the count takes 10
    // pixels from the name, from 88 down to 68.
    for (const auto& c : {std::pair<int, int>{5, 88}, {12, 78}, {350, 68}}) {
        const QString tail = QStringLiteral("(%1/350)").arg(c.first);
        const QString shown = delegate.displayText(name + QLatin1Char(' ') + tail, QLocale());
        EXPECT_TRUE(shown.endsWith(QLatin1Char(' ') + tail)) << shown.toStdString();
        // Cuts off the tail and the one space before it, leaving the elided name.
        const QString elided = shown.left(shown.size() - tail.size() - 1);
        EXPECT_EQ(elided, metrics.elidedText(name, Qt::ElideMiddle, c.second, Qt::TextShowMnemonic));
        EXPECT_LE(metrics.horizontalAdvance(elided), c.second);
        // Makes sure that the name really was too long, as the other checks would also hold for an
        // uncut one.
        EXPECT_NE(elided, name);
    }
    // Text without a "(count/limit)" tail gives an empty string. In the next case the slash stands
    // before the parenthesis and does not count.
    EXPECT_EQ(delegate.displayText(QStringLiteral("no parenthesis"), QLocale()), QString());
    EXPECT_EQ(delegate.displayText(QStringLiteral("a/b (12)"), QLocale()), QString());
    EXPECT_EQ(delegate.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(210, 20));

    // No tool tips in the list, although the items carry one.
    QListView view;
    view.setModel(&m_model);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), QPoint(5, 5));
    // True means the event is handled, so the view does not go on to show the item's own tip.
    EXPECT_TRUE(delegate.helpEvent(&help, &view, QStyleOptionViewItem(), m_model.index(0, 0)));

    // The editor's rule.
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), m_model.index(0, 0)));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    const QValidator* validator = line->validator();
    ASSERT_NE(validator, nullptr);
    struct Case
    {
        QString text;
        bool accepted;
    };
    // The length limit lies between 64 and 65 characters; the other refusals are about single
    // characters.
    const Case cases[] = {
        {QStringLiteral("Trip 2023 (v1) ~^!%{}#@$-_."), true}, {QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"), true},
        {QStringLiteral("a+b"), false},  {QStringLiteral("a&b"), false},
        {QStringLiteral("a,b"), false},  {QString::fromUtf8("caf\xc3\xa9"), false},
        {QString(64, QLatin1Char('x')), true}, {QString(65, QLatin1Char('x')), false},
    };
    for (const Case& c : cases) {
        // A copy, because validate() takes its text by reference and may change it. An
        // intermediate result counts as refused here.
        QString text = c.text;
        int pos = 0;
        EXPECT_EQ(validator->validate(text, pos) == QValidator::Acceptable, c.accepted) << c.text.toStdString();
    }
    // The clear button empties the field.
    line->setText(QStringLiteral("abc"));
    auto* clear = line->findChild<QPushButton*>(QStringLiteral("ClearBtn"));
    ASSERT_NE(clear, nullptr);
    clear->click();
    EXPECT_TRUE(line->text().isEmpty());
    EXPECT_EQ(line->textMargins().right(), 24);
}

// A row of the library list shows its whole "name (count/limit)" when its view has the room
// (the left panel is about 300 pixels wide), else the name cut at its end before the whole
// tail, with the whole text as tool tip only then.
TEST(CollectionListText, TheNameTakesTheRoomOfItsRow)
{
    struct Case
    {
        int width;
        QString name;
        int count;
        bool whole;
    };
    // The last case has far more room than the third but is still cut, as 64 wide letters do not
    // fit into 600 pixels either.
    const Case cases[] = {
        {300, QStringLiteral("Example pictures"), 6, true},
        {300, QStringLiteral("Switchboards north"), 350, true},
        {140, QStringLiteral("Switchboards north building"), 5, false},
        {600, QString(64, QLatin1Char('W')), 350, false},
    };
    for (const Case& c : cases) {
        const QString text = QStringLiteral("%1 (%2/350)").arg(c.name).arg(c.count);
        SCOPED_TRACE(testing::Message() << text.toStdString() << " in " << c.width);
        QStandardItemModel model;
        auto* item = new QStandardItem(text);
        // The item's own tip is the bare name, so a tip with the whole text below can only come
        // from the delegate.
        item->setToolTip(c.name);
        model.appendRow(item);
        QListView view;
        view.setModel(&model);
        CollectionDelegate delegate;
        view.setItemDelegate(&delegate);
        view.resize(c.width, 60);
        view.show();
        // The row rectangle and the drawing need a view that has been laid out and shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        const QRect row = view.visualRect(model.index(0, 0));
        ASSERT_FALSE(row.isEmpty());

        GraphicsTest::RecordingDevice device;
        view.viewport()->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
        QString shown;
        // The name and its tail may be drawn by separate calls, so the pieces are joined in
        // drawing order.
        for (const GraphicsTest::DrawOp& op : device.ops(GraphicsTest::DrawOp::Text))
            shown += op.text;
        const QString tail = QStringLiteral(" (%1/350)").arg(c.count);
        EXPECT_TRUE(shown.endsWith(tail)) << shown.toStdString();
        EXPECT_LE(view.fontMetrics().horizontalAdvance(shown), row.width()) << shown.toStdString();
        if (c.whole) {
            EXPECT_EQ(shown, text);
        } else {
            const QString cut = shown.left(shown.size() - tail.size());
            // The ellipsis has to sit directly before the tail, and what precedes it must be a
            // beginning of the name: cut at the end, not in the middle as displayText() does.
            ASSERT_TRUE(cut.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(c.name.startsWith(cut.left(cut.size() - 1))) << shown.toStdString();
        }

        // Sent straight to the viewport, so the test needs neither a mouse nor the hover delay.
        QHelpEvent help(QEvent::ToolTip, row.center(), view.viewport()->mapToGlobal(row.center()));
        QApplication::sendEvent(view.viewport(), &help);
        if (c.whole) {
            EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
        } else {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), text);
        }
        QToolTip::hideText();
        // The tool tip is shared by the whole application and hides with a delay; left visible, it
        // would spoil the next case.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000));
        // The delegate is declared after the view and destroyed before it, and the view does not
        // own it, so it is taken off first.
        view.setItemDelegate(nullptr);
    }
}

TEST_F(CollectionNameTest, PickerDialog)
{
    CustomDialog dialog(&m_model);
    EXPECT_EQ(dialog.size(), QSize(570, 360));
    auto* label = dialog.findChild<BrixControl::CLabel*>(QStringLiteral("CheckedNumLabel"));
    ASSERT_NE(label, nullptr);
    const QString zeroText = label->text();
    EXPECT_TRUE(zeroText.contains(QLatin1Char('0')));
    // Sorted by name at construction.
    EXPECT_EQ(column0(), (QStringList{"A (5/350)", "B (350/350)", "Trip (12/350)"}));
    EXPECT_TRUE(dialog.selectedCollectionName().isEmpty());
    // The shown columns carry titles, never the bare section numbers.
    for (int column = 1; column < 4; ++column) {
        const QString title = m_model.headerData(column, Qt::Horizontal).toString();
        EXPECT_FALSE(title.isEmpty()) << column;
        EXPECT_NE(title, QString::number(column + 1)) << column;
    }

    // The click is on column 2, but the count 12 comes from the row's collection: any column of a
    // row will do.
    dialog.onItemClicked(m_model.index(rowOf(QStringLiteral("Trip")), 2));
    EXPECT_TRUE(label->text().contains(QStringLiteral("12")));
    const QString shown = label->text();
    // An invalid index leaves the last count standing and does not reset it to zero.
    dialog.onItemClicked(QModelIndex());
    EXPECT_EQ(label->text(), shown);

    QTableView* table = dialog.tableView();
    table->setCurrentIndex(m_model.index(rowOf(QStringLiteral("B")), 1));
    EXPECT_EQ(dialog.selectedCollectionName(), QStringLiteral("B"));

    // A header click sorts the shared model.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Ascending first, so that the descending step is a real change whatever the header showed
    // before.
    table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    table->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    EXPECT_EQ(m_model.index(0, 0).data(collectionNameRole()).toString(), QStringLiteral("Trip"));

    // A new collection is edited at (0, 1) whatever the order.
    dialog.editNewCollection();
    EXPECT_EQ(table->currentIndex(), m_model.index(0, 1));
    auto* editor = table->findChild<QLineEdit*>(QStringLiteral("CollectionNameEdit"));
    ASSERT_NE(editor, nullptr);
    // Row 0 is "Trip" after the descending sort: the edit goes to the first row and does not look
    // for a name.
    EXPECT_EQ(editor->text(), QStringLiteral("Trip"));
    dialog.close();
}

TEST_F(CollectionNameTest, PickerKeepsTheModelsOwnColumnTitles)
{
    // Column 2 gets a title before the dialog exists and must keep it, while column 3 has none and
    // must receive one.
    m_model.setHorizontalHeaderItem(2, new QStandardItem(QStringLiteral("Count")));
    CustomDialog dialog(&m_model);
    EXPECT_EQ(m_model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Count"));
    EXPECT_FALSE(m_model.headerData(3, Qt::Horizontal).toString().isEmpty());
    QStandardItemModel empty;
    CustomDialog bare(&empty);
    // Filling in titles must not add columns to a model that has none.
    EXPECT_EQ(empty.columnCount(), 0);
}

TEST_F(CollectionNameTest, PickerConfirmNeedsACollection)
{
    QStandardItemModel empty;
    CustomDialog dialog(&empty);
    // -1 is neither Accepted nor Rejected. A new dialog's result is 0, the same as Rejected, so
    // without this an ignored click would look like a refusal.
    dialog.setResult(-1);
    dialog.onYesBtnClicked();
    EXPECT_EQ(dialog.result(), -1);
    CustomDialog filled(&m_model);
    // No row was picked by the test; a model with collections is enough for the dialog to accept.
    filled.onYesBtnClicked();
    EXPECT_EQ(filled.result(), QDialog::Accepted);
    filled.onCancelBtnClicked();
    EXPECT_EQ(filled.result(), QDialog::Rejected);
}

} // namespace
