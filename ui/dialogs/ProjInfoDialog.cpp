#include "ui/dialogs/ProjInfoDialog.h"

#include "ui/dialogs/DialogSupport.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tess {

namespace {

const QColor MoneyGreen(192, 220, 192);
const QColor SkyBlue(166, 202, 240);
const QColor Cream(243, 243, 173);
const QColor Rose(255, 230, 230);

QLineEdit *MakeEdit(const char *name, const QColor &colour, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
    return edit;
}

QString FieldText(const std::u16string &units) {
    return QString::fromStdU16String(units);
}

} // namespace

TfrmProjInfo::TfrmProjInfo(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("Project Information"));
    setFont(DesignFont(QStringLiteral("Tahoma"), 9));

    GroupBox1 = new QGroupBox(tr("Project Information"), this);
    txtProjInfo = MakeEdit("txtProjInfo", MoneyGreen, GroupBox1);
    txtOrganization = MakeEdit("txtOrganization", SkyBlue, GroupBox1);
    txtLocation = MakeEdit("txtLocation", Cream, GroupBox1);
    txtTraverseNo = MakeEdit("txtTraverseNo", Rose, GroupBox1);
    txtLoopNo = MakeEdit("txtLoopNo", SkyBlue, GroupBox1);
    txtDate = MakeEdit("txtDate", MoneyGreen, GroupBox1);
    txtStartSta = MakeEdit("txtStartSta", Cream, GroupBox1);
    txtStopSta = MakeEdit("txtStopSta", Rose, GroupBox1);

    // Labels sit above their edits; the full-width edits span both columns,
    // the short ones take one column each.
    auto *grid = new QGridLayout(GroupBox1);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(2);
    int row = 0;
    auto addFull = [&](const QString &caption, QLineEdit *edit) {
        auto *label = new QLabel(caption, GroupBox1);
        label->setBuddy(edit);
        grid->addWidget(label, row++, 0, 1, 2);
        grid->addWidget(edit, row++, 0, 1, 2);
        grid->setRowMinimumHeight(row, 6);
        ++row;
    };
    auto addPair = [&](const QString &leftCaption, QLineEdit *left, const QString &rightCaption,
                       QLineEdit *right) {
        auto *leftLabel = new QLabel(leftCaption, GroupBox1);
        auto *rightLabel = new QLabel(rightCaption, GroupBox1);
        leftLabel->setBuddy(left);
        rightLabel->setBuddy(right);
        grid->addWidget(leftLabel, row, 0);
        grid->addWidget(rightLabel, row++, 1);
        grid->addWidget(left, row, 0);
        grid->addWidget(right, row++, 1);
        grid->setRowMinimumHeight(row, 6);
        ++row;
    };
    addFull(tr("Project Name : "), txtProjInfo);
    addFull(tr("Company/Organization :"), txtOrganization);
    addFull(tr("Location  : "), txtLocation);
    addFull(tr("Traverse description :"), txtTraverseNo);
    addPair(tr("Loop No :"), txtLoopNo, tr("Surveyed date :"), txtDate);
    addPair(tr("From Station : "), txtStartSta, tr("To Station  :"), txtStopSta);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    txtProjInfo->setMinimumWidth(460);

    GroupBox2 = new QGroupBox(tr("Angle settings for computation result."), this);
    chkSignSep = new QCheckBox(
        tr("use minus sign - to separate degree and minute. Example 130-12'12.21\""), GroupBox2);
    chkSignSep->setObjectName(QStringLiteral("chkSignSep"));
    auto *signLayout = new QVBoxLayout(GroupBox2);
    signLayout->addWidget(chkSignSep);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdOK->setDefault(true);
    cmdOK->setMinimumWidth(88);
    cmdCancel->setMinimumWidth(88);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addSpacing(12);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QLineEdit *edit : {txtProjInfo, txtOrganization, txtLocation, txtTraverseNo, txtLoopNo, txtDate,
                            txtStartSta, txtStopSta})
        connect(edit, &QLineEdit::textChanged, this, &TfrmProjInfo::EditChange);
    // The minus sign is part of the document like every text: its change must
    // be saved too.
    connect(chkSignSep, &QCheckBox::toggled, this, &TfrmProjInfo::EditChange);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmProjInfo::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmProjInfo::cmdCancelClick);
}

void TfrmProjInfo::Prepare(TTessarovindaInfoHeaderPackedEx &header, bool &modified) {
    FHeaderRef = &header;
    FModifiedRef = &modified;
    FBackup = header;
    FOldModified = modified;
    SetData(header);
}

void TfrmProjInfo::Execute(TTessarovindaInfoHeaderPackedEx &header, bool &modified) {
    Prepare(header, modified);
    exec();
}

void TfrmProjInfo::Open(TTessarovindaInfoHeaderPackedEx &header, bool &modified) {
    Prepare(header, modified);
    open();
}

void TfrmProjInfo::SetData(const TTessarovindaInfoHeaderPackedEx &header) {
    txtProjInfo->setText(FieldText(InfoText(header, iiProjectName)));
    txtOrganization->setText(FieldText(InfoText(header, iiOrganization)));
    txtLocation->setText(FieldText(InfoText(header, iiLocation)));
    txtTraverseNo->setText(FieldText(InfoText(header, iiTraverseNo)));
    txtDate->setText(FieldText(InfoText(header, iiSurveyDate)));
    txtLoopNo->setText(FieldText(InfoText(header, iiLoopNo)));
    txtStartSta->setText(FieldText(InfoText(header, iiFromStation)));
    txtStopSta->setText(FieldText(InfoText(header, iiToStation)));
    {
        // Showing the record is no change of it.
        const QSignalBlocker quiet(chkSignSep);
        chkSignSep->setChecked(header.UseMinusSign);
    }
}

void TfrmProjInfo::GetData(TTessarovindaInfoHeaderPackedEx &header) const {
    SetInfoText(header, iiProjectName, txtProjInfo->text().toStdU16String());
    SetInfoText(header, iiOrganization, txtOrganization->text().toStdU16String());
    SetInfoText(header, iiLocation, txtLocation->text().toStdU16String());
    SetInfoText(header, iiTraverseNo, txtTraverseNo->text().toStdU16String());
    SetInfoText(header, iiSurveyDate, txtDate->text().toStdU16String());
    SetInfoText(header, iiLoopNo, txtLoopNo->text().toStdU16String());
    SetInfoText(header, iiFromStation, txtStartSta->text().toStdU16String());
    SetInfoText(header, iiToStation, txtStopSta->text().toStdU16String());
    header.UseMinusSign = chkSignSep->isChecked();
}

void TfrmProjInfo::cmdOKClick() {
    if (FHeaderRef)
        GetData(*FHeaderRef);
    done(QDialog::Accepted);
}

void TfrmProjInfo::cmdCancelClick() {
    if (FHeaderRef)
        *FHeaderRef = FBackup;
    if (FModifiedRef)
        *FModifiedRef = FOldModified;
    done(QDialog::Rejected);
}

void TfrmProjInfo::EditChange() {
    if (FModifiedRef)
        *FModifiedRef = true;
}

void TfrmProjInfo::done(int result) {
    QDialog::done(result);
    // The caller's record and flag need not outlive the dialog: later changes
    // to the edits must not write through stale references.
    FHeaderRef = nullptr;
    FModifiedRef = nullptr;
}

} // namespace tess
