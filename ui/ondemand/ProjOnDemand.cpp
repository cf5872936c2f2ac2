// The functions of PROJ the geographic coordinates call, opened on first
// use: PROJ and what it loads (SQLite, libcurl, TLS, Kerberos, LDAP) are
// about forty libraries, which cost the window a third of its start-up when
// linked.
#include "core/GeographicCoordinates.h"
#include "ui/ondemand/OnDemandLibrary.h"

#include <proj.h>

namespace {

tess::ondemand::TOnDemandLibrary &Proj() {
    static tess::ondemand::TOnDemandLibrary library(TESS_PROJ_SONAME, "Geographic coordinates");
    return library;
}

} // namespace

// A library that cannot be loaded ends the conversion as any other PROJ
// failure does, with the loader's reason.
#define TESS_PROJ(ret, name, params, call) TESS_ON_DEMAND(Proj, tess::TGeographicError, ret, name, params, call)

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
