// The factorisation of the normal equations of a network: a symmetric
// positive definite sparse matrix, of which only the lower triangle is given.
// Two kinds: the list's own order for banded equations (a traverse), where
// the factor fills only within the band (its profile); and CHOLMOD's
// fill-reducing order and factorisation (SuiteSparse) for every other network.
#pragma once

#include <Eigen/SparseCore>

#include <memory>
#include <vector>

namespace tess::network {

using TSparse = Eigen::SparseMatrix<double>;

// P·A·Pᵀ = L·D·Lᵀ with L unit lower triangular: its entries below the
// diagonal column by column (rows ascending), D, and Place[c] the column of
// the factor that column c of A became (empty: the same).
struct TUnitFactor {
    std::vector<int> Outer, Rows;
    std::vector<double> Values, D;
    std::vector<int> Place;
};

class TSparseFactor {
public:
    virtual ~TSparseFactor() = default;
    // The ordering and the pattern of the factor, once for a pattern.
    virtual void Analyse(const TSparse &lower) = 0;
    // False when the matrix is not positive definite or a pivot is below
    // relativePivot × its largest diagonal term.
    virtual bool Factorise(const TSparse &lower, double relativePivot) = 0;
    // The columns of A whose pivots failed in the last Factorise; only the
    // first when the factorisation stopped there.
    virtual std::vector<int> FailedColumns() const = 0;
    // x with A·x = b, after a successful Factorise.
    virtual Eigen::VectorXd Solve(const Eigen::VectorXd &b) const = 0;
    virtual TUnitFactor Factor() const = 0;
};

// Entries of the inverse Z of a factored matrix on the pattern of its factor
// (in the factor's order), by Takahashi's recurrence (Takahashi, Fagan &
// Chen 1973): for j from the last column, Z_ij = −Σ_k L_kj·Z_ki (i > j, i
// and k in the pattern of column j), Z_jj = 1/D_j − Σ_k L_kj·Z_kj. No entry
// outside the pattern is formed.
struct TSelectedInverse {
    std::vector<int> Outer, Rows, Place; // the factor's pattern and order
    std::vector<double> Values;          // below the diagonal, as Rows
    Eigen::VectorXd Diagonal;
    // Entry (i, j) in the factor's order; NaN outside the pattern.
    double Z(int i, int j) const;
};
TSelectedInverse SelectedInverse(TUnitFactor factor);

// The factor for banded equations in their own order.
std::unique_ptr<TSparseFactor> MakeBandedFactor();
// The fill-reducing factor.
std::unique_ptr<TSparseFactor> MakeFillReducingFactor();

} // namespace tess::network
