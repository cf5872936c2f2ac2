// The adjusted network handed on from the Network page: the report in the
// print preview, and the workbook in the format the name or the filter
// says, confirmed in the status line; a failed save told and unconfirmed.
#include "MainWindowTestSupport.h"

#include "print/PrintPreviewForm.h"
#include "ui/windows/NetworkResults.h"

#include <QPushButton>
#include <QTimer>

namespace tess::test {
namespace {

// Both tests write two traverse documents into the temporary folder, adjust them as one network
// through the menu action, then click a button on the Network page and check what comes out. The
// link traverse example is the first member and the spur below the second. The spur starts from
// the pair BM4 and BM3, and gives X and T4 no coordinates of their own. Prompts supplies the save
// path and filter, and collects the messages that tell success from failure.
const char *const kSpur = "BM4\t\t\t\t1521547.423\t672744.286\n\t\n"
                          "BM3\t150.2018\t\t\t1521233.345\t672480.743\n\t\t\t227.031\n"
                          "X\t227.1038\n\t\t\t229.859\nT4\n";

class NetworkOutputsWindowTest : public MainWindowTest {
protected:
    // A failed write is recorded but does not stop the test: the path comes back either way.
    QString Document(const QString &name, const std::string &tableText) {
        TTravTable table;
        table.FillUnselectedCell();
        table.PasteText(tableText);
        TBlockFileReadWrite file(QFile::encodeName(TempPath(name)).toStdString());
        file.SetCurAppHeader(CurrentAppHeader());
        file.AssignLineStrings(table.GetRowStrings());
        EXPECT_TRUE(file.WriteTraverseFile()) << file.SaveError.Message();
        return TempPath(name);
    }

    // Null when the page has no child of that object name, so the page must be made before the
    // result is used.
    QPushButton *Button(const char *name) {
        return Window->NetworkPage->findChild<QPushButton *>(QLatin1String(name));
    }

    // The asserts return from this helper only, so the calling test goes on after a failure here.
    // The workbook test never shows the page itself and relies on this call to have its buttons
    // made.
    void Adjust() {
        Window->AddNetworkMembers({Document(QStringLiteral("link.trv"), ExampleTable("link-traverse.txt")),
                                   Document(QStringLiteral("spur.trv"), kSpur)});
        Window->mnuNetworkAdjust->trigger();
        ASSERT_TRUE(Prompts.Messages().empty()) << Prompts.Messages().front().toStdString();
        ASSERT_NE(Window->NetworkResults(), nullptr);
    }
};

TEST_F(NetworkOutputsWindowTest, PrintPreviewShowsTheNetworksReport) {
    // The page is made when it is first shown, not at start.
    EXPECT_EQ(Window->NetworkMemberList, nullptr);
    Window->PageControl1->setCurrentWidget(Window->NetworkPage);
    ASSERT_NE(Window->NetworkMemberList, nullptr);
    ASSERT_NE(Button("NetworkPreviewButton"), nullptr);
    EXPECT_FALSE(Button("NetworkPreviewButton")->isEnabled());
    EXPECT_FALSE(Button("NetworkWorkbookButton")->isEnabled());
    Adjust();
    ASSERT_TRUE(Button("NetworkPreviewButton")->isEnabled());
    int pages = 0;
    bool shown = false, namesX = false, namesSpur = false;
    // Queued before the click because the checks must run while the click is still being handled:
    // the locals it fills are read right after the click returns.
    QTimer::singleShot(0, [&] {
        auto *form = Window->findChild<TPrintPreviewForm *>();
        ASSERT_NE(form, nullptr);
        shown = form->isVisible();
        pages = form->FPageCount;
        // The spur's new station in a table, its file among the members.
        for (const auto &table : form->FReport.FTables)
            for (const auto &row : table.Cells)
                namesX = namesX || std::find(row.begin(), row.end(), QStringLiteral("X")) != row.end();
        // A part match is enough here, as the first cell may hold more than the bare file name,
        // while X above must be the whole cell.
        for (const auto &block : form->FReport.FBlocks)
            for (const auto &row : block.Rows)
                namesSpur = namesSpur || row[0].contains(QStringLiteral("spur.trv"));
        form->close();
    });
    Button("NetworkPreviewButton")->click();
    EXPECT_TRUE(shown);
    EXPECT_GE(pages, 1);
    EXPECT_TRUE(namesX);
    EXPECT_TRUE(namesSpur);
}

TEST_F(NetworkOutputsWindowTest, ExportWorkbookWritesTheFormatAskedAndConfirms) {
    Adjust();
    struct TCase {
        const char *name;
        int filter;
        const char *starts; // the file's first bytes
        const char *holds;  // a text the format keeps readable
    };
    // Zip archives keep entry names uncompressed, and an OpenDocument file stores its type as
    // plain text, so both can be searched for in the raw bytes.
    const TCase cases[] = {
        {"net.xlsx", 1, "PK", "xl/worksheets/sheet3.xml"},
        {"net", 2, "PK", "application/vnd.oasis.opendocument.spreadsheet"},
        {"net.csv", 1, "\xEF\xBB\xBFPoints", "Observations"}, // the name's extension wins over the filter
        {"net.txt", 3, "\xEF\xBB\xBFPoints", "Statistics"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Prompts.SavePath = TempPath(QString::fromLatin1(c.name));
        Prompts.SaveFilter = c.filter;
        Button("NetworkWorkbookButton")->click();
        ASSERT_TRUE(Prompts.Messages().empty()) << Prompts.Messages().front().toStdString();
        // Only "net" has no extension: filter 2 makes it "net.ods".
        const QString written = Prompts.SavePath + (QFileInfo(Prompts.SavePath).suffix().isEmpty() ? ".ods" : "");
        EXPECT_EQ(Window->PanelText(0), QStringLiteral("File %1 has been saved completely.").arg(written));
        const std::string bytes = ReadText(QFile::encodeName(written).toStdString());
        // Searching backwards from position 0 can match only at the very start.
        EXPECT_EQ(bytes.rfind(c.starts, 0), 0u);
        EXPECT_NE(bytes.find(c.holds), std::string::npos);
    }

    Prompts.SavePath = TempPath(QStringLiteral("no such folder/net.xlsx"));
    Button("NetworkWorkbookButton")->click();
    // The records were not reset, but the loop saw no message, so this one comes from the failed
    // save.
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_TRUE(Prompts.Messages()[0].contains(QStringLiteral("no such folder"))) << Prompts.Messages()[0].toStdString();
    // The confirmation of net.txt must be gone too.
    EXPECT_TRUE(Window->PanelText(0).isEmpty());
}

} // namespace
} // namespace tess::test
