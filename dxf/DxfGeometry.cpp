#include "dxf/DxfGeometry.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tess::dxf {

const Matrix IDENTITY = [] {
    Matrix m;
    m[0] = m[5] = m[10] = m[15] = 1.0;
    return m;
}();

Point3D aPoint3D(double x, double y, double z) {
    return {x, y, z};
}

bool p1_eq_p2_3d(const Point3D &a, const Point3D &b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

Point3D p1_minus_p2(const Point3D &a, const Point3D &b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Point3D p1_plus_p2(const Point3D &a, const Point3D &b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Point3D normalize(const Point3D &v) {
    const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (len == 0.0)
        return ORIGIN3D;
    return {v.x / len, v.y / len, v.z / len};
}

double sq_dist2D(const Point3D &a, const Point3D &b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

double dist2D(const Point3D &a, const Point3D &b) {
    return std::sqrt(sq_dist2D(a, b));
}

Point3D set_accuracy(double factor, const Point3D &p) {
    return {std::round(p.x * factor) / factor, std::round(p.y * factor) / factor,
            std::round(p.z * factor) / factor};
}

Point3D cross(const Point3D &a, const Point3D &b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Matrix ZRotateMatrix(double c, double s) {
    Matrix m = IDENTITY;
    m[0] = c;
    m[1] = -s;
    m[4] = s;
    m[5] = c;
    return m;
}

Matrix ScaleMatrix(const Point3D &p) {
    Matrix m = IDENTITY;
    m[0] = p.x;
    m[5] = p.y;
    m[10] = p.z;
    return m;
}

Matrix TranslateMatrix(const Point3D &p) {
    Matrix m = IDENTITY;
    m[12] = p.x;
    m[13] = p.y;
    m[14] = p.z;
    return m;
}

Matrix MatrixMultiply(const Matrix &a, const Matrix &b) {
    Matrix c;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * i + k] * b[4 * k + j];
            c[4 * i + j] = sum;
        }
    return c;
}

Matrix CreateTransformation(const Point3D &ax, const Point3D &ay, const Point3D &az) {
    Matrix m = IDENTITY;
    m[0] = ax.x, m[1] = ax.y, m[2] = ax.z;
    m[4] = ay.x, m[5] = ay.y, m[6] = ay.z;
    m[8] = az.x, m[9] = az.y, m[10] = az.z;
    return m;
}

Point3D TransformPoint(const Matrix &m, const Point3D &p) {
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

pMatrix update_transformations(pMatrix own, pMatrix parent) {
    static Matrix scratch;
    if (parent == nullptr)
        return own;
    if (own == nullptr)
        return parent;
    scratch = MatrixMultiply(*own, *parent);
    return &scratch;
}

void max_bound(Point3D &m, const Point3D &p) {
    if (p.x > m.x)
        m.x = p.x;
    if (p.y > m.y)
        m.y = p.y;
    if (p.z > m.z)
        m.z = p.z;
}

void min_bound(Point3D &m, const Point3D &p) {
    if (p.x < m.x)
        m.x = p.x;
    if (p.y < m.y)
        m.y = p.y;
    if (p.z < m.z)
        m.z = p.z;
}

double dmin(double a, double b) {
    return a < b ? a : b;
}

std::string FixedText(double v, int decimals) {
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, ec == std::errc() ? end : buf);
    if (ec != std::errc()) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        s = buf;
    }
    // "-0.000": the sign of a value that rounds to zero carries nothing.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

std::string float_out(double v) {
    return FixedText(v, 3);
}

std::string GeneralText(double v) {
    if (!std::isfinite(v))
        return std::isnan(v) ? "NAN" : (v > 0 ? "INF" : "-INF");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v); // 15 significant digits
    const double rounded = std::strtod(buf, nullptr);
    const double mag = std::fabs(rounded);
    if (rounded == 0.0)
        return "0";
    if (mag >= 1e-5 && mag < 1e15) {
        // Plain decimal: enough decimals for 15 significant digits.
        const int exponent = static_cast<int>(std::floor(std::log10(mag)));
        int decimals = 14 - exponent;
        if (decimals < 0)
            decimals = 0;
        std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
        std::string s = buf;
        if (s.find('.') != std::string::npos) {
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.')
                s.pop_back();
        }
        return s;
    }
    std::string s = buf; // d.dddddddddddddde[+-]xx
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.back() == '.')
        mantissa.pop_back();
    const int exponent = std::atoi(s.c_str() + e + 1);
    return mantissa + "E" + std::to_string(exponent);
}

std::string Point3DToStr(const Point3D &p) {
    return "(" + FixedText(p.x, 2) + ", " + FixedText(p.y, 2) + ", " + FixedText(p.z, 2) + ")";
}

std::string BoolToStr(bool b) {
    return b ? "TRUE" : "FALSE";
}

std::string CutText(const std::string &s) {
    if (s.size() <= kMaxText)
        return s;
    // Never inside a UTF-8 character: back over its continuation bytes.
    std::size_t end = kMaxText;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    return s.substr(0, end);
}

} // namespace tess::dxf
