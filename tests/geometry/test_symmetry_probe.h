// Test helper: reads the symmetry group of a wallpaper pattern from its maps alone.
//
// A pattern is the unit's copies, each given by the map that takes the unit onto it, repeated by
// the two steps of a lattice. The probe checks that these maps form a group modulo the lattice
// (every composite is again a copy, no two copies coincide) and names the group from what it
// finds: the highest rotation order, whether mirrors and glide axes exist and in how many
// directions, and whether the centres of three- or four-fold turns lie on mirrors. It knows
// nothing of how a tile is built.
#pragma once

#include <string>
#include <vector>

#include "live/wallpaper/PlaneGeometry.h"
#include "live/wallpaper/SymmetryTiles.h"

namespace probe {

struct Pattern {
    std::vector<wallpaper::Affine> copies; // the unit's copies (the unit itself among them)
    wallpaper::Pt step1, step2;            // the lattice the tile repeats by
    wallpaper::Pt origin;                  // a point near the tile, to work about
    // How closely maps must agree: far below the sizes involved, above the rounding of the art's
    // reals (single precision in the CS6 build).
    double tolerance = 1e-6;
};

// The tile of a group as the pure builders make it, repeated by its frame's lattice steps.
Pattern patternOf(const wallpaper::GroupGeometry& g);

// The map sending three points onto three others (not collinear).
wallpaper::Affine mapFromPoints(const wallpaper::Pt* from, const wallpaper::Pt* to);
bool isIsometry(const wallpaper::Affine& m, double tolerance);

struct Reading {
    std::string fault;           // empty when the copies form a group modulo the lattice
    std::string group;           // "p1" ... "p6m", or "?" when no group name fits
    int rotationOrder = 1;
    bool reflections = false;    // some copy is mirrored
    bool mirrors = false;
    int mirrorDirections = 0;
    bool glideAxes = false;      // an axis that carries glides but no mirror
    bool turnCentresOnMirrors = false; // every centre of the highest 3- or 4-fold turn lies on a mirror
};
Reading read(const Pattern& pattern);

// Sum of the copies' areas over the lattice cell's area: 1 when the copies fill a cell exactly.
double coverageRatio(const Pattern& pattern, double unitArea);

// Polygon helpers for sample-point coverage.
double polygonArea(const std::vector<wallpaper::Pt>& polygon);
bool containsPoint(const std::vector<wallpaper::Pt>& polygon, wallpaper::Pt p);
double distanceToBoundary(const std::vector<wallpaper::Pt>& polygon, wallpaper::Pt p);

} // namespace probe
