// The summary window: the section errors and corrections and the closure
// figures of the last computation, then the area of a loop and the closure
// standard's verdicts.
#pragma once

#include "core/ClosureTexts.h"
#include "core/TraverseModel.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tess {

class TfrmSummary : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSummary(QWidget *owner = nullptr);

    // Keeps a copy of info, fills the window from summary and shows it
    // modally; true when it was closed with OK.
    bool Execute(const TTessarovindaInfoHeaderPackedEx &info, const TSummaryResult &summary);

    // Fills the text boxes and value labels from summary.
    void ShowSummary(const TSummaryResult &summary);

    // Whether the summaries shown next come from a least-squares adjustment,
    // whose angle corrections are the residuals (false by default).
    void SetLeastSquares(bool leastSquares) { FLeastSquares = leastSquares; }

    // The check lines of the computation (area, closure standard, blunder
    // hint) below the figures; a failed test in red, and below a line that
    // has one its note (what the verdict means), indented and in italics.
    void ShowChecks(const std::vector<TCheckText> &checks);

    // The project information last given to Execute.
    const TTessarovindaInfoHeaderPackedEx &InfoHeader() const { return FInfoHeader; }

    QPlainTextEdit *memErrorAngle;
    QPlainTextEdit *memCorrAngle;
    QLabel *Label1, *lblMeanLat;
    QLabel *Label2, *lblMeanElev;
    QLabel *Label3, *lblSumObsDist;
    QLabel *Label5, *lblSumGridDist;
    QLabel *Label4, *lblErrNorth;
    QLabel *Label7, *lblErrEast;
    QLabel *Label6, *lblMisclosure;
    QLabel *Label11, *lblClosRatio;
    QLabel *lblChecks;
    QPushButton *cmdOK;

public slots:
    void cmdOKClick();

private:
    void FormCreate();
    // note broken at blanks into lines of at most width pixels in the
    // checks' font (a single word wider than that stays whole).
    QStringList NoteLines(const QString &note, int width) const;

    TTessarovindaInfoHeaderPackedEx FInfoHeader{};
    bool FLeastSquares = false;
};

} // namespace tess
