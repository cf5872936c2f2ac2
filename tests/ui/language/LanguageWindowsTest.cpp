// The windows in another language. A pseudo-translation marks every text it
// is asked for; a text a window shows unmarked bypassed the translation. Then
// View -> Language with the real files: a choice applies at once to the open
// window and is kept, Standard gives back exactly the texts of before, and a
// missing file says where it was looked for.

#include "tests/ui/main/MainWindowTestSupport.h"

#include "core/Translation.h"
#include "plot/PlotTraverse.h"
#include "print/PageSetupForm.h"
#include "print/PrintPreviewForm.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/AdjustmentDialog.h"
#include "ui/dialogs/Configurations.h"
#include "ui/dialogs/MRUMenuManager.h"
#include "ui/dialogs/ProjInfoDialog.h"
#include "ui/dialogs/UTMDialog.h"
#include "ui/main/StatusPanels.h"
#include "ui/windows/ManualWindow.h"
#include "ui/windows/ReductionReport.h"
#include "widgets/Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <map>
#include <string>
#include <utility>

namespace tess::test {
namespace {

const QString Open = QStringLiteral("\u27e6");
const QString Close = QStringLiteral("\u27e7");

// Marks every text: "⟦text⟧".
class TPseudoTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override {
        return source == nullptr || *source == '\0' ? QString() : Open + QString::fromUtf8(source) + Close;
    }
};

// As the program's translator does for the core: each text kept once made.
const char *PseudoText(const char *context, const char *source) {
    static std::map<std::pair<std::string, std::string>, QByteArray> kept;
    auto [place, added] = kept.try_emplace({context, source});
    if (added)
        place->second = QCoreApplication::translate(context, source).toUtf8();
    return place->second.constData();
}

// The pseudo-translation in force while it lives, for the windows and the
// texts made in core/.
class TPseudoTranslation {
public:
    TPseudoTranslation() {
        QCoreApplication::installTranslator(&FTranslator);
        SetTranslateFunction(&PseudoText);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    ~TPseudoTranslation() {
        QCoreApplication::removeTranslator(&FTranslator);
        SetTranslateFunction(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

private:
    TPseudoTranslator FTranslator;
};

// A text a person reads: it holds a word of two letters or more (numbers,
// ratios, units such as "m." and symbols are the same in every language).
bool IsWords(const QString &text) {
    static const QRegularExpression letter(QStringLiteral("[A-Za-z\u0e00-\u0e7f]{2}"));
    return text.contains(letter);
}

struct TShownText {
    std::string Where;
    QString Text;
};

// Every fixed text of window and its children: title, menus and actions,
// labels, buttons, group boxes, tabs, tool tips, hints of line edits, the
// items of combo boxes (but those of data, which are names) and table
// captions.
std::vector<TShownText> ShownTexts(QWidget &window, const std::vector<const QComboBox *> &dataLists = {}) {
    std::vector<TShownText> texts;
    auto add = [&texts](const QObject *where, const char *what, const QString &text) {
        if (IsWords(text))
            texts.push_back(
                {(where->metaObject()->className() + (u' ' + where->objectName())).toStdString() + " " + what,
                 text});
    };
    add(&window, "title", window.windowTitle());
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets.prepend(&window);
    for (const QWidget *widget : widgets) {
        // The status bar holds the last command's message, not a fixed text.
        if (qobject_cast<const TStatusPanel *>(widget))
            continue;
        add(widget, "tool tip", widget->toolTip());
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            add(widget, "text", button->text());
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            add(widget, "text", label->text());
        if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            add(widget, "title", group->title());
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            add(widget, "hint", edit->placeholderText());
        if (const auto *menu = qobject_cast<const QMenu *>(widget))
            add(widget, "title", menu->title());
        if (const auto *tabs = qobject_cast<const QTabWidget *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                add(widget, "tab", tabs->tabText(i));
        if (const auto *list = qobject_cast<const QComboBox *>(widget);
            list && std::find(dataLists.begin(), dataLists.end(), list) == dataLists.end())
            for (int i = 0; i < list->count(); ++i)
                add(widget, "item", list->itemText(i));
        if (const auto *table = qobject_cast<const QTableWidget *>(widget))
            for (int i = 0; i < table->columnCount(); ++i)
                if (const QTableWidgetItem *item = table->horizontalHeaderItem(i))
                    add(widget, "caption", item->text());
    }
    for (const QAction *action : window.findChildren<QAction *>()) {
        // Recent files are paths; the languages are named in themselves; the
        // toolbar's own action is never shown (its context menu is off).
        const auto *toolBar = qobject_cast<const QToolBar *>(action->parent());
        if (action->isSeparator() || qobject_cast<const TRecentMenuItem *>(action) ||
            (toolBar && toolBar->toggleViewAction() == action) ||
            action->text() == QLatin1String("English") || action->text() == QStringLiteral("ไทย"))
            continue;
        add(action, "text", action->text());
    }
    return texts;
}

// Every shown text marked, except those in exempt (texts that are no words of
// the program: its name with the version, a document's name).
void ExpectTranslated(QWidget &window, const std::vector<const QComboBox *> &dataLists = {},
                      const QStringList &exempt = {}) {
    const std::vector<TShownText> texts = ShownTexts(window, dataLists);
    EXPECT_FALSE(texts.empty()) << window.metaObject()->className();
    for (const TShownText &shown : texts) {
        if (exempt.contains(shown.Text))
            continue;
        EXPECT_TRUE(shown.Text.contains(Open))
            << window.metaObject()->className() << ": " << shown.Where << " \"" << shown.Text.toStdString()
            << "\" bypasses the translation";
    }
}

class LanguageWindowsTest : public MainWindowTest {
protected:
    LanguageWindowsTest() {
        Settings = std::make_unique<TConfigurations>(TempPath(QStringLiteral("settings.ini")),
                                                     QStringLiteral("/opt/x"));
        Window->SetConfigurations(Settings.get());
    }
    ~LanguageWindowsTest() override {
        SetLanguage(TLanguage::Standard);
        SetTranslationFolders({});
    }
    std::unique_ptr<TConfigurations> Settings;
};

TEST_F(LanguageWindowsTest, EveryTextTheWindowsShowGoesThroughTheTranslation) {
    PasteExample();
    Compute();
    // Made in the standard texts: these must follow the change as they stand.
    Window->TbtSummaryClick();
    TfrmManual manual;
    TReductionReportWindow reduction(nullptr);

    TPseudoTranslation pseudo;
    const QString title = Window->windowTitle();
    ExpectTranslated(*Window, {}, {title});
    for (int column = 0; column < 7; ++column)
        EXPECT_TRUE(QString::fromStdString(Grid().Table().CellText(column, 0)).contains(Open))
            << "input table caption " << column;
    ExpectTranslated(manual);
    ExpectTranslated(reduction);

    int shown = 0;
    Prompts.OnProjectInfo = [&](TfrmProjInfo &form, TTessarovindaInfoHeaderPackedEx &, bool &) {
        ExpectTranslated(form);
        ++shown;
    };
    Prompts.OnUTMSettings = [&](TfrmUTM &form, TDatumInfo &, TUTMProjectionPacked &) {
        ExpectTranslated(form, {form.cmbDatum, form.cmbEllipsoid});
        ++shown;
        return false;
    };
    Prompts.OnAdjustmentSettings = [&](TfrmAdjustment &form, TAdjustmentSettings &, TClosureStandard &) {
        ExpectTranslated(form, {form.cmbStandard});
        ++shown;
        return false;
    };
    Window->TbtMainInfoClick();
    Window->TbtUTMClick();
    Window->MnuAdjustmentClick();
    EXPECT_EQ(shown, 3);

    Window->TbtSummaryClick();
    ASSERT_NE(Window->SummaryDialog(), nullptr);
    ExpectTranslated(*Window->SummaryDialog());
    Window->MnuHelpAboutClick();
    auto *about = Window->findChild<TfrmAboutBox *>();
    ASSERT_NE(about, nullptr);
    ExpectTranslated(*about);
    for (const QString &line : about->Credits())
        EXPECT_TRUE(!IsWords(line) || line.contains(Open) || line.startsWith(QLatin1String("https://")) ||
                    line == QLatin1String("#Tessarovinda"))
            << line.toStdString();

    // The log is the computation's: computed again, its fixed words follow.
    Compute();
    Window->TbtMemoClick();
    ASSERT_NE(Window->CalcMemoBox(), nullptr);
    ExpectTranslated(*Window->CalcMemoBox()->Dialog());
    for (const std::string &line : Window->LogLines()) {
        const QString text = QString::fromStdString(line);
        EXPECT_TRUE(!IsWords(text) || text.contains(Open)) << "log: " << line;
    }

    Window->MnuGeographicClick();
    auto *geographic = Window->findChild<QDialog *>(QStringLiteral("frmGeographic"));
    ASSERT_NE(geographic, nullptr);
    ExpectTranslated(*geographic);
    geographic->close();

    TPageSetupForm pageSetup(nullptr, TempPath(QStringLiteral("print.ini")));
    ExpectTranslated(
        pageSetup, {},
        {pageSetup.PageNumFontBut->text(), pageSetup.HdrFontBut->text(), pageSetup.FtrFontBut->text()});
    TPrintPreviewForm preview(nullptr, TempPath(QStringLiteral("print.ini")));
    preview.Preview(*Window->LastResult());
    ExpectTranslated(preview);
    plot::TfrmPlotTraverse plotWindow;
    ExpectTranslated(plotWindow);
}

// The texts the main window shows, in the order ShownTexts finds them.
QStringList WindowTexts(TfrmMain &window) {
    QStringList texts;
    for (const TShownText &shown : ShownTexts(window))
        texts << shown.Text;
    for (const QToolButton *button : window.findChildren<QToolButton *>())
        texts << window.StatusText(button);
    return texts;
}

TEST_F(LanguageWindowsTest, AChosenLanguageAppliesAtOnceIsKeptAndStandardGivesBackTodaysTexts) {
    SetTranslationFolders({QStringLiteral(TESS_TRANSLATIONS_DIR)});
    PasteExample();
    const QStringList standard = WindowTexts(*Window);
    const QString statusTip = Window->StatusText(Window->tbtMainNew);
    ASSERT_TRUE(statusTip.contains(QRegularExpression(QStringLiteral("[\u0e00-\u0e7f]"))))
        << "the standard status tips are Thai";

    const bool modified = Window->Modified();
    const bool canUndo = Grid().Table().CanUndo();
    Window->mnuViewLanguages[2]->trigger();
    EXPECT_EQ(CurrentLanguage(), TLanguage::Thai);
    // The captions are rewritten; the document and its edits are not touched.
    EXPECT_EQ(Window->Modified(), modified);
    EXPECT_EQ(Grid().Table().CanUndo(), canUndo);
    EXPECT_TRUE(Window->mnuViewLanguages[2]->isChecked());
    EXPECT_EQ(Window->mnuFile->title(), QCoreApplication::translate("tess::TfrmMain", "&File"));
    EXPECT_NE(Window->mnuFile->title(), QStringLiteral("&File"));
    EXPECT_EQ(QString::fromStdString(Grid().Table().CellText(1, 0)),
              QCoreApplication::translate("tess::TTableLayout", "Station"));
    EXPECT_EQ(QSettings(Settings->ConfigFilePath, QSettings::IniFormat).value(QStringLiteral("Language")),
              QStringLiteral("th"));

    Window->mnuViewLanguages[1]->trigger();
    EXPECT_EQ(CurrentLanguage(), TLanguage::English);
    EXPECT_EQ(Window->mnuFile->title(), QStringLiteral("&File"));
    const QString englishTip = Window->StatusText(Window->tbtMainNew);
    EXPECT_NE(englishTip, statusTip);
    EXPECT_FALSE(englishTip.contains(QRegularExpression(QStringLiteral("[\u0e00-\u0e7f]"))))
        << englishTip.toStdString();
    EXPECT_EQ(QSettings(Settings->ConfigFilePath, QSettings::IniFormat).value(QStringLiteral("Language")),
              QStringLiteral("en"));

    Window->mnuViewLanguages[0]->trigger();
    EXPECT_EQ(CurrentLanguage(), TLanguage::Standard);
    EXPECT_EQ(WindowTexts(*Window), standard);
    EXPECT_EQ(QSettings(Settings->ConfigFilePath, QSettings::IniFormat).value(QStringLiteral("Language")),
              QStringLiteral("standard"));
}

TEST_F(LanguageWindowsTest, AMissingTranslationSaysWhereItLookedAndKeepsTheLanguage) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    SetTranslationFolders({empty.path()});
    const QString before = Window->mnuFile->title();

    Window->mnuViewLanguages[2]->trigger();

    EXPECT_EQ(CurrentLanguage(), TLanguage::Standard);
    EXPECT_TRUE(Window->mnuViewLanguages[0]->isChecked());
    EXPECT_EQ(Window->mnuFile->title(), before);
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_TRUE(Prompts.Messages().front().contains(QStringLiteral("tessarovinda_th.qm")));
    EXPECT_TRUE(Prompts.Messages().front().contains(empty.path()));
    EXPECT_EQ(Settings->Language, QStringLiteral("standard"));
}

} // namespace
} // namespace tess::test
