#include "PageSettings.h"
#include "PageInspection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tess {
namespace {

class PageSettingsTest : public test::GuiTest {
protected:
    QString Path() const { return dir.filePath(QStringLiteral("print.ini")); }
    QTemporaryDir dir;
};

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

TEST_F(PageSettingsTest, TextsThatAreNotNumbersGiveTheFallbacks) {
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
        {&TPageSettings::HdrMarginEdit, "x", &TDrawOptions::HeaderMargin, 0.75},
        {&TPageSettings::FtrMarginEdit, "nan", &TDrawOptions::FooterMargin, 0.75},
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

TEST_F(PageSettingsTest, SettingsComeBackFromTheFile) {
    TPageSettings changed;
    changed.MarginUnit = muInches;
    changed.LeftEdit = QStringLiteral("1.25");
    changed.Orientation = poLandscape;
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

} // namespace
} // namespace tess
