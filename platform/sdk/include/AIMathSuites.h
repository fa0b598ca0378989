// Real math and real Bezier suites.
#pragma once

#include "AITypes.h"

#define kAIRealMathSuite "AI Real Math Suite"
#define kAIRealBezierSuite "AI Real Bezier Suite"

struct AIRealMathSuite {
    AIBoolean (*AIRealPointEqual)(const AIRealPoint* a, const AIRealPoint* b);
    AIReal (*AIRealPointAngle)(const AIRealPoint* v);
    AIReal (*AIRealPointLength)(const AIRealPoint* a, const AIRealPoint* b);
    void (*AIRealPointLengthAngle)(AIReal length, AIReal angle, AIRealPoint* result);
    AIReal (*DegreeToRadian)(AIReal degrees);
    AIReal (*RadianToDegree)(AIReal radians);
    AIErr (*AIRealSqrt)(AIReal a, AIReal* result); // 'PARM' for a negative argument
    AIReal (*AIRealSin)(AIReal a);
    AIReal (*AIRealCos)(AIReal a);
    // a / b; b = 0 gives +huge (a >= 0, also 0 / 0) or -huge (a < 0): 1.7976931348623158e307, CS6 3.4028234663852886e37.
    AIReal (*AIRealDiv)(AIReal a, AIReal b);
    AIReal (*AIFixedToReal)(AIFixed f);
    void (*AIRealMatrixSetIdentity)(AIRealMatrix* m);
    void (*AIRealMatrixSetTranslate)(AIRealMatrix* m, AIReal tx, AIReal ty);
    void (*AIRealMatrixSetRotate)(AIRealMatrix* m, AIReal angle);
    void (*AIRealMatrixSetScale)(AIRealMatrix* m, AIReal sx, AIReal sy);
    // Concat* apply the new transform after the matrix's: calls take effect in call order.
    void (*AIRealMatrixConcatTranslate)(AIRealMatrix* m, AIReal tx, AIReal ty);
    void (*AIRealMatrixConcatRotate)(AIRealMatrix* m, AIReal angle);
    void (*AIRealMatrixConcatScale)(AIRealMatrix* m, AIReal sx, AIReal sy);
    void (*AIRealMatrixConcat)(const AIRealMatrix* a, const AIRealMatrix* b, AIRealMatrix* result); // a then b
    void (*AIRealMatrixXformPoint)(const AIRealMatrix* m, const AIRealPoint* p, AIRealPoint* result);
};

struct AIRealBezierSuite {
    void (*AIRealBezierSet)(AIRealBezier* b, const AIRealPoint* p0, const AIRealPoint* p1, const AIRealPoint* p2,
                            const AIRealPoint* p3);
    void (*AIRealBezierDivide)(const AIRealBezier* b, AIReal t, AIRealBezier* first, AIRealBezier* second);
    AIReal (*AIRealBezierLength)(const AIRealBezier* b, AIReal flatness);
    // The t at which the arc from p0 is `length` long: 0 for length <= 0, 1 from the whole length on.
    AIReal (*AIRealBezierTAtLength)(const AIRealBezier* b, AIReal length, AIReal flatness);
    void (*AIRealBezierNormal)(const AIRealBezier* b, AIReal t, AIRealPoint* normal);
    void (*AIRealBezierEvaluate)(const AIRealBezier* b, AIReal t, AIRealPoint* point);
};
