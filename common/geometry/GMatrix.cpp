/*
 * Combines and inverts transforms in place. Each result element depends on several old ones, so
 * both methods take a copy before they overwrite the fields.
 */
#include "common/geometry/GMatrix.h"

void GMatrix::Multiply(const GMatrix& o) {
    const GMatrix a = *this;
    m00 = a.m00 * o.m00 + a.m01 * o.m10 + a.m02 * o.m20;
    m01 = a.m00 * o.m01 + a.m01 * o.m11 + a.m02 * o.m21;
    m02 = a.m00 * o.m02 + a.m01 * o.m12 + a.m02 * o.m22;
    m10 = a.m10 * o.m00 + a.m11 * o.m10 + a.m12 * o.m20;
    m11 = a.m10 * o.m01 + a.m11 * o.m11 + a.m12 * o.m21;
    m12 = a.m10 * o.m02 + a.m11 * o.m12 + a.m12 * o.m22;
    m20 = a.m20 * o.m00 + a.m21 * o.m10 + a.m22 * o.m20;
    m21 = a.m20 * o.m01 + a.m21 * o.m11 + a.m22 * o.m21;
    m22 = a.m20 * o.m02 + a.m21 * o.m12 + a.m22 * o.m22;
}

bool GMatrix::Invert() {
    // Determinant expanded along the first row.
    const double c00 = m11 * m22 - m12 * m21;
    // c01 is the bare minor; its minus sign is applied in det and again in m10.
    const double c01 = m10 * m22 - m12 * m20;
    const double c02 = m10 * m21 - m11 * m20;
    const double det = m00 * c00 - m01 * c01 + m02 * c02;
    // The limit is absolute: a scale of 1e-8 on both axes gives det 1e-16 and is refused. No field
    // has been written yet, so the matrix keeps its old values.
    if (std::fabs(det) < 1e-14) {
        return false;
    }
    const double f = 1.0 / det;
    // Adjugate: the cofactors of the transposed matrix.
    const GMatrix a = *this;
    m00 = c00 * f;
    m01 = -(a.m01 * a.m22 - a.m02 * a.m21) * f;
    m02 = (a.m01 * a.m12 - a.m02 * a.m11) * f;
    m10 = -c01 * f;
    m11 = (a.m00 * a.m22 - a.m02 * a.m20) * f;
    m12 = -(a.m00 * a.m12 - a.m02 * a.m10) * f;
    m20 = c02 * f;
    m21 = -(a.m00 * a.m21 - a.m01 * a.m20) * f;
    m22 = (a.m00 * a.m11 - a.m01 * a.m10) * f;
    return true;
}
