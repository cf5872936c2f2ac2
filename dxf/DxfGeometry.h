// Geometry of the drawing: points, 4 x 4 matrices, the view callbacks and the
// number texts that every part of the DXF code shares.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tess::dxf {

struct Point3D {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct Point2D {
    double x = 0.0, y = 0.0;
};

// A screen position in pixels.
struct ScreenPoint {
    int32_t x = 0, y = 0;
};

// Row-major 4 x 4; points are row vectors multiplied on the left, so the
// translation lives at indexes 12, 13 and 14.
struct Matrix {
    double m[16] = {};
    double &operator[](int i) { return m[i]; }
    double operator[](int i) const { return m[i]; }
};

// An optional transformation: nullptr means identity.
using pMatrix = const Matrix *;

// World point (with an optional transformation applied first) to screen
// pixels; also reports the pixels per drawing unit at that point.
using Real_to_screen =
    std::function<ScreenPoint(const Point3D &world, pMatrix transformation, double &pixelsPerUnit)>;
// Screen pixels back to world x and y.
using Screen_to_real = std::function<Point2D(ScreenPoint screen)>;

inline constexpr Point3D ORIGIN3D{0.0, 0.0, 0.0};
inline constexpr Point3D WCS_Y{0.0, 1.0, 0.0};
inline constexpr Point3D WCS_Z{0.0, 0.0, 1.0};
extern const Matrix IDENTITY;

Point3D aPoint3D(double x, double y, double z);
bool p1_eq_p2_3d(const Point3D &a, const Point3D &b);
Point3D p1_minus_p2(const Point3D &a, const Point3D &b);
Point3D p1_plus_p2(const Point3D &a, const Point3D &b);
// v over its length; a zero vector gives the zero vector rather than NaNs.
Point3D normalize(const Point3D &v);
double dist2D(const Point3D &a, const Point3D &b);
double sq_dist2D(const Point3D &a, const Point3D &b);
// Each coordinate rounded to the nearest multiple of 1 / factor.
Point3D set_accuracy(double factor, const Point3D &p);
Point3D cross(const Point3D &a, const Point3D &b);
Matrix ZRotateMatrix(double c, double s);
Matrix ScaleMatrix(const Point3D &p);
Matrix TranslateMatrix(const Point3D &p);
// Applying the product equals applying a, then b.
Matrix MatrixMultiply(const Matrix &a, const Matrix &b);
// Identity whose upper 3 x 3 holds the three axes as rows.
Matrix CreateTransformation(const Point3D &ax, const Point3D &ay, const Point3D &az);
Point3D TransformPoint(const Matrix &m, const Point3D &p);
// The entity's own system first, then the parent's. The product lives in a
// scratch matrix that the next call overwrites, so drawing is not re-entrant.
pMatrix update_transformations(pMatrix own, pMatrix parent);
void max_bound(Point3D &m, const Point3D &p);
void min_bound(Point3D &m, const Point3D &p);
double dmin(double a, double b);

// Fixed-point with three decimals at any magnitude; a negative value that
// rounds to zero loses its sign (-0.0004 gives "0.000").
std::string float_out(double v);
// Same rules with the given number of decimals.
std::string FixedText(double v, int decimals);
// 15 significant digits without trailing zeros; plain decimal for 0 and for
// magnitudes in [1e-5, 1e15), else mantissa, "E" and a bare exponent (1E-6).
std::string GeneralText(double v);
// "(x, y, z)" with two decimals each.
std::string Point3DToStr(const Point3D &p);
std::string BoolToStr(bool b);

// Texts of the model are at most 255 characters.
inline constexpr std::size_t kMaxText = 255;
// The first kMaxText bytes of s, ending before a UTF-8 character that would
// not fit whole.
std::string CutText(const std::string &s);

} // namespace tess::dxf
