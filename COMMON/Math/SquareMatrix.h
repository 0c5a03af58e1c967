#pragma once

#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

/// The algorithms that the matrix types share. `Matrix` is one that holds a square array `m` and starts as zeros.
namespace SquareMatrix
{
template <class Matrix> inline constexpr size_t Order = std::extent_v<decltype(Matrix::m)>;

/// The matrix whose every element is `element(row, column)`.
template <class Matrix, class Function> constexpr Matrix Generate(Function element)
{
    Matrix result;
    for (size_t row = 0; row < Order<Matrix>; ++row)
        for (size_t column = 0; column < Order<Matrix>; ++column)
            result.m[row][column] = element(row, column);
    return result;
}

template <class Matrix> constexpr Matrix Sum(const Matrix& a, const Matrix& b)
{
    return Generate<Matrix>([&](size_t row, size_t column) { return a.m[row][column] + b.m[row][column]; });
}

/// left x right.
template <class Matrix> constexpr Matrix Product(const Matrix& left, const Matrix& right)
{
    // Written out by a fold, which lets the compiler compute a whole row at once.
    const auto product = [&]<size_t... K>(std::index_sequence<K...>) {
        return Generate<Matrix>(
            [&](size_t row, size_t column) { return (... + (left.m[row][K] * right.m[K][column])); });
    };
    return product(std::make_index_sequence<Order<Matrix>>());
}

/// The row from the diagonal down with the largest element in `column`; the earliest of equals.
template <class Matrix> size_t FindPivotRow(const Matrix& matrix, size_t column)
{
    size_t pivot = column;
    for (size_t row = column + 1; row < Order<Matrix>; ++row)
        if (std::abs(matrix.m[pivot][column]) < std::abs(matrix.m[row][column]))
            pivot = row;
    return pivot;
}

/// Gauss-Jordan elimination with partial pivoting. A singular matrix gives elements that are not finite.
template <class Matrix> Matrix Inverse(Matrix work)
{
    Matrix result;
    for (size_t i = 0; i < Order<Matrix>; ++i)
        result.m[i][i] = 1;

    for (size_t i = 0; i < Order<Matrix>; ++i)
    {
        const size_t pivot = FindPivotRow(work, i);
        std::swap(work.m[pivot], work.m[i]);
        std::swap(result.m[pivot], result.m[i]);

        const auto reciprocal = 1 / work.m[i][i];
        for (size_t column = 0; column < Order<Matrix>; ++column)
        {
            work.m[i][column] *= reciprocal;
            result.m[i][column] *= reciprocal;
        }

        for (size_t row = 0; row < Order<Matrix>; ++row)
        {
            if (row == i)
                continue;
            const auto factor = work.m[row][i];
            for (size_t column = 0; column < Order<Matrix>; ++column)
            {
                work.m[row][column] -= factor * work.m[i][column];
                result.m[row][column] -= factor * result.m[i][column];
            }
        }
    }
    return result;
}
} // namespace SquareMatrix
