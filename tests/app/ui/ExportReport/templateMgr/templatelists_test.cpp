// The template lists around the manager: renaming through the tile delegate, the import tile of
// the list widget and the save-as dialog, the save-as dialog's checks and kinds, and the compact
// chooser's refusal and result.
#include "app/ui/ExportReport/template/reporttemplatepackage.h"
#include "app/ui/ExportReport/templateMgr/choosecontenttemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/choosetemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/importtile.h"
#include "app/ui/ExportReport/templateMgr/mainexechoosetemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/saveastemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/singletemplatewidget.h"
#include "app/ui/ExportReport/templateMgr/templatepreview.h"
#include "app/ui/ExportReport/templateMgr/templateroles.h"
#include "app/ui/ExportReport/templateMgr/templateviewdelegate.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "core/settings/userrecord.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/ExportReport/templateMgr/templatemgr_fixtures.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/fixtures/write_lock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QValidator>
#include <QHelpEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace Tarvik;
using namespace TemplateMgrTest;
namespace T = BrixControl::Testing;

namespace {

// A home with `count` user templates "t00".. in the kind's folder (and the shipped
// "LargeCommon" in kind 1 when asked) and a manager that has loaded them.
struct LoadedHome
{
    explicit LoadedHome(int count = 3, int kind = 1, bool shipped = false)
    {
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(writeArt(kindFolder(kind) + QStringLiteral("t%1.art").arg(i, 2, 10, QLatin1Char('0')), i));
        if (shipped)
            EXPECT_TRUE(writeArt(kindFolder(1) + QStringLiteral("LargeCommon.art"), 99, true));
        manager = std::make_unique<ReportTemplateMgr>();
        EXPECT_TRUE(waitForRows(manager->templateModel(kind), count + (shipped && kind == 1 ? 1 : 0)));
    }
    QStandardItemModel* model(int kind = 1) const { return manager->templateModel(kind); }
    TemplateHome home;
    std::unique_ptr<ReportTemplateMgr> manager;
};

QStringList texts(const QStandardItemModel* model)
{
    QStringList shown;
    for (int row = 0; model && row < model->rowCount(); ++row)
        shown << model->item(row, 0)->text();
    return shown;
}

// Edits the name of a row through the delegate's editor, as the view commits it.
void renameRow(TemplateViewDelegate& delegate, QStandardItemModel* model, int row, const QString& text)
{
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model->index(row, 0)));
    auto* edit = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(edit, nullptr);
    delegate.setEditorData(edit, model->index(row, 0));
    edit->setText(text);
    delegate.setModelData(edit, model, model->index(row, 0));
}

// Answers a file chooser with the path and every other modal window with accept, keeping the
// texts of its labels.
struct LabelAnswerer
{
    explicit LabelAnswerer(const QString& path = QString())
        : scope([this, path](QDialog* dialog, const T::ModalCall& call) {
              if (call.kind == T::ModalKind::OpenFileChooser) {
                  T::setAnswerText(path);
                  return 1;
              }
              QStringList shown;
              if (dialog != nullptr)
                  for (QLabel* label : dialog->findChildren<QLabel*>())
                      if (!label->text().isEmpty())
                          shown << label->text();
              labels.push_back(shown);
              return int(QDialog::Accepted);
          })
    {
    }
    std::vector<QStringList> labels;
    T::ScopedModalAnswerer scope;
};

std::vector<QString> tipTexts()
{
    std::vector<QString> shown;
    for (const T::ModalCall& call : T::modalCalls())
        shown.push_back(call.text);
    return shown;
}

} // namespace

// Renaming through the tile editor: refused names change nothing; the row changes only after
// the manager renamed the files.
TEST(TemplateViewDelegateTest, RenameThroughTheEditor)
{
    LoadedHome home(2, 1, true);
    ASSERT_TRUE(writeDat(kindFolder(1) + QStringLiteral("pair.dat"), 5, true));
    // The ".dat" pair arrives at the next start; a new manager sees all four.
    home.manager = std::make_unique<ReportTemplateMgr>();
    QStandardItemModel* model = home.model();
    ASSERT_TRUE(waitForRows(model, 4));
    ASSERT_EQ(rowNames(model), (QStringList{"LargeCommon", "pair", "t00", "t01"}));
    TemplateViewDelegate delegate;
    delegate.setTemplateMgr(home.manager.get());
    T::ScopedModalAnswerer answerer(T::accept());
    const QString duplicate = TemplateViewDelegate::tr("NameDuplicatePleaseRvmrNaOjy");
    const QString failed = TemplateViewDelegate::tr("TemplateRenameFailedMsg");

    const struct {
        int row;
        QString text;
        std::vector<QString> tips;
    } refused[] = {
        {2, QStringLiteral("t01"), {duplicate}},         // another row's name
        {2, QStringLiteral("LargeCommon"), {duplicate}}, // a shipped file's name (its row shows another text)
        {2, QStringLiteral("   "), {}},                  // spaces only
        {2, QStringLiteral("t00"), {}},                  // its own name
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text.toStdString());
        T::clearModalCalls();
        renameRow(delegate, model, c.row, c.text);
        EXPECT_EQ(tipTexts(), c.tips);
        EXPECT_EQ(texts(model).mid(1), (QStringList{"pair", "t00", "t01"}));
        EXPECT_EQ(filesOf(kindFolder(1)), (QStringList{"LargeCommon.art", "pair.dat", "pair.png", "t00.art", "t01.art"}));
    }

    T::clearModalCalls();
    renameRow(delegate, model, 2, QStringLiteral("fresh name"));
    EXPECT_TRUE(T::modalCalls().empty());
    EXPECT_EQ(model->item(2)->text(), QStringLiteral("fresh name"));
    EXPECT_EQ(model->item(2)->data(TemplateNameRole).toString(), QStringLiteral("fresh name"));
    EXPECT_TRUE(QFileInfo::exists(kindFolder(1) + QStringLiteral("fresh name.art")));
    EXPECT_NE(home.manager->findTemplate(QStringLiteral("fresh name"), 1), nullptr);
    QStringList actions;
    for (QAction* action : home.manager->templateSubMenu(1)->actions())
        actions << action->text() + QLatin1Char('|') + action->data().toString() + QLatin1Char('|') + action->toolTip();
    EXPECT_TRUE(actions.contains(QStringLiteral("fresh name|fresh name|fresh name")));

    // The disk refuses: a read-only folder, and a ".dat" whose ".png" cannot follow.
    const struct {
        int row;
        QString text;
        bool lockFolder;
    } failures[] = {{3, QStringLiteral("other"), true}, {1, QStringLiteral("blocked"), false}};
    ASSERT_TRUE(writeBytes(kindFolder(1) + QStringLiteral("blocked.png"), "in the way"));
    for (const auto& c : failures) {
        SCOPED_TRACE(c.text.toStdString());
        const QString before = model->item(c.row)->text();
        T::clearModalCalls();
        if (c.lockFolder)
            ASSERT_TRUE(WriteLock::lock(kindFolder(1)));
        renameRow(delegate, model, c.row, c.text);
        if (c.lockFolder)
            WriteLock::unlock(kindFolder(1));
        EXPECT_EQ(tipTexts(), std::vector<QString>{failed});
        EXPECT_EQ(model->item(c.row)->text(), before);
        EXPECT_EQ(model->item(c.row)->data(TemplateNameRole).toString(), before);
        EXPECT_NE(home.manager->findTemplate(before, 1), nullptr);
        EXPECT_TRUE(QFileInfo::exists(kindFolder(1) + before + (c.row == 1 ? QStringLiteral(".dat") : QStringLiteral(".art"))));
    }
    EXPECT_TRUE(QFileInfo::exists(kindFolder(1) + QStringLiteral("pair.png")));

    // Without a manager the rename is refused, never shown as done.
    TemplateViewDelegate alone;
    T::clearModalCalls();
    renameRow(alone, model, 3, QStringLiteral("nobody"));
    EXPECT_EQ(tipTexts(), std::vector<QString>{failed});
    EXPECT_EQ(model->item(3)->text(), QStringLiteral("t01"));

    // What cannot be typed: a 65th character, and "/".
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model->index(2, 0)));
    const QValidator* validator = qobject_cast<QLineEdit*>(editor.get())->validator();
    ASSERT_NE(validator, nullptr);
    for (const auto& typed : {std::make_pair(QString(64, QLatin1Char('a')), true), std::make_pair(QString(65, QLatin1Char('a')), false),
                              std::make_pair(QStringLiteral("a/b"), false), std::make_pair(QStringLiteral("a (1) #x"), true),
                              std::make_pair(QString::fromUtf8("\xe6\xb8\xa9\xe5\xba\xa6"), true)}) {
        QString text = typed.first;
        int pos = text.size();
        EXPECT_EQ(validator->validate(text, pos) == QValidator::Acceptable, typed.second) << typed.first.toStdString();
    }
}

// A tile's name as drawn stays whole in its two-line box below the thumbnail: names that word
// wrapping would spread over three lines are elided further, a long word included, in both
// delegates. A text taller than the box is cut at its edges, so the box's first and last pixel
// rows (two lines leave them free) show no text.
TEST(TemplateViewDelegateTest, TheDrawnNameStaysInItsBox)
{
    // The program's own font, as start-up sets it.
    const QFont before = QApplication::font();
    QApplication::setFont(AppearanceSetting::defaultFont(QLocale::English));
    struct Restore
    {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore{before};
    QStandardItemModel model;
    const QStringList names = {QStringLiteral("Heat map and visual picture"), QStringLiteral("Pump bearing page"),
                               QStringLiteral("Temperature difference"), QStringLiteral("Heat map with background"),
                               QStringLiteral("Switchgear north hall feeders"), QStringLiteral("Short"),
                               QStringLiteral("A Transformerstationsverteilerkasten")};
    for (const QString& name : names) {
        auto* item = new QStandardItem(name);
        item->setData(QStringLiteral("one picture"), TemplateKindLabelRole);
        model.appendRow(item);
    }
    TemplateViewDelegate plain;
    TemplateSelectedViewDelegate selected;
    const struct
    {
        const char* name;
        TemplateViewDelegate* delegate;
        int boxTop; // the name box: 34 pixels high from here, its tile 84 wide
    } kinds[] = {{"tile", &plain, 75}, {"content tile", &selected, 100}};
    for (const auto& kind : kinds) {
        for (int row = 0; row < model.rowCount(); ++row) {
            SCOPED_TRACE(std::string(kind.name) + ": " + names.at(row).toStdString());
            // The tile is drawn 40 pixels down in a taller picture, so text outside it shows.
            QImage image(84, 220, QImage::Format_RGB32);
            image.fill(Qt::black);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 40, 84, kind.delegate->sizeHint(option, model.index(row, 0)).height());
            {
                QPainter painter(&image);
                kind.delegate->paint(&painter, option, model.index(row, 0));
            }
            const int top = 40 + kind.boxTop;
            int inside = 0;
            int outside = 0;
            int atTheEdges = 0;
            for (int y = 0; y < image.height(); ++y) {
                // The content tile's kind label sits in its own 20-pixel row at the top.
                if (kind.delegate == &selected && y >= 40 && y < 60)
                    continue;
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 128)
                        continue;
                    (y >= top && y < top + 34 && x < 80 ? inside : outside) += 1;
                    if (y == top || y == top + 33)
                        ++atTheEdges;
                }
            }
            EXPECT_GT(inside, 0);
            EXPECT_EQ(outside, 0) << "name pixels outside the name box";
            EXPECT_EQ(atTheEdges, 0) << "the name is cut at the top or bottom of its box";
        }
    }
}

// The import tile of the list widget: offered while a kind holds at most 15 templates, first;
// back after a delete; first again after an import; gone with the widget.
TEST(SingleTemplateWidgetTest, ImportTileFollowsTheTemplates)
{
    for (const int count : {15, 16}) {
        SCOPED_TRACE(count);
        LoadedHome home(count);
        QStandardItemModel* model = home.model();
        auto widget = std::make_unique<SingleTemplateWidget>();
        widget->setPicNumType(1);
        widget->enableContextMenu();
        widget->setTemplateMgr(home.manager.get());
        EXPECT_EQ(widget->viewModel(), model);
        if (count == 15) {
            ASSERT_EQ(model->rowCount(), 16);
            EXPECT_TRUE(model->item(0)->text().isEmpty());
            EXPECT_EQ(model->item(0)->toolTip(), SingleTemplateWidget::tr("TemplateToImport"));
            EXPECT_EQ(home.manager->templateSubMenu(1)->actions().size(), 15); // the tile has no action
        } else {
            EXPECT_EQ(model->rowCount(), 16);
            EXPECT_FALSE(model->item(0)->text().isEmpty());
            // Deleting one through the menu brings the tile back, first.
            T::ScopedModalAnswerer answerer(T::accept());
            T::clearModalCalls();
            widget->resize(800, 400);
            widget->show();
            QListView* view = widget->listView();
            T::expectPopup([](QMenu* menu) -> QAction* { return menu->actions().value(1); });
            widget->onShowMenu(view->visualRect(model->index(3, 0)).center());
            ASSERT_EQ(T::modalCalls().size(), 1u);
            EXPECT_EQ(T::modalCalls()[0].text, SingleTemplateWidget::tr("ConfirmDeletingThisTemplate"));
            EXPECT_FALSE(QFileInfo::exists(kindFolder(1) + QStringLiteral("t03.art")));
            ASSERT_EQ(model->rowCount(), 16);
            EXPECT_TRUE(model->item(0)->text().isEmpty());
            EXPECT_FALSE(rowNames(model).contains(QStringLiteral("t03")));
        }
        // An import through the tile: the new row follows the templates, the tile is first.
        QTemporaryDir outside;
        const QString file = outside.path() + QStringLiteral("/zz new.art");
        ASSERT_TRUE(writeArt(file, 77));
        {
            T::ScopedModalAnswerer answerer(T::chooseFile(file));
            widget->onContentListviewClicked(model->index(0, 0));
        }
        EXPECT_EQ(UserDataRecord().importTemplatePath(), file);
        ASSERT_TRUE(PostedWaits::waitFor([&] { return rowNames(model).contains(QStringLiteral("zz new")); }));
        ASSERT_TRUE(drainLoads());
        // 15 + 1 templates now: no tile any more.
        EXPECT_EQ(model->rowCount(), 16);
        EXPECT_FALSE(model->item(0)->text().isEmpty());
        EXPECT_EQ(model->item(15)->text(), QStringLiteral("zz new"));
        // Back to 15 by the manager: the widget gives the tile again when the next row comes.
        ASSERT_TRUE(home.manager->removeTemplate(model->index(15, 0), 1));
        widget->refreshImportTile(model);
        EXPECT_TRUE(model->item(0)->text().isEmpty());
        widget.reset();
        EXPECT_EQ(model->rowCount(), 15);
        for (int row = 0; row < model->rowCount(); ++row)
            EXPECT_FALSE(model->item(row)->text().isEmpty());
    }
}

// An import of a name the kind already has is refused with the duplicate reason; a corrupt
// file with the reason that it cannot be read; the chosen path is remembered either way.
TEST(SingleTemplateWidgetTest, RefusedImportsShowTheFailure)
{
    LoadedHome home(2, 1, true);
    SingleTemplateWidget widget;
    widget.setPicNumType(1);
    widget.setTemplateMgr(home.manager.get());
    QTemporaryDir outside;
    ASSERT_TRUE(writeArt(outside.path() + QStringLiteral("/LargeCommon.art"), 1));
    ASSERT_TRUE(writeArt(outside.path() + QStringLiteral("/t00.v2.art"), 2));
    ASSERT_TRUE(writeBytes(outside.path() + QStringLiteral("/broken.art"), "no package"));
    const struct {
        QString file;
        QString reason;
    } cases[] = {
        {QStringLiteral("LargeCommon.art"), SingleTemplateWidget::tr("DuplicateTemplateNamMsg")},
        {QStringLiteral("t00.v2.art"), SingleTemplateWidget::tr("DuplicateTemplateNamMsg")},
        {QStringLiteral("broken.art"), SingleTemplateWidget::tr("TemplateUnreadableMsg")},
    };
    const QStringList before = filesOf(kindFolder(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString path = outside.path() + QLatin1Char('/') + c.file;
        T::clearModalCalls();
        LabelAnswerer failure(path);
        widget.onContentListviewClicked(home.model()->index(0, 0));
        const std::vector<T::ModalCall> calls = T::modalCalls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].kind, T::ModalKind::OpenFileChooser);
        EXPECT_EQ(calls[1].text, c.reason);
        ASSERT_EQ(failure.labels.size(), 1u);
        EXPECT_TRUE(failure.labels[0].contains(SingleTemplateWidget::tr("ImportFailure")));
        EXPECT_EQ(UserDataRecord().importTemplatePath(), path);
        EXPECT_EQ(filesOf(kindFolder(1)), before);
    }
}

// The save-as dialog: the limit of 16, empty and taken names, choose mode and the kinds.
TEST(SaveAsTemplateDialogTest, SaveModeChecksTheName)
{
    for (const int count : {15, 16}) {
        SCOPED_TRACE(count);
        LoadedHome home(count - 1, 1, true);
        SaveAsTemplateDialog dialog;
        dialog.setTemplateMgr(home.manager.get());
        dialog.setQuantityHint({1, 1});
        EXPECT_EQ(dialog.templateView()->model(), home.model());
        EXPECT_EQ(home.model()->rowCount(), count); // save mode: no tile
        T::ScopedModalAnswerer answerer(T::accept());
        T::clearModalCalls();
        T::clearLogs();
        dialog.nameEdit()->setText(QStringLiteral("   "));
        dialog.accept();
        if (count == 16) {
            ASSERT_EQ(T::modalCalls().size(), 1u);
            EXPECT_EQ(T::modalCalls()[0].text, SaveAsTemplateDialog::tr("TheNumberOfTemplatesaRCIgcNe"));
            EXPECT_EQ(dialog.result(), 0);
            continue;
        }
        // What cannot be typed: a 65th character, "/".
        const QValidator* validator = dialog.nameEdit()->validator();
        ASSERT_NE(validator, nullptr);
        for (const auto& typed : {std::make_pair(QString(64, QLatin1Char('x')), true),
                                  std::make_pair(QString(65, QLatin1Char('x')), false),
                                  std::make_pair(QStringLiteral("a/b"), false), std::make_pair(QStringLiteral("a^~b"), true)}) {
            QString text = typed.first;
            int pos = text.size();
            EXPECT_EQ(validator->validate(text, pos) == QValidator::Acceptable, typed.second) << typed.first.toStdString();
        }
        EXPECT_TRUE(T::modalCalls().empty());
        ASSERT_EQ(T::toolTipCalls().size(), 1u);
        EXPECT_EQ(T::toolTipCalls()[0].text, SaveAsTemplateDialog::tr("CannotBeEmpty"));
        for (const QString& taken : {QStringLiteral("LargeCommon"), QStringLiteral("t03"),
                                     ReportTemplateMgr::templateTypeNames(QStringLiteral("LargeCommon"))}) {
            T::clearModalCalls();
            dialog.nameEdit()->setText(taken);
            dialog.accept();
            ASSERT_EQ(T::modalCalls().size(), 1u) << taken.toStdString();
            EXPECT_EQ(T::modalCalls()[0].text, SaveAsTemplateDialog::tr("NameDuplicatePleaseRvmrNaOjy"));
            EXPECT_TRUE(dialog.templateName().isEmpty());
        }
        T::clearModalCalls();
        dialog.nameEdit()->setText(QStringLiteral("  my page "));
        dialog.accept();
        EXPECT_TRUE(T::modalCalls().empty());
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_EQ(dialog.templateName(), QStringLiteral("my page"));
        EXPECT_EQ(dialog.picNumType(), 1);
    }
}

TEST(SaveAsTemplateDialogTest, KindsHintsAndChooseMode)
{
    TemplateHome home;
    ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("one.art"), 1));
    ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("LargeCommon.art"), 2, true));
    ASSERT_TRUE(writeArt(kindFolder(3) + QStringLiteral("three.art"), 3));
    ReportTemplateMgr manager;
    ASSERT_TRUE(waitForRows(manager.templateModel(1), 2));
    ASSERT_TRUE(waitForRows(manager.templateModel(3), 1));
    auto* server = qobject_cast<TServer*>(QCoreApplication::instance());
    ASSERT_TRUE(server && server->context());
    auto* context = server->context();

    // Outside tool mode: always kind 1, no choice; the chooser keeps its heading and its width,
    // and shows its tiles without a scroll bar.
    {
        SaveAsTemplateDialog dialog(SaveAsTemplateDialog::ChooseMode);
        dialog.setTemplateMgr(&manager);
        dialog.setQuantityHint({1, 3});
        EXPECT_EQ(dialog.picNumType(), 1);
        EXPECT_TRUE(dialog.radioFrame()->isHidden());
        dialog.show();
        EXPECT_TRUE(dialog.existTemplateLabel()->isVisible());
        EXPECT_EQ(dialog.existTemplateLabel()->text(), SaveAsTemplateDialog::tr(
            "Template of single heat map (applied to the analysis report of one heat map)"));
        EXPECT_EQ(dialog.width(), 560);
    }
    // The save dialog outside tool mode: the name only.
    {
        SaveAsTemplateDialog dialog(SaveAsTemplateDialog::SaveMode);
        dialog.setTemplateMgr(&manager);
        dialog.setQuantityHint({1, 3});
        EXPECT_TRUE(dialog.existTemplateLabel()->isHidden());
        EXPECT_EQ(dialog.width(), 438);
    }
    // Tool mode, hint (1, 3): kind 3 without the choice; the tile goes with the kind.
    context->mode = 1;
    {
        SaveAsTemplateDialog dialog(SaveAsTemplateDialog::ChooseMode);
        dialog.setTemplateMgr(&manager);
        EXPECT_TRUE(manager.templateModel(1)->item(0)->text().isEmpty());
        dialog.setQuantityHint({1, 3});
        EXPECT_EQ(dialog.picNumType(), 3);
        EXPECT_TRUE(dialog.radioFrame()->isHidden());
        EXPECT_EQ(dialog.templateView()->model(), manager.templateModel(3));
        EXPECT_EQ(texts(manager.templateModel(1)), (QStringList{ReportTemplateMgr::templateTypeNames("LargeCommon"), "one"}));
        EXPECT_EQ(texts(manager.templateModel(3)), (QStringList{"", "three"}));
        EXPECT_EQ(dialog.existTemplateLabel()->text(), SaveAsTemplateDialog::tr(
            "Template of three heat maps (applied to the analysis report with three heat maps as a group)"));
        // Choose mode accepts only an existing item.
        dialog.accept();
        EXPECT_EQ(dialog.result(), 0);
        dialog.templateView()->selectionModel()->select(manager.templateModel(3)->index(1, 0), QItemSelectionModel::Select);
        int kind = 0;
        QModelIndex index;
        dialog.selectedTemplates(kind, index);
        EXPECT_EQ(kind, 3);
        EXPECT_EQ(index.data(TemplateNameRole).toString(), QStringLiteral("three"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(texts(manager.templateModel(3)), QStringList{"three"});
    // Tool mode, another fixed value: the user switches with the buttons; the former model
    // keeps no tile.
    {
        SaveAsTemplateDialog dialog(SaveAsTemplateDialog::ChooseMode);
        dialog.setTemplateMgr(&manager);
        dialog.setQuantityHint({0, 2});
        EXPECT_FALSE(dialog.radioFrame()->isHidden());
        dialog.radioButton(3)->setChecked(true);
        dialog.onRadioBtnClicked(dialog.radioButton(3));
        EXPECT_EQ(texts(manager.templateModel(1)).count(QString()), 0);
        EXPECT_EQ(texts(manager.templateModel(3)), (QStringList{"", "three"}));
        dialog.radioButton(1)->setChecked(true);
        dialog.onRadioBtnClicked(dialog.radioButton(1));
        EXPECT_EQ(texts(manager.templateModel(3)), QStringList{"three"});
        EXPECT_TRUE(manager.templateModel(1)->item(0)->text().isEmpty());

        // A right click on a built-in template offers no menu; on a user template it does.
        dialog.resize(560, 453);
        dialog.show();
        QListView* view = dialog.templateView();
        dialog.templateView()->selectionModel()->select(manager.templateModel(1)->index(1, 0), QItemSelectionModel::Select);
        bool offered = false;
        T::expectPopup([&offered](QMenu*) -> QAction* {
            offered = true;
            return nullptr;
        });
        const int builtIn = rowNames(manager.templateModel(1)).indexOf(QStringLiteral("LargeCommon"));
        dialog.onShowMenu(view->visualRect(manager.templateModel(1)->index(builtIn, 0)).center());
        ASSERT_TRUE(PostedWaits::drainPosts());
        EXPECT_FALSE(offered);
        const int mine = rowNames(manager.templateModel(1)).indexOf(QStringLiteral("one"));
        T::expectPopup([&offered](QMenu* menu) -> QAction* {
            offered = menu->actions().size() == 2;
            return nullptr;
        });
        dialog.onShowMenu(view->visualRect(manager.templateModel(1)->index(mine, 0)).center());
        EXPECT_TRUE(offered);
    }
    context->mode = 0;
    EXPECT_EQ(texts(manager.templateModel(1)).count(QString()), 0);
}

// The compact chooser: its result, and the notice when no content template is chosen.
TEST(MainExeChooseTemplateDialogTest, RefusesWithoutContentAndReturnsTheChoice)
{
    LoadedHome home(2);
    ReportTemplateInfo current = home.manager->currentTemplateInfo();
    current.coverName = ReportTemplateMgr::tr("None");
    current.contentTemplates = {{1, QStringLiteral("missing")}};
    current.withSummary = true;
    current.withAppendix = false;
    home.manager->setCurrentTemplateInfo(current);

    QWidget mainWindow;
    mainWindow.setGeometry(100, 50, 1000, 700);
    mainWindow.show();
    MainExeChooseTemplateDialog dialog(&mainWindow);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(568, 620));
    ASSERT_TRUE(dialog.setTemplateMgr(home.manager.get()));
    EXPECT_TRUE(dialog.summaryCheckBox()->isChecked());
    EXPECT_FALSE(dialog.appendixCheckBox()->isChecked());
    EXPECT_EQ(dialog.coverList()->currentIndex().row(), 1);
    EXPECT_FALSE(dialog.contentList()->currentIndex().isValid());

    T::ScopedModalAnswerer answerer(T::accept());
    T::clearLogs();
    dialog.onConfirmBtnClicked();
    EXPECT_EQ(dialog.result(), 0);
    BrixControl::CNomalMessage* notice = dialog.noContentMessage();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    // Whole inside the dialog (its child: what stands beyond the dialog's edge is cut),
    // centred on it, over neither the lists, their boxes nor the buttons.
    const QRect dialogFrame(dialog.mapToGlobal(QPoint(0, 0)), dialog.size());
    const QRect noticeFrame(notice->mapToGlobal(QPoint(0, 0)), notice->size());
    EXPECT_TRUE(dialogFrame.contains(noticeFrame)) << "the note stands beyond the dialog";
    EXPECT_LE(std::abs(noticeFrame.center().x() - dialogFrame.center().x()), 1);
    for (QWidget* covered : {static_cast<QWidget*>(dialog.coverList()), static_cast<QWidget*>(dialog.contentList()),
                             static_cast<QWidget*>(dialog.summaryCheckBox()), static_cast<QWidget*>(dialog.appendixCheckBox()),
                             static_cast<QWidget*>(dialog.confirmButton())})
        EXPECT_FALSE(noticeFrame.intersects(QRect(covered->mapToGlobal(QPoint(0, 0)), covered->size())))
            << "the note covers " << covered->objectName().toStdString();
    // A second refusal while it is open reuses it.
    dialog.onConfirmBtnClicked();
    EXPECT_EQ(dialog.noContentMessage(), notice);
    EXPECT_TRUE(notice->isVisible());
    ASSERT_EQ(T::messageCalls().size(), 1u);
    EXPECT_EQ(T::messageCalls()[0].text, MainExeChooseTemplateDialog::tr("NoContentPagetempMsg"));
    EXPECT_EQ(T::messageCalls()[0].state, 1);

    // A content template chosen: the record, never remembered.
    QListView* content = dialog.contentList()->listView();
    const int row = rowNames(home.model()).indexOf(QStringLiteral("t01"));
    content->selectionModel()->select(home.model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    const ReportTemplateInfo chosen = dialog.selectedTemplateInfo();
    EXPECT_EQ(chosen.coverName, ReportTemplateMgr::tr("None"));
    EXPECT_EQ(chosen.contentTemplates, (QMap<int, QString>{{1, QStringLiteral("t01")}}));
    EXPECT_TRUE(chosen.withSummary);
    EXPECT_FALSE(chosen.withAppendix);
    EXPECT_TRUE(chosen.notRemembered);
    EXPECT_FALSE(chosen.reserved);
    dialog.onConfirmBtnClicked();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));

    // Without a manager: the empty record whatever the boxes show; content only: 568 x 400.
    MainExeChooseTemplateDialog bare;
    bare.summaryCheckBox()->setChecked(true);
    EXPECT_EQ(bare.selectedTemplateInfo(), ReportTemplateInfo());
    bare.showContentTemplatesOnly();
    EXPECT_EQ(bare.size(), QSize(568, 400));
    EXPECT_TRUE(bare.coverList()->isHidden());
    EXPECT_FALSE(bare.contentList()->isHidden());
}

// "Select templates" opened at once after a start: the templates are still being read, and
// the remembered content template (or, on a fresh home, the default one) is selected when its
// row arrives; a tile the user clicked before that keeps the choice. Confirm then needs no
// second choice.
TEST(MainExeChooseTemplateDialogTest, TheRememberedTemplateIsSelectedWhenItsRowArrives)
{
    const struct {
        const char* name;
        bool remembered; // else a fresh home: the default choice
        bool clickFirst;
        QString expected;
    } cases[] = {
        {"remembered across a restart", true, false, QStringLiteral("t02")},
        {"the default on a fresh home", false, false, ReportTemplateMgr::defaultTemplateName(1)},
        {"the user's click before the row came", true, true, QStringLiteral("t00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateHome home;
        ASSERT_TRUE(home.writeDefaults(QStringLiteral("Standard")));
        ASSERT_TRUE(writeArt(home.appDir() + QStringLiteral("DefaultReportTemplate/Standard/") +
                                 ReportTemplateMgr::defaultTemplateName(1) + QStringLiteral(".art"),
                             110, true));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("t%1.art").arg(i, 2, 10, QLatin1Char('0')), i));
        if (c.remembered) {
            // The choice of the last session, stored when its manager went.
            ReportTemplateMgr last;
            ASSERT_TRUE(waitForRows(last.templateModel(1), 6));
            ReportTemplateInfo info = last.currentTemplateInfo();
            info.coverName = ReportTemplateMgr::tr("None");
            info.contentTemplates = {{1, QStringLiteral("t02")}};
            info.withSummary = false;
            info.withAppendix = true;
            last.setCurrentTemplateInfo(info);
        }
        ReportTemplateMgr manager;
        QWidget mainWindow;
        mainWindow.setGeometry(0, 0, 780, 660);
        mainWindow.show();
        MainExeChooseTemplateDialog dialog(&mainWindow);
        ASSERT_TRUE(dialog.setTemplateMgr(&manager));
        dialog.show();
        QStandardItemModel* model = manager.templateModel(1);
        ASSERT_LT(model->rowCount(), 6) << "the templates were read before the dialog opened";
        EXPECT_FALSE(dialog.contentList()->currentIndex().isValid());
        if (c.clickFirst) {
            // The user's own pick among the rows there are.
            ASSERT_TRUE(PostedWaits::waitFor([&] { return rowNames(model).contains(QStringLiteral("t00")); }));
            const QModelIndex picked = model->index(rowNames(model).indexOf(QStringLiteral("t00")), 0);
            QListView* list = dialog.contentList()->listView();
            list->selectionModel()->select(picked, QItemSelectionModel::ClearAndSelect);
            dialog.contentList()->onContentListviewClicked(picked);
        }
        ASSERT_TRUE(waitForRows(model, 7)); // with the import tile
        EXPECT_EQ(dialog.contentList()->selectedTemplateName(), c.expected);
        EXPECT_EQ(dialog.appendixCheckBox()->isChecked(), true);
        EXPECT_EQ(dialog.summaryCheckBox()->isChecked(), !c.remembered);
        T::clearLogs();
        dialog.onConfirmBtnClicked();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_TRUE(T::messageCalls().empty()) << "Confirm asked for a content template";
        EXPECT_EQ(dialog.selectedTemplateInfo().contentTemplates.value(1), c.expected);
    }
}

// Templates whose content page cannot be read are refused at import with that reason, and
// leave no copy: a page bigger than the cap, sizes the zip declares that are not the
// written ones, rows nested 100,000 deep or 100,000 of them, an entity expansion and an
// external entity. A template of a readable page is taken.
TEST(SingleTemplateWidgetTest, TemplatesWhosePageCannotBeReadAreRefusedAtImport)
{
    LoadedHome home(2);
    SingleTemplateWidget widget;
    widget.setPicNumType(1);
    widget.setTemplateMgr(home.manager.get());
    QTemporaryDir outside;
    const QString dir = outside.path() + QLatin1Char('/');
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const QByteArray page = head + "<Page><Row><id>0</id></Row></Page>\n";
    QByteArray big = head + "<Page>";
    big += QByteArray(int(ReportTemplatePackage::kContentCap) + 4096, ' ');
    big += "</Page>\n";
    QByteArray nested = head + "<Page>";
    for (int i = 0; i < 100000; ++i)
        nested += "<Row>";
    for (int i = 0; i < 100000; ++i)
        nested += "</Row>";
    nested += "</Page>\n";
    QByteArray many = head + "<Page>";
    for (int i = 0; i < 100000; ++i)
        many += "<Row><id>" + QByteArray::number(i) + "</id></Row>";
    many += "</Page>\n";
    const QByteArray laughs = head +
        "<!DOCTYPE Page [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
        "<Page><Row><id>0</id><Cell><property><label>&f;</label></property></Cell></Row></Page>\n";
    const QByteArray external = head +
        "<!DOCTYPE Page [<!ENTITY x SYSTEM \"file://" + QFile::encodeName(dir) + "secret.txt\">]>"
        "<Page><Row><id>0</id><Cell><property><label>&x;</label></property></Cell></Row></Page>\n";
    ASSERT_TRUE(writeBytes(dir + QStringLiteral("secret.txt"), "secret"));
    const struct {
        const char* file;
        QByteArray content;
        qint64 declared;
        bool imported;
    } cases[] = {
        {"readable.art", page, -1, true},
        {"beyond the cap.art", big, -1, false},
        {"one GiB declared.art", page, qint64(1) << 30, false},
        {"shorter declared.art", many, 100, false},
        {"nested rows.art", nested, -1, false},
        {"many rows.art", many, -1, false},
        {"entity expansion.art", laughs, -1, false},
        {"external entity.art", external, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir + QLatin1String(c.file);
        ASSERT_TRUE(writeArtWithContent(path, c.content, 5, c.declared));
        const QStringList before = filesOf(kindFolder(1));
        const QStringList rowsBefore = rowNames(home.model());
        T::clearModalCalls();
        LabelAnswerer failure(path);
        widget.onContentListviewClicked(home.model()->index(0, 0));
        ASSERT_TRUE(drainLoads());
        const std::vector<T::ModalCall> calls = T::modalCalls();
        const QString name = QFileInfo(path).completeBaseName();
        if (c.imported) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_TRUE(rowNames(home.model()).contains(name));
            EXPECT_TRUE(filesOf(kindFolder(1)).contains(QFileInfo(path).fileName()));
            continue;
        }
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].text, SingleTemplateWidget::tr("TemplateUnreadableMsg"));
        ASSERT_EQ(failure.labels.size(), 1u);
        EXPECT_TRUE(failure.labels[0].contains(SingleTemplateWidget::tr("ImportFailure")));
        EXPECT_EQ(filesOf(kindFolder(1)), before);
        EXPECT_EQ(rowNames(home.model()), rowsBefore);
    }
}

// A template of the folder whose page cannot be read is marked in every chooser: its own
// sheet and tool tip, never a blank tile; one that reads keeps its thumbnail. A template whose
// page fails only when read whole is marked once that read failed.
TEST(SingleTemplateWidgetTest, ATemplateThatCannotBeReadIsMarkedInItsChooser)
{
    TemplateHome home;
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    QByteArray many = head + "<Page>";
    for (int i = 0; i < 1000; ++i)
        many += "<Row><id>" + QByteArray::number(i) + "</id></Row>";
    many += "</Page>\n";
    ASSERT_TRUE(writeArt(kindFolder(1) + QStringLiteral("good.art"), 3));
    ASSERT_TRUE(writeArtWithContent(kindFolder(1) + QStringLiteral("entity.art"),
                                    head + "<!DOCTYPE Page [<!ENTITY a \"x\">]><Page>&a;</Page>", 4));
    ASSERT_TRUE(writeArtWithContent(kindFolder(1) + QStringLiteral("declared.art"), head + "<Page/>", 5, qint64(1) << 30));
    ASSERT_TRUE(writeBytes(kindFolder(1) + QStringLiteral("broken.art"), "no package"));
    ASSERT_TRUE(writeArtWithContent(kindFolder(1) + QStringLiteral("too many rows.art"), many, 6));
    ReportTemplateMgr manager;
    QStandardItemModel* model = manager.templateModel(1);
    ASSERT_TRUE(waitForRows(model, 5));
    MainExeChooseTemplateDialog dialog;
    dialog.setTemplateMgr(&manager);
    dialog.show();
    QListView* list = dialog.contentList()->listView();
    const auto tileOf = [&](const QString& name) {
        return list->model()->index(rowNames(model).indexOf(name), 0);
    };
    const auto drawn = [&](const QModelIndex& index) {
        const QRect rect = list->visualRect(index);
        return list->viewport()->grab(rect).toImage().copy(QRect(14, 2, 56, 70));
    };
    for (const QString& name : {QStringLiteral("entity"), QStringLiteral("declared"), QStringLiteral("broken"),
                                QStringLiteral("good"), QStringLiteral("too many rows")}) {
        SCOPED_TRACE(name.toStdString());
        const QModelIndex tile = tileOf(name);
        ASSERT_TRUE(tile.isValid());
        const bool unreadable = name != QLatin1String("good") && name != QLatin1String("too many rows");
        EXPECT_EQ(tile.data(TemplateUnreadableRole).toBool(), unreadable);
        EXPECT_EQ(tile.data(Qt::ToolTipRole).toString().contains(ReportTemplateMgr::tr("TemplateUnreadableTip").arg(QString()).trimmed()), unreadable);
        const QImage sheet = drawn(tile);
        // Neither blank nor of one colour: the tile shows a picture.
        EXPECT_NE(sheet.pixel(28, 35), sheet.pixel(2, 2)) << "a blank tile";
        EXPECT_FALSE(qvariant_cast<QIcon>(tile.data(Qt::DecorationRole)).isNull());
    }
    EXPECT_EQ(qvariant_cast<QIcon>(tileOf(QStringLiteral("good")).data(Qt::DecorationRole))
                  .pixmap(QSize(60, 84))
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32),
              thumbnailOf(3));
    // The page of too many rows parses; only the whole read fails, and marks it.
    EXPECT_FALSE(manager.readsPage(QStringLiteral("too many rows"), 1));
    EXPECT_TRUE(tileOf(QStringLiteral("too many rows")).data(TemplateUnreadableRole).toBool());
    EXPECT_TRUE(manager.readsPage(QStringLiteral("good"), 1));
    EXPECT_FALSE(tileOf(QStringLiteral("good")).data(TemplateUnreadableRole).toBool());
}

// The template chooser over a manager with templates of kinds 1 and 2.
struct ChooserHome : LoadedHome
{
    // With a template of kind 3 too ("tri view") when asked.
    explicit ChooserHome(bool kindThree = false) : LoadedHome(2, 1, true)
    {
        EXPECT_TRUE(writeArt(kindFolder(2) + QStringLiteral("pair view.art"), 20));
        if (kindThree)
            EXPECT_TRUE(writeArt(kindFolder(3) + QStringLiteral("tri view.art"), 30));
        manager = std::make_unique<ReportTemplateMgr>();
        EXPECT_TRUE(waitForRows(manager->templateModel(1), 3));
        EXPECT_TRUE(waitForRows(manager->templateModel(2), 1));
        if (kindThree)
            EXPECT_TRUE(waitForRows(manager->templateModel(3), 1));
    }
    void choose(const QString& cover, const QMap<int, QString>& contents, bool remembered = true)
    {
        ReportTemplateInfo info;
        info.coverName = cover;
        info.contentTemplates = contents;
        info.withSummary = true;
        info.notRemembered = !remembered;
        manager->setCurrentTemplateInfo(info);
    }
};

QStringList tiles(const QListView* view)
{
    QStringList shown;
    for (int row = 0; view->model() && row < view->model()->rowCount(); ++row)
        shown << view->model()->index(row, 0).data(Qt::DisplayRole).toString() + QLatin1Char('|') +
                     view->model()->index(row, 0).data(TemplateNameRole).toString();
    return shown;
}

TEST(ChooseTemplateDialogTest, ShowsTheCurrentChoiceAndItsGaps)
{
    ChooserHome home(true);
    const QString shipped = ReportTemplateMgr::templateTypeNames(QStringLiteral("LargeCommon"));
    const struct {
        QString cover;
        QMap<int, QString> contents;
        QString coverText;
        const char* coverIcon;
        QStringList contentTiles;
        bool confirms;
    } cases[] = {
        {QStringLiteral("Default"), {{1, QStringLiteral("LargeCommon")}, {2, QStringLiteral("pair view")}, {3, QStringLiteral("t00")}},
         ChooseTemplateDialog::tr("Default"), ":/Editor/Default/Images/Default/coverDefault.png",
         {shipped + "|LargeCommon", "pair view|pair view", "|"}, false},
        {QString(), {{1, QStringLiteral("t01")}, {2, QStringLiteral("unknown")}}, ChooseTemplateDialog::tr("None"),
         ":/Editor/Default/Images/Default/coverNone.png", {"t01|t01", "|", "|"}, false},
        {ChooseTemplateDialog::tr("None"), {{1, QStringLiteral("t00")}}, ChooseTemplateDialog::tr("None"),
         ":/Editor/Default/Images/Default/coverNone.png", {"t00|t00", "|", "|"}, false},
        {QStringLiteral("My cover"), {}, QStringLiteral("My cover"), ":/Editor/Default/Images/Default/coverDefault.png",
         {"|", "|", "|"}, false},
        // Every kind holds a template: confirmed.
        {QStringLiteral("Default"), {{1, QStringLiteral("t00")}, {2, QStringLiteral("pair view")}, {3, QStringLiteral("tri view")}},
         ChooseTemplateDialog::tr("Default"), ":/Editor/Default/Images/Default/coverDefault.png",
         {"t00|t00", "pair view|pair view", "tri view|tri view"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coverText.toStdString());
        home.choose(c.cover, c.contents);
        ChooseTemplateDialog dialog;
        dialog.setSingleTemplateMode(0);
        dialog.setTemplateMgr(home.manager.get());
        QStandardItemModel* covers = qobject_cast<QStandardItemModel*>(dialog.coverList()->model());
        ASSERT_NE(covers, nullptr);
        EXPECT_EQ(covers->item(0)->text(), c.coverText);
        const QImage icon(QString::fromLatin1(c.coverIcon));
        EXPECT_EQ(covers->item(0)->icon().pixmap(icon.size()).toImage().convertToFormat(QImage::Format_RGB32),
                  icon.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(tiles(dialog.contentList()), c.contentTiles);
        QAbstractItemModel* contents = dialog.contentList()->model();
        for (int row = 0; row < 3; ++row)
            if (contents->index(row, 0).data().toString().isEmpty())
                EXPECT_EQ(contents->index(row, 0).data(Qt::ToolTipRole).toString(), ChooseTemplateDialog::tr("TemplateToSelect"));
        dialog.onConfirmBtnClicked();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.confirms);
    }
    // The neutral edition's default cover.
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(true);
    home.choose(QStringLiteral("Default"), {});
    ChooseTemplateDialog neutral;
    neutral.setTemplateMgr(home.manager.get());
    const QImage icon(QStringLiteral(":/Editor/Default/Images/Default/neutralCoverDefault.png"));
    EXPECT_EQ(qobject_cast<QStandardItemModel*>(neutral.coverList()->model())->item(0)->icon().pixmap(icon.size()).toImage()
                  .convertToFormat(QImage::Format_RGB32),
              icon.convertToFormat(QImage::Format_RGB32));
}

TEST(ChooseTemplateDialogTest, ResultsOfTheRowsAndTheirDialogs)
{
    ChooserHome home;
    home.choose(QStringLiteral("Default"), {{1, QStringLiteral("t00")}, {2, QStringLiteral("pair view")}, {3, QString()}});

    // Three kinds: every tile must hold a template; the content dialog's map of kind 2 only
    // empties tiles 1 and 3.
    ChooseTemplateDialog dialog;
    dialog.setSingleTemplateMode(0);
    dialog.setTemplateMgr(home.manager.get());
    dialog.onConfirmBtnClicked();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    QMap<int, QString> picked{{2, QStringLiteral("pair view")}};
    dialog.onTemplateSelectedChanged(picked);
    EXPECT_EQ(tiles(dialog.contentList()), (QStringList{"|", "pair view|pair view", "|"}));
    EXPECT_EQ(picked.keys(), (QList<int>{1, 2, 3}));
    QMap<int, QString> all{{1, QStringLiteral("t01")}, {2, QStringLiteral("pair view")}, {3, QStringLiteral("gone")}};
    dialog.onTemplateSelectedChanged(all);
    EXPECT_EQ(tiles(dialog.contentList()), (QStringList{"t01|t01", "pair view|pair view", "|"}));

    // The record: the boxes, the names; remembered only with the box.
    dialog.summaryBox()->setChecked(false);
    dialog.appendixBox()->setChecked(true);
    dialog.rememberBox()->setChecked(false);
    ReportTemplateInfo info = dialog.selectedTemplateInfo();
    EXPECT_EQ(info.coverName, ChooseTemplateDialog::tr("Default"));
    EXPECT_EQ(info.contentTemplates,
              (QMap<int, QString>{{1, QStringLiteral("t01")}, {2, QStringLiteral("pair view")}, {3, QString()}}));
    EXPECT_FALSE(info.withSummary);
    EXPECT_TRUE(info.withAppendix);
    EXPECT_TRUE(info.notRemembered);

    // The remember box asks; a decline unchecks it.
    dialog.setRememberSelectionVisible(true);
    for (const bool confirmed : {false, true}) {
        T::ScopedModalAnswerer answerer(confirmed ? T::accept() : T::reject());
        T::clearModalCalls();
        dialog.rememberBox()->setChecked(false);
        dialog.rememberBox()->click();
        ASSERT_EQ(T::modalCalls().size(), 1u);
        EXPECT_EQ(T::modalCalls()[0].text, ChooseTemplateDialog::tr("RememberThatTheSelecizMVYcep"));
        EXPECT_EQ(dialog.rememberBox()->isChecked(), confirmed);
    }

    // Single-kind mode of kind 3: "None" is a choice; the record holds an empty name for it.
    ChooseTemplateDialog single;
    single.setSingleTemplateMode(1);
    single.setSingleTemplateKind(3);
    single.setTemplateMgr(home.manager.get());
    single.initSingleTemplateView();
    EXPECT_EQ(single.size(), QSize(568, 532));
    EXPECT_EQ(tiles(single.singleList()), QStringList{ChooseTemplateDialog::tr("None") + "|"});
    single.onConfirmBtnClicked();
    EXPECT_EQ(single.result(), int(QDialog::Accepted));
    EXPECT_EQ(single.selectedTemplateInfo().contentTemplates.value(3, QStringLiteral("missing")), QString());

    // Without a manager: the empty record whatever the boxes show.
    ChooseTemplateDialog bare;
    bare.summaryBox()->setChecked(true);
    EXPECT_EQ(bare.selectedTemplateInfo(), ReportTemplateInfo());
    bare.showContentTemplatesOnly();
    EXPECT_EQ(bare.size(), QSize(568, 400));
}

// A chooser opened while the manager is still reading its templates (just after the start)
// shows the remembered ones once they are read, and its record names them: confirmed at
// once it does not replace the user's choice with empty names.
TEST(ChooseTemplateDialogTest, TemplatesReadAfterTheChooserOpenedFillTheirTiles)
{
    ChooserHome home(true);
    ReportTemplateInfo info;
    info.coverName = QStringLiteral("Default");
    info.contentTemplates = {{1, QStringLiteral("t01")}, {2, QStringLiteral("pair view")}, {3, QString()}};
    // A manager of the same folders, made anew: its templates come from the event loop.
    ReportTemplateMgr reading;
    reading.setCurrentTemplateInfo(info);
    ChooseTemplateDialog dialog;
    dialog.setSingleTemplateMode(0);
    dialog.setTemplateMgr(&reading);
    ChooseTemplateDialog single;
    single.setSingleTemplateMode(1);
    single.setSingleTemplateKind(2);
    single.setTemplateMgr(&reading);
    single.initSingleTemplateView();
    ASSERT_EQ(tiles(dialog.contentList()), (QStringList{"|", "|", "|"})) << "the templates were read before the chooser opened";
    ASSERT_EQ(tiles(single.singleList()), QStringList{ChooseTemplateDialog::tr("None") + "|"});

    ASSERT_TRUE(waitForRows(reading.templateModel(2), 1));
    ASSERT_TRUE(waitForRows(reading.templateModel(1), 3));
    ASSERT_TRUE(drainLoads());
    EXPECT_EQ(tiles(dialog.contentList()), (QStringList{"t01|t01", "pair view|pair view", "|"}));
    EXPECT_EQ(tiles(single.singleList()), QStringList{"pair view|pair view"});
    EXPECT_EQ(dialog.selectedTemplateInfo().contentTemplates,
              (QMap<int, QString>{{1, QStringLiteral("t01")}, {2, QStringLiteral("pair view")}, {3, QString()}}));
    EXPECT_EQ(single.selectedTemplateInfo().contentTemplates.value(2), QStringLiteral("pair view"));
}

TEST(ChooseTemplateDialogTest, ContentAndCoverDialogs)
{
    ChooserHome home;
    home.choose(QStringLiteral("None"), {{1, QStringLiteral("t00")}, {2, QStringLiteral("pair view")}});
    {
        ChooseContentTemplateDialog dialog;
        dialog.setTemplateMgr(home.manager.get());
        QMap<int, QString> got;
        QObject::connect(&dialog, &ChooseContentTemplateDialog::signalTemplateSelectedChanged,
                         [&got](QMap<int, QString>& map) { got = map; });
        dialog.onConfirmBtnClicked();
        EXPECT_EQ(got, (QMap<int, QString>{{1, QStringLiteral("t00")}, {2, QStringLiteral("pair view")}, {3, QString()}}));
    }
    {
        // A pick in the list of two heat maps clears the others.
        ChooseContentTemplateDialog dialog;
        dialog.setTemplateMgr(home.manager.get());
        QMap<int, QString> got;
        QObject::connect(&dialog, &ChooseContentTemplateDialog::signalTemplateSelectedChanged,
                         [&got](QMap<int, QString>& map) { got = map; });
        SingleTemplateWidget* two = dialog.list(2);
        const int row = rowNames(home.manager->templateModel(2)).indexOf(QStringLiteral("pair view"));
        two->listView()->selectionModel()->select(home.manager->templateModel(2)->index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect);
        two->onContentListviewClicked(home.manager->templateModel(2)->index(row, 0));
        EXPECT_EQ(dialog.currentPicNumType(), 2);
        dialog.onConfirmBtnClicked();
        EXPECT_EQ(got, (QMap<int, QString>{{1, QString()}, {2, QStringLiteral("pair view")}, {3, QString()}}));
    }
    {
        ChooseContentTemplateDialog dialog;
        dialog.setSingleTemplateKind(3);
        dialog.initSingleTemplateView();
        dialog.setTemplateMgr(home.manager.get());
        EXPECT_EQ(dialog.size(), QSize(528, 424));
        EXPECT_TRUE(dialog.frame(1)->isHidden());
        EXPECT_TRUE(dialog.frame(2)->isHidden());
        EXPECT_FALSE(dialog.frame(3)->isHidden());
        EXPECT_TRUE(dialog.list(3)->listView()->isWrapping());
    }
    {
        ChooseCoverTemplateDialog dialog;
        dialog.setTemplateMgr(home.manager.get(), ReportTemplateMgr::tr("None"));
        QString name = QStringLiteral("before");
        dialog.selectedTemplateName(name);
        EXPECT_EQ(name, ReportTemplateMgr::tr("None"));
        dialog.coverList()->listView()->selectionModel()->clearSelection();
        name.clear();
        dialog.selectedTemplateName(name);
        EXPECT_TRUE(name.isEmpty());
        EXPECT_EQ(dialog.currentPicNumType(), 1);
    }
}

// The preview's name breaks where it overflows its 460-pixel label.
TEST(ChooseTemplateDialogTest, PreviewNameWraps)
{
    ChooseTemplateDialog dialog;
    QLabel* label = dialog.preview()->nameLabel();
    EXPECT_EQ(label->width(), 460);
    const QString longName = QStringLiteral("Switch cabinet of the north hall, second floor, all feeders and busbars");
    int lines = 0;
    const QString wrapped = TemplatePreview::wrappedName(longName, label, &lines);
    EXPECT_GT(lines, 1);
    EXPECT_EQ(QString(wrapped).remove(QLatin1Char('\n')), longName);
    for (const QString& line : wrapped.split(QLatin1Char('\n')))
        EXPECT_LE(label->fontMetrics().horizontalAdvance(line), 460) << line.toStdString();
    EXPECT_EQ(TemplatePreview::wrappedName(QStringLiteral("short"), label, &lines), QStringLiteral("short"));
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(dialog.preview()->hoveredRow(), -1);
}

// Resting the mouse on a tile previews it beside the tile without taking the chooser's input: the
// chooser stays the active modal window, a click on its Confirm (delivered as the window system
// delivers it, so a modal preview would swallow it) still accepts, and leaving the list hides
// the preview. The same preview serves every chooser of templates.
TEST(TemplatePreviewTest, AHoveredTileKeepsItsChooserUsable)
{
    ChooserHome home(true);
    home.choose(QStringLiteral("Default"),
                {{1, QStringLiteral("t00")}, {2, QStringLiteral("pair view")}, {3, QStringLiteral("tri view")}});
    struct Chooser
    {
        const char* name;
        std::function<QDialog*()> make;
        std::function<QListView*(QDialog*)> list;
        std::function<TemplatePreview*(QDialog*)> preview;
    };
    const auto singleWidget = [](QDialog* dialog, int kind) {
        for (SingleTemplateWidget* widget : dialog->findChildren<SingleTemplateWidget*>())
            if (widget->picNumType() == kind && widget->listView()->model() && widget->listView()->model()->rowCount() > 0)
                return widget;
        return static_cast<SingleTemplateWidget*>(nullptr);
    };
    const Chooser choosers[] = {
        {"the template chooser",
         [&] {
             auto* dialog = new ChooseTemplateDialog;
             dialog->setSingleTemplateMode(0);
             dialog->setTemplateMgr(home.manager.get());
             return dialog;
         },
         [](QDialog* d) { return static_cast<ChooseTemplateDialog*>(d)->contentList(); },
         [](QDialog* d) { return static_cast<ChooseTemplateDialog*>(d)->preview(); }},
        {"the compact chooser",
         [&] {
             auto* dialog = new MainExeChooseTemplateDialog;
             dialog->setTemplateMgr(home.manager.get());
             QListView* content = dialog->contentList()->listView();
             content->selectionModel()->select(content->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
             return dialog;
         },
         [](QDialog* d) { return static_cast<MainExeChooseTemplateDialog*>(d)->contentList()->listView(); },
         [](QDialog* d) { return static_cast<MainExeChooseTemplateDialog*>(d)->contentList()->preview(); }},
        {"the content template dialog",
         [&] {
             auto* dialog = new ChooseContentTemplateDialog;
             dialog->setTemplateMgr(home.manager.get());
             return dialog;
         },
         [&](QDialog* d) { return singleWidget(d, 1)->listView(); },
         [&](QDialog* d) { return singleWidget(d, 1)->preview(); }},
        {"the cover template dialog",
         [&] {
             auto* dialog = new ChooseCoverTemplateDialog;
             dialog->setTemplateMgr(home.manager.get(), ReportTemplateMgr::tr("None"));
             return dialog;
         },
         [](QDialog* d) { return static_cast<ChooseCoverTemplateDialog*>(d)->coverList()->listView(); },
         [](QDialog* d) { return static_cast<ChooseCoverTemplateDialog*>(d)->coverList()->preview(); }},
    };
    for (const Chooser& chooser : choosers) {
        SCOPED_TRACE(chooser.name);
        std::unique_ptr<QDialog> dialog(chooser.make());
        dialog->move(0, 0);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        QListView* list = chooser.list(dialog.get());
        ASSERT_NE(list, nullptr);
        TemplatePreview* preview = chooser.preview(dialog.get());
        ASSERT_NE(preview, nullptr);
        // The first tile with a template (the import tile keeps its own tool tip).
        QModelIndex tile;
        for (int row = 0; row < list->model()->rowCount() && !tile.isValid(); ++row)
            if (!list->model()->index(row, 0).data(Qt::DisplayRole).toString().isEmpty())
                tile = list->model()->index(row, 0);
        ASSERT_TRUE(tile.isValid());
        const QRect tileRect = list->visualRect(tile);
        QHelpEvent hover(QEvent::ToolTip, tileRect.center(), list->viewport()->mapToGlobal(tileRect.center()));
        QApplication::sendEvent(list->viewport(), &hover);
        QCoreApplication::processEvents();
        ASSERT_TRUE(preview->popover()->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), dialog.get());
        const QRect globalTile(list->viewport()->mapToGlobal(tileRect.topLeft()), tileRect.size());
        EXPECT_FALSE(preview->popover()->frameGeometry().intersects(globalTile))
            << "the preview covers the tile under the mouse";
        // Beside the chooser: neither the tile's neighbours nor Confirm and Cancel are under it.
        EXPECT_FALSE(preview->popover()->frameGeometry().intersects(dialog->frameGeometry()))
            << "the preview covers the chooser";
        EXPECT_GE(preview->popover()->width(), 160);

        // The pointer moving on the tile keeps the preview; off the tile, still in the list,
        // it goes.
        QTest::mouseMove(dialog->windowHandle(), list->viewport()->mapTo(dialog.get(), tileRect.center()));
        QCoreApplication::processEvents();
        EXPECT_TRUE(preview->popover()->isVisible()) << "a move on the tile hid its preview";
        QPoint beside;
        for (const QPoint& candidate : {QPoint(tileRect.right() + 4, tileRect.center().y()),
                                        QPoint(tileRect.center().x(), tileRect.bottom() + 4),
                                        QPoint(tileRect.left() - 4, tileRect.center().y())})
            if (list->viewport()->rect().contains(candidate) && beside.isNull())
                beside = candidate;
        ASSERT_FALSE(beside.isNull());
        QTest::mouseMove(dialog->windowHandle(), list->viewport()->mapTo(dialog.get(), beside));
        QCoreApplication::processEvents();
        EXPECT_FALSE(preview->popover()->isVisible()) << "the preview stays with the pointer off its tile";
        QApplication::sendEvent(list->viewport(), &hover);
        ASSERT_TRUE(preview->popover()->isVisible());

        // Leaving the list hides the preview; a move onto another tile does too.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(list->viewport(), &leave);
        EXPECT_FALSE(preview->popover()->isVisible());
        QApplication::sendEvent(list->viewport(), &hover);
        ASSERT_TRUE(preview->popover()->isVisible());

        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("confirmBtn"));
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(confirm->isVisible());
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          confirm->mapTo(dialog.get(), confirm->rect().center()));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->result(), int(QDialog::Accepted)) << "Confirm did not reach the chooser";
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(preview->popover()->isVisible());
    }
}

// The form that replaces a content page's template ("Please select a template for the content
// page"): its heading over the list, and four templates with the import tile side by side in it.
TEST(SaveAsTemplateDialogTest, TheReplaceFormShowsItsTilesSideBySide)
{
    LoadedHome home(4);
    SaveAsTemplateDialog dialog(SaveAsTemplateDialog::ChooseMode);
    dialog.setTemplateMgr(home.manager.get());
    dialog.setQuantityHint({1, 1});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size().width(), 560);
    EXPECT_TRUE(dialog.existTemplateLabel()->isVisible());
    QListView* view = dialog.templateView();
    ASSERT_EQ(view->model()->rowCount(), 5);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    for (int row = 0; row < view->model()->rowCount(); ++row)
        EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->model()->index(row, 0))))
            << "tile " << row << " is out of sight";
    // Nothing of the form is cut by the dialog's edge.
    for (QWidget* widget : {static_cast<QWidget*>(dialog.existTemplateLabel()), static_cast<QWidget*>(view)})
        EXPECT_TRUE(dialog.rect().contains(QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size())));
}

// The save form's heading and name field keep clear of every line drawn around them (a framed
// group, the dialog's own edge).
TEST(SaveAsTemplateDialogTest, TheSaveFormsTextsKeepClearOfTheEdges)
{
    LoadedHome home(2);
    SaveAsTemplateDialog dialog(SaveAsTemplateDialog::SaveMode);
    dialog.setTemplateMgr(home.manager.get());
    dialog.setQuantityHint({1, 1});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const char* name : {"label_2", "templateNameEdt", "templateView"}) {
        SCOPED_TRACE(name);
        auto* widget = dialog.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        const QRect inDialog(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
        EXPECT_GE(dialog.width() - 1 - inDialog.right(), 8) << "at the dialog's right edge";
        EXPECT_GE(inDialog.left(), 8) << "at the dialog's left edge";
        for (QWidget* around = widget->parentWidget(); around && around != &dialog; around = around->parentWidget()) {
            auto* frame = qobject_cast<QFrame*>(around);
            if (!frame || frame->frameShape() == QFrame::NoFrame || frame->frameWidth() == 0)
                continue;
            const QRect inFrame(widget->mapTo(frame, QPoint(0, 0)), widget->size());
            EXPECT_GE(inFrame.left(), frame->frameWidth() + 4) << "touches the frame " << frame->objectName().toStdString();
            EXPECT_GE(frame->width() - 1 - inFrame.right(), frame->frameWidth() + 4)
                << "touches the frame " << frame->objectName().toStdString();
        }
    }
}
