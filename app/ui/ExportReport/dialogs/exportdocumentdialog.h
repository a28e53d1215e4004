// The report editor's export dialog: the document's format (ODF text or PDF), its file name
// and its folder, every check made before the dialog closes. The dialog itself writes no
// file: an existing target is only opened without truncation to see that it can be replaced,
// a new one is not created, and the folder's writability is tried with a temporary file that
// is removed at once. The chosen values go to the user record only after all checks passed.
// GUI thread only; built for one modal run.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QPointer>
#include <QString>

class QGridLayout;

namespace BrixControl {
class CModalTipDialog;
class CBaseComboBox;
class CLabel;
class CLineEdit;
class CFixedContentLineEdit;
} // namespace BrixControl

class QLineEdit;

namespace Tarvik {

class EntryContainer;

// The end of a written export (a document or a template): "Succeeded" with "ExportSuccessful",
// a Confirm button and "OpenFolder", which shows the file in the file manager and closes the
// dialog. The report editor's texts. Not yet run; the caller owns it.
BrixControl::CModalTipDialog* createExportSucceededDialog(const QString& filePath, QWidget* parent = nullptr);

class ExportDocumentDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    // Format ids (the formats' user-role data, remembered as "ReportFormat").
    enum Format { OdtFormat = 1, PdfFormat = 2 };
    // The role after the user role holds a format's suffix (".odt", ".pdf").
    static constexpr int kSuffixRole = Qt::UserRole + 1;
    static constexpr int kMaxNameLength = 64;
    static constexpr int kPdfPageLimit = 256;
    static constexpr quint32 kMinFreeBytes = 10485760;
    // The characters a file name may not hold, as one bracketed character class.
    static const QString& forbiddenExpression();

    // The page list counts content pages and names the cover; it may be null.
    explicit ExportDocumentDialog(EntryContainer* pages, QWidget* parent = nullptr);
    ~ExportDocumentDialog() override;

    // Folder (with "/"), "/", the file name and the chosen format's suffix.
    QString exportFilePath() const;
    int formatId() const;

    BrixControl::CBaseComboBox* formatComboBox() const { return m_pFormatComboBox; }
    BrixControl::CLineEdit* docNameLineEdit() const { return m_pDocNameLineEdit; }
    BrixControl::CFixedContentLineEdit* filePathLineEdit() const { return m_pFilePathLineEdit; }

public slots:
    // Closes the dialog only when every check passed.
    void accept() override;
    // The folder button: a folder chooser on the field's folder.
    void onExportPathSelected();

private:
    static void showHead(QLineEdit* field);
    void setupUi();
    void init();
    QString defaultDocName() const;
    int contentPageCount() const;
    bool checkAndAccept();
    // The tip at the field's top-left corner, 300 ms later.
    void showFieldTip(QWidget* field, const QString& text);
    void tellFileIsOpen();

    QPointer<EntryContainer> m_pages;
    QGridLayout* m_gridLayout = nullptr;
    BrixControl::CLabel* m_label = nullptr;
    BrixControl::CLabel* m_label2 = nullptr;
    BrixControl::CLabel* m_label3 = nullptr;
    BrixControl::CBaseComboBox* m_pFormatComboBox = nullptr;
    BrixControl::CLineEdit* m_pDocNameLineEdit = nullptr;
    BrixControl::CFixedContentLineEdit* m_pFilePathLineEdit = nullptr;
};

} // namespace Tarvik
