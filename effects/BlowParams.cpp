/*
 * Fills a caller's blow record with the header's default constants; the seeded overload runs the
 * plain one first, then stores the seed.
 */
#include "effects/BlowParams.h"

void setBlowDefaults(BlowEffectParams& p)
{
    p.direction = kBlowDefaultDirection;
    p.density = kBlowDefaultDensity;
    p.head_f = kBlowDefaultHead;
    p.headSize = kBlowDefaultHeadSize;
    p.tail_f = kBlowDefaultTail;
    p.tailSize = kBlowDefaultTailSize;
    // With head size 25 the tip rounding length is 25 x (1 - 0.9) = 2.5 points.
    p.headRound = kBlowDefaultHeadRound;
    p.tailRound = kBlowDefaultTailRound;
    p.uneven = kBlowDefaultUneven;
}

void setBlowDefaults(BlowEffectParams& p, ai::int32 randSeed)
{
    setBlowDefaults(p);
    p.randSeed = randSeed;
}
