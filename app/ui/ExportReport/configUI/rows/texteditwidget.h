// The text rows of the configuration panels: a multi-line content editor, a one-line title
// editor, and a labelled one-line editor that remembers the table cell it edits. Setters do
// not emit; each row emits its text when an edit ends. GUI thread only.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace BrixControl {
class CFieldTextEdit;
class CFixedContentLineEdit;
class CLineEdit;
} // namespace BrixControl

namespace Tarvik {

class Ui_TextEditWidget;
class Ui_TitleEditWidget;
class Ui_UnitCellWidget;

class TextEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TextEditWidget(QWidget* parent = nullptr);
    ~TextEditWidget() override;

    void setText(const QString& text);
    BrixControl::CFieldTextEdit* textEdit() const;

signals:
    // The editor lost the focus (also when the text did not change).
    void signalEditFinished(const QString& text);

private slots:
    void onEditFinished(const QString& text);

private:
    std::unique_ptr<Ui_TextEditWidget> ui;
};

class TitleEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TitleEditWidget(QWidget* parent = nullptr);
    ~TitleEditWidget() override;

    void setText(const QString& text);
    BrixControl::CFixedContentLineEdit* lineEdit() const;

signals:
    void signalEditingFinished(const QString& text);

private slots:
    void onEditFinished(const QString& text);

private:
    std::unique_ptr<Ui_TitleEditWidget> ui;
};

class UnitCellWidget : public QWidget
{
    Q_OBJECT
public:
    explicit UnitCellWidget(QWidget* parent = nullptr);
    ~UnitCellWidget() override;

    void setTitle(const QString& title);
    QString title() const;
    void setText(const QString& text);
    QString text() const;
    BrixControl::CLineEdit* lineEdit() const;

    // The table cell whose text the row edits; -1 until a panel sets it.
    int cellRow = -1;
    int cellColumn = -1;

signals:
    void signalEditFinished(const QString& text);

private slots:
    void onEditingFinished(const QString& text);

private:
    std::unique_ptr<Ui_UnitCellWidget> ui;
};

} // namespace Tarvik
