#include "PageSettings.h"

#include "NumberFormat.h"

#include <QDir>
#include <QSettings>

#include <cmath>

namespace tess {

namespace {

const QString Group = QStringLiteral("PageSetupForm");

// A typed length, or fallback for text that is not a finite number.
double LengthOr(const QString &text, double fallback) {
    const std::optional<double> value = sheet::readTypedNumber(text.toStdString());
    return value && std::isfinite(*value) ? *value : fallback;
}

// A radio group stored as the checked state of each of its buttons; the
// last checked button wins, none checked gives -1.
struct TRadioGroup {
    int TPageSettings::*Field;
    std::vector<std::pair<QString, int>> Buttons; // property name, tag
};

const std::vector<TRadioGroup> &RadioGroups() {
    static const std::vector<TRadioGroup> groups = {
        {&TPageSettings::MarginUnit, {{"InchBut.Checked", muInches}, {"CentBut.Checked", muCentimeters}}},
        {&TPageSettings::Orientation, {{"PortBut.Checked", poPortrait}}},
        {&TPageSettings::PageNumPosition,
         {{"PageBotBut.Checked", pnBottom}, {"PageTopBut.Checked", pnTop}, {"PageNoneBut.Checked", pnNone}}},
        {&TPageSettings::PageNumAlign,
         {{"PageLeftBut.Checked", taLeftJustify},
          {"PageRightBut.Checked", taRightJustify},
          {"PageCenterBut.Checked", taCenter}}},
        {&TPageSettings::HeaderAlign,
         {{"HdrLeftBut.Checked", taLeftJustify},
          {"HdrRightBut.Checked", taRightJustify},
          {"HdrCenterBut.Checked", taCenter}}},
        {&TPageSettings::FooterAlign,
         {{"FtrLeftBut.Checked", taLeftJustify},
          {"FtrRightBut.Checked", taRightJustify},
          {"FtrCenterBut.Checked", taCenter}}},
    };
    return groups;
}

struct TTextProperty {
    const char *Name;
    QString TPageSettings::*Field;
};

constexpr TTextProperty TextProperties[] = {
    {"BotEdit.Text", &TPageSettings::BotEdit},
    {"FooterEdit.Text", &TPageSettings::FooterEdit},
    {"FtrFontBut.Caption", &TPageSettings::FtrFontCaption},
    {"FtrMarginEdit.Text", &TPageSettings::FtrMarginEdit},
    {"HdrFontBut.Caption", &TPageSettings::HdrFontCaption},
    {"HdrMarginEdit.Text", &TPageSettings::HdrMarginEdit},
    {"HeaderEdit.Text", &TPageSettings::HeaderEdit},
    {"LeftEdit.Text", &TPageSettings::LeftEdit},
    {"PageNumEdit.Text", &TPageSettings::PageNumEdit},
    {"PageNumFontBut.Caption", &TPageSettings::PageNumFontCaption},
    {"RightEdit.Text", &TPageSettings::RightEdit},
    {"TopEdit.Text", &TPageSettings::TopEdit},
};

struct TFontProperty {
    const char *Name;
    QFont TPageSettings::*Field;
};

constexpr TFontProperty FontProperties[] = {
    {"FooterFontDialog.Font", &TPageSettings::FooterFont},
    {"HeaderFontDialog.Font", &TPageSettings::HeaderFont},
    {"PageNumFontDialog.Font", &TPageSettings::PageNumFont},
};

} // namespace

QString DefaultPageSettingsPath() {
    return QDir::homePath() + QStringLiteral("/.tessarovinda-print.ini");
}

QFont TPageSettings::DialogFont(const QString &Family, double PointSize) {
    QFont font(Family);
    font.setPointSizeF(PointSize);
    return font;
}

TPageSettings TPageSettings::Load(const QString &Path) {
    TPageSettings s;
    QSettings file(Path, QSettings::IniFormat);
    file.beginGroup(Group);
    for (const TTextProperty &p : TextProperties) {
        const QString key = QString::fromLatin1(p.Name);
        if (file.contains(key))
            s.*p.Field = file.value(key).toString();
    }
    for (const TFontProperty &p : FontProperties) {
        const QString key = QString::fromLatin1(p.Name);
        QFont font;
        if (file.contains(key) && font.fromString(file.value(key).toString()))
            s.*p.Field = font;
    }
    for (const TRadioGroup &group : RadioGroups()) {
        bool stored = false;
        int value = -1;
        for (const auto &[name, tag] : group.Buttons) {
            if (!file.contains(name))
                continue;
            stored = true;
            if (file.value(name).toBool())
                value = tag;
        }
        if (group.Field == &TPageSettings::Orientation) {
            // Landscape is whatever portrait is not.
            if (stored)
                value = value == poPortrait ? poPortrait : poLandscape;
        }
        if (stored)
            s.*group.Field = value;
    }
    return s;
}

bool TPageSettings::Save(const QString &Path) const {
    QSettings file(Path, QSettings::IniFormat);
    file.beginGroup(Group);
    for (const TTextProperty &p : TextProperties)
        file.setValue(QString::fromLatin1(p.Name), this->*p.Field);
    for (const TFontProperty &p : FontProperties)
        file.setValue(QString::fromLatin1(p.Name), (this->*p.Field).toString());
    for (const TRadioGroup &group : RadioGroups()) {
        for (const auto &[name, tag] : group.Buttons)
            file.setValue(name, this->*group.Field == tag);
    }
    file.endGroup();
    file.sync();
    return file.status() == QSettings::NoError;
}

void TPageSettings::ApplyTo(TDrawOptions &Options) const {
    Options.MarginUnit = MarginUnit;
    Options.MarginLeft = LengthOr(LeftEdit, 2);
    Options.MarginTop = LengthOr(TopEdit, 2);
    Options.MarginRight = LengthOr(RightEdit, 1);
    Options.MarginBottom = LengthOr(BotEdit, 2);
    Options.Orientation = Orientation;
    Options.PrintPageNumber = PageNumPosition;
    Options.PageNumAlign = PageNumAlign;
    Options.PageNumText = PageNumEdit;
    Options.PageNumFont = ToReportFont(PageNumFont);
    Options.Header = HeaderEdit;
    Options.HeaderMargin = LengthOr(HdrMarginEdit, 0.75);
    Options.HeaderAlign = HeaderAlign;
    Options.HeaderFont = ToReportFont(HeaderFont);
    Options.Footer = FooterEdit;
    Options.FooterMargin = LengthOr(FtrMarginEdit, 0.75);
    Options.FooterAlign = FooterAlign;
    Options.FooterFont = ToReportFont(FooterFont);
}

QString FontButtonCaption(const QFont &Font) {
    const int points = Font.pointSize() > 0 ? Font.pointSize() : qRound(Font.pixelSize() * 72.0 / 96.0);
    return QStringLiteral("%1 %2 pt").arg(Font.family()).arg(points);
}

TReportFont ToReportFont(const QFont &Font) {
    TReportFont font;
    font.Font = Font;
    font.PointSize = Font.pointSizeF() > 0 ? Font.pointSizeF() : Font.pixelSize() * 72.0 / 96.0;
    return font;
}

} // namespace tess
