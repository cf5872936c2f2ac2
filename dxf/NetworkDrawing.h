// The plot of an adjusted network as a drawing: every observed line, fixed
// points as BM and free points as TBM (the blocks of the base drawing) with
// their names, the error ellipses magnified as the traverse plot magnifies
// them, and on request the relative ellipses at the middle of their lines.
#pragma once

#include "core/network/NetworkAdjustment.h"
#include "dxf/DxfDrawing.h"

#include <memory>
#include <string>

namespace tess::dxf {

inline constexpr const char *kNetworkLineLayer = "Network_Line";
inline constexpr const char *kNetworkPointLayer = "Network_Point";
inline constexpr const char *kNetworkLabelLayer = "Network_Label";
inline constexpr const char *kNetworkEllipseLayer = "Network_Ellipse";
inline constexpr const char *kNetworkRelativeEllipseLayer = "Network_RelativeEllipse";

struct TNetworkDrawingOptions {
    // The confidence ellipses (at the adjustment's probability) in place of
    // the standard ones.
    bool Confidence = false;
    // The relative ellipse of every observed pair at the middle of its line.
    bool Relative = false;
};

// Whether point i of net is held in the adjustment (drawn as BM).
bool IsHeldPoint(const network::TNetwork &net, const network::TNetworkResult &result, std::size_t i);

// The semi-axes of point p's ellipse that the drawing shows, metres.
double ShownMajorM(const network::TAdjustedPoint &p, const TNetworkDrawingOptions &options);
double ShownMinorM(const network::TAdjustedPoint &p, const TNetworkDrawingOptions &options);

// The magnification of the ellipses: EllipseMagnification of the largest
// shown semi-major axis (relative ones included when shown) and the plan
// box's longer side. 0 when there is no ellipse of kSmallestEllipseM or more.
double NetworkEllipseFactor(const network::TNetwork &net, const network::TNetworkResult &result,
                            const TNetworkDrawingOptions &options);

// The text that states the magnification, e.g. "Error ellipses x 2000" or
// "Confidence ellipses (95 %) x 1000".
std::string NetworkEllipseText(const network::TNetworkResult &result, const TNetworkDrawingOptions &options,
                               double factor);

// The whole drawing of a successful adjustment (result has one point per
// point of net). base, when given, is merged in (its entities move out of
// it) and gives the BM and TBM blocks; a block it lacks is made empty. Each
// pair of points an observation joins is one LINE on "Network_Line"; each
// point a POINT and a BM or TBM insert on "Network_Point" and its name a
// TEXT on "Network_Label"; each free point's ellipse a closed polyline of
// kEllipsePoints vertices on "Network_Ellipse", with a TEXT stating the
// factor there; the relative ellipses likewise on "Network_RelativeEllipse".
// The extents are the plan box of the points grown by the ellipses. factor,
// when given, receives the magnification (0 when none is drawn).
std::unique_ptr<DXF_Object> BuildNetworkDrawing(const network::TNetwork &net, const network::TNetworkResult &result,
                                                DXF_Object *base, const TNetworkDrawingOptions &options = {},
                                                double *factor = nullptr);

} // namespace tess::dxf
