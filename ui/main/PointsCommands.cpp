// The main window's point commands: the adjusted stations exported for GIS
// and CAD, and their latitudes and longitudes shown in a window of their
// own. Both read the last computation.
#include "ui/main/MainWindow.h"

#include "core/AngleText.h"
#include "results/points/PointsExport.h"
#include "TessVersion.h"
#include "ui/dialogs/Configurations.h"
#include "ui/main/TessApplication.h"
#include "widgets/SaveFailure.h"
#include "widgets/RememberedPlaces.h"

#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tess {

namespace {

// In the order of points::TPointsFormat: filter n writes format n.
const QStringList PointFilters = {
    QStringLiteral("GeoJSON (*.geojson)"),
    QStringLiteral("KML (*.kml)"),
    QStringLiteral("LandXML 1.2 (*.xml)"),
    QStringLiteral("CSV point file, PNEZD (*.csv)"),
};

const char *const NoPoints = QT_TRANSLATE_NOOP("tess::TfrmMain", "There is no computation result: compute the traverse first.");

// The zone grid coordinates lie in: the program's setting for a traverse on
// the UTM grid, none for a plane grid.
std::optional<TUtmZone> ZoneOf(const TComputationResult &result, const TConfigurations *configurations) {
    if (!result.Settings.UTMProjection.UseUTM)
        return std::nullopt;
    return configurations ? configurations->Zone : kDefaultUtmZone;
}

// The settings' datum shift where the datum takes one.
TDatumShift ShiftOf(const TComputationResult &result, const TConfigurations *configurations) {
    if (!configurations || !DatumTakesShift(result.Settings.DatumInfo))
        return {};
    return configurations->DatumShift;
}

// Why a plane-grid traverse has no latitudes, in the language in force.
QString PlaneGridText() {
    return QCoreApplication::translate("tess::AdjustedPoints", PlaneGridGeographicText().c_str());
}

QString Sentence(const std::string &text) {
    QString s = QString::fromStdString(text);
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s.endsWith(u'.') ? s : s + u'.';
}

// The geographic coordinates: Copy takes the whole selection as
// tab-separated rows, as the computation table's Copy does, so that a
// spreadsheet or a point list takes it as it is.
class TGeographicTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    QString SelectedText() const {
        const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
        if (ranges.isEmpty())
            return {};
        int top = rowCount(), left = columnCount(), bottom = -1, right = -1;
        for (const QTableWidgetSelectionRange &range : ranges) {
            top = std::min(top, range.topRow());
            left = std::min(left, range.leftColumn());
            bottom = std::max(bottom, range.bottomRow());
            right = std::max(right, range.rightColumn());
        }
        QString text;
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                if (column != left)
                    text += QLatin1Char('\t');
                if (const QTableWidgetItem *cell = item(row, column))
                    text += cell->text();
            }
            text += QLatin1Char('\n');
        }
        return text;
    }

protected:
    void keyPressEvent(QKeyEvent *event) override {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(SelectedText());
            event->accept();
            return;
        }
        QTableWidget::keyPressEvent(event);
    }
};

} // namespace

void TfrmMain::MnuExportPointsClick() {
    if (!FResult || !FResult->Success) {
        Prompts().ShowMessage(this, tr(NoPoints));
        return;
    }
    int filter = 1;
    QString path =
        Prompts().SaveFileName(this,
                               {tr("Export points as"), PointFilters.join(QStringLiteral(";;")),
                                QStringLiteral("geojson"), true, FileDialogStartFolder(FileName())},
                               filter);
    if (path.isEmpty() || filter < 1 || filter > PointFilters.size())
        return;
    const auto chosen = static_cast<points::TPointsFormat>(filter - 1);
    // As with workbooks: a name without an extension gets the filter's, a
    // name with another format's extension is written in that format.
    if (QFileInfo(path).suffix().isEmpty())
        path += QString::fromStdString(points::DefaultExtension(chosen));
    const std::string fileName = QFile::encodeName(path).toStdString();
    const points::TPointsFormat format = points::FormatFromFileName(fileName).value_or(chosen);

    TAdjustedPoints adjusted = CollectAdjustedPoints(*FResult);
    const std::optional<TUtmZone> zone = ZoneOf(*FResult, FConfigurations);
    try {
        const TDatumShift shift = ShiftOf(*FResult, FConfigurations);
        if (zone && points::NeedsGeographic(format))
            PlaceOnEarth(adjusted, FResult->Settings.DatumInfo, *zone, shift);
        else if (zone && format == points::TPointsFormat::LandXml)
            NoteZone(adjusted, FResult->Settings.DatumInfo, *zone, shift);
    } catch (const TGeographicError &e) {
        Prompts().ShowMessage(this, Sentence(e.what()));
        return;
    }
    if (points::NeedsGeographic(format) && !adjusted.HasGeographic) {
        Prompts().ShowMessage(
            this, Sentence((PlaneGridText() +
                            tr(" (UTM settings...). CSV and LandXML files take plane coordinates"))
                               .toStdString()));
        return;
    }
    if (const std::string fault = points::WgsOnlyFault(adjusted, format); !fault.empty()) {
        Prompts().ShowMessage(this, Sentence(fault + ", or give the datum shift in UTM settings..."));
        return;
    }
    points::TPointsHeader header;
    header.Title = Utf16ToUtf8(InfoText(FResult->Settings.InfoHeader, iiProjectName));
    if (header.Title.empty())
        header.Title = FDocument.FileName.empty() ? std::string("Traverse")
                                                  : QFileInfo(FileName()).completeBaseName().toStdString();
    const QDateTime now = QDateTime::currentDateTime();
    header.Date = now.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    header.Time = now.toString(QStringLiteral("HH:mm:ss")).toStdString();
    header.ProgramVersion = kProgramVersionText;

    TBusyCursor busy;
    TFileError error;
    const bool saved = points::SavePoints(adjusted, format, header, fileName, error);
    busy.Restore();
    if (!saved) {
        Prompts().ShowMessage(this, SaveFailedMessage(TSavedFile::Points, error));
        return;
    }
    QString message = tr("File %1 has been saved completely.").arg(path);
    if (format == points::TPointsFormat::LandXml)
        if (const std::string warning = points::LandXmlRenameWarning(adjusted); !warning.empty())
            message += tr("\n\nWarning: ") + QString::fromStdString(warning);
    Prompts().ShowMessage(this, message);
}

void TfrmMain::MnuGeographicClick() {
    if (!FResult || !FResult->Success) {
        Prompts().ShowMessage(this, tr(NoPoints));
        return;
    }
    TAdjustedPoints adjusted = CollectAdjustedPoints(*FResult);
    QString note;
    if (const std::optional<TUtmZone> zone = ZoneOf(*FResult, FConfigurations)) {
        try {
            PlaceOnEarth(adjusted, FResult->Settings.DatumInfo, *zone, ShiftOf(*FResult, FConfigurations));
            note = QString::fromStdString(adjusted.Frame->Description);
            if (!adjusted.DatumShiftWarning.empty())
                note += tr("\nWarning: ") + QString::fromStdString(adjusted.DatumShiftWarning);
        } catch (const TGeographicError &e) {
            note = Sentence(e.what());
        }
    } else {
        note = Sentence((PlaneGridText() + tr(" (UTM settings...)")).toStdString());
    }

    // One window, refilled from the last computation each time it opens.
    auto *view = findChild<QDialog *>(QStringLiteral("frmGeographic"));
    if (!view) {
        view = new QDialog(this);
        view->setObjectName(QStringLiteral("frmGeographic"));
        auto *label = new QLabel(view);
        label->setObjectName(QStringLiteral("lblFrame"));
        label->setWordWrap(true);
        auto *table = new TGeographicTable(view);
        table->setObjectName(QStringLiteral("tblGeographic"));
        // Ctrl+A, Shift+click and drag select cells to copy, as in the computation table.
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table->setColumnCount(7);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, view);
        connect(buttons, &QDialogButtonBox::rejected, view, &QDialog::close);
        auto *layout = new QVBoxLayout(view);
        layout->addWidget(label);
        layout->addWidget(table);
        layout->addWidget(buttons);
        view->resize(Scaled(860), Scaled(420));
    }
    // The captions in the language in force, which may have changed since
    // the window was made.
    view->setWindowTitle(tr("Geographic coordinates"));
    view->findChild<QLabel *>(QStringLiteral("lblFrame"))->setText(note);
    auto *table = view->findChild<QTableWidget *>(QStringLiteral("tblGeographic"));
    table->setHorizontalHeaderLabels({tr("Station"), tr("Northing"),
                                      tr("Easting"), tr("Latitude"),
                                      tr("Longitude"), tr("Latitude (deg.)"),
                                      tr("Longitude (deg.)")});
    table->setRowCount(static_cast<int>(adjusted.Points.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const TAdjustedPoint &p = adjusted.Points[static_cast<std::size_t>(row)];
        const bool placed = adjusted.HasGeographic;
        const QString texts[] = {
            QString::fromStdString(p.Name),
            QString::fromStdString(FormatFixed(p.NorthingM, 4)),
            QString::fromStdString(FormatFixed(p.EastingM, 4)),
            placed ? QString::fromStdString(GeographicDmsText(p.Geographic.LatitudeDeg, true))
                   : QStringLiteral("-"),
            placed ? QString::fromStdString(GeographicDmsText(p.Geographic.LongitudeDeg, false))
                   : QStringLiteral("-"),
            placed ? QString::fromStdString(FormatFixed(p.Geographic.LatitudeDeg, 9)) : QStringLiteral("-"),
            placed ? QString::fromStdString(FormatFixed(p.Geographic.LongitudeDeg, 9)) : QStringLiteral("-"),
        };
        for (int column = 0; column < 7; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
    }
    table->resizeColumnsToContents();
    // Modal, so that it never stays open beside the results of a later
    // computation or another document.
    view->open();
}

} // namespace tess
