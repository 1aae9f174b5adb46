// A matrix class template over std::vector storage: construction from an
// initializer list, operators + and * (free and member), transpose,
// identity, power by squaring, determinant by elimination, and printing.
// RUN: %e2e %s
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <vector>

// A matrix stored row by row in a single vector, with arithmetic, integer powers and a determinant
// built on top. Element access goes through operator(), which turns a row and column into one
// index without a range check. Operations return new matrices and leave their operands unchanged,
// so they can be chained; only multiplication checks shapes, throwing on a mismatch.
template <class T> class Matrix {
public:
  Matrix(std::size_t rows, std::size_t cols, T fill = T())
      : rows_(rows), cols_(cols), data_(rows * cols, fill) {}
  // The column count comes from the first row, so there must be at least one row, and the rest
  // need the same length for indexing to hold.
  Matrix(std::initializer_list<std::initializer_list<T>> rows)
      : rows_(rows.size()), cols_(rows.begin()->size()) {
    for (const auto &row : rows)
      for (const T &value : row)
        data_.push_back(value);
  }
  static Matrix identity(std::size_t n) {
    Matrix m(n, n);
    for (std::size_t i = 0; i < n; ++i)
      m(i, i) = T(1);
    return m;
  }
  // In a matrix with 3 columns, element (1, 2) is at 1 * 3 + 2 = 5.
  T &operator()(std::size_t r, std::size_t c) { return data_[r * cols_ + c]; }
  const T &operator()(std::size_t r, std::size_t c) const {
    return data_[r * cols_ + c];
  }
  std::size_t rows() const { return rows_; }
  std::size_t cols() const { return cols_; }

  Matrix operator*(const Matrix &o) const {
    if (cols_ != o.rows_)
      throw std::invalid_argument("shape");
    Matrix result(rows_, o.cols_);
    // Elements start at T() and accumulate. With k in the middle loop, the inner loop runs along
    // rows of both o and result, in storage order.
    for (std::size_t i = 0; i < rows_; ++i)
      for (std::size_t k = 0; k < cols_; ++k)
        for (std::size_t j = 0; j < o.cols_; ++j)
          result(i, j) += (*this)(i, k) * o(k, j);
    return result;
  }
  Matrix transposed() const {
    Matrix t(cols_, rows_);
    for (std::size_t i = 0; i < rows_; ++i)
      for (std::size_t j = 0; j < cols_; ++j)
        t(j, i) = (*this)(i, j);
    return t;
  }
  // Compares the dimensions as well as the data, so a 2x3 and a 3x2 matrix with equal elements
  // differ.
  bool operator==(const Matrix &o) const = default;

private:
  std::size_t rows_ = 0, cols_ = 0;
  std::vector<T> data_;
};

// The loops follow a's shape, so b must have the same one.
template <class T> Matrix<T> operator+(const Matrix<T> &a, const Matrix<T> &b) {
  Matrix<T> sum(a.rows(), a.cols());
  for (std::size_t i = 0; i < a.rows(); ++i)
    for (std::size_t j = 0; j < a.cols(); ++j)
      sum(i, j) = a(i, j) + b(i, j);
  return sum;
}

// Uses the binary digits of the exponent: 10 is 1010, so the result is base^2 * base^8. Exponent 0
// gives the identity, and base must be square.
template <class T> Matrix<T> power(Matrix<T> base, unsigned exponent) {
  Matrix<T> result = Matrix<T>::identity(base.rows());
  while (exponent) {
    if (exponent & 1)
      result = result * base;
    // This also runs after the last digit has been used, so for exponent 10 base reaches base^16
    // and T must be able to hold that.
    base = base * base;
    exponent >>= 1;
  }
  return result;
}

// Works on its own copy, which must be square, and reduces it to upper triangular form. The
// determinant is then the product of the pivots: in main 2 * 1.5 * 4/3 = 4.
double determinant(Matrix<double> m) {
  double det = 1;
  std::size_t n = m.rows();
  for (std::size_t c = 0; c < n; ++c) {
    // Choosing the largest absolute value limits rounding error; if even that is 0, the matrix is
    // singular.
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(m(r, c)) > std::fabs(m(pivot, c)))
        pivot = r;
    if (m(pivot, c) == 0)
      return 0;
    if (pivot != c) {
      for (std::size_t j = 0; j < n; ++j)
        std::swap(m(pivot, j), m(c, j));
      // Each exchange of two rows flips the sign of the determinant.
      det = -det;
    }
    det *= m(c, c);
    for (std::size_t r = c + 1; r < n; ++r) {
      double f = m(r, c) / m(c, c);
      // Columns left of c are already zero in both rows, so they can be skipped.
      for (std::size_t j = c; j < n; ++j)
        m(r, j) -= f * m(c, j);
    }
  }
  return det;
}

template <class T> void print(const char *name, const Matrix<T> &m) {
  std::printf("%s =\n", name);
  for (std::size_t i = 0; i < m.rows(); ++i) {
    for (std::size_t j = 0; j < m.cols(); ++j)
      std::printf(" %6g", static_cast<double>(m(i, j)));
    std::printf("\n");
  }
}

int main() {
  Matrix<long> fib{{1, 1}, {1, 0}};
  print("fib^10", power(fib, 10));
  Matrix<int> a{{1, 2, 3}, {4, 5, 6}};
  print("a*a^T", a * a.transposed());
  print("a+a", a + a);
  std::printf("equal %d\n", (a + a) == (a * Matrix<int>{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}));
  Matrix<double> d{{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}};
  std::printf("det %g\n", determinant(d));
  try {
    // A 2x3 matrix cannot multiply itself, since 3 columns do not match 2 rows, so this throws.
    a * a;
  } catch (const std::invalid_argument &e) {
    std::printf("error %s\n", e.what());
  }
  return 0;
}
