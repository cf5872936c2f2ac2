#include "print/PageSettings.h"

#include "files/UserHome.h"
#include "sheet/NumberFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <cmath>

namespace tess {

namespace {

const QString Group = QStringLiteral("PageSetupForm");
const QString AutoOrientationKey = QStringLiteral("AutoOrientBox.Checked");

// A typed length; NaN for text that is not a finite number.
double Length(const QString &text) {
    const std::optional<double> value = sheet::readTypedNumber(text.toStdString());
    return value && std::isfinite(*value) ? *value : std::nan("");
}

// A typed length, or fallback for text that is not a finite number.
double LengthOr(const QString &text, double fallback) {
    const double value = Length(text);
    return std::isfinite(value) ? value : fallback;
}

QString Centimetres(double cm) {
    return QString::number(cm, 'f', 1) + QStringLiteral(" cm");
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

// The shape QFont::toString writes: a family, then a size, or a size and a
// pixel size, or the nine to fifteen numbers of the full form and an
// optional style name. QFont takes some other texts with warnings and
// nonsense figures (a weight of 0 for a letter), so they are not given to it.
bool IsFontDescription(const QString &description) {
    const QStringList fields = description.split(u',');
    const qsizetype count = fields.size();
    if (fields.first().trimmed().isEmpty() || (count > 2 && count < 10) || count > 17)
        return false;
    const bool styleName = count == 11 || count == 17;
    for (qsizetype i = 1; i < count - (styleName ? 1 : 0); ++i) {
        bool number = false;
        fields[i].trimmed().toDouble(&number);
        if (!number)
            return false;
    }
    return true;
}

} // namespace

QString DefaultPageSettingsPath() {
    const std::string home = UserHomeFolder();
    if (home.empty())
        return {};
    return QFile::decodeName(home.c_str()) + QStringLiteral("/.tessarovinda-print.ini");
}

QFont TPageSettings::DialogFont(const QString &Family, double PointSize) {
    QFont font(Family);
    font.setPointSizeF(PointSize);
    return font;
}

TPageSettings TPageSettings::Load(const QString &Path, QStringList *faults) {
    TPageSettings s;
    if (Path.isEmpty()) // no home folder: the defaults, kept in memory
        return s;
    QSettings file(Path, QSettings::IniFormat);
    file.beginGroup(Group);
    auto fault = [&](const QString &key, const char *what) {
        if (faults != nullptr)
            faults->push_back(QCoreApplication::translate("tess::PageSettings", "The page settings in %1: %2 is %3; its default is used.")
                                  .arg(Path, key, QString::fromLatin1(what)));
    };
    // Only a text: a @Variant of another kind, or one Qt cannot read, is not
    // taken for one (toString of a size is empty, of a list nothing).
    auto text = [&](const QString &key, QString &out) {
        const QVariant value = file.value(key);
        // A text with a comma that the file does not quote reads as a list.
        if (value.typeId() == QMetaType::QStringList) {
            out = value.toStringList().join(u',');
            return true;
        }
        if (value.typeId() != QMetaType::QString)
            return false;
        out = value.toString();
        return true;
    };
    for (const TTextProperty &p : TextProperties) {
        const QString key = QString::fromLatin1(p.Name);
        QString value;
        if (!file.contains(key))
            continue;
        if (text(key, value))
            s.*p.Field = value;
        else
            fault(key, "no text");
    }
    for (const TFontProperty &p : FontProperties) {
        const QString key = QString::fromLatin1(p.Name);
        if (!file.contains(key))
            continue;
        const QVariant stored = file.value(key);
        if (stored.typeId() == QMetaType::QFont) {
            s.*p.Field = stored.value<QFont>();
            continue;
        }
        QString description;
        QFont font;
        if (!text(key, description) || !IsFontDescription(description) || !font.fromString(description))
            fault(key, "no font description");
        else
            s.*p.Field = font;
    }
    for (const TRadioGroup &group : RadioGroups()) {
        bool stored = false;
        int value = -1;
        for (const auto &[name, tag] : group.Buttons) {
            if (!file.contains(name))
                continue;
            const QVariant flag = file.value(name);
            if (flag.typeId() != QMetaType::Bool && flag.typeId() != QMetaType::QString) {
                fault(name, "no flag");
                continue;
            }
            stored = true;
            if (flag.toBool())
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
    if (file.contains(AutoOrientationKey)) {
        const QVariant flag = file.value(AutoOrientationKey);
        if (flag.typeId() != QMetaType::Bool && flag.typeId() != QMetaType::QString)
            fault(AutoOrientationKey, "no flag");
        else
            s.AutoOrientation = flag.toBool();
    }
    return s;
}

bool TPageSettings::Save(const QString &Path) const {
    if (Path.isEmpty())
        return true;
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
    file.setValue(AutoOrientationKey, AutoOrientation);
    file.endGroup();
    file.sync();
    return file.status() == QSettings::NoError;
}

void TPageSettings::ApplyTo(TDrawOptions &Options) const {
    Options.MarginUnit = MarginUnit;
    Options.MarginLeft = LengthOr(LeftEdit, TPageDefaults::MarginLeft);
    Options.MarginTop = LengthOr(TopEdit, TPageDefaults::MarginTop);
    Options.MarginRight = LengthOr(RightEdit, TPageDefaults::MarginRight);
    Options.MarginBottom = LengthOr(BotEdit, TPageDefaults::MarginBottom);
    Options.Orientation = Orientation;
    Options.OrientationFixed = !AutoOrientation;
    Options.PrintPageNumber = PageNumPosition;
    Options.PageNumAlign = PageNumAlign;
    Options.PageNumText = PageNumEdit;
    Options.PageNumFont = ToReportFont(PageNumFont);
    Options.Header = HeaderEdit;
    Options.HeaderMargin = LengthOr(HdrMarginEdit, TPageDefaults::HeaderMargin);
    Options.HeaderAlign = HeaderAlign;
    Options.HeaderFont = ToReportFont(HeaderFont);
    Options.Footer = FooterEdit;
    Options.FooterMargin = LengthOr(FtrMarginEdit, TPageDefaults::FooterMargin);
    Options.FooterAlign = FooterAlign;
    Options.FooterFont = ToReportFont(FooterFont);
}

QString TPageSettings::MarginProblem(const QPageSize &Paper) const {
    TDrawOptions options;
    options.MarginUnit = MarginUnit;
    options.MarginLeft = Length(LeftEdit);
    options.MarginTop = Length(TopEdit);
    options.MarginRight = Length(RightEdit);
    options.MarginBottom = Length(BotEdit);
    options.HeaderMargin = Length(HdrMarginEdit);
    options.FooterMargin = Length(FtrMarginEdit);
    const QSizeF sheet = SheetSizeCm(Paper, Orientation);
    return tess::MarginProblem(options, sheet.width(), sheet.height());
}

void TPageSettings::ResetMargins() {
    const TPageSettings defaults;
    MarginUnit = defaults.MarginUnit;
    LeftEdit = defaults.LeftEdit;
    RightEdit = defaults.RightEdit;
    TopEdit = defaults.TopEdit;
    BotEdit = defaults.BotEdit;
    HdrMarginEdit = defaults.HdrMarginEdit;
    FtrMarginEdit = defaults.FtrMarginEdit;
}

QString TPageSettings::FallBackFromBadMargins(const QPageSize &Paper, const QString &Where) {
    const QString problem = MarginProblem(Paper);
    if (problem.isEmpty())
        return problem;
    ResetMargins();
    return QCoreApplication::translate("tess::PageSettings", "The page settings in %1 cannot be used: %2 The default margins are used.")
        .arg(Where, problem);
}

QString MarginProblem(const TDrawOptions &Options, double SheetWidthCm, double SheetHeightCm) {
    const double toCm = Options.MarginUnit == muInches ? 2.54 : 1.0;
    const std::pair<const char *, double> margins[] = {
        {"left", Options.MarginLeft},     {"right", Options.MarginRight},
        {"top", Options.MarginTop},       {"bottom", Options.MarginBottom},
        {"header", Options.HeaderMargin}, {"footer", Options.FooterMargin},
    };
    for (const auto &[name, value] : margins) {
        if (!std::isfinite(value) || value < 0)
            return QCoreApplication::translate("tess::PageSettings", "The %1 margin must be a number of 0 or more.").arg(QLatin1String(name));
    }
    const double width = SheetWidthCm - (Options.MarginLeft + Options.MarginRight) * toCm;
    if (!(width >= MinPrintableCm))
        return QCoreApplication::translate("tess::PageSettings", "The left and right margins leave less than %1 of the page's width of %2.")
            .arg(Centimetres(MinPrintableCm), Centimetres(SheetWidthCm));
    const double height = SheetHeightCm - (Options.MarginTop + Options.MarginBottom) * toCm;
    if (!(height >= MinPrintableCm))
        return QCoreApplication::translate("tess::PageSettings", "The top and bottom margins leave less than %1 of the page's height of %2.")
            .arg(Centimetres(MinPrintableCm), Centimetres(SheetHeightCm));
    for (std::size_t k = 4; k < 6; ++k) {
        const auto &[name, value] = margins[k];
        if (value * toCm > SheetHeightCm)
            return QCoreApplication::translate("tess::PageSettings", "The %1 margin lies beyond the page's height of %2.")
                .arg(QLatin1String(name), Centimetres(SheetHeightCm));
    }
    return QString();
}

QSizeF SheetSizeCm(const QPageSize &Paper, int Orientation) {
    const QPageSize paper = Paper.isValid() ? Paper : QPageSize(QPageSize::A4);
    QSizeF mm = paper.size(QPageSize::Millimeter);
    if (Orientation == poLandscape)
        mm.transpose();
    return mm / 10.0;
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
