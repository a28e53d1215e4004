/*
 * Paints the template tiles and turns an in-place name edit into a rename. Both paint methods read
 * name and picture from the item's roles, shorten the text with shownText and place everything at
 * fixed offsets from the tile's corner, which sizeHint has to match. An edit passes from
 * createEditor through setEditorData to setModelData, which checks the new name, has the manager
 * rename the template and only then writes the row.
 */
#include "app/ui/ExportReport/templateMgr/templateviewdelegate.h"

#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/templatemgrresources.h"
#include "app/ui/ExportReport/templateMgr/templateroles.h"
#include "app/ui/MaterialTakedAnalyze/widgets/AnalysisWidgetResources.h"
#include "app/ui/mainframe/mainframeaccess.h"
#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRegExpValidator>
#include <QStandardItemModel>

namespace Tarvik {

namespace {

const QSize kThumbnail(56, 70);

// Measuring in shownText and drawing in the paint methods share this font; with different ones a
// name judged to fit could be clipped.
QFont tileFont()
{
    QFont font;
    font.setPixelSize(13);
    return font;
}

// A modal tip with one confirm button.
void showTip(const QString& text)
{
    // exec blocks, so setModelData returns only after the user has closed the tip.
    BrixControl::CModalTipDialog tip(nullptr);
    tip.setDialogSize(1);
    tip.setDialogModel(4);
    tip.SetConfirmBtnVisible(true);
    tip.SetCancelBtnVisible(false);
    tip.setContentText(text);
    tip.exec();
}

} // namespace

TemplateViewDelegate::TemplateViewDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
    // The paint methods load pictures by resource path, so registration must come before the first
    // paint. The derived delegate gets it through this constructor.
    ensureTemplateMgrResources();
    ensureAnalysisWidgetResources();
}

ReportTemplateMgr* TemplateViewDelegate::templateMgr() const
{
    // The QPointer turns null when the set manager is destroyed, and the lookup then falls back to
    // the editor's.
    if (m_templateMgr)
        return m_templateMgr;
    // A missing editor, or a widget of another class, ends in null, so callers must check the
    // result.
    auto* editor = qobject_cast<ExportReportWidget*>(mainFrameExportReportWidget());
    return editor ? editor->templateMgr() : nullptr;
}

bool TemplateViewDelegate::chineseLanguage()
{
    return InternationalSetting().language() == QLocale::Chinese;
}

QString TemplateViewDelegate::shownText(const QString& text, bool wide, int flags, int drawFlags)
{
    const QFontMetrics metrics(tileFont());
    // A wide name takes two lines of the 80-pixel name box; line breaks waste room, so the
    // elision narrows until the text, wrapped as it is drawn, fits the box's 34 pixels.
    const QRect box(0, 0, 80, 34);
    // A negative value means the text is drawn with the same flags it is elided with.
    const int drawn = drawFlags < 0 ? flags : drawFlags;
    // A word a few pixels wider than the box loses only its glyphs' side bearings to the clip.
    const auto fits = [&](const QString& shown) {
        // The returned rectangle may exceed the box in either direction, which is how an overflow
        // shows.
        const QRect needed = metrics.boundingRect(box, Qt::AlignCenter | drawn, shown);
        return needed.height() <= box.height() && needed.width() <= box.width() + 6;
    };
    QString shown = metrics.elidedText(text, Qt::ElideMiddle, wide ? 160 : 80, flags);
    // Tries 152, 144 and so on down to 48, at most 14 times. The last result is returned even if
    // it still does not fit. A text that is not wide skips the loop.
    for (int width = 152; wide && width > 40 && !fits(shown); width -= 8)
        shown = metrics.elidedText(text, Qt::ElideMiddle, width, flags);
    return shown;
}

QSize TemplateViewDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The name box starts at 75 and is 34 high, which gives 109. The 4 pixels beyond the 80-pixel
    // box separate neighbouring names.
    return QSize(84, 109);
}

void TemplateViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = option.rect;
    const bool chinese = chineseLanguage();
    const QString name = index.data(Qt::DisplayRole).toString();
    // Names without a space can't be word-wrapped, so outside Chinese they are kept to one line of
    // 80 pixels.
    const bool wide = name.contains(QLatin1Char(' ')) || chinese;
    const int drawFlags = chinese ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
    const QString shown = shownText(name, wide, wide ? Qt::TextWrapAnywhere : Qt::TextWordWrap, drawFlags);
    // Set before the save below, so the font survives both restores and serves the plate's
    // measurement as well as the text.
    painter->setFont(tileFont());
    const QRect thumbnail(r.x() + 14, r.y() + 2, kThumbnail.width(), kThumbnail.height());
    if (name.isEmpty())
        painter->drawPixmap(thumbnail, QIcon(QStringLiteral(":/Editor/Button/Images/Button/importTemplate.svg")).pixmap(kThumbnail));
    // Drawn after the import picture, so an item that has its own icon covers it.
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    if (!icon.isNull())
        painter->drawPixmap(thumbnail, icon.pixmap(kThumbnail, QIcon::Normal, QIcon::Off));

    const QColor blue(7, 141, 245);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(blue, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(thumbnail, 2, 2, Qt::AbsoluteSize);
        painter->setPen(Qt::NoPen);
        painter->setBrush(blue);
        const QFontMetrics metrics(painter->font());
        // Measured as a single line: more than 80 means the text will wrap and needs the full
        // plate. Otherwise the plate hugs the text: a width of 50 starts at x + 15. The plate
        // comes before the text, or it would cover the name.
        const int textWidth = metrics.horizontalAdvance(shown);
        const int bottom = r.bottomLeft().y();
        if (textWidth > 80)
            painter->drawRoundedRect(QRect(QPoint(r.x(), bottom - 34), QPoint(r.x() + 79, bottom - 1)), 2, 2,
                                     Qt::AbsoluteSize);
        else
            painter->drawRoundedRect(QRect(r.x() + (80 - textWidth) / 2, bottom + (34 - metrics.height()) / 2 - 34, textWidth,
                                           metrics.height()),
                                     2, 2, Qt::AbsoluteSize);
    }
    painter->restore();
    painter->save();
    painter->setPen(QColor(255, 255, 255));
    painter->drawText(QRect(r.x(), r.y() + 75, r.width() - 4, 34),
                      Qt::AlignCenter | drawFlags, shown);
    painter->restore();
}

QWidget* TemplateViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("templateNameEditor"));
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Accepts 1 to 64 characters: Latin letters, digits, the Chinese range and the listed signs,
    // with no path separators. The space is allowed, so a name of blanks alone passes here and is
    // stopped in setModelData.
    const QRegExp names(QStringLiteral("[A-Za-z0-9\\x4e00-\\x9fa5.() !%{}#@$\\-_]{1,64}"), Qt::CaseSensitive);
    edit->setValidator(new QRegExpValidator(names, edit));
    return edit;
}

void TemplateViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(index.data(Qt::EditRole).toString());
}

void TemplateViewDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Emitted before any check, so listeners hear of the end of the edit even when the name is
    // empty, unchanged or refused. The model still holds the old name at this point.
    emit const_cast<TemplateViewDelegate*>(this)->signalEditNameFinish();
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (edit == nullptr || model == nullptr)
        return;
    const QString newName = edit->text();
    if (newName.trimmed().isEmpty())
        return;
    const QString oldText = index.data(Qt::DisplayRole).toString();
    if (newName == oldText)
        return;
    const int kind = index.data(TemplateKindRole).toInt();
    ReportTemplateMgr* manager = templateMgr();
    bool duplicate = false;
    // Another kind of model skips the row search and relies on the manager's check alone.
    if (auto* items = qobject_cast<QStandardItemModel*>(model)) {
        const QList<QStandardItem*> found = items->findItems(newName, Qt::MatchExactly, 0);
        duplicate = !found.isEmpty() && found.first()->index() != index;
    }
    // A name another row carries, or a shipped file of that name, is taken.
    if (duplicate || (manager && manager->isNameTaken(newName, kind))) {
        showTip(tr("NameDuplicatePleaseRvmrNaOjy"));
        return;
    }
    // The manager knows the template by this role, not by the displayed text. Without a manager
    // the rename counts as failed.
    const QString oldName = index.data(TemplateNameRole).toString();
    if (manager == nullptr || !manager->renameTemplate(oldName, newName, kind)) {
        showTip(tr("TemplateRenameFailedMsg"));
        return;
    }
    model->setData(index, newName, Qt::EditRole);
    // The key must follow the name: after renaming A to B, the next rename has to pass B as the
    // old name.
    model->setData(index, newName, TemplateNameRole);
}

void TemplateViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const
{
    // Over the name under the thumbnail.
    const QRect r = option.rect;
    // Same left edge, top and width as the name box in paint, but only 24 high, for a single line.
    editor->setGeometry(r.x(), r.y() + 75, r.width() - 4, 24);
}

// ---------------------------------------------------------------------------------------

TemplateSelectedViewDelegate::TemplateSelectedViewDelegate(QObject* parent) : TemplateViewDelegate(parent) {}

QSize TemplateSelectedViewDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The label row moves everything down by 25 against the ordinary tile: thumbnail from 2 to 27,
    // name from 75 to 100, height from 109 to 134.
    return QSize(84, 134);
}

void TemplateSelectedViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const QRect r = option.rect;
    const bool chinese = chineseLanguage();
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString label = index.data(TemplateKindLabelRole).toString();
    // No separate drawing flags are passed, so the fit is checked with word wrap, as the name is
    // drawn below.
    const QString shownName = shownText(name, name.contains(QLatin1Char(' ')) || chinese, Qt::TextWordWrap);
    const QString shownLabel = shownText(label, chinese, Qt::TextWordWrap);
    painter->setFont(tileFont());
    const QRect thumbnail(r.x() + 14, r.y() + 27, kThumbnail.width(), kThumbnail.height());
    if (name.isEmpty())
        painter->drawPixmap(thumbnail, QPixmap(QStringLiteral(":/Editor/Default/Images/Default/coverNone.png")));
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    if (!icon.isNull())
        painter->drawPixmap(thumbnail, icon.pixmap(kThumbnail, QIcon::Normal, QIcon::Off));
    painter->save();
    painter->setPen(QColor(255, 255, 255));
    painter->drawText(QRect(r.x(), r.y() + 100, r.width() - 4, 34), Qt::AlignCenter | Qt::TextWordWrap, shownName);
    painter->drawText(QRect(r.x(), r.y(), r.width() - 4, 20), Qt::AlignCenter | Qt::TextWordWrap, shownLabel);
    painter->restore();
}

} // namespace Tarvik
