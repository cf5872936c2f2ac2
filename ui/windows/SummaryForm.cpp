#include "ui/windows/SummaryForm.h"

#include "core/ResultText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace tess {

namespace {

// The faces the window is laid out for, or the nearest present; first one wins.
QFont CaptionFont(int pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(pointSize);
    return font;
}

QFont ArialFont(int pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSize(pointSize);
    return font;
}

QPlainTextEdit *ReadOnlyText(QWidget *parent) {
    auto *text = new QPlainTextEdit(parent);
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    return text;
}

void SetLines(QPlainTextEdit *text, const std::vector<std::string> &lines) {
    QStringList all;
    for (const std::string &line : lines)
        all.append(QString::fromStdString(line));
    text->setPlainText(all.join(QLatin1Char('\n')));
}

} // namespace

TfrmSummary::TfrmSummary(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("Compuation result"));
    setFont(CaptionFont(8));

    memErrorAngle = ReadOnlyText(this);
    memCorrAngle = ReadOnlyText(this);
    memErrorAngle->setObjectName(QStringLiteral("memErrorAngle"));
    memCorrAngle->setObjectName(QStringLiteral("memCorrAngle"));

    auto pair = [this](QLabel *&caption, QLabel *&value, const char *captionName, const char *valueName,
                       const char *text) {
        caption = new QLabel(tr(text), this);
        caption->setObjectName(QLatin1String(captionName));
        value = new QLabel(this);
        value->setObjectName(QLatin1String(valueName));
    };
    pair(Label1, lblMeanLat, "Label1", "lblMeanLat", QT_TR_NOOP("Mean Latitude : "));
    pair(Label2, lblMeanElev, "Label2", "lblMeanElev", QT_TR_NOOP(" Mean Elevation : "));
    pair(Label3, lblSumObsDist, "Label3", "lblSumObsDist", QT_TR_NOOP("Sum of Observed distance :"));
    pair(Label5, lblSumGridDist, "Label5", "lblSumGridDist", QT_TR_NOOP(" Sum of Grid Distance : "));
    pair(Label4, lblErrNorth, "Label4", "lblErrNorth", QT_TR_NOOP("Error in Northing :"));
    pair(Label7, lblErrEast, "Label7", "lblErrEast", QT_TR_NOOP(" Error in Easting :"));
    pair(Label6, lblMisclosure, "Label6", "lblMisclosure", QT_TR_NOOP("Misclosure :"));
    pair(Label11, lblClosRatio, "Label11", "lblClosRatio", QT_TR_NOOP(" Closing Ratio   :"));

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmSummary::cmdOKClick);

    FormCreate();

    // Two text boxes side by side, then the value pairs in two columns:
    // left the plane figures, right their grid and Easting counterparts.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    grid->addWidget(memErrorAngle, 0, 0, 1, 2);
    grid->addWidget(memCorrAngle, 0, 3, 1, 2);
    QLabel *const rows[][4] = {{Label1, lblMeanLat, Label2, lblMeanElev},
                               {Label3, lblSumObsDist, Label5, lblSumGridDist},
                               {Label4, lblErrNorth, Label7, lblErrEast},
                               {Label6, lblMisclosure, Label11, lblClosRatio}};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(rows[row][0], row + 1, 0);
        grid->addWidget(rows[row][1], row + 1, 1);
        grid->addWidget(rows[row][2], row + 1, 3);
        grid->addWidget(rows[row][3], row + 1, 4);
    }
    grid->setColumnMinimumWidth(2, 12);
    // The area, the closure standard's verdicts and a blunder hint, one line
    // each, a failed test in red.
    lblChecks = new QLabel(this);
    lblChecks->setObjectName(QStringLiteral("lblChecks"));
    lblChecks->setTextFormat(Qt::RichText);
    grid->addWidget(lblChecks, 5, 0, 1, 5);
    grid->addWidget(cmdOK, 6, 4, Qt::AlignRight);
    grid->setRowMinimumHeight(0, 130);

    // Wide enough for every figure the engine can give, so none is ever cut.
    const int valueWidth = QFontMetrics(lblErrNorth->font()).horizontalAdvance(QStringLiteral("-99999999.999 m.")) + 4;
    for (QLabel *value : {lblMeanLat, lblMeanElev, lblSumObsDist, lblSumGridDist, lblErrNorth, lblErrEast,
                          lblMisclosure, lblClosRatio})
        value->setMinimumWidth(valueWidth);
    const QFontMetrics metrics(memCorrAngle->font());
    const int widest = std::max(
        metrics.horizontalAdvance(QStringLiteral("Correction angle section  99 = -9999.99  second.")),
        metrics.horizontalAdvance(QStringLiteral("Correction angle section  99 = ") +
                                  QString::fromUtf8(LeastSquaresCorrectionText)));
    const int textWidth =
        widest + memCorrAngle->verticalScrollBar()->sizeHint().width() + 2 * memCorrAngle->frameWidth() + 12;
    memErrorAngle->setMinimumWidth(textWidth);
    memCorrAngle->setMinimumWidth(textWidth);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmSummary::FormCreate() {
    for (QLabel *caption : {Label1, Label2, Label3, Label5, Label4, Label7, Label6, Label11})
        caption->setFont(CaptionFont(8));
    for (QLabel *value : {lblMeanLat, lblMeanElev, lblSumObsDist, lblSumGridDist, lblErrNorth, lblErrEast,
                          lblMisclosure, lblClosRatio})
        value->setFont(ArialFont(9));
    memErrorAngle->setFont(ArialFont(9));
    memCorrAngle->setFont(ArialFont(9));
    cmdOK->setFont(CaptionFont(9));
}

bool TfrmSummary::Execute(const TTessarovindaInfoHeaderPackedEx &info, const TSummaryResult &summary) {
    FInfoHeader = info;
    ShowSummary(summary);
    return exec() == QDialog::Accepted;
}

void TfrmSummary::ShowSummary(const TSummaryResult &summary) {
    const TSummaryTexts texts = BuildSummaryTexts(summary, FLeastSquares);
    lblMeanLat->setText(QString::fromStdString(texts.MeanLatitude));
    lblMeanElev->setText(QString::fromStdString(texts.MeanElevation));
    SetLines(memErrorAngle, texts.ErrorAngleLines);
    SetLines(memCorrAngle, texts.CorrAngleLines);
    lblSumObsDist->setText(QString::fromStdString(texts.SumObsDist));
    lblSumGridDist->setText(QString::fromStdString(texts.SumGridDist));
    lblErrNorth->setText(QString::fromStdString(texts.ErrorNorthing));
    lblErrEast->setText(QString::fromStdString(texts.ErrorEasting));
    lblMisclosure->setText(QString::fromStdString(texts.Misclosure));
    lblClosRatio->setText(QString::fromStdString(texts.ClosingRatio));
}

QStringList TfrmSummary::NoteLines(const QString &note, int width) const {
    const QFontMetrics metrics(lblChecks->font());
    QStringList lines;
    QString line;
    for (const QString &word : note.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

void TfrmSummary::ShowChecks(const std::vector<TCheckText> &checks) {
    // A note is broken into lines no wider than the window's figures above
    // or the widest check line, whichever is wider: it never widens the window.
    const QFontMetrics metrics(lblChecks->font());
    int width = 2 * memErrorAngle->minimumWidth() + 24;
    for (const TCheckText &check : checks)
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(check.Line())));
    const QString indent = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    const int noteWidth = width - metrics.horizontalAdvance(QStringLiteral("    "));
    QString html;
    for (const TCheckText &check : checks) {
        const QString line = QString::fromStdString(check.Line()).toHtmlEscaped();
        html += check.Passed == false ? QStringLiteral("<span style=\"color:#c00000\">%1</span>").arg(line) : line;
        html += QStringLiteral("<br>");
        if (check.Note.empty())
            continue;
        for (const QString &noteLine : NoteLines(QString::fromStdString(check.Note), noteWidth))
            html += indent + QStringLiteral("<i>%1</i><br>").arg(noteLine.toHtmlEscaped());
    }
    lblChecks->setText(html);
    lblChecks->setVisible(!checks.empty());
}

void TfrmSummary::cmdOKClick() { accept(); }

} // namespace tess
