#include "core/TraverseModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace tess;

TEST(ProjectTexts, StoredTrimmedCutAtCapacityAndNeverInsideASurrogatePair) {
    const std::u16string astral = u"\U0001D4AE"; // two UTF-16 units
    struct Case {
        const char *what;
        TInfoTextIndex field;
        std::u16string typed;
        std::u16string stored;
    };
    const Case cases[] = {
        {"600 characters keep the first 512", iiProjectName, std::u16string(600, u'a'), std::u16string(512, u'a')},
        {"512 characters fill the field", iiLocation, std::u16string(512, u'b'), std::u16string(512, u'b')},
        {"blanks around are trimmed", iiLoopNo, u"  \t7 \r\n", u"7"},
        {"a pair cut at the capacity is dropped whole", iiToStation, std::u16string(127, u'x') + astral,
         std::u16string(127, u'x')},
        {"pairs that fit are kept", iiFromStation, astral + astral, astral + astral},
        {"Thai text", iiOrganization, u"กรมที่ดิน", u"กรมที่ดิน"},
    };
    for (const Case &c : cases) {
        TTessarovindaInfoHeaderPackedEx info{};
        SetInfoText(info, c.field, c.typed);
        EXPECT_EQ(InfoText(info, c.field), c.stored) << c.what;
    }
    // A text that fills its field has no terminator; the next field is untouched.
    TTessarovindaInfoHeaderPackedEx info{};
    SetInfoText(info, iiProjectName, std::u16string(512, u'p'));
    EXPECT_EQ(InfoText(info, iiOrganization), u"");
    // Storing a shorter text clears the rest of the field.
    SetInfoText(info, iiProjectName, u"short");
    EXPECT_EQ(InfoText(info, iiProjectName), u"short");
    // StoreInfoText keeps blanks as they are.
    StoreInfoText(info, iiSurveyDate, u" 1/2 ");
    EXPECT_EQ(InfoText(info, iiSurveyDate), u" 1/2 ");
}

TEST(ProjectTexts, RecordAtAnOddAddressIsReadThroughItsBytes) {
    // Packed records may lie at any address; the sanitized build checks that
    // no misaligned reference is formed.
    auto buffer = std::make_unique<unsigned char[]>(sizeof(TTessarovindaInfoHeaderPackedEx) + 1);
    std::memset(buffer.get(), 0, sizeof(TTessarovindaInfoHeaderPackedEx) + 1);
    auto *info = reinterpret_cast<TTessarovindaInfoHeaderPackedEx *>(buffer.get() + 1);
    SetInfoText(*info, iiTraverseNo, u"Loop 3");
    EXPECT_EQ(InfoText(*info, iiTraverseNo), u"Loop 3");
}
