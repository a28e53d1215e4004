// Shared helpers of the JPEG decoder tests: an owned decoder instance with planes, and the
// comparison of decoded planes against the libjpeg reference.
#pragma once

#include "platform/cpu/plexa_cpu.h"
#include "engine/jpeg/plexa_jpgd.h"
#include "tests/fixtures/jpeg_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace jpegtest {

using jpegfix::Bytes;

// Masks the processor feature word for the decoders created in its lifetime.
struct FeatureMask {
    explicit FeatureMask(uint32_t mask) { plexa_cpu_control::setOverrideMask(mask); }
    ~FeatureMask() { plexa_cpu_control::clearOverrideMask(); }
};

inline PlexaJpegImageInfo infoOf(const Bytes& jpeg, int32_t* status = nullptr)
{
    Bytes copy = jpeg;
    PlexaJpegStream s{copy.data(), int32_t(copy.size())};
    PlexaJpegImageInfo info{};
    const int32_t st = PlexaJPGD_GetImageInfo(&s, &info);
    if (status)
        *status = st;
    return info;
}

// A decoder created in its own memory, with four planes of a given size each.
class Instance {
public:
    explicit Instance(const PlexaJpegImageInfo& params, size_t planeBytes = 0, uint8_t fill = 0)
        : params_(params)
    {
        std::memset(mem_, 0, sizeof mem_);
        createStatus = PlexaJPGD_GetMemSize(&params_, mem_);
        if (createStatus != PLEXA_JPGD_OK)
            return;
        if (Plexa_AllocMemTab(mem_) != 0) {
            createStatus = -21;
            return;
        }
        createStatus = PlexaJPGD_Create(&params_, mem_, &handle);
        if (planeBytes == 0) {
            const size_t w = (size_t(params.width) + 31) / 32 * 32;
            const size_t h = (size_t(params.height) + 31) / 32 * 32;
            planeBytes = w * h;
        }
        for (auto& p : planes_)
            p.assign(planeBytes, fill);
    }
    ~Instance() { Plexa_FreeMemTab(mem_, 2); }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // Decodes a copy of the stream (the decoder compacts its input in place).
    int32_t decode(const Bytes& jpeg)
    {
        Bytes copy = jpeg;
        PlexaJpegStream s{copy.data(), int32_t(copy.size())};
        std::memset(&out, 0, sizeof out);
        for (int i = 0; i < 4; ++i)
            out.plane[i] = planes_[size_t(i)].data();
        return PlexaJPGD_Process(handle, &s, &out);
    }
    const std::vector<uint8_t>& plane(int i) const { return planes_[size_t(i)]; }
    uint8_t at(int c, int x, int y) const { return planes_[size_t(c)][size_t(y) * out.pitch[c] + x]; }

    int32_t createStatus = 0;
    PlexaJpgdHandle handle = nullptr;
    PlexaJpegOutput out{};

private:
    PlexaJpegImageInfo params_;
    PlexaMemTab mem_[2];
    std::vector<uint8_t> planes_[4];
};

struct PlaneDiff {
    int maxDiff = 0;
    double psnr = 99;
};

// Compares component c of a decode with the reference over the component's picture area.
inline PlaneDiff compare(const Instance& d, const jpegfix::Reference& ref, int c)
{
    const jpegfix::Plane& p = ref.planes[size_t(c)];
    PlaneDiff r;
    double se = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const int diff = std::abs(int(d.at(c, x, y)) - int(p.at(x, y)));
            r.maxDiff = diff > r.maxDiff ? diff : r.maxDiff;
            se += double(diff) * diff;
        }
    }
    r.psnr = jpegfix::psnr(se / (double(p.width) * p.height));
    return r;
}

// Decodes a stream on a fresh instance and checks every plane against libjpeg.
inline void expectMatchesReference(const Bytes& jpeg, int maxDiff = 2, double minPsnr = 48.0,
                                   PlaneDiff* worst = nullptr, int32_t status = PLEXA_JPGD_OK)
{
    int32_t st = 0;
    const PlexaJpegImageInfo info = infoOf(jpeg, &st);
    ASSERT_EQ(st, PLEXA_JPGD_OK);
    Instance d(info);
    ASSERT_EQ(d.createStatus, PLEXA_JPGD_OK);
    ASSERT_EQ(d.decode(jpeg), status);
    const jpegfix::Reference ref = jpegfix::decodeReference(jpeg);
    ASSERT_TRUE(ref.ok) << ref.error;
    ASSERT_EQ(d.out.width, ref.width);
    ASSERT_EQ(d.out.height, ref.height);
    for (size_t c = 0; c < ref.planes.size(); ++c) {
        const PlaneDiff r = compare(d, ref, int(c));
        EXPECT_LE(r.maxDiff, maxDiff) << "component " << c;
        EXPECT_GE(r.psnr, minPsnr) << "component " << c;
        if (worst) {
            worst->maxDiff = r.maxDiff > worst->maxDiff ? r.maxDiff : worst->maxDiff;
            worst->psnr = r.psnr < worst->psnr ? r.psnr : worst->psnr;
        }
    }
}

} // namespace jpegtest
