// Blowing one path: resampling, candidates, spikes, the write, and the rounding of the tips.
//
// The path is read once and written once (step 9 of the effect); every failure or limit met
// before that write leaves its segments as they were.
#include "effects/blow/BlowGeometry.h"

#include "core/KelvaraSuites.h"
#include "effects/blow/BlowRules.h"
#include "effects/smartround/SmartRoundGeometry.h"
#include "effects/smartround/SmartRoundRules.h"
#include "geometry/PathStyles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace blow {

namespace {

// Flatness of every Bezier length and arc-length parameter the engine asks for.
constexpr AIReal kLengthFlatness = AIReal(0.001);
// A sample this close to the end of its segment would sit on the segment's end anchor.
constexpr double kLastSampleT = 0.999;
// Spike tips are rounded where the path turns by more than 10 degrees, with the curvature stop.
constexpr double kTipEffectiveAngle = 2.9670597283903604; // 170 degrees
// The output never holds more segments than this; its blocks grow towards it as samples come.
constexpr std::size_t kOutputBlockSegments = 32000;
constexpr std::size_t kInitialOutputSegments = 256;
// Sample positions tried on one path before it is given up as unreasonable (a segment tens of
// thousands of points long at the highest density); real drawings stay far below.
constexpr std::int64_t kMaxSampleTries = std::int64_t(1) << 22;
// The full and no rounding fractions.
constexpr double kSharpSpikes = 1.0;

// A named host block that may grow, given back when it goes.
template <class T>
class HostBuffer {
public:
    explicit HostBuffer(const char* name) : name_(name) {}
    HostBuffer(const HostBuffer&) = delete;
    HostBuffer& operator=(const HostBuffer&) = delete;
    ~HostBuffer()
    {
        if (data_)
            sSPBlocks->FreeBlock(data_);
    }
    AIErr reserve(std::size_t count)
    {
        if (data_ && count <= capacity_)
            return kNoErr;
        void* block = nullptr;
        const AIErr err = data_ ? sSPBlocks->ReallocateBlock(data_, count * sizeof(T), name_, &block)
                                : sSPBlocks->AllocateBlock(count * sizeof(T), name_, &block);
        if (err)
            return err;
        data_ = static_cast<T*>(block);
        capacity_ = count;
        return kNoErr;
    }
    std::size_t capacity() const { return capacity_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T* data() { return data_; }

private:
    const char* name_;
    T* data_ = nullptr;
    std::size_t capacity_ = 0;
};

// `uneven` is a fraction; outside 0..1 a step could come out zero or negative and the sampling
// would never end, so such values are held to the range (and a value that is not a number
// counts as 0).
double unevenOf(const BlowEffectParams& params)
{
    const double u = double(params.uneven);
    if (!(u > 0.0))
        return 0.0;
    return std::min(u, 1.0);
}

AIErr nextRandom(double& r)
{
    AIReal value = 0;
    const AIErr err = sAIRandom->NextRandomReal(&value);
    r = double(value);
    return err;
}

double bezierLength(const AIRealBezier& b)
{
    return double(sAIRealBezier->AIRealBezierLength(&b, kLengthFlatness));
}

double facingOf(const AIRealBezier& b, bool positive, double direction)
{
    AIRealPoint normal{};
    sAIRealBezier->AIRealBezierNormal(&b, 0, &normal);
    return smartRound::angleDifference(normalAngle(normal, positive), direction);
}

AIErr blowOne(const void* context, AIArtHandle path)
{
    return blow_path(*static_cast<const BlowEffectParams*>(context), path);
}

class PathBlower {
public:
    PathBlower(const BlowEffectParams& params, AIArtHandle path) : params_(params), path_(path) {}
    AIErr run();

private:
    AIErr roundCaps();
    AIErr sample(bool& abandoned);
    AIErr sampleSegment(int s, bool& abandoned);
    AIErr append(const AIPathSegment& seg, ai::uint16 mark, bool& full);
    void markCandidates(int count);
    AIErr spike(int count);
    AIErr roundTips(int count);
    int previous(int i, int count) const { return i > 0 ? i - 1 : (closed_ ? count - 1 : -1); }
    int following(int i, int count) const { return i + 1 < count ? i + 1 : (closed_ ? 0 : -1); }
    bool isCandidate(int i) const { return i >= 0 && (flags_[std::size_t(i)] & kMarkCandidate) != 0; }

    const BlowEffectParams& params_;
    AIArtHandle path_;
    bool positive_ = true;
    bool closed_ = false;
    bool headOn_ = false, tailOn_ = false;
    double step_ = 0.0, direction_ = 0.0, uneven_ = 0.0;
    int n_ = 0;
    int k_ = 0;
    std::int64_t tries_ = 0;
    HostBuffer<AIPathSegment> out_{"buffer 1 for segments"};
    HostBuffer<AIPathSegment> in_{"buffer 2 for segments"};
    HostBuffer<ai::uint16> flags_{"buffer for flags"};
    HostBuffer<ai::uint16> flags2_{"buffer for flags2"};
};

AIErr PathBlower::run()
{
    // No density, or one that is not a positive number, means no sampling and no change.
    if (!(double(params_.density) > 0.0))
        return kNoErr;
    if (smartRound::pathOrientation(path_, positive_))
        positive_ = true; // a path whose orientation cannot be read is taken as positive
    if (AIErr err = roundCaps())
        return err;

    ai::int16 count = 0;
    if (AIErr err = sAIPath->GetPathSegmentCount(path_, &count))
        return err;
    if (count < 2)
        return kNoErr;
    n_ = count;
    AIBoolean closed = false;
    const std::size_t first = std::min(kOutputBlockSegments, std::max(kInitialOutputSegments, 4 * std::size_t(n_)));
    if (AIErr err = out_.reserve(first))
        return err;
    if (AIErr err = in_.reserve(std::size_t(n_)))
        return err;
    if (AIErr err = flags_.reserve(first))
        return err;
    if (AIErr err = sAIPath->GetPathSegments(path_, 0, count, in_.data()))
        return err;
    if (AIErr err = sAIPath->GetPathClosed(path_, &closed))
        return err;
    closed_ = closed != 0;

    step_ = std::max(kDensityUnit / double(params_.density), kMinSampleStep);
    direction_ = double(params_.direction);
    headOn_ = params_.head_f && params_.headSize != 0;
    tailOn_ = params_.tail_f && params_.tailSize != 0;
    uneven_ = unevenOf(params_);

    bool abandoned = false;
    if (AIErr err = sample(abandoned))
        return err;
    if (abandoned)
        return kNoErr;
    const int total = k_;
    if (total < kMinOutputAnchors || total > kMaxOutputAnchors)
        return kNoErr;

    if (AIErr err = flags2_.reserve(std::size_t(total) + 1))
        return err;
    for (int i = 0; i <= total; ++i)
        flags2_[std::size_t(i)] = kMarkInputAnchor;
    markCandidates(total);
    if (AIErr err = spike(total))
        return err;

    if (AIErr err = sAIPath->SetPathSegments(path_, 0, ai::int16(total), out_.data()))
        return err;
    if (AIErr err = roundTips(total))
        return err;
    // The result is not left selected: the tips' selection was only the rounding's means.
    return sAIArt->SetArtUserAttr(path_, kArtSelected, kArtFullySelected);
}

AIErr PathBlower::roundCaps()
{
    AIPathStyle style{};
    if (AIErr err = GetPathStyle_zlk(path_, &style, nullptr))
        return err;
    if (!style.strokePaint)
        return kNoErr;
    style.stroke.cap = kAIRoundCap;
    style.stroke.join = kAIRoundJoin;
    return sAIPathStyle->SetPathStyle(path_, &style);
}

AIErr PathBlower::append(const AIPathSegment& seg, ai::uint16 mark, bool& full)
{
    if (k_ + 1 > kMaxSampledAnchors) {
        full = true;
        return kNoErr;
    }
    const std::size_t need = std::size_t(k_) + 1;
    if (need > out_.capacity()) {
        const std::size_t grown = std::min(kOutputBlockSegments, out_.capacity() * 2);
        if (AIErr err = out_.reserve(grown))
            return err;
        if (AIErr err = flags_.reserve(grown))
            return err;
    }
    out_[std::size_t(k_)] = seg;
    flags_[std::size_t(k_)] = mark;
    ++k_;
    return kNoErr;
}

AIErr PathBlower::sample(bool& abandoned)
{
    // The first anchor keeps the input's in-handle; on a closed path the closing segment sets it.
    if (AIErr err = append(in_[0], kMarkInputAnchor, abandoned))
        return err;
    if (!headOn_ && !tailOn_) {
        // No sample can become an anchor: the output is the input, and no random number that
        // could matter is drawn.
        for (int i = 1; i < n_ && !abandoned; ++i)
            if (AIErr err = append(in_[std::size_t(i)], kMarkInputAnchor, abandoned))
                return err;
        return kNoErr;
    }
    const int segments = closed_ ? n_ : n_ - 1;
    for (int s = 0; s < segments && !abandoned; ++s)
        if (AIErr err = sampleSegment(s, abandoned))
            return err;
    return kNoErr;
}

AIErr PathBlower::sampleSegment(int s, bool& abandoned)
{
    AIRealBezier b{};
    if (AIErr err = sAIPath->GetPathBezier(path_, ai::int16(s), &b))
        return err;
    out_[std::size_t(k_ - 1)].out = b.p1;
    double length = bezierLength(b);
    if (!std::isfinite(length))
        length = 0.0;
    const double samples = sampleCount(length, step_);
    const double d = length / samples;
    const double window = sampleWindow(samples);

    double remaining = length;
    double pos = d, next = d;
    for (;;) {
        if (uneven_ > 0.0) {
            double r = 0.0;
            if (AIErr err = nextRandom(r))
                return err;
            next = ((r - 0.5) * uneven_ + 1.0) * d;
        }
        if (pos >= remaining)
            break;
        if (++tries_ > kMaxSampleTries) {
            abandoned = true;
            return kNoErr;
        }
        const double t = double(sAIRealBezier->AIRealBezierTAtLength(&b, AIReal(pos), kLengthFlatness));
        if (t >= kLastSampleT)
            break;
        AIRealBezier part{}, rest{};
        sAIRealBezier->AIRealBezierDivide(&b, AIReal(t), &part, &rest);
        const bool keep = (headOn_ && tailOn_) ||
                          sampleBecomesAnchor(headOn_, tailOn_, facingOf(rest, positive_, direction_), window);
        if (!keep) {
            pos += next;
            continue;
        }
        out_[std::size_t(k_ - 1)].out = part.p1;
        const AIPathSegment sampleAnchor = {rest.p0, part.p2, rest.p1, false};
        if (AIErr err = append(sampleAnchor, kMarkCandidate, abandoned))
            return err;
        if (abandoned)
            return kNoErr;
        b = rest;
        // What is left of the segment is what was left less the part just split off: measuring
        // the short part keeps each sample's cost independent of the segment's length.
        remaining = std::max(remaining - bezierLength(part), 0.0);
        pos = next;
    }
    out_[std::size_t(k_ - 1)].out = b.p1;
    if (closed_ && s == n_ - 1) {
        out_[0].in = b.p2;
        return kNoErr;
    }
    AIPathSegment end = in_[std::size_t(s) + 1];
    end.in = b.p2;
    return append(end, kMarkInputAnchor, abandoned);
}

void PathBlower::markCandidates(int count)
{
    // An input anchor between two samples lies on the sampled stretch too.
    for (int i = 0; i < count; ++i) {
        if (!(flags_[std::size_t(i)] & kMarkInputAnchor))
            continue;
        const int p = previous(i, count), x = following(i, count);
        if (p >= 0 && x >= 0 && !(flags_[std::size_t(p)] & kMarkInputAnchor) && !(flags_[std::size_t(x)] & kMarkInputAnchor))
            flags_[std::size_t(i)] |= kMarkCandidate;
    }
    for (int i = 0; i < count; ++i) {
        ai::uint16& f = flags_[std::size_t(i)];
        if (!(f & kMarkCandidate))
            continue;
        const int p = previous(i, count), x = following(i, count);
        if (p < 0 || x < 0) {
            f &= ai::uint16(~kMarkCandidate); // an open path's ends never carry a spike
            continue;
        }
        const AIPathSegment& seg = out_[std::size_t(i)];
        if (!isStraightThrough(seg.p, inDirectionPoint(seg, out_[std::size_t(p)]),
                               outDirectionPoint(seg, out_[std::size_t(x)])))
            f &= ai::uint16(~kMarkCandidate);
    }
}

AIErr PathBlower::spike(int count)
{
    // The closing segment's normal is read before anchor 0 may become a tip.
    double closingFacing = 0.0;
    if (closed_ && isCandidate(count - 1)) {
        const AIPathSegment& a = out_[std::size_t(count) - 1];
        const AIPathSegment& z = out_[0];
        closingFacing = facingOf({a.p, a.out, z.in, z.p}, positive_, direction_);
    }
    for (int i = 0; i < count; ++i) {
        if (!isCandidate(i))
            continue;
        double facing = closingFacing;
        if (i + 1 < count) {
            const AIPathSegment& a = out_[std::size_t(i)];
            const AIPathSegment& z = out_[std::size_t(i) + 1];
            facing = facingOf({a.p, a.out, z.in, z.p}, positive_, direction_);
        }
        const bool before = isCandidate(previous(i, count));
        const bool after = isCandidate(following(i, count));
        switch (spikeFor(facing, headOn_, tailOn_)) {
        case Spike::Head:
            if (params_.headRound != kSharpSpikes)
                flags2_[std::size_t(i)] |= kMarkRoundHead;
            if (AIErr err = pullHandle(params_, out_[std::size_t(i)], params_.headSize < 0, true, before, after))
                return err;
            break;
        case Spike::Tail:
            if (params_.tailRound != kSharpSpikes)
                flags2_[std::size_t(i)] |= kMarkRoundTail;
            if (AIErr err = pullHandle(params_, out_[std::size_t(i)], params_.tailSize > 0, false, before, after))
                return err;
            break;
        case Spike::None:
            break;
        }
    }
    return kNoErr;
}

AIErr PathBlower::roundTips(int count)
{
    const bool roundTails = tailOn_ && params_.tailRound != kSharpSpikes;
    const bool roundHeads = headOn_ && params_.headRound != kSharpSpikes;
    if (!roundTails && !roundHeads)
        return kNoErr;
    // Only the tips are selected, so that the rounding's selected-corners mode takes them alone.
    // One call clears every anchor's state.
    if (AIErr err = sAIArt->SetArtUserAttr(path_, kArtSelected | kArtFullySelected, 0))
        return err;
    for (int i = 0; i < count; ++i) {
        if (flags2_[std::size_t(i)] & (kMarkRoundTail | kMarkRoundHead))
            if (AIErr err = sAIPath->SetPathSegmentSelected(path_, ai::int16(i), kSegmentPointSelected))
                return err;
    }
    SmartRoundEffectParams tips{};
    tips.nLength = params_.tailSize * (1.0 - params_.tailRound);
    tips.uLength = params_.headSize * (1.0 - params_.headRound);
    tips.effectiveAngle = kTipEffectiveAngle;
    tips.curvatureConstraint_f = 1;
    tips.selectedCorners_f = 1;
    return smartRound::smartRound_path(tips, path_, flags2_.data(), false);
}

} // namespace

AIErr blowArtTree(const BlowEffectParams& params, AIArtHandle art)
{
    return smartRound::walkPathTree(art, blowOne, &params);
}

AIErr blow_path(const BlowEffectParams& params, AIArtHandle path)
{
    PathBlower blower(params, path);
    return blower.run();
}

AIErr pullHandle(const BlowEffectParams& params, AIPathSegment& segment, bool signFlag, bool head, bool spikeBefore,
                 bool spikeAfter)
{
    double size = double(head ? params.headSize : params.tailSize);
    const double uneven = unevenOf(params);
    if (uneven != 0.0) {
        double r = 0.0;
        if (AIErr err = nextRandom(r))
            return err;
        size *= uneven * (r - 0.5) + 1.0;
    }
    shapeSpikeTip(segment, size, double(params.direction), signFlag, spikeBefore, spikeAfter);
    return kNoErr;
}

} // namespace blow
