// The adjustment settings dialog: the method that spreads a traverse's
// closure, the a-priori standard deviations of a least-squares adjustment,
// the closure standard the results are checked against, and for the heights
// the standard deviation of a height difference and the vertical closure
// standard.
#pragma once

#include "core/Adjustment.h"
#include "core/ClosureStandard.h"
#include "core/Heights.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tess {

class TfrmAdjustment : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAdjustment(QWidget *parent = nullptr);

    // Shows settings, standard and the height settings (SetHeights) modally;
    // on OK copies the edited ones back (the heights' to Heights()) and
    // returns true.
    bool Execute(TAdjustmentSettings &settings, TClosureStandard &standard);

    // The height settings the dialog starts from and, after OK, the ones
    // accepted; shown in the controls at once.
    void SetHeights(const THeightSettings &heights);
    const THeightSettings &Heights() const { return FHeights; }
    // The height settings the controls show; false, with why set, when a
    // figure is no number or outside the bounds of Heights.h.
    bool GetHeights(THeightSettings &heights, QString &why) const;

    // Shows settings in the controls.
    void SetData(const TAdjustmentSettings &settings);
    // The settings the controls show; false, with why set, when a standard
    // deviation is not a positive number (the distance's ppm may be 0).
    bool GetData(TAdjustmentSettings &settings, QString &why) const;

    // Shows a standard: one of the named ones, or custom with its figures.
    void SetStandard(const TClosureStandard &standard);
    // The standard the controls show; false, with why set, when a custom
    // standard's K or ratio is not a positive number.
    bool GetStandard(TClosureStandard &standard, QString &why) const;

    // Shows an error text; by default a warning box. Tests replace it.
    void SetMessageHandler(std::function<void(const QString &)> handler);

    QComboBox *cmbMethod = nullptr;
    QLineEdit *txtSigmaAngle = nullptr;
    QLineEdit *txtSigmaDistanceMm = nullptr;
    QLineEdit *txtSigmaDistancePpm = nullptr;
    // The named standards in their order, then "custom".
    QComboBox *cmbStandard = nullptr;
    QLineEdit *txtStandardK = nullptr;
    QLineEdit *txtStandardRatio = nullptr;
    // Heights: σ of a height difference (least squares), the vertical K.
    QLineEdit *txtSigmaHeightMm = nullptr;
    QLineEdit *txtSigmaHeightPpm = nullptr;
    QLineEdit *txtHeightStandardK = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void CmdOKClick();
    // The standard deviations matter to least squares only.
    void UpdateSigmaFields();
    // A named standard shows its figures; only a custom one takes typed ones.
    void UpdateStandardFields();

    std::function<void(const QString &)> FShowMessage;
    THeightSettings FHeights;
};

} // namespace tess
