// The adjustment settings dialog: the method that spreads a traverse's
// closure, the a-priori standard deviations of a least-squares adjustment,
// and the closure standard the results are checked against.
#pragma once

#include "core/Adjustment.h"
#include "core/ClosureStandard.h"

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

    // Shows settings and standard modally; on OK copies the edited ones
    // back and returns true.
    bool Execute(TAdjustmentSettings &settings, TClosureStandard &standard);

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
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void CmdOKClick();
    // The standard deviations matter to least squares only.
    void UpdateSigmaFields();
    // A named standard shows its figures; only a custom one takes typed ones.
    void UpdateStandardFields();

    std::function<void(const QString &)> FShowMessage;
};

} // namespace tess
