// The fixture of the delivery tests: a host run with a small in-process plug-in whose every
// message goes to the test's own handler, an open document, and readers for what was delivered.
//
// The plug-in edits the document through the same suites a real one acquires, so a test reads like
// "the plug-in did this inside that message" and checks what the host made of it.
#pragma once

#include "AIArtSuites.h"
#include "AIMessages.h"
#include "AIRegistrationSuites.h"
#include "AIServiceSuites.h"
#include "khost/Testing.h"
#include "khost/TestingDocument.h"
#include "test_kit_fake_plugin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace deliverytest {

namespace td = khost::testdoc;

#if KV_HOST_GEN == KV_GEN_CS6
constexpr ai::int32 kPluginGroupVersion = 1005, kContextVersion = 1006;
#elif KV_HOST_GEN == KV_GEN_CC
constexpr ai::int32 kPluginGroupVersion = 1006, kContextVersion = 1007;
#elif KV_HOST_GEN == KV_GEN_CC2019
constexpr ai::int32 kPluginGroupVersion = 1006, kContextVersion = 1009;
#else
constexpr ai::int32 kPluginGroupVersion = 1006, kContextVersion = 1010;
#endif

// What the plug-in does with a message; unhandled messages answer 0.
using Handler = std::function<AIErr(const std::string& caller, const std::string& selector, void* message)>;

inline Handler& handler()
{
    static Handler h;
    return h;
}

inline SPErr testPluginMain(const char* caller, const char* selector, void* message)
{
    return handler() ? handler()(caller, selector, message) : kNoErr;
}

inline AIRealPoint P(double h, double v)
{
    return AIRealPoint{AIReal(h), AIReal(v)};
}

class DeliveryTest : public ::testing::Test {
public:
    void SetUp() override
    {
        handler() = {};
        khost::HostConfig c;
        c.root = kvtest::kitTempRoot();
        c.bundle = "";
        c.entry = &testPluginMain;
        host = std::make_unique<khost::Host>(c);
        ASSERT_EQ(host->start(), 0);
        ASSERT_EQ(acquire(kAINotifierSuite, kvtest::kNotifierVersion, notifier), 0);
        ASSERT_EQ(acquire(kAIPluginGroupSuite, kPluginGroupVersion, pluginGroups), 0);
        ASSERT_EQ(acquire(kAIContextSuite, kContextVersion, contexts), 0);
        for (const char* type : {kAIArtSelectionChangedNotifier, kAIDocumentChangedNotifier,
                                 kAIDocumentRulerUnitChangedNotifier, kAIArtPatternChangedNotifier}) {
            AINotifierHandle h = nullptr;
            ASSERT_EQ(notifier->AddNotifier(host->pluginRef(), "test", type, &h), 0);
        }
        td::open();
        path = td::addPath({P(0, 0), P(100, 0), P(100, 100)}, false, nullptr, "path");
    }

    void TearDown() override
    {
        handler() = {};
        for (const auto& [name, version] : acquired)
            host->basicSuite()->ReleaseSuite(name, version);
        host->shutdown();
        EXPECT_EQ(host->errors().size(), expectedErrors) << (host->errors().empty() ? "" : host->errors().front());
        host.reset();
        td::close();
    }

    template <class Suite>
    AIErr acquire(const char* name, ai::int32 version, const Suite*& suite)
    {
        const void* p = nullptr;
        const AIErr e = host->basicSuite()->AcquireSuite(name, version, &p);
        if (e == kNoErr)
            acquired.push_back({name, version});
        suite = static_cast<const Suite*>(p);
        return e;
    }

    AIErr send(const char* caller, const char* selector)
    {
        AIMenuMessage menu{};
        AIEvent event{0, 1, 0};
        AIToolMessage tool{};
        tool.event = &event;
        SPMessageData* d = std::string(caller) == kCallerAITool ? &tool.d : &menu.d;
        return host->send(caller, selector, d);
    }
    AIErr menu() { return send(kCallerAIMenu, kSelectorAIGoMenuItem); }
    AIErr tool(const char* selector) { return send(kCallerAITool, selector); }

    // A journaled edit the document shows: the path's first anchor moved to (x, 0).
    static void moveFirstAnchor(AIArtHandle art, double x)
    {
        const AIPathSegment s{P(x, 0), P(x, 0), P(x, 0), true};
        ASSERT_EQ(td::suites().path->SetPathSegments(art, 0, 1, &s), 0);
    }
    static void select(AIArtHandle art, bool on)
    {
        ASSERT_EQ(td::suites().art->SetArtUserAttr(art, kArtSelected, on ? kArtSelected : 0), 0);
    }

    // The notifier types delivered since message index `from`, in order.
    std::vector<std::string> notifiedSince(std::size_t from) const
    {
        std::vector<std::string> out;
        for (const auto& n : host->notifications())
            if (n.messageIndex >= from)
                out.push_back(n.type);
        return out;
    }

    // The top-level messages since index `from`, each with the host notifications sent after it
    // ("AI Mouse Up: selection, document"); those that follow no message go under "(gesture)".
    std::vector<std::string> timeline(std::size_t from) const
    {
        std::vector<std::string> out;
        const auto& ms = host->messages();
        for (std::size_t i = from; i < ms.size(); ++i) {
            if (ms[i].depth != 0)
                continue;
            if (ms[i].caller != kCallerAINotify) {
                out.push_back(ms[i].selector + ":");
                continue;
            }
            if (out.empty())
                out.push_back("(gesture):");
            for (const auto& n : host->notifications())
                if (n.messageIndex == i)
                    out.back() += (out.back().back() == ':' ? " " : ", ") + shortName(n.type);
        }
        return out;
    }
    static std::string shortName(const std::string& type)
    {
        if (type == kAIArtSelectionChangedNotifier)
            return "selection";
        if (type == kAIDocumentChangedNotifier)
            return "document";
        if (type == kAIDocumentRulerUnitChangedNotifier)
            return "units";
        if (type == kAIArtPatternChangedNotifier)
            return "pattern";
        return type;
    }

    std::unique_ptr<khost::Host> host;
    const AINotifierSuite* notifier = nullptr;
    const AIPluginGroupSuite* pluginGroups = nullptr;
    const AIAppContextSuite* contexts = nullptr;
    AIArtHandle path = nullptr;
    std::size_t expectedErrors = 0;

private:
    std::vector<std::pair<const char*, ai::int32>> acquired;
};

} // namespace deliverytest
