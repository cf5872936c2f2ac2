/* The peer of "tessarovinda points IN OUT.geojson --zone 47N": a plain C
 * program making the same PROJ calls for the same stations (Indian 1975 /
 * UTM zone 47N to WGS 84 by EPSG:1304, then the check of the datum shifts
 * PROJ has for the stations' area) and writing them as GeoJSON. Timed as a
 * whole process beside the program:
 *   build/bench/bench_traverse_text 999 >t999.txt
 *   build/app/tessarovinda points t999.txt t999.csv
 *   build/bench/bench_proj_peer t999.csv peer.geojson
 *   build/app/tessarovinda points t999.txt t999.geojson --zone 47N
 * The CSV is the program's point file: number,northing,easting,,name. */
#include <math.h>
#include <proj.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kMaxPoints = 1000 };

struct Point {
    char name[64];
    double northing, easting;
    PJ_COORD indian, wgs;
};

static void Discard(void *data, int level, const char *text) {
    (void)data, (void)level, (void)text;
}

static PJ *Normalized(PJ_CONTEXT *context, PJ *raw) {
    PJ *normalized = raw ? proj_normalize_for_visualization(context, raw) : NULL;
    proj_destroy(raw);
    return normalized;
}

static int IsEpsg(PJ *crs, const char *code) {
    const char *authority = crs ? proj_get_id_auth_name(crs, 0) : NULL;
    const char *id = crs ? proj_get_id_code(crs, 0) : NULL;
    const int is = authority && id && strcmp(authority, "EPSG") == 0 && strcmp(id, code) == 0;
    proj_destroy(crs);
    return is;
}

static int Fail(const char *what) {
    fprintf(stderr, "bench_proj_peer: %s\n", what);
    return 1;
}

int main(int argc, char **argv) {
    static struct Point points[kMaxPoints];
    if (argc != 3)
        return Fail("usage: bench_proj_peer POINTS.csv OUT.geojson");
    FILE *in = fopen(argv[1], "r");
    if (!in)
        return Fail("cannot read the points");
    int count = 0;
    char line[256];
    while (count < kMaxPoints && fgets(line, sizeof line, in)) {
        struct Point *p = &points[count];
        if (sscanf(line, "%*[^,],%lf,%lf,,%63[^\n]", &p->northing, &p->easting, p->name) == 3)
            ++count;
    }
    fclose(in);

    proj_log_func(NULL, NULL, Discard);
    PJ_CONTEXT *context = proj_context_create();
    proj_context_set_enable_network(context, 0);
    proj_log_level(context, PJ_LOG_NONE);
    proj_log_func(context, NULL, Discard);

    PJ *operation =
        proj_create_from_database(context, "EPSG", "1304", PJ_CATEGORY_COORDINATE_OPERATION, 0, NULL);
    if (!operation || !IsEpsg(proj_get_source_crs(context, operation), "4240") ||
        !IsEpsg(proj_get_target_crs(context, operation), "4326") ||
        !proj_coordoperation_is_instantiable(context, operation))
        return Fail("no EPSG:1304");
    const char *shiftName = proj_get_name(operation);
    const double accuracy = proj_coordoperation_get_accuracy(context, operation);
    char description[512];
    snprintf(description, sizeof description, "Indian 1975 / UTM zone 47N by EPSG:1304, %s (%g m)", shiftName,
             accuracy);
    PJ *shift = Normalized(context, operation);
    PJ *grid = Normalized(context, proj_create_crs_to_crs(context, "EPSG:24047", "EPSG:4240", NULL));
    if (!shift || !grid)
        return Fail("no conversion");

    double west = 180, east = -180, south = 90, north = -90;
    for (int i = 0; i < count; ++i) {
        struct Point *p = &points[i];
        p->indian = proj_trans(grid, PJ_FWD, proj_coord(p->easting, p->northing, 0, 0));
        p->wgs = proj_trans(shift, PJ_FWD, proj_coord(p->indian.xy.x, p->indian.xy.y, 0, 0));
        if (proj_errno(grid) || proj_errno(shift))
            return Fail("a point cannot be placed");
        west = fmin(west, p->indian.xy.x), east = fmax(east, p->indian.xy.x);
        south = fmin(south, p->indian.xy.y), north = fmax(north, p->indian.xy.y);
    }

    /* The operations for the stations' area, each applied to every station. */
    PJ_OPERATION_FACTORY_CONTEXT *factory = proj_create_operation_factory_context(context, NULL);
    proj_operation_factory_context_set_area_of_interest(context, factory, west, south, east, north);
    proj_operation_factory_context_set_spatial_criterion(context, factory,
                                                         PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
    proj_operation_factory_context_set_grid_availability_use(
        context, factory, PROJ_GRID_AVAILABILITY_DISCARD_OPERATION_IF_MISSING_GRID);
    PJ *source = proj_create(context, "EPSG:4240");
    PJ *target = proj_create(context, "EPSG:4326");
    PJ_OBJ_LIST *list = proj_create_operations(context, source, target, factory);
    proj_operation_factory_context_destroy(factory);
    PJ *ellipsoid = proj_create(context, "+proj=longlat +ellps=WGS84");
    static PJ_COORD placed[64][kMaxPoints];
    double accuracies[64];
    int candidates = 0;
    const int operations = list ? proj_list_get_count(list) : 0;
    for (int k = 0; k < operations && candidates < 64; ++k) {
        PJ *candidate = proj_list_get(context, list, k);
        if (!candidate || proj_coordoperation_has_ballpark_transformation(context, candidate) ||
            proj_coordoperation_get_accuracy(context, candidate) < 0) {
            proj_destroy(candidate);
            continue;
        }
        accuracies[candidates] = proj_coordoperation_get_accuracy(context, candidate);
        PJ *normalized = Normalized(context, candidate);
        if (!normalized)
            continue;
        for (int i = 0; i < count; ++i)
            placed[candidates][i] = proj_trans(
                normalized, PJ_FWD, proj_coord(points[i].indian.xy.x, points[i].indian.xy.y, 0, 0));
        proj_destroy(normalized);
        ++candidates;
    }
    double worst = 0;
    const double radians = M_PI / 180.0;
    for (int a = 0; a < candidates; ++a) {
        for (int b = a + 1; b < candidates; ++b) {
            double spread = 0;
            for (int i = 0; i < count; ++i) {
                const PJ_COORD p = placed[a][i], q = placed[b][i];
                spread =
                    fmax(spread, proj_lp_dist(ellipsoid, proj_coord(p.xy.x * radians, p.xy.y * radians, 0, 0),
                                              proj_coord(q.xy.x * radians, q.xy.y * radians, 0, 0)));
            }
            worst = fmax(worst, spread - accuracies[a] - accuracies[b]);
        }
    }

    FILE *out = fopen(argv[2], "w");
    if (!out)
        return Fail("cannot write the GeoJSON");
    fprintf(out, "{\n \"type\": \"FeatureCollection\",\n \"description\": \"%s\",\n \"features\": [",
            description);
    for (int i = 0; i < count; ++i)
        fprintf(out,
                "%s\n  {\"type\": \"Feature\", \"properties\": {\"name\": \"%s\", \"northing\": %.17g, "
                "\"easting\": %.17g}, \"geometry\": {\"type\": \"Point\", \"coordinates\": [%.17g, %.17g]}}",
                i ? "," : "", points[i].name, points[i].northing, points[i].easting, points[i].wgs.xy.x,
                points[i].wgs.xy.y);
    fprintf(out, "\n ],\n \"disagreement\": %.1f\n}\n", worst);
    fclose(out);

    proj_list_destroy(list);
    proj_destroy(ellipsoid), proj_destroy(source), proj_destroy(target);
    proj_destroy(grid), proj_destroy(shift);
    proj_context_destroy(context);
    return 0;
}
