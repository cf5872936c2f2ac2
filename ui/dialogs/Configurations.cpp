#include "ui/dialogs/Configurations.h"

#include "ui/dialogs/DialogSupport.h"
#include "widgets/RememberedPlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QtDebug>


namespace tess {

namespace {

const QString GeneralSection = QStringLiteral("General");
const QString UnixSection = QStringLiteral("UNIX");
const QString AdjustmentSection = QStringLiteral("Adjustment");

} // namespace

TConfigurations::TConfigurations(const QString &configFilePath, const QString &myDirectory)
    : ConfigFilePath(configFilePath.isEmpty() ? GetConfigFilePath() : configFilePath),
      MyDirectory(myDirectory.isEmpty() ? GetMyDirectory() : myDirectory) {
    ReadFromFile();
}

TConfigurations::~TConfigurations() {
    if (!Save())
        qWarning("The settings file \"%s\" could not be written.", qUtf8Printable(ConfigFilePath));
}

QString TConfigurations::GetConfigFilePath() {
    // A user without a home folder keeps the settings in memory.
    return SettingsFilePath();
}

QString TConfigurations::GetMyDirectory() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

void TConfigurations::ReadFromFile() {
    if (ConfigFilePath.isEmpty() || !QFileInfo::exists(ConfigFilePath))
        return;
    QSettings ini(ConfigFilePath, QSettings::IniFormat);
    BeginIniSection(ini, GeneralSection);
    Language = ini.value(QStringLiteral("Language"), QStringLiteral("standard")).toString();
    ReadFaults.clear();
    auto fault = [this](const QString &key, const QString &value, const std::string &why,
                        const QString &kept) {
        ReadFaults.push_back(QStringLiteral("The settings file \"%1\": %2 \"%3\": %4; %5 is used.")
                                 .arg(ConfigFilePath, key, value, QString::fromStdString(why), kept));
        qWarning("%s", qUtf8Printable(ReadFaults.back()));
    };
    Standard = DefaultClosureStandard();
    if (ini.contains(QStringLiteral("ClosureStandard"))) {
        const QString text = ini.value(QStringLiteral("ClosureStandard")).toString();
        std::string why;
        if (const std::optional<TClosureStandard> read = ParseClosureStandard(text.toStdString(), &why))
            Standard = *read;
        else
            fault(QStringLiteral("ClosureStandard"), text, why,
                  QString::fromStdString(DefaultClosureStandard().Name));
    }
    Zone = ParseUtmZone(ini.value(QStringLiteral("UTMZone")).toString().toStdString())
               .value_or(kDefaultUtmZone);
    DatumShift = ParseDatumShift(ini.value(QStringLiteral("DatumShift")).toString().toStdString())
                     .value_or(TDatumShift{});
    ConfirmCompute = ini.value(QStringLiteral("ConfirmCompute"), true).toBool();
    EndIniSection(ini, GeneralSection);
    BeginIniSection(ini, AdjustmentSection);
    TAdjustmentSettings read;
    const std::optional<TAdjustmentMethod> method =
        AdjustmentMethodFromName(ini.value(QStringLiteral("Method")).toString().toStdString());
    read.Method = method.value_or(read.Method);
    const QString texts[3] = {
        ini.value(QStringLiteral("SigmaAngle"), read.SigmaAngleSec).toString(),
        ini.value(QStringLiteral("SigmaDistanceMm"), read.SigmaDistanceMm).toString(),
        ini.value(QStringLiteral("SigmaDistancePpm"), read.SigmaDistancePpm).toString()};
    bool numbers[3] = {};
    read.SigmaAngleSec = texts[0].trimmed().toDouble(&numbers[0]);
    read.SigmaDistanceMm = texts[1].trimmed().toDouble(&numbers[1]);
    read.SigmaDistancePpm = texts[2].trimmed().toDouble(&numbers[2]);
    THeightSettings heights;
    const QString heightTexts[3] = {
        ini.value(QStringLiteral("SigmaHeightMm"), heights.SigmaHeightMm).toString(),
        ini.value(QStringLiteral("SigmaHeightPpm"), heights.SigmaHeightPpm).toString(),
        ini.value(QStringLiteral("HeightStandardK"), heights.StandardK).toString()};
    bool heightNumbers[3] = {};
    heights.SigmaHeightMm = heightTexts[0].trimmed().toDouble(&heightNumbers[0]);
    heights.SigmaHeightPpm = heightTexts[1].trimmed().toDouble(&heightNumbers[1]);
    heights.StandardK = heightTexts[2].trimmed().toDouble(&heightNumbers[2]);
    EndIniSection(ini, AdjustmentSection);
    // Standard deviations outside their bounds fall back to the defaults.
    std::string why = read.SigmaFault();
    if (!numbers[0] || !numbers[1] || !numbers[2])
        why = "a standard deviation is no number";
    if (!why.empty()) {
        fault(QStringLiteral("SigmaAngle, SigmaDistanceMm, SigmaDistancePpm"),
              texts[0] + u',' + texts[1] + u',' + texts[2], why, QStringLiteral("5\", 3 mm + 2 ppm"));
        const TAdjustmentSettings defaults;
        read.SigmaAngleSec = defaults.SigmaAngleSec;
        read.SigmaDistanceMm = defaults.SigmaDistanceMm;
        read.SigmaDistancePpm = defaults.SigmaDistancePpm;
    }
    Adjustment = read;
    std::string heightsWhy = heights.SettingsFault();
    if (!heightNumbers[0] || !heightNumbers[1] || !heightNumbers[2])
        heightsWhy = "a figure is no number";
    if (!heightsWhy.empty()) {
        fault(QStringLiteral("SigmaHeightMm, SigmaHeightPpm, HeightStandardK"),
              heightTexts[0] + u',' + heightTexts[1] + u',' + heightTexts[2], heightsWhy,
              QStringLiteral("5 mm + 10 ppm, K = 12"));
        heights = THeightSettings{};
    }
    Heights = heights;
}

bool TConfigurations::Save() {
    if (ConfigFilePath.isEmpty())
        return true;
    QSettings ini(ConfigFilePath, QSettings::IniFormat);
    BeginIniSection(ini, GeneralSection);
    ini.setValue(QStringLiteral("Language"), Language);
    ini.setValue(QStringLiteral("ClosureStandard"), QString::fromStdString(ClosureStandardSetting(Standard)));
    ini.setValue(QStringLiteral("UTMZone"), QString::fromStdString(UtmZoneText(Zone)));
    // The default is no entry, so that a later default is taken too.
    if (DatumShift.Kind == TDatumShift::TKind::Default)
        ini.remove(QStringLiteral("DatumShift"));
    else
        ini.setValue(QStringLiteral("DatumShift"), QString::fromStdString(DatumShiftText(DatumShift)));
    // Asking is the default, kept as no entry as the datum shift's.
    if (ConfirmCompute)
        ini.remove(QStringLiteral("ConfirmCompute"));
    else
        ini.setValue(QStringLiteral("ConfirmCompute"), false);
    EndIniSection(ini, GeneralSection);
    BeginIniSection(ini, AdjustmentSection);
    ini.setValue(QStringLiteral("Method"), QString::fromLatin1(AdjustmentMethodName(Adjustment.Method)));
    ini.setValue(QStringLiteral("SigmaAngle"), ShortestNumberText(Adjustment.SigmaAngleSec));
    ini.setValue(QStringLiteral("SigmaDistanceMm"), ShortestNumberText(Adjustment.SigmaDistanceMm));
    ini.setValue(QStringLiteral("SigmaDistancePpm"), ShortestNumberText(Adjustment.SigmaDistancePpm));
    ini.setValue(QStringLiteral("SigmaHeightMm"), ShortestNumberText(Heights.SigmaHeightMm));
    ini.setValue(QStringLiteral("SigmaHeightPpm"), ShortestNumberText(Heights.SigmaHeightPpm));
    ini.setValue(QStringLiteral("HeightStandardK"), ShortestNumberText(Heights.StandardK));
    EndIniSection(ini, AdjustmentSection);
    BeginIniSection(ini, UnixSection);
    ini.setValue(QStringLiteral("MyDirectory"), MyDirectory);
    EndIniSection(ini, UnixSection);
    ini.sync();
    // A file that could not be parsed (FormatError) is still rewritten; only
    // a failed write is a failure.
    return ini.status() != QSettings::AccessError;
}

} // namespace tess
