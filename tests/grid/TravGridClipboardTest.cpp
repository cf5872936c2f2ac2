// Copy, cut and paste of the input grid through the system clipboard, and
// reading a traverse that was typed into the widget.
#include "core/AngleText.h"
#include "tests/grid/TravGridFixture.h"

#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QMimeData>
#include <QTimer>

#include <fstream>
#include <sstream>

namespace tess::test {
namespace {

std::string ReadExample(const std::string &name) {
    std::ifstream in(std::string(TESS_SOURCE_DIR) + "/examples/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void PutOnClipboard(const std::string &text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string ClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(TravGridTest, PasteExamples) {
    PutOnClipboard("X");
    grid->PasteTextFromClipboard();
    EXPECT_EQ(grid->Table().CellText(1, 1), "X");

    grid->Table().SetCellText(5, 1, "999");
    PutOnClipboard("A\t\t\t\t\t100");
    grid->PasteTextFromClipboard();
    EXPECT_EQ(grid->Table().CellText(1, 1), "A");
    EXPECT_EQ(grid->Table().CellText(5, 1), "");
    EXPECT_EQ(grid->Table().CellText(6, 1), "100");
    for (int col : {2, 3, 4})
        EXPECT_EQ(grid->Table().CellText(col, 1), Mark())
            << "the empty field aimed at the marked column " << col;
    EXPECT_EQ(changes->count(), 2);
}

TEST_F(TravGridTest, TheCellEditorNeverTakesATabLineBreakOrNul) {
    struct Case {
        QString pasted;
        const char *cell; // after "Z" was typed, the paste and Enter
        bool refused;
    };
    const Case cases[] = {
        {QStringLiteral("AA\tBB\nCC"), "ZAA BB CC", false},
        {QStringLiteral("A\r\nB"), "ZA B", false},
        {QStringLiteral("\t\tX\n"), "Z X ", false},
        {QStringLiteral("A") + QChar(0) + QStringLiteral("B"), "Z", true},
    };
    std::vector<std::string> refusals;
    grid->OnPasteRefused = [&](const std::string &reason) { refusals.push_back(reason); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        refusals.clear();
        Start(1, 1);
        Type("Z");
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(grid->cellEditor(), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents(); // the refusal is said after the paste
        EXPECT_EQ(refusals.size(), c.refused ? 1u : 0u);
        PressReturn();
        EXPECT_EQ(grid->Table().CellText(1, 1), c.cell);
        // Saved and opened again, the row keeps its seven fields in place.
        const std::string row = grid->Table().GetRowStrings()[0];
        EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 6) << row;
        grid->ResetDocumentTable();
        grid->Table().AssignLineStrings(grid->Table().RowStrings());
        EXPECT_EQ(grid->Table().CellText(2, 1), Mark());
    }
}

// The window says why in a modal box, which takes the focus and so commits
// and closes the editor: the editor's own paste must be over by then.
TEST_F(TravGridTest, ANulPastedIntoTheEditorIsRefusedByAModalMessage) {
    grid->show();
    int shown = 0;
    grid->OnPasteRefused = [&](const std::string &) {
        ++shown;
        QDialog box(grid.get());
        QTimer::singleShot(0, &box, [&box] {
            box.activateWindow();
            box.setFocus();
            QTimer::singleShot(20, &box, &QDialog::accept);
        });
        box.exec();
    };
    Start(1, 1);
    Type("Z");
    QGuiApplication::clipboard()->setText(QStringLiteral("AA") + QChar(0) + QStringLiteral("BB"));
    QTest::keyClick(grid->cellEditor(), Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 5000);
    QCoreApplication::processEvents();
    if (grid->cellEditor() != nullptr)
        PressReturn();
    EXPECT_EQ(grid->Table().CellText(1, 1), "Z");
}

TEST_F(TravGridTest, APasteThatCannotLandWholeIsRefused) {
    std::string longText;
    for (int i = 1; i <= 10000; ++i)
        longText += i % 2 ? "S" + std::to_string(i) + "\n" : "\t\t\t10\n";
    struct Case {
        const char *name;
        std::pair<int, int> at; // (0, 0): the whole table from row 1
        std::string text;
        const char *fault;
    };
    const std::vector<Case> cases = {
        {"10000 lines",
         {0, 0},
         longText,
         "line 1998 does not fit: the input table holds 1997 rows (999 stations)"},
        {"an angle for station 1",
         {0, 0},
         "A\t90",
         "line 1, field 2 \"90\" would land on Station No 1, \"Horizontal Angle\""},
        {"a field beyond the heights column",
         {0, 0},
         "A\t\t\t\t1\t2\tnote\t12.5\tx",
         "field 9 \"x\" falls outside the table"},
        {"a spreadsheet block at a link-row cell",
         {3, 2},
         "A\t\t\t\t1\t2\t3\n\t\t45\t100",
         "line 1, field 7 \"3\" falls outside the table"},
        {"a block whose station lands on a link row",
         {4, 4},
         "100\nB\t90",
         "line 2, field 1 \"B\" would land on Station No 3, \"Horizontal Distance\""},
        {"a block past the traverse's rows", {1, 1997}, "A\n\t\t5", "line 2 does not fit"},
    };
    grid->Table().PasteText("K\t\t\t\t1\t2");
    const std::string before = grid->Table().CopyText();
    std::vector<std::string> refusals;
    grid->OnPasteRefused = [&](const std::string &reason) { refusals.push_back(reason); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        refusals.clear();
        PutOnClipboard(c.text);
        if (c.at.first == 0) {
            grid->PasteTextFromClipboard();
        } else {
            Start(c.at.first, c.at.second);
            grid->PasteIntoSelectedCells();
        }
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_NE(refusals[0].find(c.fault), std::string::npos) << refusals[0];
        EXPECT_EQ(grid->Table().CopyText(), before) << "nothing was pasted";
    }
    EXPECT_EQ(changes->count(), 0);

    // A block of link values at a link-row cell fits, its blank line included.
    refusals.clear();
    Start(3, 2);
    PutOnClipboard("45\t100\n\n\t50");
    grid->PasteIntoSelectedCells();
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(grid->Table().CellText(4, 2), "100");
    EXPECT_EQ(grid->Table().CellText(4, 4), "50");
}

TEST_F(TravGridTest, CopyPutsTheWholeTableWithoutMarkers) {
    grid->Table().PasteText(ReadExample("closed-loop.txt"));
    grid->CopyTextToClipboard();
    const std::string text = ClipboardText();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find(Mark()), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1999);
    EXPECT_EQ(text.rfind("A\t\t\t\t1498210.000\t702115.000\t\r", 0), 0u) << text.substr(0, 60);
    EXPECT_NE(text.find("\r\t\t\t245.146\t\t\t\r"), std::string::npos);
    EXPECT_EQ(changes->count(), 0);
}

TEST_F(TravGridTest, CopiedTableIsPastedBackAsItWas) {
    grid->Table().PasteText(ReadExample("closed-loop.txt"));
    grid->Table().SetCellText(7, 3, "note");
    const std::vector<std::string> rows = grid->Table().GetRowStrings();
    grid->CopyTextToClipboard();
    grid->ResetDocumentTable();
    grid->PasteTextFromClipboard();
    EXPECT_EQ(grid->Table().GetRowStrings(), rows);
    EXPECT_EQ(changes->count(), 1);
}

TEST_F(TravGridTest, CutCopiesThenEmptiesTheTable) {
    grid->Table().PasteText(ReadExample("link-traverse.txt"));
    const std::string expected = grid->Table().CopyText();
    grid->CutTextToClipboard();
    EXPECT_EQ(ClipboardText(), expected);
    EXPECT_EQ(grid->Table().CellText(1, 1), "");
    EXPECT_EQ(grid->Table().CellText(5, 3), "");
    EXPECT_EQ(grid->Table().CellText(3, 3), Mark());
    EXPECT_EQ(changes->count(), 1);
    // The cut text pasted back restores the table.
    grid->PasteTextFromClipboard();
    EXPECT_EQ(grid->Table().CopyText(), expected);
}

TEST_F(TravGridTest, EmptyOrNonTextClipboardPastesNothing) {
    grid->Table().SetCellText(1, 1, "kept");
    PutOnClipboard("");
    grid->PasteTextFromClipboard();
    auto *image = new QMimeData;
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::red);
    image->setImageData(pixel);
    QGuiApplication::clipboard()->setMimeData(image);
    grid->PasteTextFromClipboard();
    EXPECT_EQ(grid->Table().CellText(1, 1), "kept");
    EXPECT_EQ(changes->count(), 0);
}

TEST_F(TravGridTest, PastedTraverseIsReadFromTheWorksheet) {
    PutOnClipboard(ReadExample("open-traverse.txt"));
    grid->PasteTextFromClipboard();
    const TInputList &list = grid->Table().ReadInputData();
    ASSERT_EQ(list.Count(), 11); // six stations, five links
    EXPECT_EQ(list.StationAt(0)->Name, "P0");
    EXPECT_DOUBLE_EQ(list.StationAt(0)->FixedNorthing, 1605000.0);
    EXPECT_EQ(grid->Table().OpenTraverse(), 1);
}

TEST_F(TravGridTest, TypedNumbersAreReadAsTyped) {
    grid->Table().PasteText(ReadExample("closed-loop.txt"));
    // Typed over the pasted texts.
    Start(2, 3);
    Type("226.3607");
    PressReturn();
    Start(4, 4);
    Type("245.1460");
    PressReturn();
    EXPECT_EQ(grid->Table().GetRowStrings()[4 - 1],
              "#**=#=*=#=**=#*=\t#**=#=*=#=**=#*=\t\t245.1460\t#**=#=*=#=**=#*=\t#**=#=*=#=**=#*=\t");

    const TInputList &list = grid->Table().ReadInputData();
    ASSERT_GT(list.Count(), 3);
    EXPECT_NEAR(list.StationAt(2)->HozAngle, DMSToDegree(226.3607), 1e-12);
    EXPECT_DOUBLE_EQ(list.LinkAt(3)->HozDist, 245.146);
}

} // namespace
} // namespace tess::test
