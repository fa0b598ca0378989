// The start values of every tool record and the default values of the two effect records.
//
// Each record starts out filled with a byte pattern, so a field an initialiser forgets shows up
// as garbage rather than as a lucky zero. The expected values are the documented defaults, in
// the units the user sees them (degrees, percent) converted here.
#include "effects/BlowParams.h"
#include "effects/SmartRoundParams.h"
#include "tools/params/ToolParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The records keep angles in radians: degrees(45) is about 0.785398 and degrees(180) is kPi.
double degrees(double d) { return d * kPi / 180.0; }

// The CS6 build keeps AIReal fields in single precision (0.2 is 0.200000003 there), and the
// Multi-Line angle step goes through the host's AIReal degree conversion.
const double kTolerance = sizeof(AIReal) == 4 ? 1e-6 : 1e-12;

// Repeated over a four-byte int this pattern reads -1515870811, which matches none of the
// whole-number defaults expected below.
constexpr unsigned char kPoison = 0xA5;

// Writing raw bytes over the object is valid only for trivially copyable records. A member such as
// std::string would have its internals destroyed, so a record that gains one can no longer be
// tested this way.
template <class Record>
Record poisoned()
{
    Record r;
    std::memset(&r, kPoison, sizeof r);
    return r;
}

// Record is deduced from the initialiser's parameter, so a call names just the function. The
// initialiser must take its record by non-const reference and must not be overloaded, or the
// deduction fails.
template <class Record>
Record initialised(void (*init)(Record&))
{
    Record r = poisoned<Record>();
    init(r);
    return r;
}

// Flags, enumerations and reals are all widened to double so that one table and one comparison
// serve every field. The field text is what identifies a failing row.
struct FieldCase {
    std::string field;
    double actual;
    double expected;
};

void expectAll(const std::vector<FieldCase>& cases)
{
    // EXPECT_NEAR does not stop the test, so one run reports every wrong field of the table.
    for (const FieldCase& c : cases)
        EXPECT_NEAR(c.actual, c.expected, kTolerance) << c.field;
}

// Several tools share this record type, so the tool's name is put before each field; without it a
// failure would not tell which initialiser is wrong.
std::vector<FieldCase> roundCornerCases(const std::string& tool, const RoundCornerParams& p)
{
    return {
        {tool + ".opeStyle", double(p.opeStyle), 0},
        {tool + ".snapSize", p.snapSize, 20},
        {tool + ".fixedRadius", p.fixedRadius, 50},
        {tool + ".curRadius", p.curRadius, 0},
    };
}

// The two fixed lengths differ, 50 and 100, so an initialiser that swaps them fails here.
std::vector<FieldCase> rectCornerCases(const std::string& tool, const RectCornerParams& p)
{
    return {
        {tool + ".dragStyle", double(p.dragStyle), 0}, {tool + ".snapSize", p.snapSize, 20},
        {tool + ".fixedDrag", p.fixedDrag, 50},        {tool + ".fixedLen1", p.fixedLen1, 50},
        {tool + ".fixedLen2", p.fixedLen2, 100},       {tool + ".curLen1", p.curLen1, 0},
        {tool + ".curLen2", p.curLen2, 0},             {tool + ".equalLegs_f", double(p.equalLegs_f), 0},
    };
}

} // namespace

TEST(ParamsDefaults, EditingTools)
{
    const EditSegParams edit = initialised(initEditSeg2Param);
    const SymmSegParams symm = initialised(initSymmSegParam);
    const FixDirLineParams fix = initialised(initFixDirLineParam);
    const CircularSegsParams arc = initialised(initCircularSegsParam);
    const EllipseSegParams ellipse = initialised(initEllipseSegParam);
    const RoughenSegParams stretch = initialised(initRoughenSegParam);
    // The length ratio is the five-digit 0.33333 and not one third: the gap of about 3.3e-6 is
    // larger than either tolerance, so 1.0 / 3 would fail. The roughenSeg curWidth starts at 20
    // like its width, while the other cur fields start at 0.
    expectAll({
        {"editSeg.dirPtsState", double(edit.dirPtsState), 1},
        {"editSeg.showAuxLine_f", double(edit.showAuxLine_f), 0},
        {"symmSeg.len_f", double(symm.len_f), 0},
        {"symmSeg.lenRatio", symm.lenRatio, 0.33333},
        {"symmSeg.angle_f", double(symm.angle_f), 0},
        {"symmSeg.angle", symm.angle, degrees(45)},
        {"symmSeg.dirPtsState", double(symm.dirPtsState), 1},
        {"symmSeg.showAuxLine_f", double(symm.showAuxLine_f), 1},
        {"symmSeg.curLenRatio", symm.curLenRatio, 0},
        {"symmSeg.curAngle", symm.curAngle, 0},
        {"fixDirLine.len_f", double(fix.len_f), 1},
        {"fixDirLine.length", fix.length, 0},
        {"fixDirLine.dir_f", double(fix.dir_f), 1},
        {"fixDirLine.direction", fix.direction, 0},
        {"circularSegs.dirPtsState", double(arc.dirPtsState), 1},
        {"ellipseSeg.opeStyle", double(ellipse.opeStyle), 0},
        {"ellipseSeg.snapHRaitio", ellipse.snapHRaitio, 0.2},
        {"ellipseSeg.fixedHRaitio", ellipse.fixedHRaitio, 1.0},
        {"ellipseSeg.curHRaitio", ellipse.curHRaitio, 0},
        {"roughenSeg.width", stretch.width, 20},
        {"roughenSeg.curWidth", stretch.curWidth, 20},
        {"roughenSeg.increment", stretch.increment, 2},
        {"roughenSeg.tempWidth_f", double(stretch.tempWidth_f), 1},
        {"roughenSeg.opeStyle", double(stretch.opeStyle), 0},
    });
}

TEST(ParamsDefaults, CornerToolsShareTheirTypesDefaults)
{
    const BevelCornerParams bevel = initialised(initBevelCornerParam);
    // The bevel record has a type of its own, so its rows are written out here; the rows of the
    // shared types are appended to the same vector below.
    std::vector<FieldCase> cases = {
        {"bevelCorner.dragStyle", double(bevel.dragStyle), 0},
        {"bevelCorner.snapSize", bevel.snapSize, 20},
        {"bevelCorner.fixedSidesDrag", bevel.fixedSidesDrag, 50},
        {"bevelCorner.fixedFaceDrag", bevel.fixedFaceDrag, 50},
        {"bevelCorner.fixedLen1", bevel.fixedLen1, 50},
        {"bevelCorner.fixedLen2", bevel.fixedLen2, 100},
        {"bevelCorner.curLen1", bevel.curLen1, 0},
        {"bevelCorner.curLen2", bevel.curLen2, 0},
        {"bevelCorner.cornerAngle", bevel.cornerAngle, 0},
        {"bevelCorner.equalLegs_f", double(bevel.equalLegs_f), 0},
    };
    // Both initialisers take the same record type, so a table of function pointers can run them
    // through one helper. A further tool of this type needs one more entry here.
    const struct {
        const char* tool;
        void (*init)(RoundCornerParams&);
    } rounds[] = {{"roundCorner", initRoundCornerParam}, {"revRoundCorner", initRevRoundCornerParam}};
    for (const auto& r : rounds) {
        // The record is a temporary that ends with this statement. That is fine because the rows
        // hold copies of its values and own their names.
        const auto more = roundCornerCases(r.tool, initialised(r.init));
        cases.insert(cases.end(), more.begin(), more.end());
    }
    const struct {
        const char* tool;
        void (*init)(RectCornerParams&);
    } rects[] = {{"ovalCorner", initOvalCornerParam},
                 {"revOvalCorner", initRevOvalCornerParam},
                 {"rectCorner", initRectCornerParam}};
    // Same scheme as for the round corners, with the eight fields of RectCornerParams for each of
    // the three tools.
    for (const auto& r : rects) {
        const auto more = rectCornerCases(r.tool, initialised(r.init));
        cases.insert(cases.end(), more.begin(), more.end());
    }
    // By now the table has 42 rows: 10 for the bevel, 2 times 4 for the round corners and 3 times
    // 8 for the rectangular type.
    expectAll(cases);
}

TEST(ParamsDefaults, DrawingAndTransferTools)
{
    const SerialLineParams line = initialised(initSerialLineParam);
    const SerialArcParams arc = initialised(initSerialArcParam);
    const SerialCurveParams curve = initialised(initSerialCurveParam);
    const DuplicateSegParams dup = initialised(initDuplicateSegParam);
    // The segment and path variants share a record type but have separate initialisers, so each
    // one is run and checked on its own. The same goes for the two resize records.
    const AbsRotateSegParams rotSeg = initialised(initAbsRotateSegParam);
    const AbsRotateSegParams rotPaths = initialised(initAbsRotatePathsParam);
    const AbsResizeSegParams sizeSeg = initialised(initAbsResizeSegParam);
    const AbsResizeSegParams sizePaths = initialised(initAbsResizePathsParam);
    initParallelSegsParam(); // no options: it must exist for start-up and change nothing
    // Angles are compared in radians: 15 degrees is about 0.261799, 45 about 0.785398 and 90 about
    // 1.570796.
    expectAll({
        {"serialLine.opeLength", double(line.opeLength), 0},
        {"serialLine.snapLength", line.snapLength, 50},
        {"serialLine.fixedLength", line.fixedLength, 100},
        {"serialLine.snapAngle_f", double(line.snapAngle_f), 0},
        {"serialLine.snapAngle", line.snapAngle, degrees(15)},
        {"serialLine.curLength", line.curLength, 0},
        {"serialLine.curAngle", line.curAngle, 0},
        {"serialArc.startDir_f", double(arc.startDir_f), 0},
        {"serialArc.opeRadius", double(arc.opeRadius), 0},
        {"serialArc.opeAngle", double(arc.opeAngle), 0},
        {"serialArc.startDir", arc.startDir, 0},
        {"serialArc.snapRadius", arc.snapRadius, 50},
        {"serialArc.fixedRadius", arc.fixedRadius, 50},
        {"serialArc.snapAngle", arc.snapAngle, degrees(45)},
        {"serialArc.fixedAngle", arc.fixedAngle, degrees(90)},
        {"serialArc.curRadius", arc.curRadius, 0},
        {"serialArc.curAngle", arc.curAngle, 0},
        {"serialCurve.showAuxLine_f", double(curve.showAuxLine_f), 1},
        {"duplicateSeg.hrzReflect_f", double(dup.hrzReflect_f), 0},
        {"duplicateSeg.vrtReflect_f", double(dup.vrtReflect_f), 0},
        {"absRotateSeg.direction", rotSeg.direction, 0},
        {"absRotatePaths.direction", rotPaths.direction, 0},
        {"absResizeSeg.length", sizeSeg.length, 100},
        {"absResizePaths.length", sizePaths.length, 100},
    });
}

TEST(ParamsDefaults, SmartRoundingKeepsItsNamesAndResetsTheRest)
{
    // The byte pattern has to go in before the names, since it covers the whole record and would
    // overwrite them.
    SmartRoundEffectParams p = poisoned<SmartRoundEffectParams>();
    std::strcpy(p.presetFileName, kSmartRoundPresetFileName);
    std::strcpy(p.presetName, "My corners");
    setSmartRoundDefaults(p);
    // Comparing with the literal and not with the constant copied in above also pins the
    // constant's value, which is the name of the preset file.
    EXPECT_STREQ(p.presetFileName, "Kelvara2_PST_SmartRoundEffect.txt");
    EXPECT_STREQ(p.presetName, "My corners");
    // The effective angle of 170 degrees is about 2.967060 in the record.
    expectAll({
        {"selectedCorners_f", double(p.selectedCorners_f), 0},
        {"constantRatio_f", double(p.constantRatio_f), 0},
        {"curvatureConstraint_f", double(p.curvatureConstraint_f), 1},
        {"nLength", p.nLength, 7.2},
        {"uLength", p.uLength, 3.6},
        {"effectiveAngle", p.effectiveAngle, degrees(170)},
        {"spinDelta", double(p.spinDelta), 0},
    });
}

TEST(ParamsDefaults, BlowingResetKeepsTheSeedUnlessGivenOne)
{
    BlowEffectParams p = poisoned<BlowEffectParams>();
    std::strcpy(p.presetFileName, kBlowPresetFileName);
    std::strcpy(p.presetName, "Gale");
    // The seed differs both from the byte pattern and from the 12345 passed later, so the checks
    // can tell a kept seed from a garbage or a replaced one.
    p.randSeed = 4711;
    setBlowDefaults(p);
    EXPECT_STREQ(p.presetFileName, "Kelvara2_PST_BlowEffect.txt");
    EXPECT_STREQ(p.presetName, "Gale");
    EXPECT_EQ(p.randSeed, 4711) << "the dialog's Reset leaves the seed alone";
    expectAll({
        {"direction", p.direction, degrees(180)},
        {"density", p.density, 24},
        {"head_f", double(p.head_f), 0},
        {"headSize", p.headSize, 25},
        {"tail_f", double(p.tail_f), 1},
        {"tailSize", p.tailSize, 25},
        {"headRound", p.headRound, 0.9},
        {"tailRound", p.tailRound, 1.0},
        {"uneven", p.uneven, 0},
    });
    // With a second argument the seed is replaced. The direction is checked again to show that
    // this form sets the other defaults too.
    setBlowDefaults(p, 12345);
    EXPECT_EQ(p.randSeed, 12345);
    EXPECT_NEAR(p.direction, degrees(180), kTolerance);
}
