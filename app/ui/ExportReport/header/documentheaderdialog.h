// The document header dialog: the left, centre and right header parts beside a miniature
// page that previews them (a text wider than 54 mm wraps there only). Accepting hands the
// record of the three parts to the caller; logos imported meanwhile stay in the store even
// when the dialog is cancelled. GUI thread only; built for one modal run.
#pragma once

#include "core/settings/reportdocumentheaderinfo.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

class QFont;

namespace BrixControl {
class CLabel;
}

namespace Tarvik {

class DocumentHeaderInfoMgr;
class HeaderConfigUI;

class DocumentHeaderDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    // 54 mm at 3.77952 pixels per millimetre.
    static constexpr double kWrapWidth = 204.09408;

    DocumentHeaderDialog();

    void setHeaderInfoMgr(DocumentHeaderInfoMgr* mgr);
    ReportDocumentHeaderInfo headerInfo() const;

    // The font the preview measures texts in ("Segoe UI", or "Microsoft YaHei UI" for a
    // Chinese interface; 9 pt).
    static QFont measuringFont();
    // The text with a line feed before each character that would end beyond the wrap width.
    static QString wrapPreviewText(QString text, const QFont& font);

    HeaderConfigUI* panel(int part) const;
    BrixControl::CLabel* previewLabel(int part) const;
    QWidget* previewWidget() const { return m_previewWidget; }

public slots:
    void onTextChange(QString& qstrText);
    void onPictureChange(QPixmap pixmap);
    void onClearHeader();
    void onAddHeaderLogo();

private:
    void setupUi();
    void applyHeaderInfo();
    // The part (0 left, 1 centre, 2 right) of the sending panel; -1 for another sender.
    int senderPart() const;

    HeaderConfigUI* m_panels[3] = {nullptr, nullptr, nullptr};
    BrixControl::CLabel* m_labels[3] = {nullptr, nullptr, nullptr};
    QWidget* m_previewWidget = nullptr;
    QPointer<DocumentHeaderInfoMgr> m_mgr;
    QString m_lastLogoPath;
};

} // namespace Tarvik
