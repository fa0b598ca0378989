// Shared helpers of the document-model tests: a fresh document per test and short constructors.
#pragma once

#include "khost/TestingDocument.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace doctest {

namespace td = khost::testdoc;

inline const td::Suites& S()
{
    return td::suites();
}

inline AIRealPoint P(double h, double v)
{
    return AIRealPoint{AIReal(h), AIReal(v)};
}

inline AIPathSegment Seg(AIRealPoint p, AIRealPoint in, AIRealPoint out, bool corner = false)
{
    return AIPathSegment{p, in, out, corner};
}

inline AIPathSegment Corner(double h, double v)
{
    return AIPathSegment{P(h, v), P(h, v), P(h, v), true};
}

// Four-character codes print as text in failure messages.
inline std::string code(AIErr e)
{
    if (e == 0)
        return "0";
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8)
        s += char((e >> shift) & 0xFF);
    return "'" + s + "'";
}

inline bool valid(AIArtHandle art)
{
    return S().art->ValidArt(art, true) != 0;
}

inline AIArtHandle childAt(AIArtHandle parent, int index)
{
    AIArtHandle c = nullptr;
    S().art->GetArtFirstChild(parent, &c);
    for (int i = 0; i < index && c; ++i)
        S().art->GetArtSibling(c, &c);
    return c;
}

inline std::vector<AIArtHandle> children(AIArtHandle parent)
{
    std::vector<AIArtHandle> out;
    AIArtHandle c = nullptr;
    S().art->GetArtFirstChild(parent, &c);
    for (; c; S().art->GetArtSibling(c, &c))
        out.push_back(c);
    return out;
}

// A test name from a case's `name`, for parameterised tables.
struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        std::string n;
        for (const char* p = info.param.name; *p; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    }
};

inline AIArtHandle currentLayerGroup()
{
    return td::layerGroup(td::layer(0));
}

// Each test starts in a fresh empty document and leaves no context open.
class DocTest : public ::testing::Test {
protected:
    void SetUp() override { td::open(); }
    void TearDown() override { td::close(); }
};

} // namespace doctest
