#include "ui/windows/CalcMemoBox.h"

#include "tests/support/QtTestApp.h"
#include "widgets/DisplayScale.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace tess;

class CalcMemoBoxTest : public test::WidgetTest {
protected:
    const std::vector<std::string> lines = {"Start computation", "Section 1: angular error 10.00 second.",
                                            "Finished"};
};

TEST_F(CalcMemoBoxTest, FillingTwiceShowsTheLinesOnce) {
    TCalcMemoBox box;
    box.Fill(lines);
    box.Fill(lines);
    EXPECT_EQ(box.Memo()->toPlainText(), "Start computation\nSection 1: angular error 10.00 second.\nFinished");
    EXPECT_EQ(box.Memo()->blockCount(), 3);
    box.Fill({});
    EXPECT_TRUE(box.Memo()->toPlainText().isEmpty());
}

TEST_F(CalcMemoBoxTest, WindowIsLaidOutAtNinetySixDotsPerInch) {
    if (ScreenPixelsPerInch() != DesignDPI)
        GTEST_SKIP() << "screen is not at 96 dpi";
    TCalcMemoBox box;
    QDialog *dialog = box.Dialog();
    EXPECT_EQ(dialog->windowTitle(), "Computation information");
    EXPECT_EQ(dialog->size(), QSize(380, 400));
    EXPECT_EQ(box.Memo()->geometry(), QRect(4, 4, 360, 320));
    EXPECT_EQ(box.OKButton()->geometry(), QRect(160, 343, 65, 25));
    EXPECT_EQ(box.OKButton()->text(), "OK");
    EXPECT_TRUE(box.Memo()->isReadOnly());
    EXPECT_EQ(box.Memo()->font().pointSize(), 9);
    EXPECT_FALSE(box.Memo()->font().bold());
    EXPECT_TRUE(dialog->font().bold());
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// A long log is read in a window made larger: the text box takes the room,
// OK stays below it in the middle.
TEST_F(CalcMemoBoxTest, TheTextGrowsWithTheWindow) {
    TCalcMemoBox box;
    QDialog *dialog = box.Dialog();
    dialog->show();
    const QRect memo = box.Memo()->geometry();
    const QRect button = box.OKButton()->geometry();
    const QSize start = dialog->size();
    for (const QSize size : {QSize(900, 700), QSize(500, 420)}) {
        const QSize growth = size - dialog->size();
        dialog->resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(box.Memo()->geometry(), memo.adjusted(0, 0, growth.width(), growth.height())) << size.width();
        EXPECT_EQ(box.OKButton()->size(), button.size());
        EXPECT_EQ(box.OKButton()->y(), button.y() + growth.height());
        EXPECT_NEAR(box.OKButton()->geometry().center().x(), size.width() / 2 + button.center().x() - start.width() / 2, 1);
        EXPECT_GT(box.OKButton()->y(), box.Memo()->geometry().bottom());
        // Back to the first size for the next case.
        dialog->resize(start);
        QCoreApplication::processEvents();
    }
    dialog->hide();
}

TEST_F(CalcMemoBoxTest, ExecuteShowsTheLinesCentredOnTheOwnerUntilOK) {
    QWidget owner;
    owner.setGeometry(100, 80, 900, 600);
    owner.show();
    auto *box = new TCalcMemoBox(&owner);
    box->Fill({"stale line"});
    QPoint centre;
    QString shown;
    QTimer::singleShot(0, box, [&] {
        centre = box->Dialog()->geometry().center();
        shown = box->Memo()->toPlainText();
        box->OKButton()->click();
    });
    EXPECT_TRUE(box->Execute(lines));
    EXPECT_EQ(shown, "Start computation\nSection 1: angular error 10.00 second.\nFinished");
    EXPECT_NEAR(centre.x(), owner.frameGeometry().center().x(), 2);
    EXPECT_NEAR(centre.y(), owner.frameGeometry().center().y(), 2);
    EXPECT_FALSE(box->Dialog()->isVisible());
}

TEST_F(CalcMemoBoxTest, TheWindowOpensWhereItWasLastLeft) {
    const QString settings = QDir::homePath() + QStringLiteral("/.tessarovinda.ini");
    QFile::remove(settings);
    const QRect left(150, 120, 500, 450);
    {
        TCalcMemoBox box;
        QTimer::singleShot(0, &box, [&] {
            box.Dialog()->setGeometry(left);
            box.OKButton()->click();
        });
        box.Execute(lines);
    }
    QRect shown;
    TCalcMemoBox box;
    QTimer::singleShot(0, &box, [&] {
        shown = box.Dialog()->geometry();
        box.OKButton()->click();
    });
    box.Execute(lines);
    QFile::remove(settings);
    EXPECT_EQ(shown, left);
}

TEST_F(CalcMemoBoxTest, OwnerMayDestroyTheWindowBeforeTheBox) {
    auto *owner = new QWidget;
    auto *box = new TCalcMemoBox(owner);
    // The window is a child of the owner too and can go first.
    delete box->Dialog();
    EXPECT_EQ(box->Dialog(), nullptr);
    delete owner; // deletes the box without touching the freed window
    SUCCEED();
}
