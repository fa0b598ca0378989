// Bezier geometry the document needs: evaluation, tight bounds, nearest points, lengths, areas.
//
// Plain value types and free functions, in double whatever AIReal is: what bounds, hit tests and
// path measures need beyond the host's shared Bezier math (services/BezierMath.h), whose arc
// length they use. Conventions are the host's: y up, and a path running clockwise has a positive
// area.
#pragma once

#include "AITypes.h"

#include <vector>

namespace khost::doc::geo {

struct Pt {
    double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(double k, Pt a) { return {k * a.x, k * a.y}; }
inline double dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
inline double cross(Pt a, Pt b) { return a.x * b.y - a.y * b.x; }
double dist(Pt a, Pt b);

inline Pt pt(const AIRealPoint& p) { return {double(p.h), double(p.v)}; }
inline AIRealPoint real(Pt p) { return {AIReal(p.x), AIReal(p.y)}; }

struct Cubic {
    Pt p0, p1, p2, p3;
};

// An axis-aligned box; empty until a point is added. Inline: hit tests add and test a box for
// every anchor and segment of the paths under the pointer.
struct Box {
    double left = 0, bottom = 0, right = 0, top = 0;
    bool empty = true;
    void add(Pt p)
    {
        if (empty) {
            left = right = p.x;
            bottom = top = p.y;
            empty = false;
            return;
        }
        left = p.x < left ? p.x : left;
        right = p.x > right ? p.x : right;
        bottom = p.y < bottom ? p.y : bottom;
        top = p.y > top ? p.y : top;
    }
    void add(const Box& b)
    {
        if (b.empty)
            return;
        add(Pt{b.left, b.bottom});
        add(Pt{b.right, b.top});
    }
    bool contains(Pt p, double margin) const
    {
        return !empty && p.x >= left - margin && p.x <= right + margin && p.y >= bottom - margin && p.y <= top + margin;
    }
};
AIRealRect toRect(const Box& b); // (0, 0, 0, 0) when empty

Pt apply(const AIRealMatrix& m, Pt p);
Cubic apply(const AIRealMatrix& m, const Cubic& c);

Pt evaluate(const Cubic& c, double t);
Pt derivative(const Cubic& c, double t);
// The tight box of the curve: its ends and the extrema of each coordinate (handles not counted).
Box tightBox(const Cubic& c);
// The box of the four control points.
Box hullBox(const Cubic& c);

struct Nearest {
    double t = 0;
    Pt point;
    double distance = 0;
};
Nearest nearest(const Cubic& c, Pt q);

// Arc length at a flatness, as the host's Bezier suite measures it.
double length(const Cubic& c, double flatness);
// ∫(x dy − y dx) along the curve, exactly (it is a polynomial of degree 5 in t).
double crossIntegral(const Cubic& c);
// Points along the curve, each piece within flatness of the chord, ends included.
void flatten(const Cubic& c, double flatness, std::vector<Pt>& out);

// The segment of a path from anchor i to anchor i + 1 (or, for the last anchor, to anchor 0).
Cubic segmentCubic(const std::vector<AIPathSegment>& segs, std::size_t i);
// Number of Bezier segments a path of n anchors draws.
std::size_t bezierCount(std::size_t anchors, bool closed);

// The host's area: −½∮(x dy − y dx), an open path closed by a straight line, so a path running
// clockwise (y up) has area ≥ 0.
double pathArea(const std::vector<AIPathSegment>& segs, bool closed);
double pathLength(const std::vector<AIPathSegment>& segs, bool closed, double flatness);

} // namespace khost::doc::geo
