// The functions of CHOLMOD the network adjustment calls, opened on first
// use: CHOLMOD brings METIS, LAPACK, BLAS and OpenMP along, which every
// command and the window would otherwise load at start for the few that
// adjust a network of more than one traverse.
#include "ui/ondemand/OnDemandLibrary.h"

#include <cholmod.h>

namespace {

tess::ondemand::TOnDemandLibrary &Cholmod() {
    static tess::ondemand::TOnDemandLibrary library(TESS_CHOLMOD_SONAME, "Network adjustment");
    return library;
}

} // namespace

#define TESS_CHOLMOD(ret, name, params, call)                                                              \
    TESS_ON_DEMAND(Cholmod, tess::ondemand::TLibraryMissing, ret, name, params, call)

TESS_CHOLMOD(int, cholmod_start, (cholmod_common * Common), (Common))
TESS_CHOLMOD(int, cholmod_finish, (cholmod_common * Common), (Common))
TESS_CHOLMOD(cholmod_factor *, cholmod_analyze, (cholmod_sparse * A, cholmod_common *Common), (A, Common))
TESS_CHOLMOD(int, cholmod_factorize, (cholmod_sparse * A, cholmod_factor *L, cholmod_common *Common),
             (A, L, Common))
TESS_CHOLMOD(cholmod_dense *, cholmod_solve, (int sys, cholmod_factor *L, cholmod_dense *B, cholmod_common *Common),
             (sys, L, B, Common))
TESS_CHOLMOD(int, cholmod_free_factor, (cholmod_factor * *L, cholmod_common *Common), (L, Common))
TESS_CHOLMOD(int, cholmod_free_dense, (cholmod_dense * *X, cholmod_common *Common), (X, Common))
TESS_CHOLMOD(cholmod_factor *, cholmod_copy_factor, (cholmod_factor * L, cholmod_common *Common), (L, Common))
TESS_CHOLMOD(int, cholmod_change_factor,
             (int to_xtype, int to_ll, int to_super, int to_packed, int to_monotonic, cholmod_factor *L,
              cholmod_common *Common),
             (to_xtype, to_ll, to_super, to_packed, to_monotonic, L, Common))
