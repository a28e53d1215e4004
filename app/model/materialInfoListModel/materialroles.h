// The roles of the material list model and the kinds of material it shows. The roles from 256
// on are fixed numbers shared by the model, its section proxies and the tile delegate; those
// from 260 on are requests a delegate sends through setData.
#pragma once

#include <QMetaType>

#include <cstdint>

// The kind of a library material.
enum MaterialType : int {
    MaterialType_None = 0,
    MaterialType_Unopenable = 1,
    MaterialType_Radiometric = 2,
    MaterialType_RadiometricHeat = 3,
    MaterialType_Plain = 4,
    MaterialType_NotJpeg = 6,
    MaterialType_Video = 7,
};
Q_DECLARE_METATYPE(MaterialType)

namespace Tarvik {

enum MaterialRole : int {
    ShootTimeRole = 256,
    ColorTagRole = 257,
    MaterialIdRole = 258,
    AnnotationFlagRole = 259,
    DoubleClickRole = 260,
    DeleteClickRole = 261,
    SingleCheckRole = 262,
    MaterialTypeRole = 271,
    AnnotationTipRole = 272,
    HideTipRole = 273,
    LeadModeTipRole = 274,
    FileStateRole = 276,
    LeadModeRole = 281,
    InstrumentRole = 286,
    AnnotationTextRole = 287,
    MarkRole = 288,
    AssetIdRole = 289,
    FilePathRole = 290,
};

// The stored shooting time of a material whose time is not known (2106-01-01 01:01:01 at UTC+8).
constexpr int64_t kUnsetShootTime = 4291722061;

// The name a tile shows without its suffix: for type 2 a dot and the last two sections when
// the second-to-last is "thm", else a dot and the last section; for types 3 and 4 a dot and
// the last section; other types as the caller says (wholeForOthers: the whole name).
QString nameWithoutSuffix(const QString& name, int type, bool wholeForOthers);

// The time text of a tile: ISO date and time with a blank for "T"; the unset time (the exact
// stored value, or a text of 2106-01-01 as the local date) reads as the translation of
// "Unknown" (context MaterialDelegate).
QString tileTimeText(const QVariant& shootTime);

// The place of a colour tag in the library's order: red, yellow, blue, green, grey, then none
// and any other value (2 -> 0, 3 -> 1, 5 -> 2, 4 -> 3, 6 -> 4, else 5).
int colorTagRank(int tag);

} // namespace Tarvik
