/*
 * Edits collection names in place in two list views and carries a confirmed rename to the
 * collection manager and the model. An editor from createEditor has a clear button and the name
 * validator; setModelData hands it to commit, which picks a free name, asks when that differs from
 * the typed one, renames in the manager and only then rewrites the cells. The two subclasses
 * differ in the edited column and, through dataIndex, in the cell that holds the name and count
 * roles. The library list also paints through initStyleOption, where fittedText takes precedence
 * over displayText.
 */
#include "app/model/collectiondelegates.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/model/ItemRoles.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace Tarvik {

int collectionNameRole()
{
    // Looked up by name on the first call and kept in the static, so later calls return the same
    // number without a lookup.
    static const int role = customItemRole("CollectionNameRole");
    return role;
}

int collectionCountRole()
{
    static const int role = customItemRole("CollectionCountRole");
    return role;
}

QString collectionNamePattern()
{
    return QStringLiteral("[A-Za-z0-9\\x4E00-\\x9FA5\\.\\(\\) ~\\^!%\\{\\}#@\\$\\-_]{1,64}");
}

bool isValidCollectionName(const QString& name)
{
    // exactMatch wants the whole string to fit, so an empty name, one of 65 characters or a single
    // foreign character fails.
    return QRegExp(collectionNamePattern(), Qt::CaseSensitive).exactMatch(name);
}

std::string makeUniqueCollectionName(const std::string& name)
{
    CollectionManager* manager = findCollectionManager();
    // Without a manager the list is empty and the name comes back unchanged.
    const std::vector<std::string> names = manager ? manager->getCustomCollectionNames() : std::vector<std::string>();
    auto taken = [&names](const std::string& candidate) {
        return std::find(names.begin(), names.end(), candidate) != names.end();
    };
    if (!taken(name))
        return name;
    // Ends because the list is finite: with Trip and Trip_2 taken, n = 2 is refused and n = 3
    // returns Trip_3.
    for (int n = 2;; ++n) {
        const std::string candidate =
            QStringLiteral("%1_%2").arg(QString::fromStdString(name)).arg(n).toStdString();
        if (!taken(candidate))
            return candidate;
    }
}

QPushButton* addClearButton(QLineEdit* edit, const QString& toolTip)
{
    auto* clear = new BrixControl::CIconPushButton(edit);
    clear->setObjectName(QStringLiteral("ClearBtn"));
    clear->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/common_close_f.svg"));
    clear->setCursor(Qt::ArrowCursor);
    clear->setFixedSize(24, 24);
    clear->setToolTip(toolTip);
    // The layout sits on the edit itself, and its stretch pushes the button to the right end.
    auto* layout = new QHBoxLayout(edit);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(clear);
    const QMargins margins = edit->textMargins();
    // The right text margin becomes the button's width, 24 after setFixedSize above, so typed text
    // ends before the button; the other three margins are kept.
    edit->setTextMargins(margins.left(), margins.top(), clear->width(), margins.bottom());
    return clear;
}

void installCollectionNameValidator(QLineEdit* edit)
{
    // The edit is the validator's parent and deletes it along with itself.
    edit->setValidator(new QRegExpValidator(QRegExp(collectionNamePattern(), Qt::CaseSensitive), edit));
}

int execModalTip(QWidget* parent, int kind, const QString& text)
{
    BrixControl::CModalTipDialog dialog(parent);
    dialog.setDialogSize(0);
    dialog.SetConfirmBtnVisible(true);
    dialog.SetCancelBtnVisible(true);
    dialog.SetYesAndNoText(QCoreApplication::translate("Tarvik::CollectionDelegate", "ConfirmVRJ8P15E"),
                           QCoreApplication::translate("Tarvik::CollectionDelegate", "UndoMerge"));
    dialog.setDialogModel(kind);
    dialog.setContentText(text);
    // Leaving the dialog in any way other than accepting it counts as a no.
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

CollectionNameDelegateBase::CollectionNameDelegateBase(int nameColumn, QObject* parent)
    : QStyledItemDelegate(parent), m_nameColumn(nameColumn)
{
}

QString CollectionNameDelegateBase::nameBeforeParenthesis(const QString& text)
{
    // "Trip (3/100)" gives "Trip"; text without a parenthesis is only trimmed.
    const int open = text.indexOf(QLatin1Char('('));
    return (open < 0 ? text : text.left(open)).trimmed();
}

QWidget* CollectionNameDelegateBase::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const
{
    if (index.column() != m_nameColumn)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("CollectionNameEdit"));
    editor->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPushButton* clear = addClearButton(editor, QCoreApplication::translate("Tarvik::CollectionDelegate", "Clear"));
    QObject::connect(clear, &QPushButton::clicked, editor, &QLineEdit::clear);
    installCollectionNameValidator(editor);
    return editor;
}

void CollectionNameDelegateBase::setModelData(QWidget* editor, QAbstractItemModel* model,
                                              const QModelIndex& index) const
{
    if (!model)
        return;
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Only a line edit on the name column goes through the rename; every other cell keeps Qt's
    // standard write-back.
    if (index.column() != m_nameColumn || !line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    commit(line, model, index);
}

void CollectionNameDelegateBase::commit(QLineEdit* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QModelIndex data = dataIndex(index);
    const QString oldName = nameBeforeParenthesis(data.data(Qt::DisplayRole).toString());
    // The role's name is the key by which the manager finds the collection; the name cut from the
    // display text serves only to tell whether anything changed.
    const QString key = data.data(collectionNameRole()).toString();
    const QString count = data.data(collectionCountRole()).toString();
    const QString newName = editor->text().trimmed();
    // An empty or unchanged name skips the rename and goes straight to the sort below.
    if (!newName.isEmpty() && newName != oldName) {
        const std::string unique = makeUniqueCollectionName(newName.toStdString());
        const QString uniqueText = QString::fromStdString(unique);
        if (uniqueText != newName) {
            // Asked only when a suffix was added. A refusal returns with the manager, the cells
            // and the row order as they were.
            const QString question =
                QCoreApplication::translate("Tarvik::CollectionDelegate", "SOWyhvdKINcvnmHUcG").arg(uniqueText);
            if (execModalTip(editor, 3, question) != 1)
                return;
        }
        // The manager goes first: when it is absent or refuses, no cell has been touched yet, so
        // the list does not show a name the manager did not take.
        CollectionManager* manager = findCollectionManager();
        if (!manager || !manager->renameCustomCollection(unique, key.toStdString())) {
            qWarning() << "modifyCollectionName failed.";
            return;
        }
        QString display = data.data(Qt::DisplayRole).toString().trimmed();
        // Cuts the limit out of the old text: "Trip (3/100)" loses its last parenthesis, and what
        // follows the last slash is 100. With count 3 and the new name Rome the cell becomes "Rome
        // (3/100)".
        const int close = display.lastIndexOf(QLatin1Char(')'));
        if (close >= 0)
            display.remove(close, 1);
        const QString limit = display.mid(display.lastIndexOf(QLatin1Char('/')) + 1);
        // All three values go in through one arg call, so a percent sign followed by a digit in
        // the name, which the pattern allows, is not taken for a place marker.
        const QString text = QStringLiteral("%1 (%2/%3)").arg(uniqueText, count, limit);
        model->setData(data, uniqueText, collectionNameRole());
        model->setData(data, text, Qt::DisplayRole);
        // Column 1 gets the bare name without the tail, as the picker's editor reads it from
        // there.
        model->setData(data.sibling(data.row(), 1), uniqueText, Qt::DisplayRole);
        model->setData(data, uniqueText, Qt::ToolTipRole);
    }
    // Sorting can move the renamed row, so it comes last: the indexes used above need not point at
    // that row afterwards.
    model->sort(0, Qt::AscendingOrder);
}

CollectionDelegate::CollectionDelegate(QObject* parent) : CollectionNameDelegateBase(0, parent) {}

QSize CollectionDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(210, 20);
}

void CollectionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (index.column() != nameColumn()) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(nameBeforeParenthesis(dataIndex(index).data(Qt::DisplayRole).toString()));
}

void CollectionDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    if (index.column() != nameColumn()) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // Keeps 42 pixels free on the left and 11 on the right; a row 210 wide leaves the editor 157.
    editor->setGeometry(option.rect.adjusted(42, 0, -11, 0));
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(collectionNameRole()).toString());
}

bool CollectionDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    // The whole text appears as a tool tip only where the row shows it shortened; the items' own
    // tool tips are never shown.
    if (!event || event->type() != QEvent::ToolTip || !view || !index.isValid() || option.rect.isEmpty())
        return true;
    // Running initStyleOption on a copy yields the very text the row paints, so the tip and the
    // painting follow one fitting rule.
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    const QString text = index.data(Qt::DisplayRole).toString().trimmed();
    // The rectangle is in viewport coordinates; the tip goes away once the mouse leaves it.
    if (shown.text != text)
        QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    else
        QToolTip::hideText();
    return true;
}

void CollectionDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The base class has filled the text from displayText, which knows nothing of the row's width;
    // a fitted text that is not null replaces it.
    const QString fitted = fittedText(index.data(Qt::DisplayRole).toString(), *option);
    if (!fitted.isNull())
        option->text = fitted;
}

QString CollectionDelegate::fittedText(const QString& value, const QStyleOptionViewItem& option)
{
    const QString text = value.trimmed();
    // The last parenthesis opens the tail, so a name with its own parentheses, as in "Trip (a)
    // (3/100)", stays whole.
    const int open = text.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !option.widget || option.rect.isEmpty() || text.indexOf(QLatin1Char('/'), open) < 0)
        return QString();
    const QStyle* style = option.widget->style();
    // The style keeps a margin on both sides of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
    // Both margins come off the width, since the style will not draw text there; without this a
    // text could pass as fitting and still be cut by the style.
    const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget).width() - 2 * margin;
    const QFontMetrics& metrics = option.fontMetrics;
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    const QString tail = QLatin1Char(' ') + text.mid(open);
    const QString name = text.left(open).trimmed();
    // The tail is measured first and the name gets the rest: with room for 120 pixels and a tail
    // of 50, the name is cut to 70. A tail wider than the room leaves the name a width of 0, not a
    // negative one.
    return metrics.elidedText(name, Qt::ElideRight, qMax(0, room - metrics.horizontalAdvance(tail))) + tail;
}

QString CollectionDelegate::displayText(const QVariant& value, const QLocale&) const
{
    const QString text = value.toString().trimmed();
    const int open = text.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return QString();
    const QString name = text.left(open).trimmed();
    const QString tail = text.mid(open);
    const int slash = tail.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    // In "(12/100)" the slash is at 3, so two characters from position 1 give 12. Text that is not
    // a number counts as 0.
    const int count = tail.mid(1, slash - 1).trimmed().toInt();
    // More digits in the count leave less for the name: 88 pixels below 10, 78 below 100, else 68,
    // so a count of 12 gives 78.
    const int width = 148 - (count < 10 ? 60 : count < 100 ? 70 : 80);
    const QFontMetrics metrics(QApplication::font());
    return metrics.elidedText(name, Qt::ElideMiddle, width, Qt::TextShowMnemonic) + QLatin1Char(' ') + tail;
}

CustomDlgCollectionDelegate::CustomDlgCollectionDelegate(QObject* parent) : CollectionNameDelegateBase(1, parent) {}

void CustomDlgCollectionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (index.column() != nameColumn()) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // The edited cell shows the bare name, so its text is taken whole and not cut at a
    // parenthesis.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::DisplayRole).toString().trimmed());
}

void CustomDlgCollectionDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                       const QModelIndex& index) const
{
    if (index.column() != nameColumn()) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    editor->setGeometry(option.rect);
    // The key lives on the data column; the edited cell carries none.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(dataIndex(index).data(collectionNameRole()).toString());
}

} // namespace Tarvik
