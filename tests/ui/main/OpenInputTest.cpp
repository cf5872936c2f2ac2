// Every way of opening a file in the window (Open, a recent file, a dropped
// file, the command-line file) chooses its reader in the input registry:
// table text opens as a new unnamed document, a file no kind takes is
// refused, and a refused file changes nothing.
#include "tests/ui/main/MainWindowTestSupport.h"

#include "grid/model/TableTextInput.h"
#include "ui/dialogs/MRUMenuManager.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

using namespace tess;
using namespace tess::test;

namespace {

const QString Plain = QStringLiteral("Tessarovinda V2.75");

class OpenInputTest : public MainWindowTest {
protected:
    QString WriteText(const QString &name, const std::string &content) {
        QFile file(TempPath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return TempPath(name);
    }

    // The rows the command line computes from text: its table as the
    // window's must be.
    static std::vector<std::string> CommandLineRows(const std::string &text) {
        std::string rows;
        EXPECT_EQ(TableTextRows("t", text, rows), "");
        TTravTable table;
        table.FillUnselectedCell();
        table.LoadText(rows);
        return table.GetRowStrings();
    }

    // A named document with a typed change, as the state a refusal keeps.
    void OpenChangedDocument() {
        ASSERT_TRUE(Window->ProcessOpenTravFile(WriteDocument(QStringLiteral("mine.trv"), "2.75")));
        Grid().Table().SetCellText(TTravTable::colStation, 1, "BM1-typed");
        Window->GridContentChange();
    }

    // The window holds text as a new unnamed document, marked changed.
    void ExpectNewDocumentOf(const std::string &text, const QString &path) {
        EXPECT_EQ(TableRows(), CommandLineRows(text));
        EXPECT_TRUE(Window->FileName().isEmpty());
        EXPECT_TRUE(Window->Modified());
        EXPECT_EQ(Window->Caption(), Plain);
        EXPECT_TRUE(Window->isWindowModified()); // the caption's *
        EXPECT_FALSE(Window->Computed());
        EXPECT_EQ(Window->PanelText(0), QStringLiteral("เปิดไฟล์ :  ") + QFileInfo(path).fileName() +
                                            QStringLiteral("  สำเร็จเรียบร้อย"));
        EXPECT_TRUE(Window->PanelText(2).isEmpty());
    }
};

TEST_F(OpenInputTest, TableTextOpensAsANewUnnamedChangedDocumentThatSaveAsksToName) {
    const std::string text = ExampleTable("link-traverse.txt");
    const QString path = WriteText(QStringLiteral("link.txt"), text);
    ASSERT_TRUE(Window->ProcessOpenTravFile(WriteDocument(QStringLiteral("before.trv"), "2.40")));
    Compute();
    Prompts.Reset();
    Prompts.OpenPath = path;

    Window->TbtMainOpenClick();

    EXPECT_TRUE(Prompts.Messages().empty());
    ExpectNewDocumentOf(text, path);
    // As a paste of the whole table would fill it.
    TTravTable pasted;
    pasted.FillUnselectedCell();
    ASSERT_TRUE(pasted.PasteText(text));
    EXPECT_EQ(TableRows(), pasted.GetRowStrings());
    EXPECT_EQ(Window->LastResult(), nullptr);
    EXPECT_EQ(Window->RecentFiles()->Recent.value(0), path);

    const QString saved = TempPath(QStringLiteral("link.trv"));
    Prompts.SavePath = saved;
    EXPECT_TRUE(Window->TbtMainSaveClick());
    ASSERT_EQ(Prompts.FileDialogs.size(), 2u);
    EXPECT_EQ(Prompts.FileDialogs[1].Title, QStringLiteral("Save as Tessarovinda."));
    EXPECT_EQ(Prompts.FileDialogs[1].DefaultSuffix, QStringLiteral("trv"));
    TBlockFileReadWrite file;
    ASSERT_TRUE(file.ReadTraverseFile(QFile::encodeName(saved).toStdString()));
    EXPECT_EQ(file.LineStrings, pasted.GetRowStrings());
    EXPECT_EQ(Window->FileName(), saved);
    EXPECT_FALSE(Window->Modified());
}

// A blank line keeps its row as on the command line, where a paste would
// skip it; a name without a claimed extension opens by its content.
TEST_F(OpenInputTest, TableTextFillsTheRowsTheCommandLineReads) {
    const std::string text = "A\t\t\t\t100\t200\n\nB\t90\n";
    const QString path = WriteText(QStringLiteral("survey"), text);
    ASSERT_TRUE(Window->ProcessOpenTravFile(path));
    ExpectNewDocumentOf(text, path);
    EXPECT_EQ(Grid().Table().CellText(TTravTable::colStation, 3), "B");

    // A document's header opens a file of any name as a document.
    const QString document = WriteDocument(QStringLiteral("document.bak"), "2.75");
    ASSERT_TRUE(Window->ProcessOpenTravFile(document));
    EXPECT_EQ(Window->FileName(), document);
    EXPECT_FALSE(Window->Modified());
}

TEST_F(OpenInputTest, AFileNoReaderTakesIsRefusedAndChangesNothing) {
    const QString what = QStringLiteral(" is none of the files Tessarovinda opens: traverse documents (.trv) or "
                                        "table text (.txt or other tab-separated text).");
    std::string longTable;
    for (int i = 0; i < 1998; ++i)
        longTable += "A\n";
    const struct {
        QString name;
        std::string content;
        QString message; // after the path
    } cases[] = {
        {QStringLiteral("photo.png"), std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), what},
        {QStringLiteral("notes"), "plain words, no table\n", what},
        {QStringLiteral("empty"), "", what},
        {QStringLiteral("nul.txt"), std::string("A\tB\n\0", 5),
         QStringLiteral(": line 2 holds a NUL byte, which no table cell can keep")},
        {QStringLiteral("large.txt"), std::string(kMaxTableTextBytes + 1, '\t'),
         QStringLiteral(": too large: more than 16777216 bytes, the most a table text may hold")},
        {QStringLiteral("long.txt"), longTable,
         QStringLiteral(": line 1998 does not fit: the input table holds 1997 rows (999 stations)")},
        {QStringLiteral("after.txt"), "A\t\t\t\t1\t2\n\t\t\t5\n\nB\t90\n",
         QStringLiteral(": line 3 leaves the Station column blank, which ends the traverse, but line 4 "
                        "follows it")},
        {QStringLiteral("marked.txt"), "A\t\t\t\t1\t2\nX\t\t\t201.121\n",
         QStringLiteral(": line 2, field 1 \"X\" would land on Leg from station No 1 to 2, \"Station\", which "
                        "takes no input")},
        {QStringLiteral("not-a-document.trv"), "A\t1\n", QStringLiteral(" is not format of Tessarovinda.")},
    };
    OpenChangedDocument();
    const std::vector<std::string> before = TableRows();
    const QString name = Window->FileName();
    const QString caption = Window->Caption();
    for (const auto &c : cases) {
        const QString path = WriteText(c.name, c.content);
        Prompts.Reset();
        Prompts.YesNoCancelAnswers = {TPromptAnswer::No};
        Prompts.OpenPath = path;
        Window->TbtMainOpenClick();
        ASSERT_EQ(Prompts.Messages().size(), 1u) << c.name.toStdString();
        EXPECT_EQ(Prompts.Messages()[0].toStdString(), (path + c.message).toStdString());
        EXPECT_EQ(TableRows(), before) << c.name.toStdString();
        EXPECT_EQ(Window->FileName(), name);
        EXPECT_EQ(Window->Caption(), caption);
        EXPECT_TRUE(Window->Modified());
        EXPECT_FALSE(Window->RecentFiles()->Recent.contains(path));
        QFile::remove(path);
    }
}

TEST_F(OpenInputTest, RecentDroppedAndCommandLineFilesGoThroughTheSameReaders) {
    const std::string text = ExampleTable("closed-loop.txt");
    const QString table = WriteText(QStringLiteral("loop.txt"), text);
    const QString photo = WriteText(QStringLiteral("photo.png"), std::string("\x89PNG\r\n\x1A\n\0\0", 10));

    Window->MnuOpenRecent(Window->RecentFiles(), table);
    ExpectNewDocumentOf(text, table);

    OpenChangedDocument();
    EXPECT_FALSE(Drop(photo)); // no kind takes it: the drop is not offered
    Prompts.YesNoCancelAnswers = {TPromptAnswer::No};
    EXPECT_TRUE(Drop(table));
    EXPECT_EQ(Prompts.Questions().size(), 1u); // the save question first
    ExpectNewDocumentOf(text, table);

    TfrmMain started(nullptr, 1.0);
    started.SetUserPrompts(&Prompts);
    started.SetStartFile(table);
    started.FormActivate();
    EXPECT_TRUE(started.FileName().isEmpty());
    EXPECT_TRUE(started.Modified());
    EXPECT_EQ(started.Caption(), Plain);
    EXPECT_EQ(started.TravGrid()->Table().GetRowStrings(), CommandLineRows(text));
}

} // namespace
