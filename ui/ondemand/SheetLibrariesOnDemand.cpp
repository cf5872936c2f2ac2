// The functions of libxlsxwriter and libgsf the workbook writers call,
// opened when a workbook is first written: with what they load (minizip,
// libcrypto, GObject, GIO, libxml2) they are a dozen libraries the window
// does not need to start.
#include "sheet/writers/SheetWriters.h"
#include "ui/ondemand/OnDemandLibrary.h"

#include <gsf/gsf-libxml.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf.h>
#include <xlsxwriter.h>

#include <cstdarg>

namespace {

tess::ondemand::TOnDemandLibrary &Xlsxwriter() {
    static tess::ondemand::TOnDemandLibrary library(TESS_XLSXWRITER_SONAME, "Writing xlsx workbooks");
    return library;
}

// Also GObject's functions, through libgsf, which loads it.
tess::ondemand::TOnDemandLibrary &Gsf() {
    static tess::ondemand::TOnDemandLibrary library(TESS_GSF_SONAME, "Writing xls and ods workbooks");
    return library;
}

} // namespace

// A library that cannot be loaded fails the write, with the loader's reason.
#define TESS_XLSX(ret, name, params, call)                                                                  \
    TESS_ON_DEMAND(Xlsxwriter, tess::sheetio::WriteError, ret, name, params, call)
#define TESS_GSF(ret, name, params, call) TESS_ON_DEMAND(Gsf, tess::sheetio::WriteError, ret, name, params, call)

TESS_XLSX(void, format_set_align, (lxw_format *a0, uint8_t a1), (a0, a1))
TESS_XLSX(void, format_set_bg_color, (lxw_format *a0, lxw_color_t a1), (a0, a1))
TESS_XLSX(void, format_set_bold, (lxw_format *a0), (a0))
TESS_XLSX(void, format_set_bottom, (lxw_format *a0, uint8_t a1), (a0, a1))
TESS_XLSX(void, format_set_bottom_color, (lxw_format *a0, lxw_color_t a1), (a0, a1))
TESS_XLSX(void, format_set_font_color, (lxw_format *a0, lxw_color_t a1), (a0, a1))
TESS_XLSX(void, format_set_font_name, (lxw_format *a0, const char *a1), (a0, a1))
TESS_XLSX(void, format_set_font_size, (lxw_format *a0, double a1), (a0, a1))
TESS_XLSX(void, format_set_font_strikeout, (lxw_format *a0), (a0))
TESS_XLSX(void, format_set_italic, (lxw_format *a0), (a0))
TESS_XLSX(void, format_set_left, (lxw_format *a0, uint8_t a1), (a0, a1))
TESS_XLSX(void, format_set_left_color, (lxw_format *a0, lxw_color_t a1), (a0, a1))
TESS_XLSX(void, format_set_num_format, (lxw_format *a0, const char *a1), (a0, a1))
TESS_XLSX(void, format_set_pattern, (lxw_format *a0, uint8_t a1), (a0, a1))
TESS_XLSX(void, format_set_right, (lxw_format *a0, uint8_t a1), (a0, a1))
TESS_XLSX(void, format_set_right_color, (lxw_format *a0, lxw_color_t a1), (a0, a1))
TESS_XLSX(void, format_set_text_wrap, (lxw_format *a0), (a0))
TESS_XLSX(void, format_set_top, (lxw_format *a0, uint8_t a1), (a0, a1))
TESS_XLSX(void, format_set_top_color, (lxw_format *a0, lxw_color_t a1), (a0, a1))
TESS_XLSX(void, format_set_underline, (lxw_format *a0, uint8_t a1), (a0, a1))
TESS_XLSX(char *, lxw_strerror, (lxw_error a0), (a0))
TESS_XLSX(lxw_format *, workbook_add_format, (lxw_workbook *a0), (a0))
TESS_XLSX(lxw_worksheet *, workbook_add_worksheet, (lxw_workbook *a0, const char *a1), (a0, a1))
TESS_XLSX(lxw_error, workbook_close, (lxw_workbook *a0), (a0))
TESS_XLSX(lxw_workbook *, workbook_new_opt, (const char *a0, lxw_workbook_options *a1), (a0, a1))
TESS_XLSX(void, worksheet_fit_to_pages, (lxw_worksheet *a0, uint16_t a1, uint16_t a2), (a0, a1, a2))
TESS_XLSX(lxw_error, worksheet_merge_range, (lxw_worksheet *a0, lxw_row_t a1, lxw_col_t a2, lxw_row_t a3, lxw_col_t a4, const char *a5, lxw_format *a6), (a0, a1, a2, a3, a4, a5, a6))
TESS_XLSX(lxw_error, worksheet_print_area, (lxw_worksheet *a0, lxw_row_t a1, lxw_col_t a2, lxw_row_t a3, lxw_col_t a4), (a0, a1, a2, a3, a4))
TESS_XLSX(lxw_error, worksheet_repeat_columns, (lxw_worksheet *a0, lxw_col_t a1, lxw_col_t a2), (a0, a1, a2))
TESS_XLSX(lxw_error, worksheet_repeat_rows, (lxw_worksheet *a0, lxw_row_t a1, lxw_row_t a2), (a0, a1, a2))
TESS_XLSX(lxw_error, worksheet_set_column_pixels, (lxw_worksheet *a0, lxw_col_t a1, lxw_col_t a2, uint32_t a3, lxw_format *a4), (a0, a1, a2, a3, a4))
TESS_XLSX(void, worksheet_set_default_row, (lxw_worksheet *a0, double a1, uint8_t a2), (a0, a1, a2))
TESS_XLSX(lxw_error, worksheet_set_footer_opt, (lxw_worksheet *a0, const char *a1, lxw_header_footer_options *a2), (a0, a1, a2))
TESS_XLSX(lxw_error, worksheet_set_header_opt, (lxw_worksheet *a0, const char *a1, lxw_header_footer_options *a2), (a0, a1, a2))
TESS_XLSX(void, worksheet_set_landscape, (lxw_worksheet *a0), (a0))
TESS_XLSX(void, worksheet_set_margins, (lxw_worksheet *a0, double a1, double a2, double a3, double a4), (a0, a1, a2, a3, a4))
TESS_XLSX(void, worksheet_set_paper, (lxw_worksheet *a0, uint8_t a1), (a0, a1))
TESS_XLSX(void, worksheet_set_portrait, (lxw_worksheet *a0), (a0))
TESS_XLSX(void, worksheet_set_print_scale, (lxw_worksheet *a0, uint16_t a1), (a0, a1))
TESS_XLSX(lxw_error, worksheet_set_row_pixels, (lxw_worksheet *a0, lxw_row_t a1, uint32_t a2, lxw_format *a3), (a0, a1, a2, a3))
TESS_XLSX(lxw_error, worksheet_write_blank, (lxw_worksheet *a0, lxw_row_t a1, lxw_col_t a2, lxw_format *a3), (a0, a1, a2, a3))
TESS_XLSX(lxw_error, worksheet_write_number, (lxw_worksheet *a0, lxw_row_t a1, lxw_col_t a2, double a3, lxw_format *a4), (a0, a1, a2, a3, a4))
TESS_XLSX(lxw_error, worksheet_write_string, (lxw_worksheet *a0, lxw_row_t a1, lxw_col_t a2, const char *a3, lxw_format *a4), (a0, a1, a2, a3, a4))
TESS_GSF(void, gsf_init, (void), ())
TESS_GSF(GType, gsf_outfile_get_type, (void), ())
TESS_GSF(GsfOutfile *, gsf_outfile_msole_new, (GsfOutput *a0), (a0))
TESS_GSF(GsfOutput *, gsf_outfile_new_child, (GsfOutfile *a0, const char *a1, gboolean a2), (a0, a1, a2))
TESS_GSF(GsfOutfile *, gsf_outfile_zip_new, (GsfOutput *a0, GError **a1), (a0, a1))
TESS_GSF(gboolean, gsf_output_close, (GsfOutput *a0), (a0))
TESS_GSF(const GError *, gsf_output_error, (const GsfOutput *a0), (a0))
TESS_GSF(GType, gsf_output_get_type, (void), ())
TESS_GSF(const guint8 *, gsf_output_memory_get_bytes, (GsfOutputMemory *a0), (a0))
TESS_GSF(GType, gsf_output_memory_get_type, (void), ())
TESS_GSF(GsfOutput *, gsf_output_memory_new, (void), ())
TESS_GSF(gsf_off_t, gsf_output_size, (GsfOutput *a0), (a0))
TESS_GSF(gboolean, gsf_output_write, (GsfOutput *a0, size_t a1, const guint8 *a2), (a0, a1, a2))
TESS_GSF(void, gsf_xml_out_add_cstr, (GsfXMLOut *a0, const char *a1, const char *a2), (a0, a1, a2))
TESS_GSF(void, gsf_xml_out_add_int, (GsfXMLOut *a0, const char *a1, int a2), (a0, a1, a2))
TESS_GSF(const char *, gsf_xml_out_end_element, (GsfXMLOut *a0), (a0))
TESS_GSF(GsfXMLOut *, gsf_xml_out_new, (GsfOutput *a0), (a0))
TESS_GSF(gboolean, gsf_xml_out_set_pretty_print, (GsfXMLOut *a0, gboolean a1), (a0, a1))
TESS_GSF(void, gsf_xml_out_start_element, (GsfXMLOut *a0, const char *a1), (a0, a1))
TESS_GSF(void, g_object_unref, (gpointer a0), (a0))
TESS_GSF(void, g_clear_error, (GError **a0), (a0))
TESS_GSF(GTypeInstance *, g_type_check_instance_cast, (GTypeInstance *a0, GType a1), (a0, a1))
// The one function with a variable argument list, passed on to the form
// that takes the list.
extern "C" GsfOutput *gsf_outfile_new_child_full(GsfOutfile *outfile, const char *name, gboolean is_dir,
                                                 const char *first_property_name, ...) {
    static const auto real = reinterpret_cast<decltype(&::gsf_outfile_new_child_varg)>(
        Gsf().Symbol<tess::sheetio::WriteError>("gsf_outfile_new_child_varg"));
    va_list properties;
    va_start(properties, first_property_name);
    GsfOutput *child = real(outfile, name, is_dir, first_property_name, properties);
    va_end(properties);
    return child;
}
