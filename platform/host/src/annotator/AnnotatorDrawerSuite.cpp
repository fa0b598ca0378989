// "AI Annotator Drawer Suite": what an annotator draws with inside "AI Draw", recorded.
//
// The real drawer paints over the document view; this one keeps every call with its arguments
// (khost/TestingAnnotator.h) and answers as the real one would: text bounds by font preset 0's
// metrics (7 px a code point of the longest line, 14 px a line), preset 0 only ('PARM' for
// others), and 'HND?' for a drawer that is not the one of the draw in progress. A null text or
// rectangle is 'PARM'. Calls that fail are recorded too, with their answer.
#include "AIRegistrationSuites.h"
#include "AnnotatorRecords.h"
#include "CoreHandles.h"
#include "HostServices.h"
#include "HostState.h"
#include "HostText.h"
#include "SuiteRegistry.h"

#include <algorithm>

namespace khost::annotator {

namespace {

constexpr ai::int32 kCodePointWidth = 7; // pixels of font preset 0
constexpr ai::int32 kLineHeight = 14;

bool liveDrawer(AIAnnotatorDrawer drawer)
{
    const std::uint64_t serial = coreSerial(drawer, CoreHandleKind::AnnotatorDrawer);
    return serial != 0 && serial == records().liveDrawer;
}

// Records the call and answers its code.
AIErr record(DrawCall call, AIErr answer)
{
    Records& r = records();
    call.draw = r.draws.empty() ? 0 : r.draws.size() - 1;
    call.answer = answer;
    r.calls.push_back(std::move(call));
    return answer;
}

// The checks every call makes before it draws: a fault, the drawer, the pointers.
AIErr refused(const char* operation, AIAnnotatorDrawer drawer, bool pointersGiven)
{
    if (AIErr e = injectedFault(operation))
        return e;
    if (!liveDrawer(drawer))
        return kBadHandleErr;
    return pointersGiven ? kNoErr : kBadParameterErr;
}

AIErr SetColor(AIAnnotatorDrawer drawer, const AIRGBColorRec* color)
{
    DrawCall call;
    call.kind = DrawCall::Kind::Color;
    if (AIErr e = refused("AIAnnotatorDrawer.SetColor", drawer, color != nullptr))
        return record(call, e);
    call.color = *color;
    return record(call, kNoErr);
}

AIErr GetTextBounds(AIAnnotatorDrawer drawer, AIUStr text, const AIPoint* point, AIBoolean fromBottomLeft,
                    AIRect* bounds)
{
    DrawCall call;
    call.kind = DrawCall::Kind::TextBounds;
    if (AIErr e = refused("AIAnnotatorDrawer.GetTextBounds", drawer, text && point && bounds))
        return record(call, e);
    call.text = ustrToUtf8(text);
    call.point = *point;
    call.fromBottomLeft = fromBottomLeft != 0;
    call.rect = textBounds(call.text, *point, call.fromBottomLeft);
    *bounds = call.rect;
    return record(call, kNoErr);
}

AIErr DrawRect(AIAnnotatorDrawer drawer, const AIRect* rect, AIBoolean fill)
{
    DrawCall call;
    call.kind = DrawCall::Kind::Rect;
    if (AIErr e = refused("AIAnnotatorDrawer.DrawRect", drawer, rect != nullptr))
        return record(call, e);
    call.rect = *rect;
    call.fill = fill != 0;
    return record(call, kNoErr);
}

AIErr SetFontPreset(AIAnnotatorDrawer drawer, ai::int32 preset)
{
    DrawCall call;
    call.kind = DrawCall::Kind::FontPreset;
    call.preset = preset;
    if (AIErr e = refused("AIAnnotatorDrawer.SetFontPreset", drawer, true))
        return record(call, e);
    return record(call, preset == kAIAnnotatorTextDefaultFont ? kNoErr : kBadParameterErr);
}

AIErr DrawTextAligned(AIAnnotatorDrawer drawer, AIUStr text, ai::int32 horizontal, ai::int32 vertical,
                      const AIRect* rect)
{
    DrawCall call;
    call.kind = DrawCall::Kind::AlignedText;
    call.horizontal = horizontal;
    call.vertical = vertical;
    if (AIErr e = refused("AIAnnotatorDrawer.DrawTextAligned", drawer, text && rect))
        return record(call, e);
    call.text = ustrToUtf8(text);
    call.rect = *rect;
    return record(call, kNoErr);
}

const AIAnnotatorDrawerSuite kDrawerSuite = {&SetColor, &GetTextBounds, &DrawRect, &SetFontPreset,
                                             &DrawTextAligned};

KH_SUITE(kAIAnnotatorDrawerSuite, (SuiteVersions{1004, 1005, 1005, 1005}), &kDrawerSuite);

} // namespace

Records& records()
{
    return state().ext<Records>();
}

AIRect textBounds(const std::string& utf8, const AIPoint& point, bool fromBottomLeft)
{
    ai::int32 lines = 1, longest = 0, current = 0;
    for (unsigned char c : utf8) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // A code point starts at every byte that is not a continuation byte.
        if ((c & 0xC0) != 0x80)
            longest = std::max(longest, ++current);
    }
    const ai::int32 width = kCodePointWidth * longest, height = kLineHeight * lines;
    if (fromBottomLeft)
        return {point.h, point.v - height, point.h + width, point.v};
    return {point.h, point.v, point.h + width, point.v + height};
}

const std::vector<DrawCall>& drawCalls()
{
    return records().calls;
}

const std::vector<Draw>& draws()
{
    return records().draws;
}

} // namespace khost::annotator
