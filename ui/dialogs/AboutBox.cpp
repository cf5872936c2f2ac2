#include "ui/dialogs/AboutBox.h"

#include "ui/dialogs/DialogSupport.h"
#include "ui/dialogs/ScrollingText.h"
#include "ui/dialogs/VersionInfo.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tess {

namespace {

// Sizes at 96 pixels per inch, scaled to the screen like every other window.
const int PanelHeight = 36;
const int ButtonWidth = 75; // room for the caption at any of the scaled fonts
const int ButtonHeight = 24;
const int ButtonTop = 6;

} // namespace

TfrmAboutBox::TfrmAboutBox(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    FormCreate();
}

TfrmAboutBox::~TfrmAboutBox() {
    ScrollText->SetActive(false);
}

void TfrmAboutBox::FormCreate() {
    setFont(DesignFont(QStringLiteral("Tahoma"), 8));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    ScrollText = new TScrollingText(this);

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(PanelHeight);
    Panel1->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8));
    Button1 = new QPushButton(Panel1);
    Button1->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8));
    Button1->setFixedSize(ButtonWidth, ButtonHeight);
    Button1->setDefault(true);
    // The layout keeps the button centred in the panel whatever its width.
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, ButtonTop, 0, 0);
    panelLayout->addWidget(Button1, 0, Qt::AlignHCenter | Qt::AlignTop);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ScrollText, 1);
    layout->addWidget(Panel1);
    setFixedSize(396, 253);
    RetranslateUi();
}

void TfrmAboutBox::RetranslateUi() {
    setWindowTitle(tr("About  Tessarovinda"));
    const QString version = QString::fromUtf8(FileVersion);
    FCredits = {
        QStringLiteral("#Tessarovinda"),
        QStringLiteral(" "),
        tr("&version ") + version,
        QStringLiteral(" "),
        tr("For Civil/Surveyor"),
        QStringLiteral(" "),
        tr("#Developed by the Tessarovinda developers"),
        QStringLiteral(" "),
        tr("@Built with C++20, Qt 6 and CMake on Debian"),
        QStringLiteral(" "),
        QStringLiteral("https://tessarovinda.example.org"),
        QStringLiteral(" "),
        tr("%Use to calculate single loop traverse."),
        QStringLiteral(" "),
        tr("&Design for usability."),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
    };

    ScrollText->FLines = FCredits;
    ScrollText->update();
    Button1->setText(tr("OK"));
}

void TfrmAboutBox::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void TfrmAboutBox::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TfrmAboutBox::hideEvent(QHideEvent *event) {
    QDialog::hideEvent(event);
    // Nothing to see while the box is closed; the next showing continues
    // from the same position.
    if (!event->spontaneous())
        ScrollText->SetActive(false);
}

void TfrmAboutBox::FormActivate() {
    ScrollText->SetActive(true);
}

} // namespace tess
