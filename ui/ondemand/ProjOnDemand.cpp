// The functions of PROJ the geographic coordinates call, opened on first
// use: PROJ and what it loads (SQLite, libcurl, TLS, Kerberos, LDAP) are
// about forty libraries, which cost the window a third of its start-up when
// linked.
#include "core/GeographicCoordinates.h"
#include "ui/ondemand/OnDemandLibrary.h"

#include <proj.h>

namespace {

// The accessor that TESS_PROJ passes to TESS_ON_DEMAND as its library argument. The wrappers below
// all go through it and so share one object, one lock and one handle: whichever is called first
// opens PROJ, and the others only look up their own function.
tess::ondemand::TOnDemandLibrary &Proj() {
    // Built on the first call, and building it loads nothing: the constructor just stores the two
    // pointers, and the library is opened later, inside Symbol. The text is not copied, so both
    // strings must last as long as the object, as literals do. The second one opens the error
    // message, which then reads "Geographic coordinates needs the library ...".
    static tess::ondemand::TOnDemandLibrary library(TESS_PROJ_SONAME, "Geographic coordinates");
    // Returned by reference because the class cannot be copied; a second object would have a
    // handle of its own.
    return library;
}

} // namespace

// A library that cannot be loaded ends the conversion as any other PROJ
// failure does, with the loader's reason.
#define TESS_PROJ(ret, name, params, call) TESS_ON_DEMAND(Proj, tess::TGeographicError, ret, name, params, call)

// Each line defines a function with PROJ's own name that forwards to the real one. Here the first
// call runs Symbol with "proj_context_create" and keeps the address in a static local; later calls
// go straight through that pointer. If the lookup throws, the static stays uninitialised and the
// next call tries again. The return type and parameters must agree with proj.h, or the definition
// conflicts with its declaration. The last argument is pasted after the pointer, so its order
// matters: swapping x and y in proj_coord would still compile. A function without parameters takes
// (void) and then ().
TESS_PROJ(PJ_CONTEXT *, proj_context_create, (void), ())
TESS_PROJ(PJ_CONTEXT *, proj_context_destroy, (PJ_CONTEXT * ctx), (ctx))
TESS_PROJ(int, proj_context_set_enable_network, (PJ_CONTEXT * ctx, int enabled), (ctx, enabled))
TESS_PROJ(PJ *, proj_create_crs_to_crs, (PJ_CONTEXT * ctx, const char *source, const char *target, PJ_AREA *area),
          (ctx, source, target, area))
TESS_PROJ(PJ *, proj_normalize_for_visualization, (PJ_CONTEXT * ctx, const PJ *obj), (ctx, obj))
TESS_PROJ(PJ *, proj_destroy, (PJ * P), (P))
TESS_PROJ(PJ_COORD, proj_trans, (PJ * P, PJ_DIRECTION direction, PJ_COORD coord), (P, direction, coord))
TESS_PROJ(PJ_COORD, proj_coord, (double x, double y, double z, double t), (x, y, z, t))
TESS_PROJ(int, proj_context_errno, (PJ_CONTEXT * ctx), (ctx))
TESS_PROJ(int, proj_errno, (const PJ *P), (P))
TESS_PROJ(int, proj_errno_reset, (const PJ *P), (P))
TESS_PROJ(const char *, proj_context_errno_string, (PJ_CONTEXT * ctx, int err), (ctx, err))
// The named datum shift and the operations that are compared with it.
TESS_PROJ(PJ_LOG_LEVEL, proj_log_level, (PJ_CONTEXT * ctx, PJ_LOG_LEVEL level), (ctx, level))
// PROJ's log kept off standard error, and the database it could not open.
TESS_PROJ(void, proj_log_func, (PJ_CONTEXT * ctx, void *app_data, PJ_LOG_FUNCTION logf),
          (ctx, app_data, logf))
TESS_PROJ(const char *, proj_context_get_database_path, (PJ_CONTEXT * ctx), (ctx))
TESS_PROJ(PJ_INFO, proj_info, (void), ())
TESS_PROJ(PJ *, proj_create, (PJ_CONTEXT * ctx, const char *definition), (ctx, definition))
TESS_PROJ(PJ *, proj_create_from_database,
          (PJ_CONTEXT * ctx, const char *auth_name, const char *code, PJ_CATEGORY category,
           int usePROJAlternativeGridNames, const char *const *options),
          (ctx, auth_name, code, category, usePROJAlternativeGridNames, options))
TESS_PROJ(PJ *, proj_get_source_crs, (PJ_CONTEXT * ctx, const PJ *obj), (ctx, obj))
TESS_PROJ(PJ *, proj_get_target_crs, (PJ_CONTEXT * ctx, const PJ *obj), (ctx, obj))
TESS_PROJ(const char *, proj_get_id_auth_name, (const PJ *obj, int index), (obj, index))
TESS_PROJ(const char *, proj_get_id_code, (const PJ *obj, int index), (obj, index))
TESS_PROJ(const char *, proj_get_name, (const PJ *obj), (obj))
TESS_PROJ(double, proj_coordoperation_get_accuracy, (PJ_CONTEXT * ctx, const PJ *obj), (ctx, obj))
TESS_PROJ(int, proj_coordoperation_is_instantiable, (PJ_CONTEXT * ctx, const PJ *obj), (ctx, obj))
TESS_PROJ(int, proj_coordoperation_has_ballpark_transformation, (PJ_CONTEXT * ctx, const PJ *obj), (ctx, obj))
TESS_PROJ(PJ_OPERATION_FACTORY_CONTEXT *, proj_create_operation_factory_context,
          (PJ_CONTEXT * ctx, const char *authority), (ctx, authority))
TESS_PROJ(void, proj_operation_factory_context_destroy, (PJ_OPERATION_FACTORY_CONTEXT * ctx), (ctx))
TESS_PROJ(void, proj_operation_factory_context_set_area_of_interest,
          (PJ_CONTEXT * ctx, PJ_OPERATION_FACTORY_CONTEXT *factory_ctx, double west_lon_degree,
           double south_lat_degree, double east_lon_degree, double north_lat_degree),
          (ctx, factory_ctx, west_lon_degree, south_lat_degree, east_lon_degree, north_lat_degree))
TESS_PROJ(void, proj_operation_factory_context_set_spatial_criterion,
          (PJ_CONTEXT * ctx, PJ_OPERATION_FACTORY_CONTEXT *factory_ctx, PROJ_SPATIAL_CRITERION criterion),
          (ctx, factory_ctx, criterion))
TESS_PROJ(void, proj_operation_factory_context_set_grid_availability_use,
          (PJ_CONTEXT * ctx, PJ_OPERATION_FACTORY_CONTEXT *factory_ctx, PROJ_GRID_AVAILABILITY_USE use),
          (ctx, factory_ctx, use))
TESS_PROJ(PJ_OBJ_LIST *, proj_create_operations,
          (PJ_CONTEXT * ctx, const PJ *source_crs, const PJ *target_crs,
           const PJ_OPERATION_FACTORY_CONTEXT *operationContext),
          (ctx, source_crs, target_crs, operationContext))
TESS_PROJ(int, proj_list_get_count, (const PJ_OBJ_LIST *result), (result))
TESS_PROJ(PJ *, proj_list_get, (PJ_CONTEXT * ctx, const PJ_OBJ_LIST *result, int index), (ctx, result, index))
TESS_PROJ(void, proj_list_destroy, (PJ_OBJ_LIST * result), (result))
TESS_PROJ(double, proj_lp_dist, (const PJ *P, PJ_COORD a, PJ_COORD b), (P, a, b))
