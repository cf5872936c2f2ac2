#include "ui/dialogs/AdjustmentDialog.h"

#include "core/AngleText.h"
#include "ui/dialogs/DialogSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tess {

namespace {

const TAdjustmentMethod kMethods[] = {TAdjustmentMethod::Compass, TAdjustmentMethod::Transit,
                                      TAdjustmentMethod::Crandall, TAdjustmentMethod::LeastSquares};

// The number an edit holds, or none.
std::optional<double> EditNumber(const QLineEdit *edit) {
    try {
        return StrToFloatEx(edit->text().trimmed().toStdString());
    } catch (const TConversionError &) {
        return std::nullopt;
    }
}

// A fault sentence of the core, capitalised and closed.
QString SentenceOf(const std::string &fault) {
    QString text = QString::fromStdString(fault);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text + u'.';
}

} // namespace

TfrmAdjustment::TfrmAdjustment(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("Adjustment method..."));
    setFont(DesignFont(QStringLiteral("Tahoma"), 9));

    cmbMethod = new QComboBox(this);
    for (TAdjustmentMethod method : kMethods)
        cmbMethod->addItem(QCoreApplication::translate("tess::Adjustment", AdjustmentMethodTitle(method)));
    cmbMethod->setMinimumWidth(200);

    auto *sigmas = new QGroupBox(tr("A-priori standard deviations (least squares)"), this);
    txtSigmaAngle = new QLineEdit(sigmas);
    txtSigmaDistanceMm = new QLineEdit(sigmas);
    txtSigmaDistancePpm = new QLineEdit(sigmas);
    auto *distance = new QHBoxLayout;
    distance->addWidget(txtSigmaDistanceMm);
    distance->addWidget(new QLabel(tr("mm +"), sigmas));
    distance->addWidget(txtSigmaDistancePpm);
    distance->addWidget(new QLabel(tr("ppm"), sigmas));
    auto *angle = new QHBoxLayout;
    angle->addWidget(txtSigmaAngle);
    angle->addWidget(new QLabel(tr("sec."), sigmas));
    angle->addStretch();
    auto *sigmaLayout = new QFormLayout(sigmas);
    sigmaLayout->addRow(new QLabel(tr("Angle : "), sigmas), angle);
    sigmaLayout->addRow(new QLabel(tr("Distance : "), sigmas), distance);
    for (QLineEdit *edit : {txtSigmaAngle, txtSigmaDistanceMm, txtSigmaDistancePpm})
        edit->setMaximumWidth(80);

    auto *heights = new QGroupBox(tr("Heights"), this);
    txtSigmaHeightMm = new QLineEdit(heights);
    txtSigmaHeightPpm = new QLineEdit(heights);
    txtHeightStandardK = new QLineEdit(heights);
    for (QLineEdit *edit : {txtSigmaHeightMm, txtSigmaHeightPpm, txtHeightStandardK})
        edit->setMaximumWidth(80);
    auto *heightSigma = new QHBoxLayout;
    heightSigma->addWidget(txtSigmaHeightMm);
    heightSigma->addWidget(new QLabel(tr("mm +"), heights));
    heightSigma->addWidget(txtSigmaHeightPpm);
    heightSigma->addWidget(new QLabel(tr("ppm"), heights));
    auto *heightStandard = new QHBoxLayout;
    heightStandard->addWidget(txtHeightStandardK);
    heightStandard->addWidget(new QLabel(tr("mm x \u221AL (km)"), heights));
    heightStandard->addStretch();
    auto *heightLayout = new QFormLayout(heights);
    heightLayout->addRow(new QLabel(tr("Height difference (least squares) : "), heights), heightSigma);
    heightLayout->addRow(new QLabel(tr("Vertical closure : "), heights), heightStandard);

    auto *standards = new QGroupBox(tr("Closure standard"), this);
    cmbStandard = new QComboBox(standards);
    for (const TNamedClosureStandard &named : kClosureStandards)
        cmbStandard->addItem(QString::fromLatin1(named.Name));
    cmbStandard->addItem(QString::fromLatin1(kCustomStandardName));
    txtStandardK = new QLineEdit(standards);
    txtStandardRatio = new QLineEdit(standards);
    for (QLineEdit *edit : {txtStandardK, txtStandardRatio})
        edit->setMaximumWidth(80);
    auto *allowance = new QHBoxLayout;
    allowance->addWidget(txtStandardK);
    allowance->addWidget(new QLabel(tr("sec. x \u221AN"), standards));
    allowance->addStretch();
    auto *ratio = new QHBoxLayout;
    ratio->addWidget(new QLabel(QStringLiteral("1 :"), standards));
    ratio->addWidget(txtStandardRatio);
    ratio->addStretch();
    auto *standardLayout = new QFormLayout(standards);
    standardLayout->addRow(new QLabel(tr("Standard : "), standards), cmbStandard);
    standardLayout->addRow(new QLabel(tr("Angles : "), standards), allowance);
    standardLayout->addRow(new QLabel(tr("Closing ratio : "), standards), ratio);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *methodRow = new QFormLayout;
    methodRow->addRow(new QLabel(tr("Method : "), this), cmbMethod);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(methodRow);
    layout->addWidget(sigmas);
    layout->addWidget(standards);
    layout->addWidget(heights);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmAdjustment::CmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbMethod, &QComboBox::currentIndexChanged, this, &TfrmAdjustment::UpdateSigmaFields);
    connect(cmbStandard, &QComboBox::currentIndexChanged, this, &TfrmAdjustment::UpdateStandardFields);
    FShowMessage = [this](const QString &text) { QMessageBox::warning(this, windowTitle(), text); };
    SetData({});
    SetStandard(DefaultClosureStandard());
    SetHeights({});
}

bool TfrmAdjustment::Execute(TAdjustmentSettings &settings, TClosureStandard &standard) {
    SetData(settings);
    SetStandard(standard);
    if (exec() != QDialog::Accepted)
        return false;
    QString why;
    TAdjustmentSettings readSettings = settings;
    TClosureStandard readStandard = standard;
    THeightSettings readHeights = FHeights;
    if (!GetData(readSettings, why) || !GetStandard(readStandard, why) || !GetHeights(readHeights, why))
        return false;
    settings = readSettings;
    standard = readStandard;
    FHeights = readHeights;
    return true;
}

void TfrmAdjustment::SetHeights(const THeightSettings &heights) {
    FHeights = heights;
    txtSigmaHeightMm->setText(ShortestNumberText(heights.SigmaHeightMm));
    txtSigmaHeightPpm->setText(ShortestNumberText(heights.SigmaHeightPpm));
    txtHeightStandardK->setText(ShortestNumberText(heights.StandardK));
}

bool TfrmAdjustment::GetHeights(THeightSettings &heights, QString &why) const {
    const std::optional<double> mm = EditNumber(txtSigmaHeightMm);
    const std::optional<double> ppm = EditNumber(txtSigmaHeightPpm);
    const std::optional<double> k = EditNumber(txtHeightStandardK);
    if (!mm || !ppm || !k) {
        why = tr("Please type the height difference's standard deviation and the vertical "
                             "closure standard as numbers.");
        return false;
    }
    THeightSettings read = heights;
    read.SigmaHeightMm = *mm;
    read.SigmaHeightPpm = *ppm;
    read.StandardK = *k;
    if (const std::string fault = read.SettingsFault(); !fault.empty()) {
        why = SentenceOf(fault);
        return false;
    }
    heights = read;
    return true;
}

void TfrmAdjustment::SetStandard(const TClosureStandard &standard) {
    int index = static_cast<int>(kClosureStandards.size()); // custom
    for (int i = 0; i < static_cast<int>(kClosureStandards.size()); ++i) {
        if (standard.Name == kClosureStandards[static_cast<std::size_t>(i)].Name)
            index = i;
    }
    cmbStandard->setCurrentIndex(index);
    txtStandardK->setText(ShortestNumberText(standard.AngleK));
    txtStandardRatio->setText(ShortestNumberText(standard.RequiredRatio));
    UpdateStandardFields();
}

bool TfrmAdjustment::GetStandard(TClosureStandard &standard, QString &why) const {
    const int index = std::max(0, cmbStandard->currentIndex());
    if (index < static_cast<int>(kClosureStandards.size())) {
        const TNamedClosureStandard &named = kClosureStandards[static_cast<std::size_t>(index)];
        standard = {named.Name, named.AngleK, named.RequiredRatio};
        return true;
    }
    const std::optional<double> k = EditNumber(txtStandardK);
    const std::optional<double> ratio = EditNumber(txtStandardRatio);
    if (!k || !ratio) {
        why = tr("A custom closure standard needs K (seconds) and the ratio 1 : N as numbers.");
        return false;
    }
    if (const std::string fault = ClosureStandardFault(*k, *ratio); !fault.empty()) {
        why = tr("A custom closure standard: ") + QString::fromStdString(fault) + u'.';
        return false;
    }
    standard = {kCustomStandardName, *k, *ratio};
    return true;
}

void TfrmAdjustment::SetData(const TAdjustmentSettings &settings) {
    for (int i = 0; i < static_cast<int>(std::size(kMethods)); ++i) {
        if (kMethods[i] == settings.Method)
            cmbMethod->setCurrentIndex(i);
    }
    txtSigmaAngle->setText(ShortestNumberText(settings.SigmaAngleSec));
    txtSigmaDistanceMm->setText(ShortestNumberText(settings.SigmaDistanceMm));
    txtSigmaDistancePpm->setText(ShortestNumberText(settings.SigmaDistancePpm));
    UpdateSigmaFields();
}

bool TfrmAdjustment::GetData(TAdjustmentSettings &settings, QString &why) const {
    TAdjustmentSettings read = settings;
    read.Method = kMethods[std::max(0, cmbMethod->currentIndex())];
    const std::optional<double> angle = EditNumber(txtSigmaAngle);
    const std::optional<double> mm = EditNumber(txtSigmaDistanceMm);
    const std::optional<double> ppm = EditNumber(txtSigmaDistancePpm);
    if (!angle || !mm || !ppm) {
        why = tr("Please type the standard deviations as numbers.");
        return false;
    }
    read.SigmaAngleSec = *angle;
    read.SigmaDistanceMm = *mm;
    read.SigmaDistancePpm = *ppm;
    if (const std::string fault = read.SigmaFault(); !fault.empty()) {
        why = SentenceOf(fault);
        return false;
    }
    settings = read;
    return true;
}

void TfrmAdjustment::SetMessageHandler(std::function<void(const QString &)> handler) {
    FShowMessage = std::move(handler);
}

void TfrmAdjustment::CmdOKClick() {
    TAdjustmentSettings settings;
    TClosureStandard standard;
    THeightSettings heights;
    QString why;
    if (!GetData(settings, why) || !GetStandard(standard, why) || !GetHeights(heights, why)) {
        FShowMessage(why);
        return;
    }
    accept();
}

void TfrmAdjustment::UpdateStandardFields() {
    const int index = std::max(0, cmbStandard->currentIndex());
    const bool custom = index >= static_cast<int>(kClosureStandards.size());
    if (!custom) {
        const TNamedClosureStandard &named = kClosureStandards[static_cast<std::size_t>(index)];
        txtStandardK->setText(ShortestNumberText(named.AngleK));
        txtStandardRatio->setText(ShortestNumberText(named.RequiredRatio));
    }
    txtStandardK->setEnabled(custom);
    txtStandardRatio->setEnabled(custom);
}

void TfrmAdjustment::UpdateSigmaFields() {
    const bool leastSquares =
        kMethods[std::max(0, cmbMethod->currentIndex())] == TAdjustmentMethod::LeastSquares;
    for (QLineEdit *edit : {txtSigmaAngle, txtSigmaDistanceMm, txtSigmaDistancePpm, txtSigmaHeightMm,
                            txtSigmaHeightPpm})
        edit->setEnabled(leastSquares);
}

} // namespace tess
