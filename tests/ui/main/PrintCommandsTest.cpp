// The print commands of the main window: the preview opens on the last
// computation's report, and a printer setup that ends without a printer
// says so.
#include "tests/ui/main/MainWindowTestSupport.h"

#include "print/PrintPreviewForm.h"
#include "print/PrintPrompts.h"

#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>

using namespace tess;
using namespace tess::test;

namespace {

// Answers the printer setup as told and records that it was asked.
class TPrinterSetupAnswer : public TQtPrintPrompts {
public:
    bool Answer = false;
    int Asked = 0;
    bool PrinterSetup(QWidget *, QPrinter &) override {
        ++Asked;
        return Answer;
    }
};

// Records the print dialog and cancels it.
class TPrintDialogAnswer : public TQtPrintPrompts {
public:
    std::vector<int> MaxPages;
    std::optional<TPrintChoice> PrintDialog(QWidget *, QPrinter &, int maxPage, int) override {
        MaxPages.push_back(maxPage);
        return std::nullopt;
    }
};

class PrintCommandsTest : public MainWindowTest {
protected:
    ~PrintCommandsTest() override { SetPrintPrompts(nullptr); }
};

TEST_F(PrintCommandsTest, PreviewShowsTheReportOfTheLastComputation) {
    PasteExample();
    Compute();
    ASSERT_TRUE(Window->tbtPrintPreview->isEnabled());

    QString shown;
    int pages = 0;
    QTimer::singleShot(0, [&] {
        if (auto *preview = qobject_cast<TPrintPreviewForm *>(QApplication::activeModalWidget())) {
            shown = preview->windowTitle();
            pages = preview->FPageCount;
            preview->close();
        }
    });
    Window->tbtPrintPreview->click();

    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(Prompts.Messages().empty());
}

// File > Print offers the print dialog on the last computation's report,
// as the preview's print button does; before any computation it says why
// there is nothing to print.
TEST_F(PrintCommandsTest, FilePrintOffersThePrintDialogOnTheLastReport) {
    TPrintDialogAnswer answers;
    SetPrintPrompts(&answers);
    Window->mnuFilePrint->trigger();
    EXPECT_TRUE(answers.MaxPages.empty());
    EXPECT_EQ(Prompts.Messages(),
              std::vector<QString>{QStringLiteral("There is no report to print: compute the traverse first.")});

    PasteExample();
    Compute();
    Prompts.Reset();
    Window->mnuFilePrint->trigger();
    EXPECT_EQ(answers.MaxPages, std::vector<int>{1});
    EXPECT_TRUE(Prompts.Messages().empty());
}

// This machine has no printer: the dialog is not even offered. Where one is
// present, the answer of the dialog decides.
TEST_F(PrintCommandsTest, PrinterSetupWithoutAChoiceSaysNoPrinterWasFound) {
    TPrinterSetupAnswer answers;
    SetPrintPrompts(&answers);
    PasteExample();
    Compute();
    Prompts.Reset();

    answers.Answer = false;
    Window->tbtPrinterSetup->click();
    EXPECT_EQ(answers.Asked, PrinterAvailable() ? 1 : 0);
    EXPECT_EQ(Prompts.Messages(), std::vector<QString>{QStringLiteral("Not found printer.")});

    if (PrinterAvailable()) {
        Prompts.Reset();
        answers.Answer = true;
        Window->tbtPrinterSetup->click();
        EXPECT_TRUE(Prompts.Messages().empty());
    }
}

} // namespace
