// The page setup dialog: margins and their unit, paper orientation, header
// and footer titles, the page number. Its controls are kept between runs in
// the page settings file (PageSettings.h): read when the dialog is made and
// written on OK only. OK refuses margins that cannot be laid out on the
// paper.
#pragma once

#include "print/DrawOptions.h"
#include "print/PageSettings.h"

#include <QDialog>
#include <QPageSize>

#include <optional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tess {

class TPageSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TPageSetupForm(QWidget *parent = nullptr,
                            const QString &settingsPath = DefaultPageSettingsPath());
    ~TPageSetupForm() override;

    // The drawing options the dialog writes into (not owned).
    TDrawOptions *FDrawOptions = nullptr;

    // Shows the dialog modally; QDialog::Accepted after OK.
    int Execute();
    // Writes the controls into the drawing options without showing anything.
    void GetDefaults() { Form_To_Data(); }
    void Form_To_Data();

    // The controls as stored values, and back.
    TPageSettings Settings() const;
    void SetSettings(const TPageSettings &settings);

    // The tag of the checked radio button among container's own children;
    // -1 when none is (the last checked one when several are).
    static int ChkBoxToEnum(const QWidget *container);

    QRadioButton *InchBut, *CentBut, *PortBut, *LandBut;
    QLineEdit *LeftEdit, *RightEdit, *TopEdit, *BotEdit;
    QFrame *PortShape, *LandShape;
    // Checked: a table too wide for portrait turns the page to landscape.
    QCheckBox *AutoOrientBox;
    QWidget *Panel1, *Panel2;
    QRadioButton *PageBotBut, *PageTopBut, *PageNoneBut, *PageLeftBut, *PageRightBut, *PageCenterBut;
    QLineEdit *PageNumEdit;
    QPushButton *PageNumFontBut;
    QGroupBox *PageMarginGroup, *PageOrientGroup, *HeaderGroup, *FooterGroup;
    QLineEdit *HeaderEdit, *HdrMarginEdit, *FooterEdit, *FtrMarginEdit;
    QRadioButton *HdrLeftBut, *HdrCenterBut, *HdrRightBut, *FtrLeftBut, *FtrCenterBut, *FtrRightBut;
    QPushButton *HdrFontBut, *FtrFontBut, *PrinterSetupBut, *OKBut, *CancelBut;

    // The fonts of the three font dialogs.
    QFont HeaderFontDialog, FooterFontDialog, PageNumFontDialog;

    void HdrFontButClick() { DoFontDlg(HdrFontBut, HeaderFontDialog); }
    void FtrFontButClick() { DoFontDlg(FtrFontBut, FooterFontDialog); }
    void PageNumFontButClick() { DoFontDlg(PageNumFontBut, PageNumFontDialog); }
    void PortButClick();
    // Checks the margins, stores the settings, writes the drawing options and
    // closes; a message instead for margins that cannot be used.
    void OKButClick();
    void PrinterSetupButClick();

    // The paper OK checks the margins against; the report printer's unless set.
    std::optional<QPageSize> FPaper;
    QPageSize Paper() const;

private:
    void DoFontDlg(QPushButton *button, QFont &dialogFont);
    static void FontToBut(const QFont &font, QPushButton *button, QFont &dialogFont);
    QString FSettingsPath;
};

} // namespace tess
