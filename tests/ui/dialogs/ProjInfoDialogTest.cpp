#include "tests/ui/dialogs/DialogTestSupport.h"

#include "ui/dialogs/ProjInfoDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>

using namespace tess;

namespace {

class ProjInfoDialogTest : public WidgetTest {
protected:
    TfrmProjInfo Dialog;
    TTessarovindaInfoHeaderPackedEx Header;
    bool Modified = false;

    ProjInfoDialogTest() {
        SetInfoText(Header, iiProjectName, u"Canal survey");
        SetInfoText(Header, iiLoopNo, u"7");
        SetInfoText(Header, iiFromStation, u"BM-1");
    }

    // Opens the dialog for Header once, closes it with OK, then opens it again
    // for the same record: the edits then already hold its texts.
    void OpenSecondTime() {
        Dialog.Open(Header, Modified);
        Dialog.cmdOKClick();
        Modified = false;
        Dialog.Open(Header, Modified);
    }

    static bool SameBytes(const TTessarovindaInfoHeaderPackedEx &a,
                          const TTessarovindaInfoHeaderPackedEx &b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

TEST_F(ProjInfoDialogTest, FillingWithOtherTextsRaisesTheFlagAndOkStoresThem) {
    Dialog.Open(Header, Modified);
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_TRUE(Modified) << "filling edits with texts they did not hold is a change";
    EXPECT_EQ(Dialog.txtProjInfo->text(), QStringLiteral("Canal survey"));

    Dialog.txtLocation->setText(QStringLiteral("  Khon Kaen \t"));
    Dialog.cmdOKClick();
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(InfoText(Header, iiLocation), u"Khon Kaen");
    EXPECT_EQ(InfoText(Header, iiProjectName), u"Canal survey");
    EXPECT_TRUE(Modified);
}

TEST_F(ProjInfoDialogTest, CancelRestoresRecordAndFlag) {
    for (const bool flagBefore : {false, true}) {
        SCOPED_TRACE(flagBefore);
        Modified = flagBefore;
        const TTessarovindaInfoHeaderPackedEx before = Header;
        Dialog.Open(Header, Modified);
        QTest::keyClicks(Dialog.txtStopSta, QStringLiteral("BM-9"));
        Dialog.chkSignSep->setChecked(true);
        ASSERT_TRUE(Modified);
        Dialog.cmdCancelClick();
        EXPECT_FALSE(Dialog.isVisible());
        EXPECT_TRUE(SameBytes(Header, before));
        EXPECT_EQ(Modified, flagBefore);
    }
}

TEST_F(ProjInfoDialogTest, SameTextsLeaveTheFlagClearTheCheckBoxRaisesIt) {
    OpenSecondTime();
    EXPECT_FALSE(Modified) << "the edits already held these texts";
    Dialog.chkSignSep->click();
    Dialog.cmdOKClick();
    EXPECT_TRUE(Header.UseMinusSign);
    EXPECT_TRUE(Modified) << "the minus sign is saved with the document like any text";

    // Showing a record with the other setting is no change.
    Modified = false;
    Header.UseMinusSign = 0;
    Dialog.Open(Header, Modified);
    EXPECT_FALSE(Modified);
    Dialog.cmdCancelClick();
}

TEST_F(ProjInfoDialogTest, TypingRaisesTheFlag) {
    OpenSecondTime();
    ASSERT_FALSE(Modified);
    QTest::keyClicks(Dialog.txtDate, QStringLiteral("1"));
    EXPECT_TRUE(Modified);
}

TEST_F(ProjInfoDialogTest, CloseBoxKeepsRecordAndTheFlagAsTheEditsMadeIt) {
    OpenSecondTime();
    const TTessarovindaInfoHeaderPackedEx before = Header;
    QTest::keyClicks(Dialog.txtTraverseNo, QStringLiteral("T-4"));
    Dialog.close();
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_TRUE(SameBytes(Header, before));
    EXPECT_TRUE(Modified);

    // Escape closes the same way.
    Modified = false;
    Dialog.Open(Header, Modified);
    QTest::keyClicks(Dialog.txtTraverseNo, QStringLiteral("T-5"));
    QTest::keyClick(&Dialog, Qt::Key_Escape);
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_TRUE(SameBytes(Header, before));
    EXPECT_TRUE(Modified);
}

TEST_F(ProjInfoDialogTest, ClosedDialogNoLongerWritesToTheCallersFlag) {
    auto flag = std::make_unique<bool>(false);
    Dialog.Open(Header, *flag);
    Dialog.cmdOKClick();
    *flag = false;
    Dialog.txtLoopNo->setText(QStringLiteral("changed after closing"));
    EXPECT_FALSE(*flag);
}

struct StorageCase {
    const char *name;
    QLineEdit *TfrmProjInfo::*edit;
    std::u16string (*read)(const TTessarovindaInfoHeaderPackedEx &);
    std::u16string typed;
    std::u16string stored;
};

using Info = TTessarovindaInfoHeaderPackedEx;

std::u16string Repeat(const std::u16string &unit, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += unit;
    return text;
}

const std::u16string Astral = u"\U0001D11E"; // two UTF-16 units

TEST_F(ProjInfoDialogTest, TextsAreTrimmedAndCutAtCapacity) {
    const StorageCase cases[] = {
        {"600 units into 512", &TfrmProjInfo::txtProjInfo,
         [](const Info &h) { return InfoText(h, iiProjectName); }, Repeat(u"ก", 600), Repeat(u"ก", 512)},
        {"blanks and controls trimmed", &TfrmProjInfo::txtOrganization,
         [](const Info &h) { return InfoText(h, iiOrganization); }, u" \t Survey Dept.\r\n ", u"Survey Dept."},
        {"trimmed before cutting", &TfrmProjInfo::txtLoopNo, [](const Info &h) { return InfoText(h, iiLoopNo); },
         u"     " + Repeat(u"9", 128), Repeat(u"9", 128)},
        {"astral characters take two units", &TfrmProjInfo::txtStartSta,
         [](const Info &h) { return InfoText(h, iiFromStation); }, Repeat(Astral, 64), Repeat(Astral, 64)},
        {"no half surrogate at the end", &TfrmProjInfo::txtStopSta,
         [](const Info &h) { return InfoText(h, iiToStation); }, Repeat(u"x", 127) + Astral, Repeat(u"x", 127)},
        {"blank stays empty", &TfrmProjInfo::txtDate, [](const Info &h) { return InfoText(h, iiSurveyDate); },
         u"   ", u""},
    };
    for (const StorageCase &c : cases) {
        SCOPED_TRACE(c.name);
        Dialog.Open(Header, Modified);
        (Dialog.*c.edit)->setText(QString::fromStdU16String(c.typed));
        Dialog.cmdOKClick();
        EXPECT_EQ(c.read(Header), c.stored);
    }
}

TEST_F(ProjInfoDialogTest, FullFieldHasNoTerminatorAndIsShownWhole) {
    Dialog.Open(Header, Modified);
    Dialog.txtProjInfo->setText(QString(600, QChar(u'P')));
    Dialog.cmdOKClick();
    EXPECT_EQ(Header.ProjectName[511], u'P');
    EXPECT_EQ(Header.Organization[0], u'\0') << "the next field is not overrun";

    Dialog.Open(Header, Modified);
    EXPECT_EQ(Dialog.txtProjInfo->text(), QString(512, QChar(u'P')));
    Dialog.cmdCancelClick();
}

TEST_F(ProjInfoDialogTest, ReservedBytesAreNotTouched) {
    std::memset(Header.Reserved, 0xA5, sizeof Header.Reserved);
    Dialog.Open(Header, Modified);
    Dialog.txtProjInfo->setText(QStringLiteral("Another project"));
    Dialog.cmdOKClick();
    for (uint8_t byte : Header.Reserved)
        ASSERT_EQ(byte, 0xA5);
}

} // namespace
