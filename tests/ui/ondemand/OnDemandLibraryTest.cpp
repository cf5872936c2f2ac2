// The libraries opened on first use: not loaded when the program starts,
// loaded by the first call, and a library that cannot be opened named in
// the error the call ends with.
#include "core/GeographicCoordinates.h"
#include "core/UTMReduction.h"
#include "print/PrintPrompts.h"
#include "sheet/writers/SheetWriters.h"
#include "tests/support/QtTestApp.h"
#include "ui/ondemand/OnDemandLibrary.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include <dlfcn.h>

#include <string>

namespace tess::ondemand {
namespace {

bool Loaded(const char *soname) {
    void *handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
}

// Read before main, before any test could have called into them.
const bool ProjAtStart = Loaded(TESS_PROJ_SONAME);
const bool XlsxwriterAtStart = Loaded(TESS_XLSXWRITER_SONAME);
const bool GsfAtStart = Loaded(TESS_GSF_SONAME);
const bool PrintSupportAtStart = Loaded(TESS_PRINTSUPPORT_SONAME);

TEST(OnDemandLibrary, NoneIsLoadedAtStart) {
    EXPECT_FALSE(ProjAtStart) << TESS_PROJ_SONAME;
    EXPECT_FALSE(XlsxwriterAtStart) << TESS_XLSXWRITER_SONAME;
    EXPECT_FALSE(GsfAtStart) << TESS_GSF_SONAME;
    EXPECT_FALSE(PrintSupportAtStart) << TESS_PRINTSUPPORT_SONAME;
}

TEST(OnDemandLibrary, TheReportPrinterLoadsQtPrintSupport) {
    test::EnsureApplication();
    // Chooses between the system's printers and a PDF printer first.
    QPrinter &printer = ReportPrinter();
    EXPECT_TRUE(Loaded(TESS_PRINTSUPPORT_SONAME));
    // The calls reach the library's functions with their arguments and
    // results intact.
    const int resolution = printer.resolution();
    printer.setResolution(resolution + 17);
    EXPECT_EQ(printer.resolution(), resolution + 17);
    printer.setResolution(resolution);
    EXPECT_EQ(printer.resolution(), resolution);
    EXPECT_EQ(printer.fromPage(), 0);
    EXPECT_EQ(printer.toPage(), 0);
    EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
}

TEST(OnDemandLibrary, GeographicCoordinatesLoadProj) {
    // WGS 84: the central meridian of zone 48N on the equator.
    TDatumInfo datum{};
    datum.DatumIndex = datum.EllipsoidIndex = 1;
    datum.SemiMajorAxis = DatumTable[1].SemiMajorAxis;
    datum.InvFlattening = DatumTable[1].InvFlattening;
    const TLatLon point = TGeographicConverter(datum, TUtmZone{48, false}).Convert(0.0, 500000.0);
    EXPECT_NEAR(point.LatitudeDeg, 0.0, 1e-12);
    EXPECT_NEAR(point.LongitudeDeg, 105.0, 1e-12);
    EXPECT_TRUE(Loaded(TESS_PROJ_SONAME));
}

TEST(OnDemandLibrary, EachWorkbookFormatLoadsItsLibrary) {
    struct Case {
        sheetio::SpreadsheetFormat format;
        const char *soname;
        const char *magic; // the file's first bytes
    };
    const Case cases[] = {
        {sheetio::SpreadsheetFormat::Xlsx, TESS_XLSXWRITER_SONAME, "PK"},
        {sheetio::SpreadsheetFormat::Biff8, TESS_GSF_SONAME, "\xD0\xCF\x11\xE0"},
        {sheetio::SpreadsheetFormat::Ods, TESS_GSF_SONAME, "PK"},
    };
    sheet::Worksheet sheet;
    sheet.setText(0, 0, "Station");
    sheet.setNumber(1, 0, 1.5);
    for (const Case &c : cases) {
        SCOPED_TRACE(sheetio::FormatName(c.format));
        const std::vector<std::uint8_t> bytes = sheetio::EncodeWorkbook(sheet, c.format);
        const std::string magic(c.magic);
        ASSERT_GE(bytes.size(), magic.size());
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(magic.size())), magic);
        EXPECT_TRUE(Loaded(c.soname));
    }
}

TEST(OnDemandLibrary, FindsFunctionsAndNamesWhatIsMissing) {
    struct Case {
        const char *soname;
        const char *function;
        bool found;
        std::vector<std::string> message; // parts the error must name
    };
    const Case cases[] = {
        {"libm.so.6", "cos", true, {}},
        {"libm.so.6", "tess_no_such_function", false, {"Testing", "libm.so.6", "tess_no_such_function"}},
        {"libtess-no-such-library.so.0", "cos", false, {"Testing", "libtess-no-such-library.so.0", "could not be loaded"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.soname) + " " + c.function);
        TOnDemandLibrary library(c.soname, "Testing");
        EXPECT_FALSE(library.IsOpen());
        if (c.found) {
            auto *cosine = reinterpret_cast<double (*)(double)>(library.Symbol(c.function));
            ASSERT_NE(cosine, nullptr);
            EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
            EXPECT_TRUE(library.IsOpen());
            continue;
        }
        try {
            library.Symbol<std::runtime_error>(c.function);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &error) {
            for (const std::string &part : c.message)
                EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
        }
        // A second call fails the same way instead of crashing.
        EXPECT_THROW(library.Symbol(c.function), TLibraryMissing);
    }
}

} // namespace
} // namespace tess::ondemand
