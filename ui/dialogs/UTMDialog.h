// The UTM settings dialog: whether a traverse is computed on the UTM grid,
// how the combined scale factor is found, and the datum and its ellipsoid.
#pragma once

#include "core/GeographicCoordinates.h"
#include "core/TraverseModel.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tess {

using TNameArray = std::array<QString, 3>;
using TEllipsoidArray = std::array<double, 3>;

class TfrmUTM : public QDialog {
    Q_OBJECT

public:
    explicit TfrmUTM(QWidget *parent = nullptr);

    // Copies datum and settings in, shows the dialog modally and, when it
    // ends with OK, copies the edited datum and settings back. Returns
    // whether it ended with OK; SettingsChanged() then tells whether the
    // records differ from those given.
    bool Execute(TDatumInfo &datum, TUTMProjectionPacked &utm);

    // As Execute, but returns at once. When finished() arrives, Accepted
    // tells whether DatumInfo and GetData() are to be taken.
    void Open(const TDatumInfo &datum, const TUTMProjectionPacked &utm);

    // True after an OK whose datum or settings differ byte for byte from
    // those given to Execute or Open.
    bool SettingsChanged() const;

    // Stores the datum and makes its index the one shown.
    void SetInfo(const TDatumInfo &datum);
    // Stores the settings and shows them together with DatumInfo.
    void SetData(const TUTMProjectionPacked &utm);
    // The settings as the controls show them: blank mean elevation reads 0,
    // blank constant scale factor 1; the field of the other choice and
    // Reserved keep their stored values, save that the choice of the
    // stations' elevations sets or clears its tag (UsesStationElevations). OK closes only when the edit that
    // is read holds a number; otherwise an unreadable field keeps its
    // stored value.
    TUTMProjectionPacked GetData() const;

    // The UTM zone shown by the next Execute or Open (a setting of the
    // program, not of the document), and the zone the last OK accepted.
    void SetZone(TUtmZone zone);
    TUtmZone Zone() const { return FAcceptedZone; }
    // The datum shift to WGS 84 shown by the next Execute or Open (a setting
    // of the program), and the one the last OK accepted. While WGS 1984 is
    // chosen the field is off and OK keeps the shift given.
    void SetDatumShift(const TDatumShift &shift);
    const TDatumShift &DatumShift() const { return FAcceptedShift; }

    // Shows an error text; by default a warning box. Tests replace it.
    void SetMessageHandler(std::function<void(const QString &)> handler);

    // Event handlers, as the controls call them.
    void FormActivate();
    void cmbDatumChange();
    void chkUTMClick();
    // Stores the datum of the lists and the axis and flattening edits in
    // DatumInfo. An edit that holds no number is reported by name and
    // nothing is stored. Returns whether it stored.
    bool cmdApplyClick();
    void cmdOKClick();
    void cmdCancelClick();

    TDatumInfo DatumInfo;
    bool Accepted = false;

    QGroupBox *GroupBox2 = nullptr;
    QComboBox *cmbDatum = nullptr;
    QComboBox *cmbEllipsoid = nullptr;
    QLineEdit *txtDatumShift = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLineEdit *txtSemi = nullptr;
    QLineEdit *txtFlat = nullptr;
    QCheckBox *chkUTM = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *radMeanElev = nullptr;
    QLineEdit *txtMeanElev = nullptr;
    // Each leg from the mean elevation of its own two stations (the
    // traverse's elevations); the record keeps its mean elevation.
    QRadioButton *radStationElev = nullptr;
    QRadioButton *radConstant = nullptr;
    QLineEdit *txtConstant = nullptr;
    QGroupBox *grpZone = nullptr;
    QSpinBox *spnZone = nullptr;
    QComboBox *cmbHemisphere = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void FormCreate();
    void Prepare(const TDatumInfo &datum, const TUTMProjectionPacked &utm);
    void ShowSettings();
    void ShowDatumEntry(int index);
    void ApplyEnablingRule();
    void EnableApply();
    // Reads an edit as a number (blank reads `blankValue`); on failure
    // reports the field by name, focuses the edit and returns false.
    bool ReadNumber(QLineEdit *edit, const QString &fieldName, double blankValue, double &value);
    bool ReadDatumNumbers(double &semiAxis, double &invFlattening);
    // Reads the datum shift field for the datum chosen; on failure reports
    // why, focuses the field and returns false.
    bool ReadDatumShift(TDatumShift &shift);
    int SelectedDatumIndex() const;

    TUTMProjectionPacked UTMProjection;
    TNameArray DatumNames;
    TNameArray EllipsoidNames;
    TEllipsoidArray SemiAxes{};
    TEllipsoidArray InvFlattenings{};
    int CurDatumIndex = 0;

    TDatumInfo FGivenDatum;
    TUTMProjectionPacked FGivenUTM;
    TUTMProjectionPacked FAcceptedUTM;
    TUtmZone FGivenZone = kDefaultUtmZone;
    TUtmZone FAcceptedZone = kDefaultUtmZone;
    TDatumShift FGivenShift;
    TDatumShift FAcceptedShift;
    // The shift field's text, kept while WGS 1984 shows the field empty.
    QString FShiftText;
    bool FLoading = false;
    std::function<void(const QString &)> FMessageHandler;
};

} // namespace tess
