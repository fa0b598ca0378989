/*
 * Runs a small recording plug-in through the real kit, so that a test can steer it and then see
 * what it was asked to do. A message enters at fakePluginMain and goes to the kit with two hooks,
 * one that creates the object and one for reloads; nearly all handlers then end in call(), which
 * logs the name and throws or answers as the test has set. Test and plug-in share the globals
 * gControl and gFake, which fakeConfig resets for each run, so two fake runs cannot be told apart
 * at the same time. The temporary directories made for the runs are listed in one place and
 * deleted at exit.
 */
#include "test_kit_fake_plugin.h"

#include "IAIError.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <unistd.h>

namespace kvtest {

FakeSuites gFake;
FakeControl gControl;

namespace {

// A table row holds the address of the pointer to fill. The untyped pointers in gFake match this
// overload exactly; the template below takes typed ones such as sSPBlocks and only reinterprets
// the address.
const void** slot(const void** p)
{
    return p;
}
template <class S>
const void** slot(const S** p)
{
    return reinterpret_cast<const void**>(p);
}

ImportSuite gFakeBasic[] = {
    {"SP Access Suite", 3, slot(&sSPAccess)},
    {"SP Plug-ins Suite", 4, slot(&sSPPlugins)},
    {"AI Notifier Suite", kNotifierVersion, slot(&sAINotifier)},
    {nullptr, 0, nullptr},
};

// The rows load in this order, and a test relies on the tool row coming after the blocks and menu
// rows. A null name with the separator does not end the table: rows after it may be missing
// without failing start-up. A null name with 0 ends it.
ImportSuite gFakeImport[] = {
    {"SP Blocks Suite", 2, slot(&sSPBlocks)},
    {"AI Menu Suite", kMenuVersion, slot(&gFake.menu)},
    {"AI Tool Suite", kToolVersion, slot(&gFake.tool)},
    {"AI Menu Suite", kMenuVersion, slot(&gFake.menuAgain)},
    {nullptr, kOptionalSuitesSeparator, nullptr},
    {"AI Preference Suite", kPreferenceVersion, slot(&gFake.preference)},
    {nullptr, 0, nullptr},
};

class FakePlugin : public Plugin {
public:
    explicit FakePlugin(SPPluginRef ref) : Plugin(ref) { SetPluginName("Fake"); }
    ~FakePlugin() override { ++gControl.destroyed; }

    ASErr StartupPlugin(SPInterfaceMessage* m) override
    {
        // The base part goes first, so onStartup finds the suites loaded. An error from
        // afterBaseStartup therefore strikes when suites and notifier are already taken and have
        // to be given back. Start-up does not pass through call(), so it never appears in calls.
        ASErr err = Plugin::StartupPlugin(m);
        if (!err && gControl.onStartup)
            gControl.onStartup();
        if (!err)
            err = gControl.afterBaseStartup;
        return err;
    }
    ASErr PostStartupPlugin() override { return call("PostStartupPlugin"); }
    ASErr ShutdownPlugin(SPInterfaceMessage* m) override
    {
        // An error answer set by the test does not stop the unlock or the base class's shut-down;
        // it is only returned at the end. A throw set for this handler would skip both.
        ASErr err = call("ShutdownPlugin");
        LockPlugin(false);
        Plugin::ShutdownPlugin(m);
        return err;
    }
    ASErr UnloadPlugin(SPInterfaceMessage*) override { return call("UnloadPlugin"); }
    ASErr ReloadPlugin(SPInterfaceMessage*) override { return call("ReloadPlugin"); }
    ASErr Notify(AINotifierMessage*) override { return call("Notify"); }
    ASErr GoMenuItem(AIMenuMessage*) override { return call("GoMenuItem"); }
    ASErr UpdateMenuItem(AIMenuMessage*) override { return call("UpdateMenuItem"); }
    ASErr EditTool(AIToolMessage*) override { return call("EditTool"); }
    ASErr TrackToolCursor(AIToolMessage*) override { return call("TrackToolCursor"); }
    ASErr ToolMouseDown(AIToolMessage*) override { return call("ToolMouseDown"); }
    ASErr ToolMouseDrag(AIToolMessage*) override { return call("ToolMouseDrag"); }
    ASErr ToolMouseUp(AIToolMessage*) override { return call("ToolMouseUp"); }
    ASErr SelectTool(AIToolMessage*) override { return call("SelectTool"); }
    ASErr DeselectTool(AIToolMessage*) override { return call("DeselectTool"); }
    ASErr ReselectTool(AIToolMessage*) override { return call("ReselectTool"); }
    ASErr GetFilterParameters(AIFilterMessage*) override { return call("GetFilterParameters"); }
    ASErr GoFilter(AIFilterMessage*) override { return call("GoFilter"); }
    ASErr EditLiveEffectParameters(AILiveEffectEditParamMessage*) override
    {
        return call("EditLiveEffectParameters");
    }
    ASErr GoLiveEffect(AILiveEffectGoMessage*) override { return call("GoLiveEffect"); }
    ASErr LiveEffectInterpolate(AILiveEffectInterpParamMessage*) override { return call("LiveEffectInterpolate"); }
    ASErr LiveEffectScaleParameters(AILiveEffectScaleParamMessage*) override
    {
        return call("LiveEffectScaleParameters");
    }
    ASErr LiveEffectGetInputType(SPMessageData*) override { return call("LiveEffectGetInputType"); }
    ASErr LiveEffectConvertColorSpace(SPMessageData*) override { return call("LiveEffectConvertColorSpace"); }
    ASErr LiveEffectAdjustColors(SPMessageData*) override { return call("LiveEffectAdjustColors"); }
    ASErr LiveEffectHandleMerge(SPMessageData*) override { return call("LiveEffectHandleMerge"); }
    ASErr GoAction(DoActionMessage*) override { return call("GoAction"); }
    ASErr PluginGroupNotify(AIPluginGroupMessage*) override { return call("PluginGroupNotify"); }
    ASErr PluginGroupUpdate(AIPluginGroupMessage*) override { return call("PluginGroupUpdate"); }
    ASErr PluginGroupAdjustColors(AIPluginGroupMessage*) override { return call("PluginGroupAdjustColors"); }

protected:
    ImportSuite* BasicSuiteTable() override { return gFakeBasic; }
    ImportSuite* ImportSuiteTable() override { return gFakeImport; }

private:
    // The name is logged before anything can throw, so a throwing handler still counts as reached.
    // onCall runs before the two lookups and can thus set the outcome of the very message it sees.
    // A throw wins over an answer, and a name without an entry answers kNoErr.
    ASErr call(const std::string& name)
    {
        gControl.calls.push_back(name);
        if (gControl.onCall)
            gControl.onCall(name);
        auto t = gControl.throws.find(name);
        if (t != gControl.throws.end())
            switch (t->second) {
            case Throw::Nothing:
                break;
            case Throw::HostError:
                throw ai::Error('ABCD');
            case Throw::BadAlloc:
                throw std::bad_alloc();
            case Throw::Other:
                // A plain int is neither an ai::Error nor a standard exception, so it tests what
                // the kit does with an unknown type.
                throw 42;
            }
        auto a = gControl.answers.find(name);
        return a == gControl.answers.end() ? kNoErr : a->second;
    }
};

Plugin* allocateFake(SPPluginRef ref)
{
    return new FakePlugin(ref);
}

void fixupFake(Plugin*)
{
    ++gControl.fixups;
}

const kit::PluginHooks kFakeHooks{&allocateFake, &fixupFake};

} // namespace

SPErr fakePluginMain(const char* caller, const char* selector, void* message)
{
    return kit::HandleMessage(kFakeHooks, caller, selector, message);
}

// The roots made by this test program, removed when it ends.
std::vector<std::filesystem::path>& madeRoots()
{
    static std::vector<std::filesystem::path> roots;
    return roots;
}

void removeMadeRoots()
{
    // With an error code, a directory that cannot be removed does not throw; an exception leaving
    // an exit handler would end in std::terminate.
    std::error_code ec;
    for (const auto& dir : madeRoots())
        std::filesystem::remove_all(dir, ec);
}

std::string kitTempRoot()
{
    static std::atomic<int> counter{0};
    // The test of the list also constructs the static vector before the handler is registered.
    // Exit work runs in reverse order, so the handler still finds the vector alive.
    if (madeRoots().empty())
        std::atexit(&removeMadeRoots);
    // The process id keeps test programs running side by side apart, and the counter keeps calls
    // within one apart: process 1234 gets kv-test-1234-0, then kv-test-1234-1.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kv-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can come round again, so a directory left under this name is emptied out first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    madeRoots().push_back(dir);
    return dir.string();
}

khost::HostConfig fakeConfig(std::vector<khost::WithheldSuite> withheld)
{
    // Whatever a test sets in gControl has to be set after this call, or it is lost here.
    gControl = FakeControl{};
    gFake = FakeSuites{};
    khost::HostConfig c;
    c.root = kitTempRoot();
    c.bundle = "";
    c.entry = &fakePluginMain;
    c.withheld = std::move(withheld);
    return c;
}

} // namespace kvtest
