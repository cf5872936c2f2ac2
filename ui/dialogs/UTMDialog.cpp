#include "ui/dialogs/UTMDialog.h"

#include "core/AngleText.h"
#include "core/UTMReduction.h"
#include "ui/dialogs/DialogSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace tess {

namespace {

const int UserDefinedIndex = 2;

} // namespace

TfrmUTM::TfrmUTM(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("UTM settings..."));
    setFont(DesignFont(QStringLiteral("Tahoma"), 9));

    GroupBox2 = new QGroupBox(tr("Datum"), this);
    cmbDatum = new QComboBox(GroupBox2);
    cmbEllipsoid = new QComboBox(GroupBox2);
    cmbEllipsoid->setEnabled(false); // it follows the datum
    // How latitudes and longitudes reach WGS 84: a setting of the program,
    // kept in the settings file.
    txtDatumShift = new QLineEdit(GroupBox2);
    txtDatumShift->setToolTip(
        tr("The datum shift to WGS 84 for latitudes and longitudes: an EPSG operation from Indian "
           "1975 to WGS 84 (EPSG:1304, the default, or EPSG:1812), three parameters TX,TY,TZ in "
           "metres, or seven TX,TY,TZ,RX,RY,RZ,S,pv or ,cf (arc-seconds, ppm; position vector or "
           "coordinate frame). Empty: the default."));
    auto *datumLayout = new QFormLayout(GroupBox2);
    datumLayout->addRow(new QLabel(tr("Datum Name : "), GroupBox2), cmbDatum);
    datumLayout->addRow(new QLabel(tr("Ellipsoid : "), GroupBox2), cmbEllipsoid);
    datumLayout->addRow(new QLabel(tr("Shift to WGS 84 : "), GroupBox2), txtDatumShift);

    GroupBox3 = new QGroupBox(tr("Ellipsoid"), this);
    txtSemi = new QLineEdit(GroupBox3);
    txtFlat = new QLineEdit(GroupBox3);
    auto *ellipsoidLayout = new QFormLayout(GroupBox3);
    ellipsoidLayout->addRow(new QLabel(tr("Semi major axis (a) : "), GroupBox3), txtSemi);
    ellipsoidLayout->addRow(new QLabel(tr("Flattening (1/f) : "), GroupBox3), txtFlat);

    chkUTM =
        new QCheckBox(tr("Compute traverse on UTM (Universal Transverse Mercator) Grid."), this);
    chkUTM->setToolTip(tr("ตั้งเป็นวงรอบยูทีเอ็ม"));

    GroupBox1 = new QGroupBox(tr("Scale Factor"), this);
    radMeanElev = new QRadioButton(tr("Compute from Mean Elevation (MSL.)"), GroupBox1);
    txtMeanElev = new QLineEdit(GroupBox1);
    radStationElev = new QRadioButton(tr("From the stations' elevations"), GroupBox1);
    radStationElev->setToolTip(tr("Each leg is reduced with the mean elevation of its own two stations, from the "
                                  "Elevation and Height Difference column."));
    radConstant = new QRadioButton(tr("Use constant number :"), GroupBox1);
    txtConstant = new QLineEdit(GroupBox1);
    radMeanElev->setChecked(true);
    auto *scaleLayout = new QGridLayout(GroupBox1);
    scaleLayout->addWidget(radMeanElev, 0, 0);
    scaleLayout->addWidget(txtMeanElev, 0, 1);
    scaleLayout->addWidget(radStationElev, 1, 0, 1, 2);
    scaleLayout->addWidget(radConstant, 2, 0);
    scaleLayout->addWidget(txtConstant, 2, 1);
    scaleLayout->setColumnStretch(1, 1);

    for (QComboBox *combo : {cmbDatum, cmbEllipsoid})
        combo->setMinimumWidth(240);
    for (QLineEdit *edit : {txtSemi, txtFlat, txtMeanElev, txtConstant})
        edit->setMinimumWidth(150);

    // Where the grid coordinates lie, for their latitudes and longitudes.
    grpZone = new QGroupBox(tr("UTM Zone"), this);
    spnZone = new QSpinBox(grpZone);
    spnZone->setRange(1, 60);
    cmbHemisphere = new QComboBox(grpZone);
    cmbHemisphere->addItems({tr("North"), tr("South")});
    auto *zoneLayout = new QFormLayout(grpZone);
    zoneLayout->addRow(new QLabel(tr("Zone : "), grpZone), spnZone);
    zoneLayout->addRow(new QLabel(tr("Hemisphere : "), grpZone), cmbHemisphere);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdApply = new QPushButton(tr("Apply"), this);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {cmdOK, cmdApply, cmdCancel}) {
        button->setMinimumWidth(80);
        buttons->addWidget(button);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3);
    layout->addWidget(chkUTM);
    layout->addWidget(GroupBox1);
    layout->addWidget(grpZone);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmbDatum, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading)
            cmbDatumChange();
    });
    connect(chkUTM, &QCheckBox::clicked, this, &TfrmUTM::chkUTMClick);
    for (QLineEdit *edit : {txtMeanElev, txtConstant, txtSemi, txtFlat, txtDatumShift})
        connect(edit, &QLineEdit::textEdited, this, &TfrmUTM::EnableApply);
    connect(txtDatumShift, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (txtDatumShift->isEnabled())
            FShiftText = text;
    });
    for (QRadioButton *radio : {radMeanElev, radStationElev, radConstant})
        connect(radio, &QRadioButton::clicked, this, &TfrmUTM::EnableApply);
    connect(spnZone, &QSpinBox::valueChanged, this, [this] {
        if (!FLoading)
            EnableApply();
    });
    connect(cmbHemisphere, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading)
            EnableApply();
    });
    connect(cmdApply, &QPushButton::clicked, this, &TfrmUTM::cmdApplyClick);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmUTM::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmUTM::cmdCancelClick);

    FMessageHandler = [this](const QString &text) { QMessageBox::warning(this, windowTitle(), text); };
    FormCreate();
}

void TfrmUTM::FormCreate() {
    for (int i = 0; i < 3; ++i) {
        DatumNames[i] = QString::fromUtf8(DatumTable[i].DatumName);
        EllipsoidNames[i] = QString::fromUtf8(DatumTable[i].EllipsoidName);
        SemiAxes[i] = DatumTable[i].SemiMajorAxis;
        InvFlattenings[i] = DatumTable[i].InvFlattening;
    }
    cmdApply->setEnabled(false);
    FLoading = true;
    cmbDatum->clear();
    cmbEllipsoid->clear();
    for (int i = 0; i < 3; ++i) {
        cmbDatum->addItem(DatumNames[i]);
        cmbEllipsoid->addItem(EllipsoidNames[i]);
    }
    FLoading = false;
}

void TfrmUTM::SetMessageHandler(std::function<void(const QString &)> handler) {
    FMessageHandler = std::move(handler);
}

void TfrmUTM::SetZone(TUtmZone zone) {
    FGivenZone = zone;
    FAcceptedZone = zone;
}

void TfrmUTM::SetDatumShift(const TDatumShift &shift) {
    FGivenShift = shift;
    FAcceptedShift = shift;
}

void TfrmUTM::Prepare(const TDatumInfo &datum, const TUTMProjectionPacked &utm) {
    FGivenDatum = datum;
    FGivenUTM = utm;
    DatumInfo = datum;
    Accepted = false;
    SetData(utm);
}

bool TfrmUTM::Execute(TDatumInfo &datum, TUTMProjectionPacked &utm) {
    Prepare(datum, utm);
    exec();
    if (!Accepted)
        return false;
    datum = DatumInfo;
    utm = FAcceptedUTM;
    return true;
}

void TfrmUTM::Open(const TDatumInfo &datum, const TUTMProjectionPacked &utm) {
    Prepare(datum, utm);
    open();
}

bool TfrmUTM::SettingsChanged() const {
    // The zone is the program's setting: it does not change the document.
    return Accepted && (std::memcmp(&DatumInfo, &FGivenDatum, sizeof(TDatumInfo)) != 0 ||
                        std::memcmp(&FAcceptedUTM, &FGivenUTM, sizeof(TUTMProjectionPacked)) != 0);
}

void TfrmUTM::SetInfo(const TDatumInfo &datum) {
    DatumInfo = datum;
    // An index this program never wrote is shown as a user-defined datum, so
    // that the record's own axis and flattening stay in view.
    CurDatumIndex =
        datum.DatumIndex >= 0 && datum.DatumIndex <= UserDefinedIndex ? datum.DatumIndex : UserDefinedIndex;
}

void TfrmUTM::SetData(const TUTMProjectionPacked &utm) {
    UTMProjection = utm;
    ShowSettings();
}

void TfrmUTM::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

// Runs when the dialog is shown, not on every activation: switching to
// another window and back keeps what the user has typed.
void TfrmUTM::FormActivate() {
    Accepted = false;
    ShowSettings();
}

void TfrmUTM::ShowSettings() {
    SetInfo(DatumInfo);
    FShiftText = QString::fromStdString(DatumShiftText(FGivenShift));
    FLoading = true;
    cmbDatum->setCurrentIndex(CurDatumIndex);
    cmbEllipsoid->setCurrentIndex(CurDatumIndex);
    if (CurDatumIndex == UserDefinedIndex) {
        SemiAxes[UserDefinedIndex] = DatumInfo.SemiMajorAxis;
        InvFlattenings[UserDefinedIndex] = DatumInfo.InvFlattening;
    }
    ShowDatumEntry(CurDatumIndex);

    chkUTM->setChecked(UTMProjection.UseUTM);
    ApplyEnablingRule();
    if (UTMProjection.UseMeanElevation) {
        (UsesStationElevations(UTMProjection) ? radStationElev : radMeanElev)->setChecked(true);
        txtMeanElev->setText(ShortestNumberText(UTMProjection.MeanElevation));
    } else {
        radConstant->setChecked(true);
        // A record that never held a scale factor (a new document holds 0)
        // offers the central meridian's factor rather than one OK refuses.
        txtConstant->setText(UTMProjection.ScaleFactor > 0 && std::isfinite(UTMProjection.ScaleFactor)
                                 ? ShortestNumberText(UTMProjection.ScaleFactor)
                                 : QStringLiteral("0.9996"));
    }
    spnZone->setValue(FGivenZone.Number);
    cmbHemisphere->setCurrentIndex(FGivenZone.South ? 1 : 0);
    cmdApply->setEnabled(false);
    FLoading = false;
}

void TfrmUTM::ShowDatumEntry(int index) {
    const bool userDefined = index == UserDefinedIndex;
    txtSemi->setEnabled(userDefined);
    txtFlat->setEnabled(userDefined);
    txtSemi->setText(ShortestNumberText(SemiAxes[index]));
    txtFlat->setText(ShortestNumberText(InvFlattenings[index]));
    // WGS 1984 needs no shift; an empty field means each datum's default.
    txtDatumShift->setEnabled(index != 1);
    txtDatumShift->setText(index == 1 ? QString() : FShiftText);
    txtDatumShift->setPlaceholderText(index == 0   ? tr("EPSG:1304 (the default)")
                                      : index == 1 ? tr("none needed")
                                                   : tr("none: not WGS 84"));
}

void TfrmUTM::ApplyEnablingRule() {
    const bool on = chkUTM->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{radMeanElev, radStationElev, radConstant,
                                                             txtMeanElev, txtConstant})
        control->setEnabled(on);
}

void TfrmUTM::EnableApply() {
    cmdApply->setEnabled(true);
}

int TfrmUTM::SelectedDatumIndex() const {
    const int index = cmbDatum->currentIndex();
    return index >= 0 && index <= UserDefinedIndex ? index : 0;
}

void TfrmUTM::cmbDatumChange() {
    const int index = SelectedDatumIndex();
    FLoading = true;
    cmbEllipsoid->setCurrentIndex(index);
    ShowDatumEntry(index);
    FLoading = false;
    // The new datum is taken by Apply or OK.
    EnableApply();
}

void TfrmUTM::chkUTMClick() {
    ApplyEnablingRule();
    EnableApply();
}

bool TfrmUTM::ReadNumber(QLineEdit *edit, const QString &fieldName, double blankValue, double &value) {
    const std::string text = edit->text().toStdString();
    if (Trim(text).empty()) {
        value = blankValue;
        return true;
    }
    try {
        value = StrToFloatEx(text);
        return true;
    } catch (const TConversionError &) {
        if (FMessageHandler)
            FMessageHandler(tr("%1: \"%2\" is not a number. Please type a number with \".\" as "
                                           "the decimal point.")
                                .arg(fieldName, edit->text()));
        if (edit->isEnabled()) {
            edit->setFocus();
            edit->selectAll();
        }
        return false;
    }
}

bool TfrmUTM::ReadDatumNumbers(double &semiAxis, double &invFlattening) {
    return ReadNumber(txtSemi, tr("Semi major axis (a)"), 0.0, semiAxis) &&
           ReadNumber(txtFlat, tr("Flattening (1/f)"), 0.0, invFlattening);
}

bool TfrmUTM::ReadDatumShift(TDatumShift &shift) {
    if (!txtDatumShift->isEnabled()) {
        shift = FGivenShift;
        return true;
    }
    const QString text = txtDatumShift->text().trimmed();
    std::string fault;
    const std::optional<TDatumShift> read = ParseDatumShift(text.toStdString());
    if (!read) {
        fault = "Shift to WGS 84: \"" + text.toStdString() +
                "\" is no datum shift. Please type an EPSG code such as EPSG:1304, three parameters TX,TY,TZ "
                "(metres) or seven TX,TY,TZ,RX,RY,RZ,S,pv or ,cf (arc-seconds, ppm), or leave it empty.";
    } else {
        TDatumInfo chosen{};
        chosen.DatumIndex = SelectedDatumIndex();
        fault = DatumShiftFault(chosen, *read);
        if (fault.empty() && read->Kind == TDatumShift::TKind::Epsg) {
            try {
                fault = DatumShiftCodeFault(read->EpsgCode);
            } catch (const TGeographicError &e) {
                fault = e.what();
            }
        }
        if (!fault.empty())
            fault = "Shift to WGS 84: " + fault + ".";
    }
    if (!fault.empty()) {
        if (FMessageHandler)
            FMessageHandler(QString::fromStdString(fault));
        txtDatumShift->setFocus();
        txtDatumShift->selectAll();
        return false;
    }
    shift = *read;
    return true;
}

bool TfrmUTM::cmdApplyClick() {
    const int index = SelectedDatumIndex();
    double semiAxis = 0.0;
    double invFlattening = 0.0;
    // Both numbers are read before anything is stored, so a failed Apply
    // leaves the datum exactly as it was.
    if (!ReadDatumNumbers(semiAxis, invFlattening)) {
        cmdApply->setEnabled(true);
        return false;
    }
    // A user ellipsoid is checked here, where it is typed, not found out
    // later as figures that are not numbers.
    if (index == UserDefinedIndex) {
        if (const std::string fault = UserEllipsoidFault(semiAxis, invFlattening); !fault.empty()) {
            if (FMessageHandler)
                FMessageHandler(QString::fromStdString(fault));
            txtSemi->setFocus();
            txtSemi->selectAll();
            cmdApply->setEnabled(true);
            return false;
        }
    }
    cmdApply->setEnabled(false);
    if (index == UserDefinedIndex) {
        SemiAxes[UserDefinedIndex] = semiAxis;
        InvFlattenings[UserDefinedIndex] = invFlattening;
    }
    DatumInfo.DatumIndex = index;
    DatumInfo.EllipsoidIndex = index;
    DatumInfo.InvFlattening = invFlattening;
    DatumInfo.SemiMajorAxis = semiAxis;
    return true;
}

TUTMProjectionPacked TfrmUTM::GetData() const {
    TUTMProjectionPacked result = UTMProjection;
    result.UseUTM = chkUTM->isChecked();
    // The record is packed, so its doubles may lie unaligned: they are read
    // and written by value, never through a reference.
    auto read = [](const QLineEdit *edit, double blankValue, double kept) {
        const std::string text = edit->text().toStdString();
        if (Trim(text).empty())
            return blankValue;
        try {
            return StrToFloatEx(text);
        } catch (const TConversionError &) {
            // Kept as stored; OK never closes the dialog with such a text.
            return kept;
        }
    };
    SetUseStationElevations(result, false);
    if (radStationElev->isChecked()) {
        // A program that does not know the choice reduces with the record's
        // mean elevation, which stays as it was.
        const bool useUTM = result.UseUTM;
        SetUseStationElevations(result, true);
        result.UseUTM = useUTM;
    } else if (radMeanElev->isChecked()) {
        result.UseMeanElevation = true;
        result.MeanElevation = read(txtMeanElev, 0.0, result.MeanElevation);
    } else {
        result.UseMeanElevation = false;
        result.ScaleFactor = read(txtConstant, 1.0, result.ScaleFactor);
    }
    return result;
}

void TfrmUTM::cmdOKClick() {
    // Every number the dialog hands on is checked, top to bottom, before
    // anything is taken, so a typing error keeps the dialog open with
    // nothing applied.
    double semiAxis = 0.0, invFlattening = 0.0, scale = 0.0;
    if (!ReadDatumNumbers(semiAxis, invFlattening))
        return;
    // The scale fields count only while the UTM grid is chosen: a text left
    // in a disabled field is not used and must not block OK.
    bool scaleReadable = true;
    // Figures outside the limits would reduce every leg to nonsense: a
    // factor of 0 or less mirrors the traverse, a huge one overflows.
    auto refuse = [this](QLineEdit *edit, const QString &message, double low, double high) {
        if (FMessageHandler)
            FMessageHandler(message.arg(edit->text(), QString::number(low), QString::number(high)));
        edit->setFocus();
        edit->selectAll();
        return false;
    };
    if (chkUTM->isChecked() && radMeanElev->isChecked()) {
        scaleReadable = ReadNumber(txtMeanElev, tr("Mean Elevation"), 0.0, scale);
        if (scaleReadable && !IsMeanElevationInRange(scale))
            scaleReadable = refuse(txtMeanElev,
                                   tr("Mean Elevation: \"%1\" is outside the elevations a survey "
                                                  "uses. Please type a number from %2 m to %3 m."),
                                   kMinMeanElevationM, kMaxMeanElevationM);
    } else if (chkUTM->isChecked() && radConstant->isChecked()) {
        scaleReadable = ReadNumber(txtConstant, tr("Constant scale factor"), 1.0, scale);
        if (scaleReadable && !IsScaleFactorInRange(scale))
            scaleReadable =
                refuse(txtConstant,
                       tr("Constant scale factor: \"%1\" is not a scale factor. Please "
                                      "type a number from %2 to %3, such as 0.9996."),
                       kMinScaleFactor, kMaxScaleFactor);
    }
    if (!scaleReadable)
        return;
    const TUtmZone zone{spnZone->value(), cmbHemisphere->currentIndex() == 1};
    // A user-defined ellipsoid fits every zone; a datum of the list only the
    // zones it has a grid in.
    TDatumInfo listed{};
    listed.DatumIndex = SelectedDatumIndex();
    if (listed.DatumIndex != UserDefinedIndex) {
        if (const std::string fault = GeographicFrameFault(listed, zone); !fault.empty()) {
            if (FMessageHandler)
                FMessageHandler(QString::fromStdString(fault.substr(0, 1)).toUpper() +
                                QString::fromStdString(fault.substr(1)) + QStringLiteral("."));
            spnZone->setFocus();
            return;
        }
    }
    TDatumShift shift;
    if (!ReadDatumShift(shift))
        return;
    if (!cmdApplyClick())
        return;
    FAcceptedShift = shift;
    FAcceptedZone = zone;
    FAcceptedUTM = GetData();
    Accepted = true;
    done(QDialog::Accepted);
}

void TfrmUTM::cmdCancelClick() {
    reject();
}

void TfrmUTM::reject() {
    // Cancel, Escape and the close box alike take nothing.
    Accepted = false;
    QDialog::reject();
}

} // namespace tess
