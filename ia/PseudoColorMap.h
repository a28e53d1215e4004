// Palette tables: one or more rows of 32-bit colour entries, shared between handles.
#pragma once

#include "ia/OndraIAGlobal.h"
#include "rimage/ImageRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace OndraSDK {

struct ONDRAIA_EXPORT ImageProcessModeInfo {
    enum ImageProcessMode : int32_t {
        GrayMode = 0,        // grey-level palette: height 256
        TemperatureMode = 1, // temperature palette: height = first row's length
    };
};

class PseudoColorMapEntity;

// A handle on a shared palette entity. Copies (and construction from a const rvalue) share
// the entity; move assignment takes it over and leaves the source without an entity, which
// then answers every query as an empty map (null, 0, false). Only copy and reverse make deep
// copies. The built-in palettes come from create.
//
// Entries of format 0 are the bytes Y, Cb, Y, Cr in memory order.
class ONDRAIA_EXPORT PseudoColorMap {
public:
    enum PseudoColorFormat : int32_t {
        YCbYCrFormat = 0,
    };

    PseudoColorMap(ImageProcessModeInfo::ImageProcessMode mode, PseudoColorFormat format);
    PseudoColorMap(const PseudoColorMap& other);
    PseudoColorMap(const PseudoColorMap&& other);
    PseudoColorMap& operator=(const PseudoColorMap& other);
    PseudoColorMap& operator=(PseudoColorMap&& other);
    ~PseudoColorMap();

    ImageProcessModeInfo::ImageProcessMode mode() const;
    PseudoColorFormat format() const;

    // Appends one row of bytes / 4 whole entries. Refused for null data, fewer than four
    // bytes, a map without entity, or (when the map holds entries) a row whose entry count
    // differs from the first row's.
    bool add(const uint32_t* entries, size_t bytes);
    // Row start: rows 0 and -1 give the table start; rows below -1 or at/after the row count
    // give null.
    uint32_t* get(int row = -1);
    const uint32_t* get(int row = -1) const;
    // Entries of a row; row -1 gives the total; 0 for rows below -1 or past the last.
    size_t count(int row = -1) const;
    size_t size(int row = -1) const;
    bool isEmpty() const;
    // 256 for grey-level maps; the first row's length for temperature maps.
    size_t height() const;
    bool clear();
    PseudoColorMap copy() const;
    // Rows from last to first, each reversed: the whole table read backwards.
    PseudoColorMap reverse() const;

    // The built-in palette of a palette type; n selects the short temperature tables
    // (571 for 258 and 260, 171 for 264). Unknown types give the default table.
    static PseudoColorMap create(ImagePaletteParameters::PaletteType type, int n);

private:
    PseudoColorMap();
    explicit PseudoColorMap(std::shared_ptr<PseudoColorMapEntity> entity);
    bool setMode(ImageProcessModeInfo::ImageProcessMode mode);
    bool setFormat(PseudoColorFormat format);

    std::shared_ptr<PseudoColorMapEntity> m_entity;
};

} // namespace OndraSDK
