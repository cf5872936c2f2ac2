#include "print/PageSetupForm.h"

#include "print/PrintPrompts.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tess {

namespace {

QRadioButton *Radio(const QString &caption, int tag, QWidget *parent) {
    auto *button = new QRadioButton(caption, parent);
    button->setProperty("tag", tag);
    return button;
}

// Checks the button of container whose tag is value; none for -1.
void CheckTag(QWidget *container, int value) {
    for (QRadioButton *b : container->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
        b->setAutoExclusive(false);
        b->setChecked(b->property("tag").toInt() == value);
        b->setAutoExclusive(true);
    }
}

QFrame *PaperShape(int width, int height, QWidget *parent) {
    auto *shape = new QFrame(parent);
    shape->setFixedSize(width, height);
    shape->setFrameShape(QFrame::Box);
    shape->setStyleSheet(QStringLiteral("background: white; border: 2px solid #4a5563;"));
    return shape;
}

} // namespace

TPageSetupForm::TPageSetupForm(QWidget *parent, const QString &settingsPath)
    : QDialog(parent), FSettingsPath(settingsPath) {
    setWindowTitle(tr("Page Setup"));
    QFont formFont(QStringLiteral("Tahoma"));
    formFont.setPointSize(9);
    setFont(formFont);

    PageMarginGroup = new QGroupBox(tr("Margin"), this);
    InchBut = Radio(tr("Inches"), muInches, PageMarginGroup);
    CentBut = Radio(tr("Centimeters"), muCentimeters, PageMarginGroup);
    LeftEdit = new QLineEdit(PageMarginGroup);
    RightEdit = new QLineEdit(PageMarginGroup);
    TopEdit = new QLineEdit(PageMarginGroup);
    BotEdit = new QLineEdit(PageMarginGroup);
    auto *margins = new QGridLayout(PageMarginGroup);
    margins->addWidget(InchBut, 0, 0);
    margins->addWidget(CentBut, 0, 1);
    const std::pair<const char *, QLineEdit *> marginEdits[] = {{QT_TR_NOOP("Left margin"), LeftEdit},
                                                                {QT_TR_NOOP("Right margin"), RightEdit},
                                                                {QT_TR_NOOP("Top margin"), TopEdit},
                                                                {QT_TR_NOOP("Bottom margin"), BotEdit}};
    int row = 1;
    for (const auto &[caption, edit] : marginEdits) {
        margins->addWidget(new QLabel(tr(caption), PageMarginGroup), row, 0);
        margins->addWidget(edit, row++, 1);
    }

    PageOrientGroup = new QGroupBox(tr("Paper orientation"), this);
    PortBut = Radio(tr("Portrait"), poPortrait, PageOrientGroup);
    LandBut = Radio(tr("Landscape"), poLandscape, PageOrientGroup);
    PortShape = PaperShape(34, 46, PageOrientGroup);
    LandShape = PaperShape(46, 34, PageOrientGroup);
    AutoOrientBox = new QCheckBox(tr("Landscape for a table too wide"), PageOrientGroup);
    AutoOrientBox->setToolTip(tr("Off: the paper lies as chosen, and a wide table is printed "
                                             "smaller or on further pages of columns"));
    auto *orientation = new QGridLayout(PageOrientGroup);
    orientation->addWidget(PortBut, 0, 0);
    orientation->addWidget(LandBut, 1, 0);
    orientation->addWidget(PortShape, 0, 1, 2, 1, Qt::AlignCenter);
    orientation->addWidget(LandShape, 0, 2, 2, 1, Qt::AlignCenter);
    orientation->addWidget(AutoOrientBox, 2, 0, 1, 3);
    connect(PortBut, &QRadioButton::clicked, this, &TPageSetupForm::PortButClick);
    connect(LandBut, &QRadioButton::clicked, this, &TPageSetupForm::PortButClick);

    auto *pageNumGroup = new QGroupBox(tr("Page number"), this);
    Panel1 = new QWidget(pageNumGroup);
    PageBotBut = Radio(tr("Footer"), pnBottom, Panel1);
    PageTopBut = Radio(tr("Header"), pnTop, Panel1);
    PageNoneBut = Radio(tr("None"), pnNone, Panel1);
    auto *panel1 = new QHBoxLayout(Panel1);
    panel1->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : {PageBotBut, PageTopBut, PageNoneBut})
        panel1->addWidget(w);
    Panel2 = new QWidget(pageNumGroup);
    PageLeftBut = Radio(tr("Left"), taLeftJustify, Panel2);
    PageRightBut = Radio(tr("Right"), taRightJustify, Panel2);
    PageCenterBut = Radio(tr("Center"), taCenter, Panel2);
    auto *panel2 = new QHBoxLayout(Panel2);
    panel2->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : {PageLeftBut, PageRightBut, PageCenterBut})
        panel2->addWidget(w);
    PageNumEdit = new QLineEdit(pageNumGroup);
    PageNumFontBut = new QPushButton(tr("Font..."), pageNumGroup);
    auto *pageNum = new QGridLayout(pageNumGroup);
    pageNum->addWidget(Panel1, 0, 0, 1, 2);
    pageNum->addWidget(Panel2, 1, 0, 1, 2);
    pageNum->addWidget(new QLabel(tr("format (%d = Page)"), pageNumGroup), 2, 0, 1, 2);
    pageNum->addWidget(PageNumEdit, 3, 0);
    pageNum->addWidget(PageNumFontBut, 3, 1);
    connect(PageNumFontBut, &QPushButton::clicked, this, &TPageSetupForm::PageNumFontButClick);

    // The header and footer groups are alike.
    auto titleGroup = [this](const QString &caption, QLineEdit *&edit, QLineEdit *&margin,
                             QRadioButton *&left, QRadioButton *&center, QRadioButton *&right,
                             QPushButton *&fontBut) {
        auto *group = new QGroupBox(caption, this);
        edit = new QLineEdit(group);
        margin = new QLineEdit(group);
        left = Radio(tr("Left"), taLeftJustify, group);
        center = Radio(tr("Center"), taCenter, group);
        right = Radio(tr("Right"), taRightJustify, group);
        fontBut = new QPushButton(tr("Font..."), group);
        auto *grid = new QGridLayout(group);
        grid->addWidget(new QLabel(tr("Title"), group), 0, 0);
        grid->addWidget(edit, 0, 1, 1, 3);
        grid->addWidget(new QLabel(tr("Margin"), group), 1, 0);
        grid->addWidget(margin, 1, 1);
        grid->addWidget(fontBut, 1, 3);
        grid->addWidget(left, 2, 1);
        grid->addWidget(center, 2, 2);
        grid->addWidget(right, 2, 3);
        return group;
    };
    HeaderGroup = titleGroup(tr("Header Title"), HeaderEdit, HdrMarginEdit, HdrLeftBut,
                             HdrCenterBut, HdrRightBut, HdrFontBut);
    FooterGroup = titleGroup(tr("Footer Title"), FooterEdit, FtrMarginEdit, FtrLeftBut,
                             FtrCenterBut, FtrRightBut, FtrFontBut);
    connect(HdrFontBut, &QPushButton::clicked, this, &TPageSetupForm::HdrFontButClick);
    connect(FtrFontBut, &QPushButton::clicked, this, &TPageSetupForm::FtrFontButClick);

    PrinterSetupBut = new QPushButton(tr("Printer setup..."), this);
    OKBut = new QPushButton(tr("OK"), this);
    CancelBut = new QPushButton(tr("Cancel"), this);
    OKBut->setDefault(true);
    connect(PrinterSetupBut, &QPushButton::clicked, this, &TPageSetupForm::PrinterSetupButClick);
    connect(OKBut, &QPushButton::clicked, this, &TPageSetupForm::OKButClick);
    connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(PageMarginGroup, 0, 0);
    grid->addWidget(PageOrientGroup, 0, 1);
    grid->addWidget(pageNumGroup, 1, 0, 1, 2);
    grid->addWidget(HeaderGroup, 2, 0);
    grid->addWidget(FooterGroup, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(PrinterSetupBut);
    buttons->addStretch();
    buttons->addWidget(OKBut);
    buttons->addWidget(CancelBut);
    grid->addLayout(buttons, 3, 0, 1, 2);

    SetSettings(TPageSettings::Load(FSettingsPath));
}

TPageSetupForm::~TPageSetupForm() = default;

QPageSize TPageSetupForm::Paper() const {
    return FPaper ? *FPaper : ReportPrinter().pageLayout().pageSize();
}

void TPageSetupForm::OKButClick() {
    const TPageSettings settings = Settings();
    // Margins that cannot be laid out are refused here, before they reach
    // the report or the settings file.
    const QString problem = settings.MarginProblem(Paper());
    if (!problem.isEmpty()) {
        PrintPrompts().ShowMessage(this, problem);
        return;
    }
    if (!settings.Save(FSettingsPath))
        PrintPrompts().ShowMessage(this, tr("The page settings could not be stored in ") +
                                             FSettingsPath);
    Form_To_Data();
    accept();
}

void TPageSetupForm::PrinterSetupButClick() {
    // The printer dialog opens with the margins and orientation as typed
    // here; what is chosen there shows here (the later choice wins).
    TPageSettings settings = Settings();
    if (!RunPrinterSetup(this, settings))
        return;
    CheckTag(PageOrientGroup, settings.Orientation);
    LeftEdit->setText(settings.LeftEdit);
    TopEdit->setText(settings.TopEdit);
    RightEdit->setText(settings.RightEdit);
    BotEdit->setText(settings.BotEdit);
    PortButClick();
}

int TPageSetupForm::Execute() {
    return PrintPrompts().ExecPageSetup(*this);
}

TPageSettings TPageSetupForm::Settings() const {
    TPageSettings s;
    s.MarginUnit = ChkBoxToEnum(PageMarginGroup);
    s.LeftEdit = LeftEdit->text();
    s.RightEdit = RightEdit->text();
    s.TopEdit = TopEdit->text();
    s.BotEdit = BotEdit->text();
    s.Orientation = PortBut->isChecked() ? poPortrait : poLandscape;
    s.AutoOrientation = AutoOrientBox->isChecked();
    s.PageNumPosition = ChkBoxToEnum(Panel1);
    s.PageNumAlign = ChkBoxToEnum(Panel2);
    s.PageNumEdit = PageNumEdit->text();
    s.PageNumFont = PageNumFontDialog;
    s.PageNumFontCaption = PageNumFontBut->text();
    s.HeaderEdit = HeaderEdit->text();
    s.HdrMarginEdit = HdrMarginEdit->text();
    s.HeaderAlign = ChkBoxToEnum(HeaderGroup);
    s.HeaderFont = HeaderFontDialog;
    s.HdrFontCaption = HdrFontBut->text();
    s.FooterEdit = FooterEdit->text();
    s.FtrMarginEdit = FtrMarginEdit->text();
    s.FooterAlign = ChkBoxToEnum(FooterGroup);
    s.FooterFont = FooterFontDialog;
    s.FtrFontCaption = FtrFontBut->text();
    return s;
}

void TPageSetupForm::SetSettings(const TPageSettings &s) {
    CheckTag(PageMarginGroup, s.MarginUnit);
    LeftEdit->setText(s.LeftEdit);
    RightEdit->setText(s.RightEdit);
    TopEdit->setText(s.TopEdit);
    BotEdit->setText(s.BotEdit);
    CheckTag(PageOrientGroup, s.Orientation);
    AutoOrientBox->setChecked(s.AutoOrientation);
    CheckTag(Panel1, s.PageNumPosition);
    CheckTag(Panel2, s.PageNumAlign);
    PageNumEdit->setText(s.PageNumEdit);
    PageNumFontDialog = s.PageNumFont;
    PageNumFontBut->setText(s.PageNumFontCaption);
    HeaderEdit->setText(s.HeaderEdit);
    HdrMarginEdit->setText(s.HdrMarginEdit);
    CheckTag(HeaderGroup, s.HeaderAlign);
    HeaderFontDialog = s.HeaderFont;
    HdrFontBut->setText(s.HdrFontCaption);
    FooterEdit->setText(s.FooterEdit);
    FtrMarginEdit->setText(s.FtrMarginEdit);
    CheckTag(FooterGroup, s.FooterAlign);
    FooterFontDialog = s.FooterFont;
    FtrFontBut->setText(s.FtrFontCaption);
    // The picture shows the restored orientation, not the initial one.
    PortButClick();
}

void TPageSetupForm::Form_To_Data() {
    if (FDrawOptions)
        Settings().ApplyTo(*FDrawOptions);
}

int TPageSetupForm::ChkBoxToEnum(const QWidget *container) {
    int value = -1;
    for (const QRadioButton *b : container->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        if (b->isChecked())
            value = b->property("tag").toInt();
    return value;
}

void TPageSetupForm::PortButClick() {
    PortShape->setVisible(PortBut->isChecked());
    LandShape->setVisible(!PortBut->isChecked());
}

void TPageSetupForm::FontToBut(const QFont &font, QPushButton *button, QFont &dialogFont) {
    dialogFont = font;
    button->setText(FontButtonCaption(font));
}

void TPageSetupForm::DoFontDlg(QPushButton *button, QFont &dialogFont) {
    if (const std::optional<QFont> chosen = PrintPrompts().ChooseFont(this, dialogFont))
        FontToBut(*chosen, button, dialogFont);
}

} // namespace tess
