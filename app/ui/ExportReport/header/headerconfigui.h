// The editor of one part of the document header: on/off, a logo or a line of text, the
// logo list (the store's logo model) with an import button, and the text field (at most 20
// characters). It tells the header dialog what its preview label should show. GUI thread
// only.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QAbstractItemModel;
class QCheckBox;
class QListView;
class QPushButton;
class QStackedWidget;

namespace BrixControl {
class CComboBox;
class CFieldTextEdit;
class CRadioButton;
}

namespace Tarvik {

class HeaderConfigUI : public QWidget
{
    Q_OBJECT
public:
    explicit HeaderConfigUI(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setLogoModel(QAbstractItemModel* model);
    // Shows the part as the record has it; a logo name the list lacks keeps the current row.
    void setHeaderInfo(bool enabled, bool picture, const QString& logoName, const QString& text);
    bool isHeaderChecked() const;
    bool isPicture() const;
    // The name of the current logo row; empty when there is none.
    QString currentLogoName() const;
    QString contentText() const;
    // While on, the next row inserted into the logo model becomes current (once).
    void watchNewLogo(bool on);

    QCheckBox* headerCheckBox() const { return m_headerCheckBox; }
    BrixControl::CRadioButton* picRadioBtn() const { return m_picRadioBtn; }
    BrixControl::CRadioButton* textRadioBtn() const { return m_textRadioBtn; }
    BrixControl::CComboBox* logoComboBox() const { return m_comboBox; }
    QPushButton* addLogoBtn() const { return m_addLogoBtn; }
    BrixControl::CFieldTextEdit* textEdit() const { return m_textEdit; }
    QStackedWidget* stackedWidget() const { return m_stackedWidget; }
    QWidget* headerTypeWidget() const { return m_headerTypeWidget; }

signals:
    void signalTextChange(QString& qstrText);
    void signalPictureChange(QPixmap pixmap);
    void signalClearHeader();
    void signalAddHeaderLogo();

public slots:
    void onAddLogo();
    void onHeaderTypeChange();
    void onHeaderCheckBoxClick();
    void onComboboxClick(int index);
    void onContentTextChange(const QString& text);
    void onShowFirstHeaderLogo();

private:
    void setupUi();

    QCheckBox* m_headerCheckBox = nullptr;
    QWidget* m_headerTypeWidget = nullptr;
    BrixControl::CRadioButton* m_picRadioBtn = nullptr;
    BrixControl::CRadioButton* m_textRadioBtn = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    BrixControl::CComboBox* m_comboBox = nullptr;
    QListView* m_listView = nullptr;
    QPushButton* m_addLogoBtn = nullptr;
    BrixControl::CFieldTextEdit* m_textEdit = nullptr;
    QMetaObject::Connection m_watchConnection;
};

} // namespace Tarvik
