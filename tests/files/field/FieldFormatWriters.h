// Writers of field files for the tests: SDR33, RW5 and LandXML survey
// observations written from a TFieldData in the units asked for. They share
// no code with the readers (their own unit factors and angle packing), so a
// round trip checks one against the other, and every sample file of the
// tests and the fuzz seeds is made by them.
//
// Layout rules the tests rely on: the points that are not a setup's station
// are written first, each station's coordinates with its station record;
// a target height record is written whenever a pointing's height differs
// from the last one written.
#pragma once

#include "files/field/FieldData.h"

#include <string>

namespace fieldsample {

enum class TAngle { Degrees, PackedDms, Gon, Mil, Radians };
enum class TLength { Metre, Millimetre, Foot, UsSurveyFoot };

struct TSdrOptions {
    TAngle Angle = TAngle::Degrees;  // Degrees, Gon or Mil
    TLength Length = TLength::Metre; // Metre or Foot
    bool EastingFirst = false;       // ENZ instead of NEZ
    int MaxDecimals = 10;            // decimals of a value, fewer where 16 columns cannot hold them
};
std::string WriteSdr(const tess::TFieldData &data, const TSdrOptions &options = {});

struct TRw5Options {
    TAngle Angle = TAngle::PackedDms; // PackedDms or Gon
    TLength Length = TLength::Metre;  // Metre, Foot or UsSurveyFoot
    double BackCircleDeg = 0; // the BK record's back circle; shots are written as angles right from it
};
std::string WriteRw5(const tess::TFieldData &data, const TRw5Options &options = {});

struct TLandXmlOptions {
    TAngle Angle = TAngle::Degrees;
    TLength Length = TLength::Metre;
};
std::string WriteLandXml(const tess::TFieldData &data, const TLandXmlOptions &options = {});

// A small traverse as field data: three setups (numeric and alphanumeric
// ids), each with its backsight and foresight on both faces in two sets,
// a side shot, instrument and target heights, codes and the stations'
// coordinates. Angles are whole tenths of a second, so every angle unit
// writes them without loss.
tess::TFieldData SampleTraverse();

} // namespace fieldsample
