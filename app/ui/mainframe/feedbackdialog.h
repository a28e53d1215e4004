// A small dialog that tells the user where to send feedback: the contact address as a link,
// or for a Chinese language setting a code picture to scan.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

namespace BrixControl {
class CLabel;
}

namespace Tarvik {

class FeedbackDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit FeedbackDialog(QWidget* parent = nullptr);

    // The feedback address of the brand settings; empty when the build names none.
    static QString contactUrl();
    // The link text in a colour, with or without underline.
    static QString linkHtml(const QString& colour, bool underline);

private:
    BrixControl::CLabel* m_qrcLabel = nullptr;
    BrixControl::CLabel* m_channelLabel = nullptr;
};

} // namespace Tarvik
