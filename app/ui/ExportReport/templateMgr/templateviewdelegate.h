// The tiles of the template lists: a 56 x 70 thumbnail with the name underneath in white.
// TemplateViewDelegate paints the ordinary tile (selection frame, the import icon for the
// import tile) and renames a template in place; TemplateSelectedViewDelegate paints the taller
// tile of the chooser's content list with the kind label above the thumbnail.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace Tarvik {

class ReportTemplateMgr;

class TemplateViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TemplateViewDelegate(QObject* parent = nullptr);

    // The manager that renames the templates of the list; without one the report editor's.
    void setTemplateMgr(ReportTemplateMgr* manager) { m_templateMgr = manager; }
    ReportTemplateMgr* templateMgr() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Renames through the manager first; the row changes only when the manager agreed.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The name as a tile shows it: elided in the middle to 160 pixels (wide) or 80, a wide
    // one further until it fits the two lines of the name box wrapped with the drawing's
    // flags (the elision's when none are given).
    static QString shownText(const QString& text, bool wide, int flags, int drawFlags = -1);
    // Whether the user's language is Chinese.
    static bool chineseLanguage();

signals:
    void signalEditNameFinish();

private:
    QPointer<ReportTemplateMgr> m_templateMgr;
};

class TemplateSelectedViewDelegate : public TemplateViewDelegate
{
    Q_OBJECT
public:
    explicit TemplateSelectedViewDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace Tarvik
