// Time to write the computation workbook of the largest traverse (999
// stations) in each spreadsheet format, in memory, beside libxlsxwriter
// writing the same cells without any format.
#include "bench/LargestTraverse.h"
#include "grid/model/TableComputation.h"
#include "results/ComputationSheet.h"
#include "sheet/writers/SheetWriters.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

using tess::sheetio::SpreadsheetFormat;

// The workbook the window saves after computing the traverse.
const tess::sheet::Worksheet &LargestWorkbook() {
    static const std::unique_ptr<tess::sheet::Worksheet> sheet = [] {
        tess::TTravTable input;
        input.FillUnselectedCell();
        input.PasteText(tess::bench::LargestTraverseText());
        tess::TComputationSettings settings;
        settings.FileName = "bench.trv";
        const tess::TComputationSnapshot computed = tess::ComputeTable(input, settings);
        if (!computed->Success)
            throw std::runtime_error("computation refused");
        auto result = std::make_unique<tess::sheet::Worksheet>();
        tess::TComputationSheet table(*result);
        table.Fill(*computed);
        return result;
    }();
    return *sheet;
}

void BM_WriteWorkbook(benchmark::State &state) {
    const auto format = static_cast<SpreadsheetFormat>(state.range(0));
    const tess::sheet::Worksheet &sheet = LargestWorkbook();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> file = tess::sheetio::EncodeWorkbook(sheet, format);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.SetLabel(tess::sheetio::FormatName(format));
    state.counters["file_KiB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["rows"] = static_cast<double>(sheet.storedRowCount());
}
BENCHMARK(BM_WriteWorkbook)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

// libxlsxwriter alone: the same value cells, no formats, no sizes, no layout.
void BM_RawLibxlsxwriter(benchmark::State &state) {
    const tess::sheet::Worksheet &sheet = LargestWorkbook();
    const std::string path = (std::filesystem::temp_directory_path() / "tess-bench-raw.xlsx").string();
    int cells = 0;
    for (auto _ : state) {
        cells = 0;
        lxw_workbook *book = workbook_new(path.c_str());
        lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
        for (int row = 0; row < sheet.storedRowCount(); ++row) {
            for (int col = 0; col < sheet.storedColumnCount(row); ++col) {
                const tess::sheet::Cell &cell = sheet.cell(row, col);
                if (cell.kind() == tess::sheet::CellKind::Number)
                    worksheet_write_number(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                           cell.number(), nullptr);
                else if (cell.kind() == tess::sheet::CellKind::Text)
                    worksheet_write_string(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                           cell.text().c_str(), nullptr);
                else
                    continue;
                ++cells;
            }
        }
        if (workbook_close(book) != LXW_NO_ERROR)
            state.SkipWithError("libxlsxwriter failed");
    }
    std::remove(path.c_str());
    state.counters["cells"] = cells;
}
BENCHMARK(BM_RawLibxlsxwriter)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
