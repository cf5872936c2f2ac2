#include "core/network/SparseFactor.h"

#include <cholmod.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace tess::network {

namespace {

double LargestDiagonal(const TSparse &lower) {
    return lower.diagonal().cwiseAbs().maxCoeff();
}

// The profile (skyline) L·D·Lᵀ of banded equations in their own order: row
// i of the factor is kept densely from the first column that row i of A
// reaches, outside of which elimination makes no fill. No permuted copy of
// A: its values go straight to their places.
class TBandedFactor final : public TSparseFactor {
public:
    void Analyse(const TSparse &lower) override {
        const int n = static_cast<int>(lower.rows());
        const int *outer = lower.outerIndexPtr();
        const int *rows = lower.innerIndexPtr();
        FFirst.resize(n);
        std::iota(FFirst.begin(), FFirst.end(), 0);
        for (int j = 0; j < n; ++j) {
            for (int a = outer[j]; a < outer[j + 1]; ++a)
                FFirst[rows[a]] = std::min(FFirst[rows[a]], j);
        }
        // Row i's entries (i, FFirst[i] .. i) from FStart[i] on.
        FStart.resize(n + 1);
        FStart[0] = 0;
        for (int i = 0; i < n; ++i)
            FStart[i + 1] = FStart[i] + (i - FFirst[i] + 1);
        FPlaces.resize(static_cast<std::size_t>(outer[n]));
        for (int j = 0; j < n; ++j) {
            for (int a = outer[j]; a < outer[j + 1]; ++a)
                FPlaces[a] = FStart[rows[a]] + (j - FFirst[rows[a]]);
        }
        FL.resize(FStart[n]);
        FD.resize(n);
    }

    bool Factorise(const TSparse &lower, double relativePivot) override {
        const int n = static_cast<int>(FD.size());
        std::fill(FL.begin(), FL.end(), 0.0);
        const double *values = lower.valuePtr();
        for (std::size_t a = 0; a < FPlaces.size(); ++a)
            FL[FPlaces[a]] += values[a];
        FLimit = relativePivot * LargestDiagonal(lower);
        FStopped = false;
        for (int i = 0; i < n; ++i) {
            const int fi = FFirst[i];
            double *row = RowOf(i);
            // u_ij = L_ij·D_j = a_ij − Σ_k u_ik·L_jk over the earlier
            // columns; row i holds u until its diagonal is reached.
            for (int j = fi; j < i; ++j) {
                const double *rowj = RowOf(j);
                double s = row[j];
                for (int k = std::max(fi, FFirst[j]); k < j; ++k)
                    s -= row[k] * rowj[k];
                row[j] = s;
            }
            double d = row[i];
            for (int j = fi; j < i; ++j) {
                const double u = row[j];
                row[j] = u / FD[j];
                d -= u * row[j];
            }
            FD[i] = d;
            if (d == 0.0) {
                // The rest of D is not made.
                FStopped = true;
                std::fill(FD.begin() + i + 1, FD.end(), 0.0);
                return false;
            }
        }
        for (double d : FD) {
            if (!(d > FLimit))
                return false;
        }
        return true;
    }

    std::vector<int> FailedColumns() const override {
        std::vector<int> columns;
        for (std::size_t j = 0; j < FD.size(); ++j) {
            if (!(FD[j] > FLimit)) {
                columns.push_back(static_cast<int>(j));
                // A factorisation that stopped left the rest of D unmade.
                if (FStopped)
                    break;
            }
        }
        return columns;
    }

    Eigen::VectorXd Solve(const Eigen::VectorXd &b) const override {
        const int n = static_cast<int>(FD.size());
        Eigen::VectorXd x = b;
        for (int i = 0; i < n; ++i) {
            const double *row = RowOf(i);
            double s = x[i];
            for (int k = FFirst[i]; k < i; ++k)
                s -= row[k] * x[k];
            x[i] = s;
        }
        for (int i = 0; i < n; ++i)
            x[i] /= FD[i];
        for (int i = n - 1; i >= 0; --i) {
            const double *row = RowOf(i);
            const double xi = x[i];
            for (int k = FFirst[i]; k < i; ++k)
                x[k] -= row[k] * xi;
        }
        return x;
    }

    TUnitFactor Factor() const override {
        const int n = static_cast<int>(FD.size());
        TUnitFactor f;
        f.Outer.assign(n + 1, 0);
        for (int i = 0; i < n; ++i) {
            for (int j = FFirst[i]; j < i; ++j)
                ++f.Outer[j + 1];
        }
        for (int j = 0; j < n; ++j)
            f.Outer[j + 1] += f.Outer[j];
        f.Rows.resize(f.Outer[n]);
        f.Values.resize(f.Outer[n]);
        std::vector<int> next(f.Outer.begin(), f.Outer.end() - 1);
        // Rows in ascending order fill each column in ascending order.
        for (int i = 0; i < n; ++i) {
            const double *row = RowOf(i);
            for (int j = FFirst[i]; j < i; ++j) {
                f.Rows[next[j]] = i;
                f.Values[next[j]++] = row[j];
            }
        }
        f.D = FD;
        return f;
    }

private:
    // Row i of the factor, indexed by column (valid from FFirst[i] to i).
    double *RowOf(int i) { return FL.data() + FStart[i] - FFirst[i]; }
    const double *RowOf(int i) const { return FL.data() + FStart[i] - FFirst[i]; }

    std::vector<int> FFirst, FStart, FPlaces;
    std::vector<double> FL, FD;
    double FLimit = 0.0;
    bool FStopped = false;
};

// CHOLMOD: the best of its fill-reducing orderings (AMD, METIS), a
// simplicial factor.
class TCholmodFactor final : public TSparseFactor {
public:
    TCholmodFactor() {
        cholmod_start(&FCommon);
        FCommon.print = 0;          // its messages become ours
        FCommon.error_handler = nullptr;
        // Simplicial: supernodal factorisation runs OpenMP threads that
        // spin beside the work; simplicial keeps to one core and is fast
        // enough (a 100,000-point grid in well under 20 s).
        FCommon.supernodal = CHOLMOD_SIMPLICIAL;
    }
    ~TCholmodFactor() override {
        if (FFactor)
            cholmod_free_factor(&FFactor, &FCommon);
        cholmod_finish(&FCommon);
    }
    TCholmodFactor(const TCholmodFactor &) = delete;
    TCholmodFactor &operator=(const TCholmodFactor &) = delete;

    void Analyse(const TSparse &lower) override {
        cholmod_sparse a = View(lower);
        if (FFactor)
            cholmod_free_factor(&FFactor, &FCommon);
        FFactor = cholmod_analyze(&a, &FCommon);
    }

    bool Factorise(const TSparse &lower, double relativePivot) override {
        FLimit = relativePivot * LargestDiagonal(lower);
        if (!FFactor)
            return false;
        cholmod_sparse a = View(lower);
        cholmod_factorize(&a, FFactor, &FCommon);
        FStopped = FCommon.status != CHOLMOD_OK || FFactor->minor < FFactor->n;
        if (FStopped)
            return false;
        for (double d : Pivots()) {
            if (!(d > FLimit))
                return false;
        }
        return true;
    }

    std::vector<int> FailedColumns() const override {
        if (!FFactor)
            return {};
        const int *perm = static_cast<const int *>(FFactor->Perm);
        if (FStopped) {
            if (FFactor->minor < FFactor->n)
                return {perm ? perm[FFactor->minor] : static_cast<int>(FFactor->minor)};
            return {};
        }
        std::vector<int> columns;
        const std::vector<double> d = Pivots();
        for (std::size_t j = 0; j < d.size(); ++j) {
            if (!(d[j] > FLimit))
                columns.push_back(perm ? perm[j] : static_cast<int>(j));
        }
        return columns;
    }

    Eigen::VectorXd Solve(const Eigen::VectorXd &b) const override {
        cholmod_dense rhs{};
        rhs.nrow = rhs.nzmax = rhs.d = static_cast<std::size_t>(b.size());
        rhs.ncol = 1;
        rhs.x = const_cast<double *>(b.data());
        rhs.xtype = CHOLMOD_REAL;
        rhs.dtype = CHOLMOD_DOUBLE;
        cholmod_dense *x = cholmod_solve(CHOLMOD_A, FFactor, &rhs, &FCommon);
        Eigen::VectorXd out = Eigen::VectorXd::Constant(b.size(), std::numeric_limits<double>::quiet_NaN());
        if (x) {
            std::copy_n(static_cast<const double *>(x->x), b.size(), out.data());
            cholmod_free_dense(&x, &FCommon);
        }
        return out;
    }

    // A simplicial copy of the factor, its columns scaled to a unit diagonal.
    TUnitFactor Factor() const override {
        TUnitFactor f;
        cholmod_factor *s = cholmod_copy_factor(FFactor, &FCommon);
        if (!s)
            return f;
        cholmod_change_factor(CHOLMOD_REAL, true, false, true, true, s, &FCommon);
        const int n = static_cast<int>(s->n);
        const int *p = static_cast<const int *>(s->p);
        const int *rows = static_cast<const int *>(s->i);
        const double *x = static_cast<const double *>(s->x);
        f.Outer.reserve(n + 1);
        f.Outer.push_back(0);
        f.D.resize(n);
        std::vector<std::pair<int, double>> column;
        for (int j = 0; j < n; ++j) {
            double ljj = 0.0;
            column.clear();
            for (int a = p[j]; a < p[j + 1]; ++a) {
                if (rows[a] == j)
                    ljj = x[a];
                else if (rows[a] > j)
                    column.emplace_back(rows[a], x[a]);
            }
            std::sort(column.begin(), column.end());
            f.D[j] = ljj * ljj;
            for (const auto &[r, v] : column) {
                f.Rows.push_back(r);
                f.Values.push_back(v / ljj);
            }
            f.Outer.push_back(static_cast<int>(f.Rows.size()));
        }
        if (const int *perm = static_cast<const int *>(s->Perm)) {
            f.Place.resize(n);
            for (int k = 0; k < n; ++k)
                f.Place[perm[k]] = k;
        }
        cholmod_free_factor(&s, &FCommon);
        return f;
    }

private:
    static cholmod_sparse View(const TSparse &lower) {
        cholmod_sparse a{};
        a.nrow = a.ncol = static_cast<std::size_t>(lower.rows());
        a.nzmax = static_cast<std::size_t>(lower.nonZeros());
        a.p = const_cast<int *>(lower.outerIndexPtr());
        a.i = const_cast<int *>(lower.innerIndexPtr());
        a.x = const_cast<double *>(lower.valuePtr());
        a.stype = -1; // the lower triangle is given
        a.itype = CHOLMOD_INT;
        a.xtype = CHOLMOD_REAL;
        a.dtype = CHOLMOD_DOUBLE;
        a.sorted = true;
        a.packed = true;
        return a;
    }

    // The pivots D of the factor, in its order: the squared diagonal of a
    // supernodal or simplicial L·Lᵀ, the D of a simplicial L·D·Lᵀ.
    std::vector<double> Pivots() const {
        std::vector<double> d(FFactor->n);
        const double *x = static_cast<const double *>(FFactor->x);
        if (FFactor->is_super) {
            const int *super = static_cast<const int *>(FFactor->super);
            const int *pi = static_cast<const int *>(FFactor->pi);
            const int *px = static_cast<const int *>(FFactor->px);
            for (std::size_t s = 0; s < FFactor->nsuper; ++s) {
                const int rows = pi[s + 1] - pi[s];
                for (int j = super[s]; j < super[s + 1]; ++j) {
                    const double l = x[px[s] + (j - super[s]) * (rows + 1)];
                    d[j] = l * l;
                }
            }
        } else {
            const int *p = static_cast<const int *>(FFactor->p);
            for (std::size_t j = 0; j < FFactor->n; ++j)
                d[j] = FFactor->is_ll ? x[p[j]] * x[p[j]] : x[p[j]];
        }
        return d;
    }

    mutable cholmod_common FCommon{};
    cholmod_factor *FFactor = nullptr;
    double FLimit = 0.0;
    bool FStopped = false;
};

} // namespace

std::unique_ptr<TSparseFactor> MakeBandedFactor() {
    return std::make_unique<TBandedFactor>();
}

std::unique_ptr<TSparseFactor> MakeFillReducingFactor() {
    return std::make_unique<TCholmodFactor>();
}

TSelectedInverse SelectedInverse(TUnitFactor f) {
    TSelectedInverse out;
    const int n = static_cast<int>(f.D.size());
    out.Outer = std::move(f.Outer);
    out.Rows = std::move(f.Rows);
    out.Place = std::move(f.Place);
    const std::vector<double> values = std::move(f.Values);
    const std::vector<double> d = std::move(f.D);
    out.Values.assign(values.size(), 0.0);
    out.Diagonal.resize(n);
    const int *outer = out.Outer.data();
    const int *rows = out.Rows.data();
    const double *lv = values.data();
    double *z = out.Values.data();
    // position[r]: where row r sits in the column at hand, -1 elsewhere.
    std::vector<int> position(n, -1);
    for (int j = n - 1; j >= 0; --j) {
        const int begin = outer[j], end = outer[j + 1];
        for (int a = begin; a < end; ++a) {
            z[a] = 0.0;
            if (rows[a] > j)
                position[rows[a]] = a;
        }
        // Z_ij = −Σ_k L_kj·Z_ki over k in the column's pattern: Z_kk,
        // then each stored Z_rk (r > k) serves the pair both ways.
        for (int b = begin; b < end; ++b) {
            const int k = rows[b];
            if (k <= j)
                continue;
            const double lkj = lv[b];
            z[b] -= lkj * out.Diagonal[k];
            // The rows after k in column j all lie in column k: scan
            // column k when it is short, else seek each of them in it.
            const int after = end - b - 1, length = outer[k + 1] - outer[k];
            if (after == 0)
                continue;
            if (after * 8 >= length) {
                for (int c = outer[k]; c < outer[k + 1]; ++c) {
                    const int r = rows[c];
                    if (r <= k)
                        continue;
                    if (const int pr = position[r]; pr >= 0) {
                        z[pr] -= lkj * z[c];
                        z[b] -= lv[pr] * z[c];
                    }
                }
            } else {
                const int *from = rows + outer[k];
                const int *last = rows + outer[k + 1];
                for (int pr = b + 1; pr < end; ++pr) {
                    from = std::lower_bound(from, last, rows[pr]);
                    const int c = static_cast<int>(from - rows);
                    z[pr] -= lkj * z[c];
                    z[b] -= lv[pr] * z[c];
                }
            }
        }
        double zjj = 1.0 / d[j];
        for (int b = begin; b < end; ++b) {
            if (rows[b] > j) {
                zjj -= lv[b] * z[b];
                position[rows[b]] = -1;
            }
        }
        out.Diagonal[j] = zjj;
    }
    return out;
}

double TSelectedInverse::Z(int i, int j) const {
    if (i == j)
        return Diagonal[i];
    if (i < j)
        std::swap(i, j);
    const int *first = Rows.data() + Outer[j];
    const int *last = Rows.data() + Outer[j + 1];
    // A short column (a band's) is quicker read through than halved.
    const int *it = first;
    if (last - first <= 16) {
        while (it != last && *it < i)
            ++it;
    } else {
        it = std::lower_bound(first, last, i);
    }
    if (it == last || *it != i)
        return std::numeric_limits<double>::quiet_NaN();
    return Values[it - Rows.data()];
}

} // namespace tess::network
