/*
 * Shows lines of text in a modal dialog that has one text box and one OK button. TCalcMemoBox
 * builds the form and its two controls at fixed design coordinates, scales them, and then has the
 * form record their margins, which resizeEvent applies at every later size. Execute fills the
 * text, restores the saved placement or centres the window, runs the dialog and saves the
 * placement again.
 */
#include "ui/windows/CalcMemoBox.h"

#include "widgets/DisplayScale.h"
#include "widgets/RememberedPlaces.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace tess {

TCalcMemoForm::TCalcMemoForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setSizeGripEnabled(true);
}

void TCalcMemoForm::Anchor(QWidget *memo, QWidget *button) {
    FMemo = memo;
    FButton = button;
    const QRect m = memo->geometry();
    // With the unscaled design numbers the right margin is 380 - 4 - 360 = 16 and the bottom one
    // 400 - 4 - 320 = 76. The button's left edge lies at 160 - 190 = -30 from the middle, so at a
    // width of 480 it moves to 240 - 30 = 210.
    FMemoMargins = QMargins(m.left(), m.top(), width() - m.x() - m.width(), height() - m.y() - m.height());
    FButtonBottom = height() - button->y();
    FButtonFromMiddle = button->x() - width() / 2;
    // Below this the text box would have no room for a line.
    setMinimumSize(FMemoMargins.left() + FMemoMargins.right() + button->width(),
                   FMemoMargins.top() + FMemoMargins.bottom() + 3 * fontMetrics().height());
}

void TCalcMemoForm::resizeEvent(QResizeEvent *event) {
    // Resize events can arrive before Anchor has run; both pointers are null then and the controls
    // stay where they are.
    QDialog::resizeEvent(event);
    if (FMemo)
        FMemo->setGeometry(rect().marginsRemoved(FMemoMargins));
    if (FButton)
        FButton->move(width() / 2 + FButtonFromMiddle, height() - FButtonBottom);
}

TCalcMemoBox::TCalcMemoBox(QObject *owner) : QObject(owner) {
    // The cast gives null for an owner that is no widget; the form then has no parent and the
    // destructor below frees it.
    FForm = new TCalcMemoForm(qobject_cast<QWidget *>(owner));
    FForm->setWindowTitle(tr("Computation information"));
    QFont windowFont = FForm->font();
    windowFont.setBold(true);
    windowFont.setPixelSize(11);
    FForm->setFont(windowFont);
    FForm->setGeometry(192, 110, 380, 400);

    FMemo = new QPlainTextEdit(FForm);
    FMemo->setReadOnly(true);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont(QStringLiteral("Sans"));
    memoFont.setPointSize(9);
    memoFont.setBold(false);
    FMemo->setFont(memoFont);
    FMemo->setGeometry(4, 4, 360, 320);

    FButton = new QPushButton(tr("OK"), FForm);
    QFont buttonFont = windowFont;
    // A point size replaces the pixel size copied from windowFont; the bold stays.
    buttonFont.setPointSize(9);
    FButton->setFont(buttonFont);
    FButton->setGeometry(160, 343, 65, 25);
    FButton->setDefault(true);
    connect(FButton, &QPushButton::clicked, this, &TCalcMemoBox::DoOKButtonClick);

    // Scaling comes before Anchor, because Anchor stores distances in the pixels actually used on
    // screen.
    ScaleDPI(FForm, DesignDPI);
    FForm->Anchor(FMemo, FButton);
}

TCalcMemoBox::~TCalcMemoBox() {
    // The owner may already have destroyed the window with its other children.
    if (FButton)
        disconnect(FButton, nullptr, this, nullptr);
    // The QPointers turn null when a parent has deleted their object, and deleting null does
    // nothing.
    delete FButton;
    delete FMemo;
    delete FForm;
}

void TCalcMemoBox::Fill(const std::vector<std::string> &lines) {
    FMemo->clear();
    QStringList all;
    all.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string &line : lines)
        all.append(QString::fromStdString(line));
    // One insertion instead of a paragraph per line: logs run to thousands of lines.
    FMemo->setPlainText(all.join(QLatin1Char('\n')));
}

bool TCalcMemoBox::Execute(const std::vector<std::string> &lines) {
    Fill(lines);
    // The key must be the same one SaveWindowPlacement uses below, or the saved placement is not
    // found again.
    if (!RestoreWindowPlacement(*FForm, QStringLiteral("Log")))
        CenterOnOwner();
    const bool accepted = FForm->exec() == QDialog::Accepted;
    SaveWindowPlacement(*FForm, QStringLiteral("Log"));
    return accepted;
}

void TCalcMemoBox::DoOKButtonClick() { FForm->accept(); }

void TCalcMemoBox::CenterOnOwner() {
    // Placed explicitly: the scaled start position counts as a user move, and
    // Qt does not centre a dialog that has been moved.
    QRect area;
    if (const QWidget *owner = FForm->parentWidget())
        area = owner->window()->frameGeometry();
    else if (const QScreen *screen = FForm->screen())
        area = screen->availableGeometry();
    else
        return;
    const QSize size = FForm->frameGeometry().size();
    FForm->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

} // namespace tess
