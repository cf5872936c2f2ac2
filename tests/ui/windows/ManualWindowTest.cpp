// The user manual inside the program: the README's sections for users, its
// headings as the contents, a heading brought to the top when chosen, and
// the find box.
#include "ui/windows/ManualWindow.h"

#include "tests/support/QtTestApp.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace tess;

namespace {

// The README's headings of levels 1 and 2, read as plain lines, up to the
// first section for developers.
std::vector<std::string> ReadmeHeadings(std::vector<std::string> &developerHeadings) {
    // The path starts at TESS_SOURCE_DIR, so the expected headings come from the README in the
    // source tree and not from the bundled copy. If the file does not open, the first getline
    // fails and both lists stay empty, which the size checks in the test below catch.
    std::ifstream readme(std::string(TESS_SOURCE_DIR) + "/README.md");
    std::vector<std::string> headings;
    std::string line;
    bool users = true;
    while (std::getline(readme, line)) {
        // rfind from position 0 can match only at the start of the line, so it is a prefix test.
        // The flag drops before the line is stored, so the Testing heading itself already goes to
        // the developers' list.
        if (line.rfind("## Testing", 0) == 0)
            users = false;
        // A level 3 heading matches neither prefix, because its third character is another # and
        // not a blank. The text kept starts after the first blank: "## The window" gives "The
        // window".
        if (line.rfind("# ", 0) == 0 || line.rfind("## ", 0) == 0)
            (users ? headings : developerHeadings).push_back(line.substr(line.find(' ') + 1));
    }
    return headings;
}

std::vector<std::string> Contents(const QTreeWidget *tree) {
    std::vector<std::string> texts;
    // The iterator takes a non-const tree, though the walk only reads it. It visits a parent
    // before its children, so the nested items come out in reading order and can be compared with
    // a flat list.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        texts.push_back((*it)->text(0).toStdString());
    return texts;
}

} // namespace

class ManualWindowTest : public test::WidgetTest {};

TEST_F(ManualWindowTest, TheContentsAreTheReadmesSectionsForUsers) {
    std::vector<std::string> developer;
    const std::vector<std::string> expected = ReadmeHeadings(developer);
    // Stops here when the README was not read, since the child count below is worked out from this
    // size.
    ASSERT_GT(expected.size(), 5u);
    ASSERT_FALSE(developer.empty());
    ASSERT_FALSE(TfrmManual::BundledManual().isEmpty()) << "the manual is bundled with the program";

    TfrmManual manual;
    EXPECT_EQ(Contents(manual.Contents), expected);
    // The sections hang under the title.
    ASSERT_EQ(manual.Contents->topLevelItemCount(), 1);
    // One of the headings is the title itself, the parent of the rest.
    EXPECT_EQ(manual.Contents->topLevelItem(0)->childCount(), static_cast<int>(expected.size()) - 1);
    // Plain text puts each block on its own line, so a newline on both sides matches a heading
    // that stands as a whole block and not the same words inside a paragraph.
    for (const std::string &heading : developer)
        EXPECT_FALSE(manual.Text->toPlainText().contains(QString::fromStdString("\n" + heading + "\n")))
            << heading;
}

TEST_F(ManualWindowTest, SubheadingsNestUnderTheirSection) {
    TfrmManual manual;
    // A fixed text replaces the bundled manual, so the nesting does not depend on what the README
    // says. "One b" has no text of its own and must still get an entry.
    manual.SetManual(QStringLiteral("# Title\n\nIntro.\n\n## One\n\nText.\n\n### One a\n\nMore.\n\n"
                                    "### One b\n\n## Two\n\nLast.\n"));
    ASSERT_EQ(manual.Contents->topLevelItemCount(), 1);
    const QTreeWidgetItem *title = manual.Contents->topLevelItem(0);
    ASSERT_EQ(title->childCount(), 2);
    EXPECT_EQ(title->child(0)->text(0), "One");
    ASSERT_EQ(title->child(0)->childCount(), 2);
    EXPECT_EQ(title->child(0)->child(1)->text(0), "One b");
    EXPECT_EQ(title->child(1)->text(0), "Two");
    // "Two" comes right after a level 3 heading, so the nesting has to climb back to the title
    // before it is added.
    EXPECT_EQ(title->child(1)->childCount(), 0);
}

TEST_F(ManualWindowTest, AChosenHeadingComesToTheTop) {
    TfrmManual manual;
    manual.resize(900, 500);
    manual.show();
    // The scroll range depends on the size of the viewport, so positions are read only once the
    // window is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&manual));
    for (const char *heading : {"Printed report", "The window", "Adjustment methods"}) {
        SCOPED_TRACE(heading);
        ASSERT_TRUE(manual.ShowSection(QString::fromUtf8(heading)));
        EXPECT_EQ(manual.Contents->currentItem()->text(0), heading);
        const QTextBlock block = manual.Text->textCursor().block();
        EXPECT_EQ(block.text(), heading);
        // The block's top in document coordinates is the scroll value that brings it to the upper
        // edge. A heading near the end cannot get that far: with a top of 5000 and a maximum of
        // 4800, 4800 is expected.
        const int top = static_cast<int>(manual.Text->document()->documentLayout()->blockBoundingRect(block).top());
        EXPECT_EQ(manual.Text->verticalScrollBar()->value(),
                  std::min(top, manual.Text->verticalScrollBar()->maximum()));
    }
    // A click in the contents does the same.
    QTreeWidgetItem *item = manual.Contents->topLevelItem(0)->child(1);
    // The rectangle is in viewport coordinates, so the click has to go to the viewport and not to
    // the tree widget around it.
    const QRect place = manual.Contents->visualItemRect(item);
    QTest::mouseClick(manual.Contents->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    EXPECT_EQ(manual.Text->textCursor().block().text(), item->text(0));
    EXPECT_FALSE(manual.ShowSection(QStringLiteral("No such heading")));
}

TEST_F(ManualWindowTest, FindSelectsEachPlaceInTurnAndSaysWhenThereIsNone) {
    TfrmManual manual;
    const QString word = QStringLiteral("closing ratio");
    const int count = static_cast<int>(manual.Text->toPlainText().count(word, Qt::CaseInsensitive));
    // With fewer than two places the order check below would have nothing to compare.
    ASSERT_GE(count, 2);
    std::vector<int> places;
    // One search more than there are places, so the last one has to wrap round: two places p and q
    // give p, q, p.
    for (int i = 0; i <= count; ++i) {
        ASSERT_TRUE(manual.FindNext(word));
        EXPECT_EQ(manual.Text->textCursor().selectedText().compare(word, Qt::CaseInsensitive), 0);
        places.push_back(manual.Text->textCursor().selectionStart());
    }
    // Stops short of the last entry, which is the wrapped one and so not greater than the one
    // before it.
    for (int i = 1; i < count; ++i)
        EXPECT_GT(places[static_cast<std::size_t>(i)], places[static_cast<std::size_t>(i) - 1]);
    EXPECT_EQ(places.back(), places.front()) << "from the start again after the last";
    // The contents show the section of the place found.
    ASSERT_TRUE(manual.FindNext(QStringLiteral("Copy values")));
    EXPECT_EQ(manual.Contents->currentItem()->text(0), "The window");
    EXPECT_TRUE(manual.FindStatus->text().isEmpty());
    EXPECT_FALSE(manual.FindNext(QStringLiteral("no surveyor writes this")));
    EXPECT_TRUE(manual.FindStatus->text().contains(QStringLiteral("is not in the manual")));
}

TEST_F(ManualWindowTest, OneWindowPerOwner) {
    QWidget owner;
    TfrmManual *first = ShowManual(&owner);
    EXPECT_TRUE(first->isVisible());
    // The pointer is used again after the close, so closing may only hide the window, and the next
    // call for this owner has to show the same one.
    first->close();
    EXPECT_EQ(ShowManual(&owner), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
}
