// "AI Real Math Suite" and "AI Real Bezier Suite": RealMath.h and BezierMath.h over AIReal.
//
// These operations answer values, not result codes, so there is no fault to inject and a null
// pointer cannot be reported: a null output is left alone, a null input reads as zeros.
// AIRealSqrt, the one with a result code, answers 'PARM' for a negative or NaN argument.
#include "services/BezierMath.h"
#include "services/RealMath.h"

#include "AIMathSuites.h"
#include "HostServices.h"
#include "SuiteRegistry.h"

#include <cmath>
#include <type_traits>

namespace khost {
namespace {

using math::Bezier;
using math::Matrix;
using math::Vec2;

// The limit has to fit the suite's own type: the double limit is far beyond float's range and
// would not survive the cast in AIRealDiv.
constexpr double kHuge = std::is_same_v<AIReal, float> ? math::kHugeFloat : math::kHugeDouble;
constexpr double kDegreesPerRadian = 180.0 / math::kPi;
constexpr double kFixedOne = 65536.0;

Vec2 vec(const AIRealPoint* p) { return p ? Vec2{double(p->h), double(p->v)} : Vec2{}; }
AIRealPoint real(Vec2 v) { return {AIReal(v.x), AIReal(v.y)}; }

Matrix matrix(const AIRealMatrix* m)
{
    // All zeros, not the identity that a default Matrix would give: a null matrix sends every
    // point to (0, 0).
    if (!m)
        return {0, 0, 0, 0, 0, 0};
    return {double(m->a), double(m->b), double(m->c), double(m->d), double(m->tx), double(m->ty)};
}

// The matrix arrives as a finished host value, so `out` may be the very matrix it was computed
// from. The Concat functions rely on this to update in place.
void store(AIRealMatrix* out, const Matrix& m)
{
    if (out)
        *out = {AIReal(m.a), AIReal(m.b), AIReal(m.c), AIReal(m.d), AIReal(m.tx), AIReal(m.ty)};
}

Bezier bezier(const AIRealBezier* b)
{
    if (!b)
        return {};
    return {vec(&b->p0), vec(&b->p1), vec(&b->p2), vec(&b->p3)};
}

void store(AIRealBezier* out, const Bezier& b)
{
    if (out)
        *out = {real(b.p0), real(b.p1), real(b.p2), real(b.p3)};
}

// Real math.

AIBoolean AIRealPointEqual(const AIRealPoint* a, const AIRealPoint* b)
{
    // Two nulls are equal, and a null never equals a real point, not even (0, 0). Below, the
    // comparison is exact, without tolerance, so a NaN coordinate makes a point unequal even to
    // itself.
    if (!a || !b)
        return a == b;
    return a->h == b->h && a->v == b->v;
}

AIReal AIRealPointAngle(const AIRealPoint* v)
{
    const AIReal a = AIReal(math::pointAngle(vec(v)));
    // Rounded to float, an angle just above −π can land on −π itself: the range stays (−π, π].
    return a == AIReal(-math::kPi) ? AIReal(math::kPi) : a;
}

AIReal AIRealPointLength(const AIRealPoint* a, const AIRealPoint* b)
{
    const Vec2 p = vec(a), q = vec(b);
    // hypot does not overflow or underflow in the squares on the way. (1, 1) to (4, 5) gives 5; a
    // null point counts as the origin, so with one null this is the other point's distance from
    // (0, 0).
    return AIReal(std::hypot(q.x - p.x, q.y - p.y));
}

void AIRealPointLengthAngle(AIReal length, AIReal angle, AIRealPoint* result)
{
    if (result)
        *result = real({double(length) * std::cos(double(angle)), double(length) * std::sin(double(angle))});
}

// The factor is degrees per radian, about 57.2958, so this direction divides by it: 90 gives about
// 1.5708.
AIReal DegreeToRadian(AIReal degrees) { return AIReal(double(degrees) / kDegreesPerRadian); }
AIReal RadianToDegree(AIReal radians) { return AIReal(double(radians) * kDegreesPerRadian); }

AIErr AIRealSqrt(AIReal a, AIReal* result)
{
    if (AIErr e = injectedFault("AIRealMath.AIRealSqrt"))
        return e;
    // Written as !(a >= 0) because every comparison with NaN is false: a < 0 would let NaN
    // through. Zero passes, and on refusal `result` is not written.
    if (!result || !(a >= 0))
        return kBadParameterErr;
    *result = AIReal(std::sqrt(double(a)));
    return kNoErr;
}

AIReal AIRealSin(AIReal a) { return AIReal(std::sin(double(a))); }
AIReal AIRealCos(AIReal a) { return AIReal(std::cos(double(a))); }
AIReal AIRealDiv(AIReal a, AIReal b) { return AIReal(math::divide(double(a), double(b), kHuge)); }
// 65536 fixed units make 1, so 98304 gives 1.5 and -32768 gives -0.5. Where AIReal is float, a
// large value can lose its lowest bits in the final rounding.
AIReal AIFixedToReal(AIFixed f) { return AIReal(double(f) / kFixedOne); }

// A default Matrix has a = d = 1 and zeros elsewhere, which is the identity.
void AIRealMatrixSetIdentity(AIRealMatrix* m) { store(m, Matrix{}); }
void AIRealMatrixSetTranslate(AIRealMatrix* m, AIReal tx, AIReal ty) { store(m, math::translation(tx, ty)); }
void AIRealMatrixSetRotate(AIRealMatrix* m, AIReal angle) { store(m, math::rotation(angle)); }
void AIRealMatrixSetScale(AIRealMatrix* m, AIReal sx, AIReal sy) { store(m, math::scaling(sx, sy)); }

// The new step is applied after what `m` already does. With `m` scaling by 2, adding a translation
// of (10, 0) takes (1, 0) to (12, 0); the opposite order would give (22, 0).
void AIRealMatrixConcatTranslate(AIRealMatrix* m, AIReal tx, AIReal ty)
{
    if (m)
        store(m, math::concat(matrix(m), math::translation(tx, ty)));
}

void AIRealMatrixConcatRotate(AIRealMatrix* m, AIReal angle)
{
    if (m)
        store(m, math::concat(matrix(m), math::rotation(angle)));
}

// Being applied last, the scale also multiplies the translation already in `m`: a tx of 10 scaled
// by 2 becomes 20.
void AIRealMatrixConcatScale(AIRealMatrix* m, AIReal sx, AIReal sy)
{
    if (m)
        store(m, math::concat(matrix(m), math::scaling(sx, sy)));
}

void AIRealMatrixConcat(const AIRealMatrix* a, const AIRealMatrix* b, AIRealMatrix* result)
{
    // Both inputs are read in full before the result is stored, so `result` may be `a` or `b`.
    store(result, math::concat(matrix(a), matrix(b)));
}

void AIRealMatrixXformPoint(const AIRealMatrix* m, const AIRealPoint* p, AIRealPoint* result)
{
    if (result)
        *result = real(math::apply(matrix(m), vec(p)));
}

// Real Bezier.

void AIRealBezierSet(AIRealBezier* b, const AIRealPoint* p0, const AIRealPoint* p1, const AIRealPoint* p2,
                     const AIRealPoint* p3)
{
    store(b, Bezier{vec(p0), vec(p1), vec(p2), vec(p3)});
}

void AIRealBezierDivide(const AIRealBezier* b, AIReal t, AIRealBezier* first, AIRealBezier* second)
{
    // Both halves are complete in locals before either is stored, so `first` or `second` may be
    // `b` itself. Either may also be null when only one half is wanted.
    Bezier x, y;
    math::divide(bezier(b), double(t), x, y);
    store(first, x);
    store(second, y);
}

AIReal AIRealBezierLength(const AIRealBezier* b, AIReal flatness)
{
    return AIReal(math::length(bezier(b), double(flatness)));
}

AIReal AIRealBezierTAtLength(const AIRealBezier* b, AIReal length, AIReal flatness)
{
    return AIReal(math::tAtLength(bezier(b), double(length), double(flatness)));
}

void AIRealBezierNormal(const AIRealBezier* b, AIReal t, AIRealPoint* normal)
{
    if (normal)
        *normal = real(math::normal(bezier(b), double(t)));
}

void AIRealBezierEvaluate(const AIRealBezier* b, AIReal t, AIRealPoint* point)
{
    if (point)
        *point = real(math::evaluate(bezier(b), double(t)));
}

// Filled by position: entries of the same signature, such as AIRealSin and AIRealCos, could be
// swapped without an error from the compiler.
const AIRealMathSuite kMathSuite = {
    AIRealPointEqual,           AIRealPointAngle,           AIRealPointLength,       AIRealPointLengthAngle,
    DegreeToRadian,             RadianToDegree,             AIRealSqrt,              AIRealSin,
    AIRealCos,                  AIRealDiv,                  AIFixedToReal,           AIRealMatrixSetIdentity,
    AIRealMatrixSetTranslate,   AIRealMatrixSetRotate,      AIRealMatrixSetScale,    AIRealMatrixConcatTranslate,
    AIRealMatrixConcatRotate,   AIRealMatrixConcatScale,    AIRealMatrixConcat,      AIRealMatrixXformPoint,
};

const AIRealBezierSuite kBezierSuite = {AIRealBezierSet,        AIRealBezierDivide, AIRealBezierLength,
                                        AIRealBezierTAtLength,  AIRealBezierNormal, AIRealBezierEvaluate};

} // namespace

KH_SUITE(kAIRealMathSuite, (SuiteVersions{1002, 1003, 1003, 1003}), &kMathSuite);
KH_SUITE(kAIRealBezierSuite, (SuiteVersions{1003, 1004, 1004, 1004}), &kBezierSuite);

} // namespace khost
