// Facts of the linked picture: its name (up to the first "."), resolution, file size and
// shooting time, one shown field per row, at most 4 rows. One class, kind 36. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/infotableitem.h"

namespace Tarvik {

class PictureInfoItem : public FieldRowsTableItem
{
public:
    enum { Type = PictureInfoItemTypeId };
    static constexpr int kFieldCount = 4;
    static constexpr int kMaxRows = 4;

    explicit PictureInfoItem(int widthUnits);
    ~PictureInfoItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    int latestCellKind() const override;
    std::string typeName() const override;
    bool readVisConfigXml(xmlNodePtr visConfig) override;

    void rebuildRows() override;
    QString labelOf(int key) const override;
    QString tableTitle() const override;

    static QString fieldLabel(int key);
    // The file name up to its first "."; "%1 M" of a byte count in mebibytes, two decimals.
    static QString pictureNameText(const QString& fileName);
    static QString pictureSizeText(qint64 bytes);
};

} // namespace Tarvik
