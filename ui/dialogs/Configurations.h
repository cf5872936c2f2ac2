// The program's settings file (".tessarovinda.ini" in the home folder).
#pragma once

#include "core/Adjustment.h"
#include "core/ClosureStandard.h"
#include "core/GeographicCoordinates.h"
#include "core/Heights.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tess {

// Sections and keys: "General"/"Language", "General"/"ClosureStandard",
// "General"/"UTMZone", "General"/"DatumShift", "General"/"ConfirmCompute" and
// "Adjustment"/"Method", "SigmaAngle", "SigmaDistanceMm", "SigmaDistancePpm",
// "SigmaHeightMm", "SigmaHeightPpm", "HeightStandardK" (read and written) and "UNIX"/"MyDirectory" (written only). The file
// dialogs' "General"/"LastFolder" and the window places of "Windows" are
// kept by widgets/RememberedPlaces.h in the same file.
class TConfigurations {
public:
    // Empty arguments mean GetConfigFilePath() and GetMyDirectory(). Reads
    // the settings file.
    explicit TConfigurations(const QString &configFilePath = {}, const QString &myDirectory = {});
    // Saves the settings; a failure is only logged.
    ~TConfigurations();

    TConfigurations(const TConfigurations &) = delete;
    TConfigurations &operator=(const TConfigurations &) = delete;

    QString ConfigFilePath;
    // The folder of the running program, without a trailing separator.
    QString MyDirectory;
    // The windows' language as the settings file keeps it: "standard", "en"
    // or "th" (widgets/Language.h); any other text, such as an older file's
    // number, is kept as read and gives the standard texts.
    QString Language = QStringLiteral("standard");
    // The standard computations are checked against; a stored text that does
    // not read as one gives the default.
    TClosureStandard Standard = DefaultClosureStandard();
    // The adjustment method and its standard deviations (compass rule,
    // 5″, 3 mm + 2 ppm when the file has none or holds unusable values).
    TAdjustmentSettings Adjustment;
    // The σ of a height difference and the vertical closure standard (5 mm +
    // 10 ppm and K = 12 when the file has none or holds unusable values).
    THeightSettings Heights;
    // The UTM zone the traverses' grid coordinates lie in ("47N", "47S" in
    // the file); a stored text that is no zone gives 47N.
    TUtmZone Zone = kDefaultUtmZone;
    // The datum shift to WGS 84 ("EPSG:1812", "206,837,295", ... in the
    // file, as --datum-shift takes it); absent, or a text that is no shift,
    // gives the default (EPSG:1304 for Indian 1975).
    TDatumShift DatumShift;
    // Whether the compute command asks for confirmation first; its box's
    // "Do not ask again" turns it off.
    bool ConfirmCompute = true;
    // What ReadFromFile found wrong with the file's closure standard and
    // standard deviations, one sentence each naming the entry and its value
    // (each also written to standard error); the defaults were kept.
    QStringList ReadFaults;

    // Reads "Language" (default "standard") and "ClosureStandard" from "General" when
    // the file exists.
    void ReadFromFile();
    // Writes "Language" and "ClosureStandard" into "General" and
    // "MyDirectory" into "UNIX", keeping every other entry of the file.
    // Returns whether the file was written.
    bool Save();

    // $HOME + "/.tessarovinda.ini"; without HOME the home folder of the
    // password database; empty when neither is known (the settings then stay
    // in memory: nothing is read or written).
    static QString GetConfigFilePath();
    static QString GetMyDirectory();
};

} // namespace tess
