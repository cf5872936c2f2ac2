#include "widgets/FontSubstitutes.h"

#include "tests/support/QtTestApp.h"

#include <QFontDatabase>
#include <QFontInfo>

using namespace tess;

class FontSubstitutesTest : public test::WidgetTest {
protected:
    void SetUp() override { InstallFontSubstitutes(); }
};

TEST_F(FontSubstitutesTest, ShownFamiliesAreTheFacesQtWouldMatch) {
    const QStringList installed = QFontDatabase::families();
    const struct {
        const char *Family;
        bool Bold;
    } cases[] = {{"Tahoma", false}, {"Tahoma", true}, {"DejaVu Sans", false}, {"Tess No Such Family", false}};
    for (const auto &c : cases) {
        const QString family = QString::fromLatin1(c.Family);
        SCOPED_TRACE(c.Family);
        const QStringList shown = ShownFamilies(family);
        ASSERT_FALSE(shown.isEmpty());
        if (installed.contains(family, Qt::CaseInsensitive) || QFont::substitutes(family).isEmpty()) {
            // A family the system has, or one nothing stands in for, is asked for as it is.
            EXPECT_EQ(shown, QStringList{family});
        } else {
            // Otherwise the substitutes the system has, in their order.
            qsizetype from = 0;
            for (const QString &name : shown) {
                EXPECT_TRUE(installed.contains(name, Qt::CaseInsensitive)) << name.toStdString();
                const qsizetype at = QFont::substitutes(family).indexOf(name, from);
                EXPECT_GE(at, from) << name.toStdString();
                from = at + 1;
            }
        }
        // The face drawn is the one Qt's own matching ends with.
        QFont asked(family, 10);
        asked.setBold(c.Bold);
        const QFont resolved = WithShownFamilies(asked);
        EXPECT_EQ(QFontInfo(resolved).family(), QFontInfo(asked).family());
        EXPECT_EQ(QFontInfo(resolved).pixelSize(), QFontInfo(asked).pixelSize());
        EXPECT_EQ(QFontInfo(resolved).bold(), QFontInfo(asked).bold());
        EXPECT_EQ(resolved.pointSize(), 10);
        EXPECT_EQ(resolved.bold(), c.Bold);
        // Asked again, the same answer.
        EXPECT_EQ(ShownFamilies(family), shown);
    }
    // This system lacks Tahoma (the program's sheets name it), so the
    // substitutes are what is shown.
    if (!installed.contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)) {
        EXPECT_NE(ShownFamilies(QStringLiteral("Tahoma")), QStringList{QStringLiteral("Tahoma")});
    }
}
