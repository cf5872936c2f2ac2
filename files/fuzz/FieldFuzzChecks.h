// What every field reader must give for any bytes, checked by the fuzz
// targets of SDR33, RW5 and LandXML: read or refused with a reason, never a
// crash, a hang or a read outside the buffer; what was read names lines of
// the text and holds finite numbers only.
#pragma once

#include "files/field/FieldData.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace tess::fuzz {

inline void CheckFieldRead(bool read, std::string_view text, const TFieldData &data,
                           const TFileError &error) {
    if (!read) {
        if (!error.Failed() || error.Reason.empty())
            std::abort();
        return;
    }
    std::size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    const auto line = [&](std::size_t n) {
        if (n < 1 || n > lines)
            std::abort();
    };
    const auto finite = [](const std::optional<double> &value) {
        if (value && !std::isfinite(*value))
            std::abort();
    };
    for (const TFieldSkipped &skipped : data.Skipped) {
        line(skipped.Line);
        if (skipped.Reason.empty())
            std::abort();
    }
    for (const TFieldPoint &point : data.Points) {
        line(point.Line);
        if (point.Name.empty() || !std::isfinite(point.Northing) || !std::isfinite(point.Easting))
            std::abort();
        finite(point.Elevation);
    }
    for (const TFieldSetup &setup : data.Setups) {
        line(setup.Line);
        if (setup.Station.empty())
            std::abort();
        finite(setup.InstrumentHeight);
        for (const TFieldObservation &observation : setup.Observations) {
            line(observation.Line);
            if (observation.Target.empty())
                std::abort();
            for (const auto &value :
                 {observation.Horizontal, observation.Zenith, observation.SlopeDistance,
                  observation.HorizontalDistance, observation.HeightDifference, observation.TargetHeight})
                finite(value);
        }
    }
}

} // namespace tess::fuzz
