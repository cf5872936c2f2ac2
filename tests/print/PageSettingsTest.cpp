#include "print/PageSettings.h"
#include "tests/print/PageInspection.h"

#include <QFile>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tess {
namespace {

class PageSettingsTest : public test::GuiTest {
protected:
    QString Path() const { return dir.filePath(QStringLiteral("print.ini")); }
    QTemporaryDir dir;
};

// Without HOME the file is in the home folder of the password database,
// never at the root; without any home folder nothing is written.
TEST_F(PageSettingsTest, WithoutHomeTheFileIsInTheUsersHomeFolder) {
    const QByteArray savedHome = qgetenv("HOME");
    qunsetenv("HOME");
    const QString path = DefaultPageSettingsPath();
    qputenv("HOME", savedHome);
    const passwd *user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(path, QFile::decodeName(user->pw_dir) + QStringLiteral("/.tessarovinda-print.ini"));
    EXPECT_FALSE(path.startsWith(QStringLiteral("//")));
    // An empty path keeps the settings in memory: defaults read, nothing written.
    TDrawOptions options;
    TPageSettings::Load(QString()).ApplyTo(options);
    EXPECT_DOUBLE_EQ(options.MarginLeft, 2);
    EXPECT_TRUE(TPageSettings::Load(QString()).Save(QString()));
}

TEST_F(PageSettingsTest, FreshStoreGivesTheDialogsDefaults) {
    TDrawOptions options;
    TPageSettings::Load(Path()).ApplyTo(options);
    EXPECT_EQ(options.MarginUnit, muCentimeters);
    EXPECT_DOUBLE_EQ(options.MarginLeft, 2);
    EXPECT_DOUBLE_EQ(options.MarginTop, 2);
    EXPECT_DOUBLE_EQ(options.MarginRight, 1);
    EXPECT_DOUBLE_EQ(options.MarginBottom, 2);
    EXPECT_EQ(options.Orientation, poPortrait);
    EXPECT_EQ(options.PrintPageNumber, pnBottom);
    EXPECT_EQ(options.PageNumAlign, taRightJustify);
    EXPECT_EQ(options.PageNumText, QStringLiteral("Page %d"));
    EXPECT_EQ(options.HeaderAlign, taCenter);
    EXPECT_EQ(options.FooterAlign, taCenter);
    EXPECT_DOUBLE_EQ(options.HeaderMargin, 1.5);
    EXPECT_DOUBLE_EQ(options.FooterMargin, 1.5);
    EXPECT_TRUE(options.Header.isEmpty());
    EXPECT_TRUE(options.Footer.isEmpty());
    EXPECT_DOUBLE_EQ(options.HeaderFont.PointSize, 8);
}

// A text that is not a number gives the margin's default, the one value a
// fresh account starts with too.
TEST_F(PageSettingsTest, TextsThatAreNotNumbersGiveTheDefaults) {
    struct Case {
        QString TPageSettings::*field;
        const char *typed;
        double TDrawOptions::*target;
        double expected;
    };
    const Case cases[] = {
        {&TPageSettings::LeftEdit, "abc", &TDrawOptions::MarginLeft, 2},
        {&TPageSettings::TopEdit, "", &TDrawOptions::MarginTop, 2},
        {&TPageSettings::RightEdit, "1e999", &TDrawOptions::MarginRight, 1},
        {&TPageSettings::BotEdit, "1,5", &TDrawOptions::MarginBottom, 2},
        {&TPageSettings::HdrMarginEdit, "x", &TDrawOptions::HeaderMargin, 1.5},
        {&TPageSettings::FtrMarginEdit, "nan", &TDrawOptions::FooterMargin, 1.5},
        {&TPageSettings::LeftEdit, " 2.5 ", &TDrawOptions::MarginLeft, 2.5},
    };
    for (const Case &c : cases) {
        TPageSettings settings;
        settings.*c.field = QString::fromUtf8(c.typed);
        TDrawOptions options;
        options.*c.target = -99;
        settings.ApplyTo(options);
        EXPECT_DOUBLE_EQ(options.*c.target, c.expected) << c.typed;
    }
}

// The drawing options start from the same defaults as the dialog.
TEST_F(PageSettingsTest, OneSetOfDefaults) {
    TDrawOptions fresh, applied;
    TPageSettings().ApplyTo(applied);
    for (double TDrawOptions::*margin : {&TDrawOptions::MarginLeft, &TDrawOptions::MarginTop,
                                         &TDrawOptions::MarginRight, &TDrawOptions::MarginBottom,
                                         &TDrawOptions::HeaderMargin, &TDrawOptions::FooterMargin})
        EXPECT_DOUBLE_EQ(fresh.*margin, applied.*margin);
}

// Margins are refused when negative, not finite numbers, or leaving less
// than 5 cm of the sheet to print on; header and footer must lie on it.
TEST_F(PageSettingsTest, MarginsThatCannotBeLaidOutAreRefused) {
    struct Case {
        QString TPageSettings::*field;
        const char *typed;
        bool refused;
        int orientation = poPortrait;
        int unit = muCentimeters;
    };
    const Case cases[] = {
        {&TPageSettings::TopEdit, "-1", true},
        {&TPageSettings::BotEdit, "30", true},
        {&TPageSettings::LeftEdit, "1e9", true},
        {&TPageSettings::LeftEdit, "25", true},
        {&TPageSettings::RightEdit, "inf", true},
        {&TPageSettings::LeftEdit, "abc", true},
        {&TPageSettings::HdrMarginEdit, "1e9", true},
        {&TPageSettings::FtrMarginEdit, "-0.5", true},
        {&TPageSettings::HdrMarginEdit, "29", false},
        {&TPageSettings::LeftEdit, "15", false},   // 21 - 15 - 1 = 5 cm left
        {&TPageSettings::LeftEdit, "15.1", true},
        {&TPageSettings::TopEdit, "22.7", false},  // 29.7 - 22.7 - 2 = 5 cm
        {&TPageSettings::TopEdit, "14.5", true, poLandscape}, // 21 - 14.5 - 2
        {&TPageSettings::LeftEdit, "6", true, poPortrait, muInches}, // 6 + 1 inches of 8.27
        {&TPageSettings::LeftEdit, "5", false, poPortrait, muInches},
        {&TPageSettings::LeftEdit, "0", false},
    };
    for (const Case &c : cases) {
        TPageSettings settings;
        settings.*c.field = QString::fromUtf8(c.typed);
        settings.Orientation = c.orientation;
        settings.MarginUnit = c.unit;
        const QString problem = settings.MarginProblem(QPageSize(QPageSize::A4));
        EXPECT_EQ(!problem.isEmpty(), c.refused) << c.typed << ": " << problem.toStdString();
        const QString warning = settings.FallBackFromBadMargins(QPageSize(QPageSize::A4), QStringLiteral("x.ini"));
        EXPECT_EQ(!warning.isEmpty(), c.refused) << c.typed;
        EXPECT_TRUE(settings.MarginProblem(QPageSize(QPageSize::A4)).isEmpty()) << "after the fall-back";
    }
}

TEST_F(PageSettingsTest, SettingsComeBackFromTheFile) {
    TPageSettings changed;
    changed.MarginUnit = muInches;
    changed.LeftEdit = QStringLiteral("1.25");
    changed.Orientation = poLandscape;
    changed.AutoOrientation = false;
    changed.PageNumPosition = pnTop;
    changed.PageNumAlign = taCenter;
    changed.PageNumEdit = QStringLiteral("หน้า %d");
    changed.HeaderEdit = QStringLiteral("Canal survey");
    changed.FooterAlign = taLeftJustify;
    changed.HeaderFont = TPageSettings::DialogFont(QStringLiteral("Arial"), 12);
    changed.HdrFontCaption = FontButtonCaption(changed.HeaderFont);
    ASSERT_TRUE(changed.Save(Path()));

    const TPageSettings back = TPageSettings::Load(Path());
    EXPECT_EQ(back.MarginUnit, muInches);
    EXPECT_EQ(back.LeftEdit, QStringLiteral("1.25"));
    EXPECT_EQ(back.Orientation, poLandscape);
    EXPECT_FALSE(back.AutoOrientation);
    TDrawOptions options;
    back.ApplyTo(options);
    EXPECT_TRUE(options.OrientationFixed);
    EXPECT_TRUE(TPageSettings::Load(QString()).AutoOrientation) << "a fresh account turns wide tables";
    EXPECT_EQ(back.PageNumPosition, pnTop);
    EXPECT_EQ(back.PageNumAlign, taCenter);
    EXPECT_EQ(back.PageNumEdit, QStringLiteral("หน้า %d"));
    EXPECT_EQ(back.HeaderEdit, QStringLiteral("Canal survey"));
    EXPECT_EQ(back.FooterAlign, taLeftJustify);
    EXPECT_EQ(back.HeaderFont.family(), QStringLiteral("Arial"));
    EXPECT_EQ(back.HeaderFont.pointSize(), 12);
    EXPECT_EQ(back.HdrFontCaption, QStringLiteral("Arial 12 pt"));
    EXPECT_EQ(back.FtrFontCaption, QStringLiteral("Font..."));
}

// Values of the wrong kind keep their defaults and are named, one sentence
// each; good ones beside them are still taken.
TEST_F(PageSettingsTest, ValuesOfTheWrongKindKeepTheirDefaultsAndAreNamed) {
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[PageSetupForm]\n"
                   "HeaderFontDialog.Font=\"Arial,-5,x,y,z,w,q,1,2,3,4,5,6,7,8,9\"\n"
                   "FooterFontDialog.Font=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x18QFont\\0)\n"
                   "PageNumFontDialog.Font=\"DejaVu Sans,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n"
                   "TopEdit.Text=@Variant(\\0\\0\\0\\x15\\0\\0\\0\\x1\\0\\0\\0\\x2)\n"
                   "LeftEdit.Text=3.5\n"
                   "PortBut.Checked=@Variant(garbage)\n"
                   "HeaderEdit.Text=Survey, Klong Toei\n");
    }
    const TPageSettings defaults;
    QStringList faults;
    const TPageSettings read = TPageSettings::Load(Path(), &faults);
    for (const char *key :
         {"HeaderFontDialog.Font", "FooterFontDialog.Font", "TopEdit.Text", "PortBut.Checked"}) {
        const QString wanted = QStringLiteral(": ") + QString::fromLatin1(key) + QStringLiteral(" is ");
        EXPECT_EQ(faults.filter(wanted).size(), 1) << key << " in " << faults.join(u'\n').toStdString();
    }
    EXPECT_EQ(faults.size(), 4) << faults.join(u'\n').toStdString();
    EXPECT_EQ(read.HeaderFont, defaults.HeaderFont);
    EXPECT_EQ(read.FooterFont, defaults.FooterFont);
    EXPECT_EQ(read.TopEdit, defaults.TopEdit);
    EXPECT_EQ(read.Orientation, defaults.Orientation);
    EXPECT_EQ(read.PageNumFont.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(read.LeftEdit, QStringLiteral("3.5"));
    EXPECT_EQ(read.HeaderEdit, QStringLiteral("Survey,Klong Toei"));
}

} // namespace
} // namespace tess
