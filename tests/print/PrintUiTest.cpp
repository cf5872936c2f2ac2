#include "core/ResultText.h"
#include "print/PageSetupForm.h"
#include "print/PrintPreviewForm.h"
#include "print/PrintPrompts.h"
#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/ResultText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace tess {
namespace {

// Answers the dialogs without a person.
struct FakePrompts : TPrintPrompts {
    std::function<int(TPageSetupForm &)> onPageSetup = [](TPageSetupForm &) {
        return int(QDialog::Rejected);
    };
    std::optional<QFont> font;
    std::function<bool(QPrinter &)> onPrinterSetup = [](QPrinter &) { return false; };
    QString pdfPath, suggested;
    QStringList messages, informed;
    bool PrinterSetup(QWidget *, QPrinter &printer) override { return onPrinterSetup(printer); }
    std::optional<TPrintChoice> PrintDialog(QWidget *, QPrinter &, int, int) override { return std::nullopt; }
    int ExecPageSetup(TPageSetupForm &form) override { return onPageSetup(form); }
    std::optional<QFont> ChooseFont(QWidget *, const QFont &) override { return font; }
    QString SavePdfFileName(QWidget *, const QString &name) override {
        suggested = name;
        return pdfPath;
    }
    void ShowMessage(QWidget *, const QString &text) override { messages << text; }
    void Inform(QWidget *, const QString &text) override { informed << text; }
};

class PrintUiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureApplication(); }
    void SetUp() override {
        SetPrintPrompts(&prompts);
        ReportPrinter().setPageOrientation(QPageLayout::Portrait);
    }
    void TearDown() override { SetPrintPrompts(nullptr); }

    static int PdfPages(const QString &pdf) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        if (!info.waitForFinished(30000))
            return -1;
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromUtf8(info.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QString SettingsPath() const { return dir.filePath(QStringLiteral("print.ini")); }

    // A computation result of count stations (rows made by hand, no engine).
    static TComputationResult Result(int count) {
        TComputationResult result;
        result.Settings.FileName = "/surveys/loop7.trv";
        auto set = [](TResultRow &row, TResultField field, double value) {
            row.Values[field] = value;
            row.Applies |= 1u << field;
        };
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                TResultRow leg;
                set(leg, rfAzimuth, 45.0);
                set(leg, rfHozDist, 100.0);
                set(leg, rfLatitude, 70.71068);
                set(leg, rfDeparture, 70.71068);
                set(leg, rfCorrLatitude, 0.001);
                set(leg, rfCorrDeparture, 0.001);
                result.Rows.push_back(leg);
            }
            TResultRow station;
            station.IsStation = true;
            station.Name = "S" + std::to_string(i + 1);
            set(station, rfHozAngle, 90.0);
            set(station, rfCorrAngleSec, 1.0);
            set(station, rfAdjHozAngle, 90.0);
            set(station, rfNorthing, 1000.0);
            set(station, rfEasting, 2000.0);
            result.Rows.push_back(station);
        }
        for (const TResultRow &row : result.Rows)
            result.CalcStrings.push_back(ResultLineText(row));
        return result;
    }

    QTemporaryDir dir;
    FakePrompts prompts;
};

TEST_F(PrintUiTest, PanelPlacementByZoom) {
    const TPageGeometry a4{600, 600, 4960, 7016};
    struct Case {
        int scaleIndex;
        const char *typed;
        QRect panel;
        QSize range;
    };
    const Case cases[] = {
        {2, "", QRect(8, 8, 595, 841), QSize(611, 857)},     // 100 %
        {0, "", QRect(8, 8, 1190, 1683), QSize(1206, 1699)}, // 200 %
        {6, "", QRect(8, 8, 59, 84), QSize(75, 100)},        // 10 %
        {ScaleTyped, "120", QRect(8, 8, 714, 1010), QSize(730, 1026)},
        {ScaleTyped, "120%", QRect(8, 8, 595, 841), QSize(611, 857)},
        {ScaleWholePage, "", QRect(263, 8, 425, 602), QSize(0, 0)},
        {ScalePageWidth, "", QRect(8, 8, 919, 1299), QSize(0, 1315)},
    };
    for (const Case &c : cases) {
        const TPanelPlacement p =
            PlacePagePanel(c.scaleIndex, QString::fromUtf8(c.typed), QSize(952, 618), a4, 72);
        EXPECT_EQ(p.Panel, c.panel) << c.scaleIndex << " " << c.typed;
        EXPECT_EQ(p.ScrollRange, c.range) << c.scaleIndex << " " << c.typed;
    }
}

TEST_F(PrintUiTest, PageButtonsStatusBarAndTypedZoom) {
    TPrintPreviewForm form(nullptr, SettingsPath());
    form.FScreenPPI = 72;
    form.Preview(Result(3));
    form.show();
    ASSERT_EQ(form.FReport.PageCount(), 1);
    EXPECT_FALSE(form.stbMain->isVisible());
    EXPECT_FALSE(form.tbtPrevPage->isEnabled());
    EXPECT_FALSE(form.tbtNextPage->isEnabled());

    form.Preview(Result(90));
    ASSERT_GE(form.FReport.PageCount(), 2);
    EXPECT_TRUE(form.stbMain->isVisible());
    EXPECT_EQ(form.FCurrPage, 1);
    EXPECT_FALSE(form.tbtPrevPage->isEnabled());
    EXPECT_TRUE(form.tbtNextPage->isEnabled());
    form.tbtNextPage->click();
    EXPECT_EQ(form.FCurrPage, 2);
    EXPECT_TRUE(form.tbtPrevPage->isEnabled());
    EXPECT_EQ(form.FPageText->text(), QStringLiteral("Page 2 of %1").arg(form.FPageCount));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form.tbtNextPage, &enter);
    EXPECT_EQ(form.FStatusText->text(), QString::fromUtf8("ไปหน้าถัดไป"));
    QApplication::sendEvent(form.cbxScale, &enter);
    EXPECT_EQ(form.FStatusText->text(), QString::fromUtf8("เลือกขนาดการแสดงผล"));

    // A typed zoom waits for Enter.
    const TPageGeometry page = form.FReport.Geometry();
    form.cbxScale->lineEdit()->setText(QStringLiteral("120"));
    emit form.cbxScale->lineEdit()->textEdited(QStringLiteral("120"));
    emit form.cbxScale->lineEdit()->returnPressed();
    EXPECT_EQ(form.FScaleIndex, ScaleTyped);
    EXPECT_EQ(form.FDrawPanel->width(), 120LL * page.Width * 72 / page.XDPI / 100);
    form.cbxScale->setCurrentIndex(2);
    emit form.cbxScale->activated(2);
    EXPECT_EQ(form.FDrawPanel->width(), 100LL * page.Width * 72 / page.XDPI / 100);

    // Typed keys are taken as typed: "15" is 15 %, not the item "150%" that
    // begins with it.
    form.cbxScale->lineEdit()->clear();
    QTest::keyClicks(form.cbxScale->lineEdit(), QStringLiteral("15"));
    QTest::keyClick(form.cbxScale->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(form.cbxScale->currentText(), QStringLiteral("15"));
    EXPECT_EQ(form.FScaleIndex, ScaleTyped);
    EXPECT_EQ(form.FDrawPanel->width(), 15LL * page.Width * 72 / page.XDPI / 100);

    // The page casts its shadow 4 pixels down and right.
    EXPECT_TRUE(form.pnlShadow->isVisible());
    EXPECT_EQ(form.pnlShadow->geometry(), form.FDrawPanel->geometry().translated(4, 4));
    const QImage shot = form.sbxMain->viewport()->grab().toImage();
    const QPoint corner =
        form.FDrawPanel->geometry().bottomRight() + QPoint(2, 2) -
        QPoint(form.sbxMain->horizontalScrollBar()->value(), form.sbxMain->verticalScrollBar()->value());
    if (shot.rect().contains(corner)) {
        EXPECT_EQ(shot.pixelColor(corner), QColor(75, 75, 75));
    }
    EXPECT_EQ(form.pnlShadow->palette().color(form.pnlShadow->backgroundRole()), QColor(75, 75, 75));
}

TEST_F(PrintUiTest, PrintJobTitleAndRange) {
    TPrintPreviewForm form(nullptr, SettingsPath());
    form.Preview(Result(4));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(pdf);
    EXPECT_FALSE(form.PrintRange(printer, 1, 2)); // one page only
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_TRUE(form.DoPrint(printer));
    EXPECT_EQ(printer.docName(), QStringLiteral("Tessarovinda - loop7.trv"));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(
        QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("Tessarovinda - loop7.trv")));
}

TEST_F(PrintUiTest, FontButtonCaptionComesBackAfterARestart) {
    prompts.font = TPageSettings::DialogFont(QStringLiteral("Arial"), 12);
    {
        TPageSetupForm form(nullptr, SettingsPath());
        form.HdrFontBut->click();
        EXPECT_EQ(form.HdrFontBut->text(), QStringLiteral("Arial 12 pt"));
        prompts.font.reset(); // a cancelled dialog changes nothing
        form.FtrFontBut->click();
        EXPECT_EQ(form.FtrFontBut->text(), QStringLiteral("Font..."));
        form.OKBut->click(); // OK stores the settings
    }
    TPageSetupForm again(nullptr, SettingsPath());
    EXPECT_EQ(again.HdrFontBut->text(), QStringLiteral("Arial 12 pt"));
    EXPECT_EQ(again.HeaderFontDialog.family(), QStringLiteral("Arial"));
}

// One page setup: the printer setup opens with the page setup's margins (in
// its unit) and orientation, not a printer's own; a margin changed there is
// the page setup's afterwards, the others stay as typed.
TEST_F(PrintUiTest, PrinterSetupShowsThePageSetupsMargins) {
    const struct {
        int unit;
        QPageLayout::Unit shown;
        const char *left, *top, *right, *bottom;
        double perUnit; // dialog units per margin unit
        const char *doubledLeft;
    } cases[] = {
        {muCentimeters, QPageLayout::Millimeter, "3", "2.5", "1.5", "2", 10.0, "6"},
        {muInches, QPageLayout::Inch, "1.2", "0.75", "0.5", "1.25", 1.0, "2.4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left);
        TPageSettings stored;
        stored.MarginUnit = c.unit;
        stored.LeftEdit = QString::fromLatin1(c.left);
        stored.TopEdit = QString::fromLatin1(c.top);
        stored.RightEdit = QString::fromLatin1(c.right);
        stored.BotEdit = QString::fromLatin1(c.bottom);
        stored.Orientation = poLandscape;
        ASSERT_TRUE(stored.Save(SettingsPath()));
        TPrintPreviewForm form(nullptr, SettingsPath());
        form.Preview(Result(4));
        ReportPrinter().setPageOrientation(QPageLayout::Portrait);
        QMarginsF seen;
        QPageLayout::Orientation seenOrientation = QPageLayout::Portrait;
        prompts.onPrinterSetup = [&](QPrinter &printer) {
            QPageLayout layout = printer.pageLayout();
            seen = layout.margins(c.shown);
            seenOrientation = layout.orientation();
            layout.setLeftMargin(seen.left() * 2);
            printer.setPageLayout(layout);
            return true;
        };
        form.tbtPrinterSetupDialogClick();
        EXPECT_NEAR(seen.left(), std::stod(c.left) * c.perUnit, 1e-9);
        EXPECT_NEAR(seen.top(), std::stod(c.top) * c.perUnit, 1e-9);
        EXPECT_NEAR(seen.right(), std::stod(c.right) * c.perUnit, 1e-9);
        EXPECT_NEAR(seen.bottom(), std::stod(c.bottom) * c.perUnit, 1e-9);
        EXPECT_EQ(seenOrientation, QPageLayout::Landscape);
        const TPageSettings back = TPageSettings::Load(SettingsPath());
        EXPECT_EQ(back.LeftEdit, QString::fromLatin1(c.doubledLeft));
        EXPECT_EQ(back.TopEdit, QString::fromLatin1(c.top));
        EXPECT_EQ(back.BotEdit, QString::fromLatin1(c.bottom));
        EXPECT_DOUBLE_EQ(form.FReport.FDrawOptions.MarginLeft, std::stod(c.doubledLeft));

        // From the page setup dialog: the margin as typed there, not yet stored.
        TPageSetupForm setup(nullptr, SettingsPath());
        setup.TopEdit->setText(QStringLiteral("0.5"));
        setup.PrinterSetupBut->click();
        EXPECT_NEAR(seen.top(), 0.5 * c.perUnit, 1e-9);
        EXPECT_EQ(setup.LeftEdit->text(), QString::number(std::stod(c.doubledLeft) * 2));
        EXPECT_EQ(setup.TopEdit->text(), QStringLiteral("0.5"));
    }
}

// A table wider than portrait turns the preview's page (and the printer's)
// to landscape and the caption says so; with the orientation kept by the
// user it stays portrait, in smaller type or on further pages of columns.
TEST_F(PrintUiTest, AWideTableTurnsThePreviewToLandscapeAndSaysSo) {
    TComputationResult wide = Result(6);
    wide.Adjustment.Method = TAdjustmentMethod::LeastSquares;
    for (TResultRow &row : wide.Rows)
        if (row.IsStation)
            for (const auto &[field, value] : {std::pair{rfNorthing, 1521304.5163}, {rfEasting, 671250.1184},
                                               {rfSigmaNorthing, 0.0861}, {rfEllipseAzimuth, 160.4}}) {
                row.Values[field] = value;
                row.Applies |= 1u << field;
            }
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "portrait kept" : "fresh account");
        TPageSettings stored;
        stored.AutoOrientation = !kept;
        ASSERT_TRUE(stored.Save(SettingsPath()));
        TPrintPreviewForm form(nullptr, SettingsPath());
        form.Preview(wide);
        EXPECT_EQ(form.FReport.Orientation(), kept ? poPortrait : poLandscape);
        EXPECT_EQ(form.FReport.Geometry().Width > form.FReport.Geometry().Height, !kept);
        EXPECT_EQ(ReportPrinter().pageLayout().orientation(),
                  kept ? QPageLayout::Portrait : QPageLayout::Landscape);
        EXPECT_EQ(form.windowTitle().contains(QStringLiteral("landscape")), !kept)
            << form.windowTitle().toStdString();
        if (kept) {
            EXPECT_TRUE(form.FReport.TableFit().PointSize > 0 || form.FReport.TableFit().ColumnSets > 1);
        }
        EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Traverse Computation Result \u2014 The table")))
            << form.windowTitle().toStdString();
        // The stored orientation is the user's, not the turned one.
        EXPECT_EQ(form.FReport.FDrawOptions.Orientation, poPortrait);
    }
    TPrintPreviewForm narrow(nullptr, SettingsPath());
    narrow.Preview(Result(4));
    EXPECT_EQ(narrow.windowTitle(), QStringLiteral("Traverse Computation Result"));
}

TEST_F(PrintUiTest, CancelChangesAndStoresNothing) {
    TPrintPreviewForm form(nullptr, SettingsPath());
    form.Preview(Result(4));
    prompts.onPageSetup = [](TPageSetupForm &setup) {
        setup.FooterEdit->setText(QStringLiteral("Canal survey"));
        setup.LandBut->click();
        setup.CancelBut->click();
        return setup.result();
    };
    form.tbtPageSetupClick();
    EXPECT_TRUE(form.FReport.FDrawOptions.Footer.isEmpty());
    EXPECT_EQ(form.FReport.FDrawOptions.Orientation, poPortrait);
    EXPECT_FALSE(QFile::exists(SettingsPath())) << "only OK writes the settings file";

    TPrintPreviewForm next(nullptr, SettingsPath());
    EXPECT_TRUE(next.FReport.FDrawOptions.Footer.isEmpty());
    EXPECT_EQ(next.FReport.FDrawOptions.Orientation, poPortrait);
}

TEST_F(PrintUiTest, OkLaysTheReportOutAgain) {
    TPrintPreviewForm form(nullptr, SettingsPath());
    form.Preview(Result(4));
    const int portraitWidth = form.FReport.Geometry().Width;
    prompts.onPageSetup = [this](TPageSetupForm &setup) {
        setup.FooterEdit->setText(QStringLiteral("Canal survey"));
        setup.LandBut->click();
        // Margins that cannot be laid out are refused: the dialog stays open.
        for (const char *left : {"abc", "-1", "1e9", "25"}) {
            setup.LeftEdit->setText(QString::fromLatin1(left));
            setup.OKBut->click();
            EXPECT_TRUE(setup.result() != QDialog::Accepted) << left;
        }
        EXPECT_EQ(prompts.messages.size(), 4);
        EXPECT_FALSE(QFile::exists(SettingsPath()));
        setup.LeftEdit->setText(QStringLiteral("2.5"));
        setup.OKBut->click();
        return setup.result();
    };
    form.tbtPageSetupClick();
    EXPECT_DOUBLE_EQ(form.FReport.FDrawOptions.MarginLeft, 2.5);
    EXPECT_EQ(form.FReport.FDrawOptions.Footer, QStringLiteral("Canal survey"));
    EXPECT_EQ(form.FReport.FDrawOptions.Orientation, poLandscape);
    EXPECT_GT(form.FReport.Geometry().Width, portraitWidth);
    // OK stored them for the next window.
    TPrintPreviewForm next(nullptr, SettingsPath());
    EXPECT_DOUBLE_EQ(next.FReport.FDrawOptions.MarginLeft, 2.5);
    EXPECT_EQ(next.FReport.FDrawOptions.Orientation, poLandscape);
    TPageSetupForm setup(nullptr, SettingsPath());
    EXPECT_TRUE(setup.LandShape->isVisibleTo(&setup)); // the picture follows the restored choice
    EXPECT_FALSE(setup.PortShape->isVisibleTo(&setup));
}

// A stored file with margins that do not fit falls back to the defaults
// with a message, instead of a blank page or thousands of pages.
TEST_F(PrintUiTest, StoredMarginsThatDoNotFitFallBack) {
    TPageSettings stored;
    stored.BotEdit = QStringLiteral("30");
    ASSERT_TRUE(stored.Save(SettingsPath()));
    const int defaultPages = [&] {
        TPrintPreviewForm fresh(nullptr, dir.filePath(QStringLiteral("fresh.ini")));
        fresh.Preview(Result(60));
        return fresh.FReport.PageCount();
    }();
    TPrintPreviewForm form(nullptr, SettingsPath());
    form.Preview(Result(60));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("default margins")))
        << prompts.messages[0].toStdString();
    EXPECT_DOUBLE_EQ(form.FReport.FDrawOptions.MarginBottom, TPageDefaults::MarginBottom);
    EXPECT_EQ(form.FReport.PageCount(), defaultPages);
}

// The later choice wins: an orientation chosen in the printer setup is the
// report's, and is kept for the next time.
TEST_F(PrintUiTest, PrinterSetupOrientationIsTheLaterChoice) {
    TPrintPreviewForm form(nullptr, SettingsPath());
    form.Preview(Result(4));
    const int portraitWidth = form.FReport.Geometry().Width;
    prompts.onPrinterSetup = [](QPrinter &printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    form.tbtPrinterSetupDialogClick();
    EXPECT_EQ(form.FReport.FDrawOptions.Orientation, poLandscape);
    EXPECT_GT(form.FReport.Geometry().Width, portraitWidth);
    EXPECT_EQ(TPageSettings::Load(SettingsPath()).Orientation, poLandscape);

    // In the page setup dialog its printer button moves the orientation buttons.
    ReportPrinter().setPageOrientation(QPageLayout::Portrait);
    TPageSetupForm setup(nullptr, SettingsPath());
    EXPECT_TRUE(setup.LandBut->isChecked());
    setup.PrinterSetupBut->click();
    EXPECT_TRUE(setup.LandBut->isChecked());
    prompts.onPrinterSetup = [](QPrinter &printer) {
        printer.setPageOrientation(QPageLayout::Portrait);
        return true;
    };
    setup.PrinterSetupBut->click();
    EXPECT_TRUE(setup.PortBut->isChecked());
    EXPECT_TRUE(setup.PortShape->isVisibleTo(&setup));
}

// Printing to a PDF file paints the copies asked for; saving as PDF says so
// in a message, which a one-page report (no status bar) also shows.
TEST_F(PrintUiTest, CopiesToAFileAndThePdfConfirmation) {
    TPrintPreviewForm form(nullptr, SettingsPath());
    form.Preview(Result(90));
    const int pages = form.FPageCount;
    ASSERT_GE(pages, 2);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("copies.pdf"));
    printer.setOutputFileName(pdf);
    printer.setCopyCount(3);
    ASSERT_TRUE(form.DoPrint(printer));
    EXPECT_EQ(PdfPages(pdf), 3 * pages);

    form.Preview(Result(3));
    prompts.pdfPath = dir.filePath(QStringLiteral("saved.pdf"));
    form.tbtSavePdfClick();
    ASSERT_EQ(prompts.informed.size(), 1);
    EXPECT_EQ(prompts.informed[0], QStringLiteral("File %1 has been saved completely.").arg(prompts.pdfPath));
    EXPECT_EQ(PdfPages(prompts.pdfPath), 1);

    // A folder where the file would go: the message names it and says why.
    prompts.pdfPath = dir.filePath(QStringLiteral("taken.pdf"));
    ASSERT_TRUE(QDir().mkpath(prompts.pdfPath));
    form.tbtSavePdfClick();
    EXPECT_EQ(prompts.informed.size(), 1);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0], QStringLiteral("Cannot save the PDF: ") + prompts.pdfPath + QStringLiteral(": ") +
                                       QString::fromLocal8Bit(std::strerror(EISDIR)));
}

// The main window's preview keeps one window, so the zoom chosen stays.
TEST_F(PrintUiTest, ThePreviewWindowAndItsZoomAreKept) {
    QWidget owner;
    TComputationSnapshot result = std::make_shared<const TComputationResult>(Result(4));
    const auto closeSoon = [] {
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
    };
    closeSoon();
    ShowReportPreview(&owner, result);
    auto *form = owner.findChild<TPrintPreviewForm *>();
    ASSERT_NE(form, nullptr);
    form->mniScaleClick(2);
    closeSoon();
    ShowReportPreview(&owner, result);
    EXPECT_EQ(owner.findChildren<TPrintPreviewForm *>().size(), 1);
    EXPECT_EQ(form->FScaleIndex, 2);
}

// The PDF is offered in the document's folder, else in the folder last used.
TEST_F(PrintUiTest, SaveAsPdfStartsInTheDocumentsFolderElseTheLastOne) {
    const QString settings = QDir::homePath() + QStringLiteral("/.tessarovinda.ini");
    const QString last = dir.filePath(QStringLiteral("last"));
    const QString surveys = dir.filePath(QStringLiteral("surveys"));
    ASSERT_TRUE(QDir().mkpath(last) && QDir().mkpath(surveys));
    QFile document(surveys + QStringLiteral("/loop7.trv"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    QSettings(settings, QSettings::IniFormat).setValue(QStringLiteral("LastFolder"), last);
    struct Case {
        const char *name;
        std::string fileName;
        QString expected;
    };
    const Case cases[] = {
        {"document", document.fileName().toStdString(), surveys + QStringLiteral("/loop7.pdf")},
        {"untitled", "", last + QStringLiteral("/report.pdf")},
    };
    TPrintPreviewForm form(nullptr, SettingsPath());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TComputationResult result = Result(3);
        result.Settings.FileName = c.fileName;
        form.Preview(result);
        form.tbtSavePdfClick(); // cancelled: no path
        EXPECT_EQ(prompts.suggested, c.expected);
    }
    QSettings(settings, QSettings::IniFormat).remove(QStringLiteral("LastFolder"));
}

TEST_F(PrintUiTest, ThePreviewOpensWhereItWasLastLeft) {
    const QString settings = QDir::homePath() + QStringLiteral("/.tessarovinda.ini");
    TComputationSnapshot result = std::make_shared<const TComputationResult>(Result(4));
    const QRect left(90, 60, 640, 480);
    QRect shown;
    const auto closeSoon = [](const std::function<void(QWidget &)> &before) {
        QTimer::singleShot(0, [before] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                before(*modal);
                modal->close();
            }
        });
    };
    closeSoon([&](QWidget &preview) { preview.setGeometry(left); });
    ShowReportPreview(nullptr, result);
    closeSoon([&](QWidget &preview) { shown = preview.geometry(); });
    ShowReportPreview(nullptr, result);
    QSettings(settings, QSettings::IniFormat).remove(QStringLiteral("Windows"));
    EXPECT_EQ(shown, left);
}

} // namespace
} // namespace tess
