// The document property dialog: fixed names and editable values (dark editor), an emptied
// value keeping the old one, clicks removing nothing, and the rows handed back in order.
#include "app/ui/ExportReport/dialogs/documentpropertydialog.h"
#include "tests/fixtures/posted_waits.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Tarvik;

QList<DocumentProperty> sampleRows()
{
    return {{QStringLiteral("System-Property1"), QStringLiteral("Customer"), QStringLiteral("ACME")},
            {QStringLiteral("System-Property2"), QStringLiteral("Address"), QStringLiteral("Main street 1")},
            {QStringLiteral("System-Property3"), QStringLiteral("Date"), QStringLiteral("2026-12-17")}};
}

bool sameRows(const QList<DocumentProperty>& a, const QList<DocumentProperty>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].guid != b[i].guid || a[i].key != b[i].key || a[i].value != b[i].value)
            return false;
    return true;
}

TEST(DocumentPropertyDialogTest, ModelShowsNamesAndValues)
{
    DocumentPropertyDialog dialog;
    dialog.setDocumentProperties(sampleRows());
    DocumentPropertyTableModel* model = dialog.tableModel();
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), dialog.tr("key(Treat)Name"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), dialog.tr("It's worth it(A selfName"));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(model->index(row, 0).data().toString(), sampleRows()[row].key);
        EXPECT_EQ(model->index(row, 1).data(Qt::EditRole).toString(), sampleRows()[row].value);
        EXPECT_EQ(model->index(row, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        EXPECT_EQ(int(model->flags(model->index(row, 0))), 33);
        EXPECT_EQ(int(model->flags(model->index(row, 1))), 35);
    }
    EXPECT_FALSE(model->index(0, 0).data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(sameRows(dialog.documentProperties(), sampleRows()));
}

TEST(DocumentPropertyDialogTest, EditingValues)
{
    DocumentPropertyDialog dialog;
    dialog.setDocumentProperties(sampleRows());
    dialog.show();
    QTableView* view = dialog.tableView();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return view->isVisible(); }));

    struct Case
    {
        const char* name;
        int column;
        QString typed;    // "" clears the editor
        bool opensEditor;
        QString expected; // value of row 1 afterwards
    };
    const Case cases[] = {
        {"name cell", 0, QStringLiteral("Other"), false, QStringLiteral("Main street 1")},
        {"emptied value", 1, QString(), true, QStringLiteral("Main street 1")},
        {"new value", 1, QStringLiteral("Side road 2"), true, QStringLiteral("Side road 2")},
    };
    for (const Case& c : cases) {
        const QModelIndex index = dialog.tableModel()->index(1, c.column);
        // What a double click does under the view's only edit trigger.
        EXPECT_EQ(int(view->editTriggers()), int(QAbstractItemView::DoubleClicked));
        view->edit(index);
        QLineEdit* editor = view->viewport()->findChild<QLineEdit*>();
        ASSERT_EQ(editor != nullptr && editor->isVisible(), c.opensEditor) << c.name;
        if (editor != nullptr && editor->isVisible()) {
            EXPECT_EQ(editor->styleSheet(), QLatin1String(TableViewDelegate::editorStyleSheet())) << c.name;
            editor->selectAll();
            editor->del();
            if (!c.typed.isEmpty())
                QTest::keyClicks(editor, c.typed);
            QTest::keyClick(editor, Qt::Key_Return);
            ASSERT_TRUE(PostedWaits::waitFor([&] { return view->viewport()->findChild<QLineEdit*>() == nullptr; }));
        }
        EXPECT_EQ(dialog.documentProperties()[1].value, c.expected) << c.name;
        EXPECT_EQ(dialog.documentProperties()[1].key, QStringLiteral("Address")) << c.name;
    }
}

TEST(DocumentPropertyDialogTest, ClicksRemoveNothing)
{
    DocumentPropertyDialog dialog;
    dialog.setDocumentProperties(sampleRows());
    dialog.show();
    QTableView* view = dialog.tableView();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return view->isVisible(); }));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              view->visualRect(dialog.tableModel()->index(row, column)).center());
    EXPECT_TRUE(sameRows(dialog.documentProperties(), sampleRows()));
    // The model's own operations: a row outside the list is ignored.
    dialog.tableModel()->removeProperty(7);
    dialog.tableModel()->removeProperty(-1);
    EXPECT_EQ(dialog.tableModel()->rowCount(), 3);
    // An empty row is added only when every row is filled.
    dialog.onAddDocumentProperty();
    ASSERT_EQ(dialog.tableModel()->rowCount(), 4);
    EXPECT_TRUE(dialog.documentProperties()[3].guid.startsWith(QLatin1Char('{')));
    dialog.onAddDocumentProperty();
    EXPECT_EQ(dialog.tableModel()->rowCount(), 4);
}

} // namespace
