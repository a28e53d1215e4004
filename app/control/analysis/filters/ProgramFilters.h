// The program's own stages of the analysis chains, beside the image-processing library's:
// the placeholder behind the ISP stage, the grey-picture scaler and the stage that shows the
// registered visible picture instead of the thermal one.
//
// Each works first and then offers its result to the observers: one that takes it ends the
// frame's journey, otherwise the next filter receives it (the library's work-first contract).
// The asynchronous form holds the filter lock while it works, calls the post callback and asks
// the observers, and releases it before the next filter runs.
#pragma once

#include "ia/FusionProcess.h"
#include "ia/IRImage.h"
#include "ia/ProcessFilter.h"
#include "rimage/ImageTypes.h"

namespace Tarvik {

// Keeps the second position of the display chain, right behind the ISP stage, so the scaler
// and the colouring filter always sit at fixed positions. Frames pass unchanged.
class PlaceholderFilter : public OndraSDK::CustomProcessFilter {
public:
    PlaceholderFilter();
    ~PlaceholderFilter() override;
    OndraSDK::IRImage process(const OndraSDK::IRImage& in) override;
    bool asynProcess(const OndraSDK::IRImage& in) override;
};

// Scales the ISP stage's 8-bit grey picture to the display size (smooth filtering, aspect
// ratio ignored), with the frame record's class map resampled to the same size (nearest
// pixel) so the colouring filter behind, made for the display size, colours it. Any other
// picture, one already of the target size and one whose block holds fewer than width x height
// bytes pass unchanged (sharing their block).
class Scaled8bitImageFilter : public OndraSDK::CustomProcessFilter {
public:
    explicit Scaled8bitImageFilter(const OndraSDK::mResolution& target);
    ~Scaled8bitImageFilter() override;
    OndraSDK::IRImage process(const OndraSDK::IRImage& in) override;
    bool asynProcess(const OndraSDK::IRImage& in) override;

    const OndraSDK::mResolution& target() const { return m_target; }
    // The scaling step alone: false (out untouched) when the frame passes unchanged.
    bool scale(OndraSDK::IRImage& out, const OndraSDK::IRImage& in) const;

private:
    OndraSDK::mResolution m_target;
};

// Shows the visible picture, registered once at construction to the thermal field of size
// with the material's match parameters (the visible area, scale and fusion frame size), in
// place of the thermal picture. When registration fails the thermal picture passes.
// process returns the result itself: the stage is always the last one and asks no observer;
// asynProcess follows the shared contract.
class VisualProcessFilter : public OndraSDK::CustomProcessFilter {
public:
    VisualProcessFilter(const OndraSDK::MatchParameters& match, const OndraSDK::Image& visible, const OndraSDK::mResolution& size);
    ~VisualProcessFilter() override;
    OndraSDK::IRImage process(const OndraSDK::IRImage& in) override;
    bool asynProcess(const OndraSDK::IRImage& in) override;

    // The registered picture (empty when registration failed).
    const OndraSDK::Image& registeredImage() const { return m_visible; }
    bool hasRegisteredImage() const;

private:
    bool show(OndraSDK::IRImage& out, const OndraSDK::IRImage& in) const;
    OndraSDK::Image m_visible;
};

} // namespace Tarvik
