// The main window as it starts: menus, toolbar, status bar and caption.
#include "tests/ui/main/MainWindowTestSupport.h"

#include "results/PrintOutSpreadSheet.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/main/StatusPanels.h"
#include "ui/main/StoredToolbarImages.h"
#include "ui/windows/ManualWindow.h"

#include <QAction>
#include <QEnterEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace tess;
using namespace tess::test;

namespace {

using WindowLayoutTest = MainWindowTest;

TEST_F(WindowLayoutTest, StartsAsAnEmptyNewDocument) {
    EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75"));
    EXPECT_TRUE(Window->FileName().isEmpty());
    EXPECT_FALSE(Window->Modified());
    EXPECT_FALSE(Window->Computed());
    EXPECT_FALSE(Window->SaveCancelled());
    EXPECT_EQ(Window->PageControl1->currentWidget(), Window->TabSheet1);
    EXPECT_EQ(Window->PageControl1->tabText(0), QStringLiteral("Input table"));
    EXPECT_EQ(Window->PageControl1->tabText(1), QStringLiteral("Computation table"));
    EXPECT_TRUE(Window->LogLines().empty());
    EXPECT_EQ(Window->LastResult(), nullptr);
    EXPECT_EQ(Window->CalcStrings(), nullptr);
    for (int index = 0; index < TfrmMain::StatusPanelCount; ++index)
        EXPECT_TRUE(Window->PanelText(index).isEmpty());
    // The caption row of the input table is in view.
    EXPECT_EQ(Window->TravGrid()->TopRow(), 0);
    // Typing at start goes into the input table.
    EXPECT_EQ(Window->focusWidget(), Window->TravGrid());
    EXPECT_EQ(Window->AppHeader().Version.Str(), "2.75");
    EXPECT_EQ(Window->AppHeader().Signature.Str(), "2001 by Quennelvorastin");
}

// The button list runs in the order the buttons were added, not in screen
// order; positions 8 to 16 are the result commands.
TEST_F(WindowLayoutTest, ButtonListOrderAndTheResultCommandsAtStart) {
    TfrmMain &w = *Window;
    const std::vector<QWidget *> buttons = {
        w.tbtMainNew,      w.tbtMainOpen, w.tbtMainSave,  nullptr,           w.tbtMainInfo,       nullptr,
        w.tbtUTM,          w.tbtMainCalc, w.tbtMemo,      w.tbtSummary,      w.tbtViewPlot,       nullptr,
        w.tbtPrintPreview, nullptr,       w.tbtLinkExcel, w.tbtPrinterSetup, w.tbtSavespreadsheet};
    ASSERT_EQ(buttons.size(), static_cast<std::size_t>(TfrmMain::ButtonListCount));
    for (int position = 0; position < TfrmMain::ButtonListCount; ++position) {
        QWidget *item = w.ButtonListItem(position);
        ASSERT_NE(item, nullptr) << "position " << position;
        if (buttons[position])
            EXPECT_EQ(item, buttons[position]) << "position " << position;
        else
            EXPECT_EQ(qobject_cast<QToolButton *>(item), nullptr) << "separator expected at " << position;
        EXPECT_EQ(item->isEnabled(), position < TfrmMain::FirstResultCommand) << "position " << position;
    }

    // Screen order, separators as null.
    const std::vector<QWidget *> screenOrder = {
        w.tbtMainNew,      w.tbtMainOpen,     w.tbtMainSave, nullptr,
        w.tbtMainInfo,     nullptr,           w.tbtUTM,      w.tbtMainCalc,
        w.tbtMemo,         w.tbtSummary,      w.tbtViewPlot, nullptr,
        w.tbtPrinterSetup, w.tbtPrintPreview, nullptr,       w.tbtSavespreadsheet,
        w.tbtLinkExcel};
    const QList<QAction *> actions = w.tlbMain->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(screenOrder.size()));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (screenOrder[i])
            EXPECT_EQ(w.tlbMain->widgetForAction(actions[i]), screenOrder[i]) << "slot " << i;
        else
            EXPECT_TRUE(actions[i]->isSeparator()) << "slot " << i;
    }
}

struct TButtonCase {
    QToolButton *TfrmMain::*Button;
    const char *Hint;
    const char *StatusText;
};

const TButtonCase ButtonCases[] = {
    {&TfrmMain::tbtMainNew, "Create new traverse file", "สร้างไฟล์วงรอบใหม่"},
    {&TfrmMain::tbtMainOpen, "Open traverse file ...", "เปิดไฟล์ข้อมูลวงรอบ..."},
    {&TfrmMain::tbtMainSave, "Save traverse file", "จัดเก็บข้อมูลวงรอบ..."},
    {&TfrmMain::tbtMainInfo, "Input project information and traverse settings...",
     "แก้ไขข้อมูลวงรอบ ชื่อโครงการ วันที่สำรวจ หมุดออกงานและหมุดบรรจบ"},
    {&TfrmMain::tbtUTM, "UTM settings...", "ตั้งค่า UTM Projection"},
    {&TfrmMain::tbtMainCalc, "Calculate traverse...",
     "คำนวณและปรับแก้ข้อมูลวงรอบ (ข้อควรจำ ต้องมีสถานีมากกว่า 5 สถานี)"},
    {&TfrmMain::tbtMemo, "View result of traverse computation...", "ตรวจสอบรายการการคำนวณวงรอบที่ผ่านมา"},
    {&TfrmMain::tbtSummary, "Check result and error...", "ตรวจสอบผลลัพธ์รายการคำนวณว่าอยู่ในเกณฑ์หรือไม่"},
    {&TfrmMain::tbtViewPlot, "Traverse plot...", "สร้างแผนที่เพื่อแสดงวงรอบ"},
    {&TfrmMain::tbtPrinterSetup, "Printer setup...", "ตั้งค่าเครื่องพิมพ์"},
    {&TfrmMain::tbtPrintPreview, "Print preview...", "ตรวจดูผลลัพธ์ก่อนจัดพิมพ์"},
    {&TfrmMain::tbtSavespreadsheet, "Save to spread sheet", "จัดเก็บไฟล์ในรูปแบบ Excel, LibreOffice หรือ  CSV"},
    {&TfrmMain::tbtLinkExcel, "Open computation result in spreadsheet program",
     "เชื่อมต่อ Microsoft Excel เพื่อจัดส่งผลลัพธ์รายการคำนวณออกไปแสดงผล"},
};

// Moving onto a button, enabled or not, writes its status text into panel 1,
// where it stays after the mouse has left the toolbar.
TEST_F(WindowLayoutTest, HoverWritesEachButtonsStatusTextIntoPanelOne) {
    Window->show();
    for (const TButtonCase &c : ButtonCases) {
        QToolButton *button = (*Window).*c.Button;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.Hint));
        const QPointF inside(4, 4);
        QEnterEvent enter(inside, button->mapToGlobal(inside), button->mapToGlobal(inside));
        QCoreApplication::sendEvent(button, &enter);
        EXPECT_EQ(Window->PanelText(1), QString::fromUtf8(c.StatusText)) << c.Hint;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        QCoreApplication::sendEvent(Window->tlbMain, &leave);
        EXPECT_EQ(Window->PanelText(1), QString::fromUtf8(c.StatusText)) << c.Hint;
    }
    EXPECT_TRUE(Window->PanelText(0).isEmpty());
    EXPECT_TRUE(Window->PanelText(2).isEmpty());
}

struct TMenuCase {
    QAction *TfrmMain::*Item;
    const char *Caption;
    QKeySequence Shortcut;
};

TEST_F(WindowLayoutTest, MenuCaptionsAndShortcuts) {
    const TMenuCase cases[] = {
        {&TfrmMain::mnuFileNew, "New", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {&TfrmMain::mnuFileOpen, "Open...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {&TfrmMain::mnuFileSave, "Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {&TfrmMain::mnuFiveSaveAs, "Save As...", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)},
        {&TfrmMain::mnuFilePrint, "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {&TfrmMain::mnuFilePrintPreview, "Print pre&view...", {}},
        {&TfrmMain::mnuFileExit, "E&xit", {}},
        {&TfrmMain::mnuEditUndo, "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {&TfrmMain::mnuEditRedo, "Redo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {&TfrmMain::mnuEditCut, "Cut", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {&TfrmMain::mnuEditCopy, "Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {&TfrmMain::mnuEditPaste, "Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {&TfrmMain::mnuProjectInfo, "Project &Information ...", {}},
        {&TfrmMain::mnuProjectUTM, "&UTM settings...", {}},
        {&TfrmMain::mnuProjectAdjustment, "&Adjustment method...", {}},
        {&TfrmMain::mnuProjectCalc, "&Compute ...", QKeySequence(Qt::Key_F9)},
        {&TfrmMain::mnuProjectProjectInfo, "Computation &log ...", {}},
        {&TfrmMain::mnuProjectCalcResult, "Computation &result ...", {}},
        {&TfrmMain::mnuGeographic, "&Geographic coordinates ...", {}},
        {&TfrmMain::mnuProjectViewPlot, "Traverse &plot ...", {}},
        {&TfrmMain::mnuProjectLinkExcel, "&Open result in spreadsheet program", {}},
        {&TfrmMain::mnuSaveAsSpreadSheet, "&Save result to spreadsheet...", {}},
        {&TfrmMain::mnuExportPoints, "&Export points...", {}},
        {&TfrmMain::mnuHelpAbout, "About ...", {}},
    };
    for (const TMenuCase &c : cases) {
        QAction *item = (*Window).*c.Item;
        EXPECT_EQ(item->text(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(item->shortcut(), c.Shortcut) << c.Caption;
        // Menu items stay enabled while the result buttons are disabled.
        EXPECT_TRUE(item->isEnabled()) << c.Caption;
    }
    EXPECT_EQ(Window->mnuFile->title(), QStringLiteral("&File"));
    EXPECT_EQ(Window->mnuEdit->title(), QStringLiteral("&Edit"));
    EXPECT_EQ(Window->mnuProject->title(), QStringLiteral("&Traverse"));
    EXPECT_EQ(Window->mnuHelp->title(), QStringLiteral("&Help"));
    EXPECT_EQ(Window->mnuFileRecent->title(), QStringLiteral("Recent"));
    // Every Traverse command is reached by its own letter.
    QSet<QChar> letters;
    for (QAction *item : Window->mnuProject->actions()) {
        if (item->isSeparator())
            continue;
        const qsizetype amp = item->text().indexOf(u'&');
        ASSERT_GE(amp, 0) << item->text().toStdString();
        EXPECT_TRUE(!letters.contains(item->text().at(amp + 1).toLower())) << item->text().toStdString();
        letters.insert(item->text().at(amp + 1).toLower());
    }

    Window->mnuHelpAbout->trigger();
    EXPECT_EQ(Prompts.AboutShown, 1);
}

TEST_F(WindowLayoutTest, HelpShowsTheUserManualBesideTheWindow) {
    const QList<QAction *> help = Window->mnuHelp->actions();
    ASSERT_FALSE(help.isEmpty());
    QAction *manual = help.front();
    EXPECT_EQ(manual->text(), "User manual");
    EXPECT_EQ(manual->shortcut(), QKeySequence(QKeySequence::HelpContents));
    manual->trigger();
    auto *shown = Window->findChild<TfrmManual *>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal()) << "the manual stays open while the traverse is typed";
    EXPECT_GT(shown->Contents->topLevelItemCount(), 0);
    manual->trigger();
    EXPECT_EQ(Window->findChildren<TfrmManual *>().size(), 1);
}

TEST_F(WindowLayoutTest, TheComputationTableIsMadeWhenItsPageIsFirstShown) {
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    EXPECT_EQ(Window->TabSheet2->findChild<TPrintOutSpreadSheet *>(), nullptr) << "not made at start";
    ASSERT_EQ(QApplication::focusWidget(), Window->TravGrid());
    Window->PageControl1->setCurrentWidget(Window->TabSheet2);
    auto *table = Window->TabSheet2->findChild<TPrintOutSpreadSheet *>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table, Window->PrintOutSheet());
    EXPECT_TRUE(table->isVisible());
    // The focus goes from the input table to the computation table, which
    // then has its first cell current.
    EXPECT_EQ(QApplication::focusWidget(), table);
    EXPECT_EQ(table->Col(), 0);
    EXPECT_EQ(table->Row(), 0);
    EXPECT_EQ(table->gridRowCount(), TPrintOutSpreadSheet::InitialRowCount);
    EXPECT_TRUE(table->showsHeaders());
    // It fills its page, as the input table fills the other.
    QCoreApplication::processEvents();
    EXPECT_EQ(table->geometry(), Window->TabSheet2->rect());
    EXPECT_EQ(table->ComputationSheet().LineCount(), 0);
}

TEST(ToolbarImageList, ChosenByTheDisplayScaleRatio) {
    Application();
    for (const auto &[ratio, size] : {std::pair{1.0, 32}, {1.5, 32}, {2.0, 49}, {2.5, 65}, {3.5, 32}}) {
        TfrmMain window(nullptr, ratio);
        EXPECT_EQ(window.ToolbarIconSize(), size) << ratio;
        EXPECT_EQ(window.tbtMainNew->iconSize(), QSize(size, size)) << ratio;
    }
}

TEST(ToolbarImageList, StoredIconsAreTheDrawnOnesAndTheButtonsShowThem) {
    Application();
    // Every icon at every image-list size, pixel for pixel as drawn now: a
    // change to the drawing that the build did not store again fails here.
    for (int size : {imlTool32Size, imlTool48Size, imlTool64Size}) {
        for (int index = 0; index < ToolbarIconCount; ++index) {
            ASSERT_NE(StoredToolbarImage(index, size), nullptr) << index << " at " << size;
            const QImage drawn = ToolbarPixmap(index, size).toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(StoredToolbarPixmap(index, size).toImage().convertToFormat(QImage::Format_ARGB32), drawn)
                << index << " at " << size;
            EXPECT_EQ(StoredToolbarIcon(index).pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                      drawn)
                << index << " at " << size;
        }
    }
    // Sizes that are no image list's are drawn; bad indexes give nothing.
    EXPECT_EQ(StoredToolbarImage(0, 40), nullptr);
    EXPECT_EQ(StoredToolbarPixmap(0, 40).toImage(), ToolbarPixmap(0, 40).toImage());
    for (int index : {-1, ToolbarIconCount}) {
        EXPECT_EQ(StoredToolbarImage(index, imlTool32Size), nullptr);
        EXPECT_TRUE(StoredToolbarPixmap(index, imlTool32Size).isNull());
    }
    TfrmMain window;
    const QImage shown = window.tbtUTM->icon().pixmap(imlTool32Size).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, ToolbarPixmap(tiUTM, imlTool32Size).toImage().convertToFormat(QImage::Format_ARGB32));
}

// ---------------------------------------------------------------------------
// Status panels

QImage Blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

TEST(StatusPanelDrawing, EmptyTextPaintsNothing) {
    Application();
    for (int index = 0; index < 3; ++index) {
        QImage image = Blank({200, 27});
        {
            QPainter canvas(&image);
            DrawStatusPanel(canvas, index, QString(), QRect(10, 1, 150, 25), QFont());
        }
        EXPECT_EQ(image, Blank({200, 27})) << "panel " << index;
    }
}

TEST(StatusPanelDrawing, ColoursByPositionTextClippedToThePanel) {
    Application();
    const struct {
        int Index;
        QColor Background;
        QColor Text;
    } cases[] = {{0, QColor(192, 220, 192), QColor(0, 0, 0)},
                 {1, QColor(255, 230, 230), QColor(0, 128, 128)},
                 {2, QColor(243, 243, 173), QColor(0, 0, 0)}};
    const QRect rect(10, 1, 60, 25);
    for (const auto &c : cases) {
        QImage image = Blank({200, 27});
        {
            QPainter canvas(&image);
            canvas.setRenderHint(QPainter::TextAntialiasing, false);
            // Far longer than the panel: it must stop at the panel's edge.
            DrawStatusPanel(canvas, c.Index, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), rect,
                            QFont());
        }
        EXPECT_EQ(image.pixelColor(rect.left(), rect.top()), c.Background) << c.Index;
        EXPECT_EQ(image.pixelColor(rect.right(), rect.bottom()), c.Background) << c.Index;
        // The text starts 2 pixels in: the first columns and rows stay background.
        bool textSeen = false;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (image.pixelColor(x, y) == c.Text)
                    textSeen = true;
                if (x < rect.left() + 2 || y < rect.top() + 2) {
                    EXPECT_EQ(image.pixelColor(x, y), c.Background) << c.Index << " at " << x << "," << y;
                }
            }
        }
        EXPECT_TRUE(textSeen) << c.Index;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!rect.contains(x, y)) {
                    ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white))
                        << c.Index << " at " << x << "," << y;
                }
            }
        }
    }
    EXPECT_FALSE(StatusPanelStyle(0).Italic);
    EXPECT_FALSE(StatusPanelStyle(1).Italic);
    EXPECT_TRUE(StatusPanelStyle(2).Italic);
}

TEST_F(WindowLayoutTest, PanelTextsAreInArialNinePoint) {
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    const QFont arial = DesignFont(QStringLiteral("Arial"), 9);
    for (int index = 0; index < TfrmMain::StatusPanelCount; ++index) {
        TStatusPanel *panel = Window->StatusPanels[index];
        EXPECT_EQ(panel->font(), arial) << index;
        // The text is drawn in that font, as DrawStatusPanel draws it.
        Window->SetPanelText(index, QStringLiteral("Closing ratio 1 : 281722"));
        QImage expected(panel->size(), QImage::Format_ARGB32);
        expected.fill(Qt::transparent);
        {
            QPainter canvas(&expected);
            DrawStatusPanel(canvas, index, panel->Text(), panel->PanelRect(), arial);
        }
        const QImage shown = panel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QRect text = panel->PanelRect().adjusted(2, 2, -2, -2);
        EXPECT_EQ(shown.copy(text), expected.copy(text)) << index;
    }
    EXPECT_EQ(Window->StatusBar1->height(), 27);
}

TEST_F(WindowLayoutTest, APanelWithoutTextShowsNoPanelColour) {
    Window->show();
    TStatusPanel *panel = Window->StatusPanels[0];
    const QPoint inside = panel->PanelRect().center();
    EXPECT_NE(panel->grab().toImage().pixelColor(inside), QColor(192, 220, 192));
    Window->SetPanelText(0, QStringLiteral("x"));
    EXPECT_EQ(panel->grab().toImage().pixelColor(panel->PanelRect().bottomRight()), QColor(192, 220, 192));
}

} // namespace
