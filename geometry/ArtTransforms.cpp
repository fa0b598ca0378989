// Art-tree transforms: one matrix, built once, applied to every leaf of the tree.
#include "geometry/ArtTransforms.h"

#include "core/KelvaraSuites.h"
#include "geometry/PlaneMath.h"

namespace {

// Strokes are not rescaled by the transforms.
constexpr AIReal kLineScale = 1.0;

// Recurses depth first and stops at the first failure. Leaves already transformed by then keep the
// change, as nothing here rolls them back.
AIErr transformTree(AIArtHandle art, const AIRealMatrix& m, ai::int32 flags)
{
    ai::int16 type = kUnknownArt;
    if (AIErr err = sAIArt->GetArtType(art, &type))
        return err;
    // Only leaves get the matrix. A group or compound path is never transformed itself, so no leaf
    // is moved once with its container and again on its own.
    if (type != kGroupArt && type != kCompoundPathArt)
        return sAITransformArt->TransformArt(art, &m, kLineScale, flags);
    AIArtHandle child = nullptr;
    if (AIErr err = sAIArt->GetArtFirstChild(art, &child))
        return err;
    while (child) {
        if (AIErr err = transformTree(child, m, flags))
            return err;
        // Steps to the next sibling in place; a null handle after the last child ends the loop,
        // and an empty group never enters it.
        if (AIErr err = sAIArt->GetArtSibling(child, &child))
            return err;
    }
    return kNoErr;
}

// `operation` about the centre: move it to the origin, operate, move back.
plane::Affine aboutCentre(const AIRealPoint& centre, const plane::Affine& operation)
{
    // The order matters. With centre (10, 0) and scale 2, the point (12, 0) goes to (2, 0), then
    // (4, 0), then (14, 0), while the centre stays put.
    const plane::Vec c = plane::vec(centre);
    return plane::then(plane::then(plane::translation(-c.x, -c.y), operation), plane::translation(c.x, c.y));
}

AIErr apply(AIArtHandle art, const plane::Affine& m, ai::int32 flags)
{
    return transformTree(art, plane::hostMatrix(m), flags);
}

} // namespace

AIErr transformArtByMatrix(AIArtHandle art, const AIRealMatrix& matrix, ai::int32 flags)
{
    return transformTree(art, matrix, flags);
}

AIErr transformArt(AIArtHandle art, const AIRealPoint& centre, AIReal angle, AIReal scaleX, AIReal scaleY)
{
    plane::Affine operation;
    if (angle != 0)
        operation = plane::then(operation, plane::rotation(double(angle)));
    // Scaling follows the rotation, so unequal scales stretch along the page's axes and not along
    // the turned art's own.
    if (scaleX != 1 || scaleY != 1)
        operation = plane::then(operation, plane::scaling(double(scaleX), double(scaleY)));
    return apply(art, aboutCentre(centre, operation), kTransformObjectsAndGradients);
}

AIErr transformArt_scale(AIArtHandle art, const AIRealPoint& centre, AIReal scaleX, AIReal scaleY)
{
    return apply(art, aboutCentre(centre, plane::scaling(double(scaleX), double(scaleY))), kTransformEverything);
}

AIErr transformArt_scaleTranslate(AIArtHandle art, const AIRealPoint& centre, AIReal scaleX, AIReal scaleY,
                                  AIReal dx, AIReal dy)
{
    // The offset joins the move back, after the scaling, so it is not scaled itself. With c.x 10,
    // scale 2 and dx 3, x = 12 becomes 2, then 4, then 17.
    const plane::Vec c = plane::vec(centre);
    plane::Affine m = plane::translation(-c.x, -c.y);
    m = plane::then(m, plane::scaling(double(scaleX), double(scaleY)));
    m = plane::then(m, plane::translation(c.x + double(dx), c.y + double(dy)));
    return apply(art, m, kTransformEverything);
}

AIErr transformArt_A(AIArtHandle art, const AIRealPoint& centre, AIReal angle)
{
    // The reflection takes the centre itself, so it needs no wrapping in aboutCentre.
    return apply(art, plane::reflectionAcross(plane::vec(centre), double(angle)), kTransformEverything);
}

AIErr transformArt_B(AIArtHandle art, const AIRealPoint& centre, AIReal angle)
{
    return apply(art, aboutCentre(centre, plane::rotation(double(angle))), kTransformEverything);
}

AIErr transformArt_C(AIArtHandle art, AIReal dx, AIReal dy)
{
    return apply(art, plane::translation(double(dx), double(dy)), kTransformEverything);
}
