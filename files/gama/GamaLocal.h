// GNU Gama's XML input of a local network (a `gama-local` document, .gkf),
// read into the network model and written from it, so that networks move
// between the two programs.
//
// The format as GNU Gama's manual defines it: points with x, y and `fix` or
// `adj`; `obs` sets from one standpoint holding directions (one orientation
// per set), distances, angles (`bs`, `fs`) and azimuths. Distances are in
// metres with standard deviations in millimetres; angles in gons with
// standard deviations in centicentigons (cc), or in degrees written
// d-m-s.s with standard deviations in arcseconds. The network's `axes-xy`
// (ne by default: x north, y east) and `angles` (left-handed, clockwise, by
// default) say how x, y and the angles lie; an azimuth is measured from the
// north in the sense of the angles.
#pragma once

#include "core/network/NetworkModel.h"
#include "files/FileError.h"

#include <string>
#include <string_view>

namespace tess::gama {

// The largest document read (64 MiB).
inline constexpr std::size_t kMaxGamaBytes = 64u * 1024u * 1024u;

// The standard deviations of observations that give none, where the
// document's `points-observations` gives no default either.
struct TGamaDefaults {
    double SigmaDirectionSec = 5.0 / 1.4142135623730951; // arcseconds
    double SigmaAngleSec = 5.0;
    double SigmaAzimuthSec = 5.0;
    double SigmaDistanceMm = 3.0;
    double SigmaDistancePpm = 2.0;
};

// True when text is XML whose root element is gama-local.
bool IsGamaLocal(std::string_view text);

// Reads the document in bytes into network (points and observations added
// after those it holds; direction sets numbered from firstSet). False, with
// error naming the line and what is wrong, for a document that is not
// well-formed, not gama-local, names a point twice, observes a point it does
// not list, holds a value that is not a number or a part this program does
// not adjust (heights, slope distances, zenith angles, vectors, observed
// coordinates).
bool ReadGamaLocal(std::string_view bytes, const TGamaDefaults &defaults, int firstSet, network::TNetwork &network,
                   TFileError &error);

// The network as a gama-local document (axes ne, clockwise angles, gons).
// False, with failure set, for what the format cannot hold here (a weighted
// point, a height difference).
bool WriteGamaLocal(const network::TNetwork &network, std::string &document, std::string &failure);

} // namespace tess::gama
