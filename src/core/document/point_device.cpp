/*
 * Provides one shared paint device that reports 72 dots per inch and a device pixel ratio of 1. It
 * has no paint engine, so it can only measure fonts and text layouts; it cannot be drawn on. Every
 * caller receives the same instance.
 */
#include "core/document/point_device.h"

#include <QPaintDevice>

namespace korvi::core::document::internal {

namespace {

class PointDevice final : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The scaled metric is the ratio of 1 multiplied by Qt's fixed scale factor, which
            // keeps it consistent with PdmDevicePixelRatio.
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0;
        default:
            // Width and height: a page large enough for any document.
            return 100000;
        }
    }
};

} // namespace

QPaintDevice *pointDevice()
{
    // This is a function-local static: it is built on the first call and then shared by all later
    // calls.
    static PointDevice device;
    return &device;
}

} // namespace korvi::core::document::internal
