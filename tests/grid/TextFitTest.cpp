// The bound that spares a cell's text from being measured before it is drawn:
// whatever it calls sure to fit must fit when measured.
#include "grid/widgets/TextFit.h"
#include "tests/grid/GridWidgetTestSupport.h"

#include <QFontMetrics>

#include <random>

namespace tess::test {
namespace {

using grid::AsciiWidths;

class TextFitTest : public QtWidgetTest {};

TEST_F(TextFitTest, WhatIsSureToFitFitsWhenMeasured) {
    std::mt19937 random(7);
    const QString alphabet = QStringLiteral(" 0123456789.-+:'\"°ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                            "AVAWAwfiffTo()[]{}/\\|!?@#%&*=_~^`,;<>");
    QFont bold(QStringLiteral("Arial"), 10);
    bold.setBold(true);
    QFont italic(QStringLiteral("Tahoma"), 9);
    italic.setItalic(true);
    const QFont fonts[] = {QFont(QStringLiteral("Arial"), 9), bold, italic, QFont(QStringLiteral("Tahoma"), 14),
                           QFont(QStringLiteral("Courier New"), 11)};
    for (const QFont &font : fonts) {
        SCOPED_TRACE(font.toString().toStdString());
        const AsciiWidths widths(font);
        const QFontMetrics metrics(font);
        int sure = 0;
        for (int n = 0; n < 400; ++n) {
            QString text;
            const int length = 1 + static_cast<int>(random() % 24);
            for (int i = 0; i < length; ++i) {
                const QChar c = alphabet[static_cast<qsizetype>(random() % alphabet.size())];
                text += c.unicode() < 0x80 ? c : QChar(u'W');
            }
            const int measured = metrics.horizontalAdvance(text);
            for (const int width : {measured - 1, measured, measured + 4, measured + 40, 2 * measured}) {
                if (widths.surelyFits(text, width)) {
                    ++sure;
                    ASSERT_LE(measured, width) << text.toStdString();
                }
            }
        }
        // The bound is of use: most texts with room to spare are called sure.
        EXPECT_GT(sure, 400);
    }
}

TEST_F(TextFitTest, TextOutsideAsciiIsAlwaysMeasured) {
    const AsciiWidths widths(QFont(QStringLiteral("Arial"), 10));
    EXPECT_TRUE(widths.surelyFits(QStringLiteral("12.345"), 1000));
    for (const QString &text : {QStringLiteral("หมุด"), QStringLiteral("B\u00b0"), QStringLiteral("a\tb")})
        EXPECT_FALSE(widths.surelyFits(text, 1000)) << text.toStdString();
}

} // namespace
} // namespace tess::test
