#include "ui/dialogs/Configurations.h"

#include "files/UserHome.h"
#include "ui/dialogs/DialogSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
    const QString home = QFile::decodeName(UserHomeFolder().c_str());
    if (home.isEmpty())
        return {};
    return home + QStringLiteral("/.tessarovinda.ini");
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
    Language = ini.value(QStringLiteral("Language"), 0).toInt();
    Standard = ParseClosureStandard(ini.value(QStringLiteral("ClosureStandard")).toString().toStdString())
                   .value_or(DefaultClosureStandard());
    Zone = ParseUtmZone(ini.value(QStringLiteral("UTMZone")).toString().toStdString())
               .value_or(kDefaultUtmZone);
    DatumShift = ParseDatumShift(ini.value(QStringLiteral("DatumShift")).toString().toStdString())
                     .value_or(TDatumShift{});
    EndIniSection(ini, GeneralSection);
    BeginIniSection(ini, AdjustmentSection);
    TAdjustmentSettings read;
    const std::optional<TAdjustmentMethod> method =
        AdjustmentMethodFromName(ini.value(QStringLiteral("Method")).toString().toStdString());
    read.Method = method.value_or(read.Method);
    read.SigmaAngleSec = ini.value(QStringLiteral("SigmaAngle"), read.SigmaAngleSec).toDouble();
    read.SigmaDistanceMm = ini.value(QStringLiteral("SigmaDistanceMm"), read.SigmaDistanceMm).toDouble();
    read.SigmaDistancePpm = ini.value(QStringLiteral("SigmaDistancePpm"), read.SigmaDistancePpm).toDouble();
    EndIniSection(ini, AdjustmentSection);
    // Standard deviations that cannot weight anything fall back to the defaults.
    if (!read.SigmasValid()) {
        const TAdjustmentSettings defaults;
        read.SigmaAngleSec = defaults.SigmaAngleSec;
        read.SigmaDistanceMm = defaults.SigmaDistanceMm;
        read.SigmaDistancePpm = defaults.SigmaDistancePpm;
    }
    Adjustment = read;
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
    EndIniSection(ini, GeneralSection);
    BeginIniSection(ini, AdjustmentSection);
    ini.setValue(QStringLiteral("Method"), QString::fromLatin1(AdjustmentMethodName(Adjustment.Method)));
    ini.setValue(QStringLiteral("SigmaAngle"), ShortestNumberText(Adjustment.SigmaAngleSec));
    ini.setValue(QStringLiteral("SigmaDistanceMm"), ShortestNumberText(Adjustment.SigmaDistanceMm));
    ini.setValue(QStringLiteral("SigmaDistancePpm"), ShortestNumberText(Adjustment.SigmaDistancePpm));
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
