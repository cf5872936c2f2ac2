#include "tests/ui/dialogs/DialogTestSupport.h"

#include "ui/dialogs/Configurations.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

using namespace tess;

namespace {

class ConfigurationsTest : public WidgetTest {
protected:
    QTemporaryDir Home;
    QString Path;

    ConfigurationsTest() { Path = Home.filePath(QStringLiteral(".tessarovinda.ini")); }

    QString FileText() const {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(ConfigurationsTest, MissingFileGivesTheStandardLanguageAndIsCreatedAtTheEnd) {
    {
        TConfigurations configurations(Path, QStringLiteral("/opt/tessarovinda/bin"));
        EXPECT_EQ(configurations.Language, QStringLiteral("standard"));
        EXPECT_FALSE(QFile::exists(Path)) << "nothing is written before the end";
    }
    EXPECT_EQ(FileText(),
              QStringLiteral("[General]\nClosureStandard=third-II\nLanguage=standard\nUTMZone=47N\n\n[Adjustment]\nHeightStandardK=12\n"
                             "Method=compass\nSigmaAngle=5\nSigmaDistanceMm=3\nSigmaDistancePpm=2\nSigmaHeightMm=5\n"
                             "SigmaHeightPpm=10\n\n[UNIX]\nMyDirectory=/opt/tessarovinda/bin\n"));
}

TEST_F(ConfigurationsTest, LanguageIsKeptAndMyDirectoryRewritten) {
    {
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nLanguage=3\n\n[UNIX]\nMyDirectory=/old/place\n\n[Window]\nLeft=40\n");
    }
    {
        TConfigurations configurations(Path, QStringLiteral("/new/place"));
        EXPECT_EQ(configurations.Language, QStringLiteral("3")) << "an older file's number is kept as read";
        EXPECT_EQ(configurations.MyDirectory, QStringLiteral("/new/place"));
    }
    QSettings ini(Path, QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("Language")).toString(), QStringLiteral("3")) << "top-level keys live in [General]";
    EXPECT_EQ(ini.value(QStringLiteral("UNIX/MyDirectory")).toString(), QStringLiteral("/new/place"));
    EXPECT_EQ(ini.value(QStringLiteral("Window/Left")).toInt(), 40) << "other entries are kept";
    EXPECT_FALSE(FileText().contains(QStringLiteral("%General")));
}

TEST_F(ConfigurationsTest, ChangedLanguageIsSavedAndReadAgain) {
    {
        TConfigurations configurations(Path, QStringLiteral("/opt/x"));
        configurations.Language = QStringLiteral("th");
        EXPECT_TRUE(configurations.Save());
    }
    TConfigurations again(Path, QStringLiteral("/opt/x"));
    EXPECT_EQ(again.Language, QStringLiteral("th"));
}

TEST_F(ConfigurationsTest, ClosureStandardIsKeptAndAnUnreadableOneGivesTheDefault) {
    struct Case {
        const char *stored;
        const char *read;
    };
    for (const Case &c : {Case{"first", "first"}, Case{"8,7500", "8,7500"}, Case{"bogus", "third-II"},
                          Case{"0,5000", "third-II"}, Case{"1e308,1e308", "third-II"}}) {
        {
            QSettings ini(Path, QSettings::IniFormat);
            ini.setValue(QStringLiteral("ClosureStandard"), QString::fromLatin1(c.stored));
        }
        TConfigurations configurations(Path, QStringLiteral("/opt/x"));
        EXPECT_EQ(ClosureStandardSetting(configurations.Standard), c.read) << c.stored;
        // A value that was not taken is reported, naming it.
        const bool taken = c.read == std::string(c.stored);
        EXPECT_EQ(configurations.ReadFaults.size(), taken ? 0 : 1) << c.stored;
        if (!taken && !configurations.ReadFaults.isEmpty()) {
            EXPECT_TRUE(configurations.ReadFaults[0].contains(QString::fromLatin1(c.stored)))
                << configurations.ReadFaults[0].toStdString();
        }
    }
    {
        TConfigurations configurations(Path, QStringLiteral("/opt/x"));
        configurations.Standard = *ParseClosureStandard("second-II");
    }
    TConfigurations again(Path, QStringLiteral("/opt/x"));
    EXPECT_EQ(again.Standard, *ParseClosureStandard("second-II"));
}

// Standard deviations outside their bounds give the defaults, and say so.
TEST_F(ConfigurationsTest, SigmasOutsideTheirBoundsGiveTheDefaultsAndAreReported) {
    const struct {
        const char *Angle, *Mm, *Ppm;
        const char *Named; // in the report, or null when taken
    } cases[] = {
        {"1e-7", "3", "2", "1e-07\""},     {"1e9", "3", "2", "1e+09\""}, {"5", "1e-9", "0", "1e-09 mm"},
        {"5", "3", "1e300", "1e+300 ppm"}, {"5", "x", "2", "no number"}, {"0.5", "1", "0", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Angle) + " " + c.Mm + " " + c.Ppm);
        {
            QSettings ini(Path, QSettings::IniFormat);
            ini.setValue(QStringLiteral("Adjustment/SigmaAngle"), QString::fromLatin1(c.Angle));
            ini.setValue(QStringLiteral("Adjustment/SigmaDistanceMm"), QString::fromLatin1(c.Mm));
            ini.setValue(QStringLiteral("Adjustment/SigmaDistancePpm"), QString::fromLatin1(c.Ppm));
        }
        TConfigurations configurations(Path, QStringLiteral("/opt/x"));
        const TAdjustmentSettings defaults;
        if (c.Named == nullptr) {
            EXPECT_TRUE(configurations.ReadFaults.isEmpty());
            EXPECT_EQ(configurations.Adjustment.SigmaAngleSec, 0.5);
            EXPECT_EQ(configurations.Adjustment.SigmaDistanceMm, 1.0);
            continue;
        }
        EXPECT_EQ(configurations.Adjustment.SigmaAngleSec, defaults.SigmaAngleSec);
        EXPECT_EQ(configurations.Adjustment.SigmaDistanceMm, defaults.SigmaDistanceMm);
        EXPECT_EQ(configurations.Adjustment.SigmaDistancePpm, defaults.SigmaDistancePpm);
        ASSERT_EQ(configurations.ReadFaults.size(), 1);
        EXPECT_TRUE(configurations.ReadFaults[0].contains(QString::fromUtf8(c.Named)))
            << configurations.ReadFaults[0].toStdString();
    }
}

TEST_F(ConfigurationsTest, DefaultPathsComeFromHomeAndTheProgramFolder) {
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", Home.path().toUtf8());
    EXPECT_EQ(TConfigurations::GetConfigFilePath(), Home.path() + QStringLiteral("/.tessarovinda.ini"));
    {
        TConfigurations configurations;
        EXPECT_EQ(configurations.ConfigFilePath, Path);
        EXPECT_EQ(configurations.MyDirectory, QCoreApplication::applicationDirPath());
        EXPECT_FALSE(configurations.MyDirectory.endsWith(u'/'));
    }
    qputenv("HOME", savedHome);
    EXPECT_TRUE(QFile::exists(Path));
}

// Without HOME the settings file lies in the home folder of the password
// database, never in the root folder.
TEST_F(ConfigurationsTest, WithoutHomeTheFileIsInTheUsersHomeFolder) {
    const QByteArray savedHome = qgetenv("HOME");
    qunsetenv("HOME");
    const QString path = TConfigurations::GetConfigFilePath();
    qputenv("HOME", savedHome);
    const passwd *user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(path, QFile::decodeName(user->pw_dir) + QStringLiteral("/.tessarovinda.ini"));
    EXPECT_NE(path, QStringLiteral("//.tessarovinda.ini"));
}

// A settings file of random bytes is rewritten, and the save says so.
TEST_F(ConfigurationsTest, DamagedFileIsRewrittenAndReportedAsSaved) {
    {
        QFile damaged(Path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        QByteArray bytes;
        for (int i = 0; i < 4096; ++i)
            bytes.append(static_cast<char>((i * 7919 + 13) % 256));
        damaged.write(bytes);
    }
    TConfigurations configurations(Path, QStringLiteral("/opt/x"));
    configurations.Language = QStringLiteral("en");
    EXPECT_TRUE(configurations.Save());
    EXPECT_EQ(TConfigurations(Path, QStringLiteral("/opt/x")).Language, QStringLiteral("en"));
}

TEST_F(ConfigurationsTest, UnwritableFileIsReported) {
    {
        QFile plain(Home.filePath(QStringLiteral("plain-file")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    TConfigurations configurations(Home.filePath(QStringLiteral("plain-file/.tessarovinda.ini")),
                                   QStringLiteral("/opt/x"));
    EXPECT_FALSE(configurations.Save());
}

} // namespace

TEST_F(ConfigurationsTest, AdjustmentSettingsAreKeptAndUnusableOnesFallBack) {
    {
        TConfigurations configurations(Path, QStringLiteral("/opt/x"));
        EXPECT_EQ(configurations.Adjustment.Method, TAdjustmentMethod::Compass);
        configurations.Adjustment = {TAdjustmentMethod::LeastSquares, 1.5, 2.0, 0.0};
    }
    {
        TConfigurations configurations(Path, QStringLiteral("/opt/x"));
        EXPECT_EQ(configurations.Adjustment.Method, TAdjustmentMethod::LeastSquares);
        EXPECT_EQ(configurations.Adjustment.SigmaAngleSec, 1.5);
        EXPECT_EQ(configurations.Adjustment.SigmaDistanceMm, 2.0);
        EXPECT_EQ(configurations.Adjustment.SigmaDistancePpm, 0.0);
    }
    {
        QSettings ini(Path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Adjustment/Method"), QStringLiteral("bowditch"));
        ini.setValue(QStringLiteral("Adjustment/SigmaAngle"), QStringLiteral("-1"));
    }
    TConfigurations configurations(Path, QStringLiteral("/opt/x"));
    EXPECT_EQ(configurations.Adjustment.Method, TAdjustmentMethod::Compass);
    EXPECT_EQ(configurations.Adjustment.SigmaAngleSec, 5.0);
    EXPECT_EQ(configurations.Adjustment.SigmaDistanceMm, 3.0);
}

TEST_F(ConfigurationsTest, HeightSettingsAreKeptAndUnusableOnesFallBackNamed) {
    {
        TConfigurations configurations(Path, QStringLiteral("/opt/x"));
        EXPECT_EQ(configurations.Heights, THeightSettings{});
        configurations.Heights = {1.5, 0.0, 20.0};
    }
    {
        TConfigurations configurations(Path, QStringLiteral("/opt/x"));
        EXPECT_EQ(configurations.Heights, (THeightSettings{1.5, 0.0, 20.0}));
        EXPECT_TRUE(configurations.ReadFaults.isEmpty());
    }
    const struct {
        const char *Mm, *Ppm, *K;
        const char *Named;
    } cases[] = {
        {"0", "10", "12", "0 mm is outside"},
        {"5", "5000", "12", "5000 ppm is outside"},
        {"5", "10", "x", "no number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Mm) + " " + c.Ppm + " " + c.K);
        {
            QSettings ini(Path, QSettings::IniFormat);
            ini.setValue(QStringLiteral("Adjustment/SigmaHeightMm"), QString::fromLatin1(c.Mm));
            ini.setValue(QStringLiteral("Adjustment/SigmaHeightPpm"), QString::fromLatin1(c.Ppm));
            ini.setValue(QStringLiteral("Adjustment/HeightStandardK"), QString::fromLatin1(c.K));
        }
        TConfigurations configurations(Path, QStringLiteral("/opt/x"));
        EXPECT_EQ(configurations.Heights, THeightSettings{});
        ASSERT_EQ(configurations.ReadFaults.size(), 1);
        EXPECT_TRUE(configurations.ReadFaults[0].contains(QString::fromUtf8(c.Named)))
            << configurations.ReadFaults[0].toStdString();
        EXPECT_TRUE(configurations.ReadFaults[0].contains(QStringLiteral("SigmaHeightMm")));
    }
}
