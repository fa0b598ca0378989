// A host run in host-only mode with the service suites acquired the way the plug-in acquires
// them, by name and this generation's version, and released when the test ends.
#pragma once

#include "AIMathSuites.h"
#include "AIServiceSuites.h"
#include "SPBasic.h"
#include "khost/Testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <string>
#include <string_view>
#include <vector>

namespace svctest {

// The version each service suite is served at, per generation.
struct SuiteVersion {
    const char* name;
    // One column per host generation, in the order the table below fills them.
    ai::int32 cs6, cc, cc2019, cc2020;
    // The choice is made when compiling, from KV_HOST_GEN. A value that matches none of the first
    // three takes the cc2020 column.
    ai::int32 current() const
    {
#if KV_HOST_GEN == KV_GEN_CS6
        return cs6;
#elif KV_HOST_GEN == KV_GEN_CC
        return cc;
#elif KV_HOST_GEN == KV_GEN_CC2019
        return cc2019;
#else
        return cc2020;
#endif
    }
};

// The file path suite, for example, is asked for at 1003 under CS6, 1005 under CC and 1006 in both
// later generations. A suite must have a row here before acquire can ask for its version.
inline const SuiteVersion kServiceSuites[] = {
    {kAIUserSuite, 1010, 1012, 1016, 1017},
    {kAIFilePathSuite, 1003, 1005, 1006, 1006},
    {kAIUnicodeStringSuite, 1007, 1008, 1008, 1008},
    {kAICharacterEncodingSuite, 1004, 1005, 1005, 1005},
    {kAIStringFormatUtilsSuite, 1002, 1003, 1003, 1003},
    {kAIRuntimeSuite, 1011, 1012, 1012, 1012},
    {kAIRandomSuite, 1004, 1005, 1005, 1005},
    {kAIMdMemorySuite, 1002, 1003, 1003, 1003},
    {kAIRealMathSuite, 1002, 1003, 1003, 1003},
    {kAIRealBezierSuite, 1003, 1004, 1004, 1004},
    {kAIURLSuite, 1002, 1003, 1003, 1003},
};

// Names are compared by their characters, not by pointer, so an equal name held elsewhere also
// matches. A name with no row gives 0.
inline ai::int32 versionOf(const char* name)
{
    for (const SuiteVersion& v : kServiceSuites)
        if (std::string_view(v.name) == name)
            return v.current();
    return 0;
}

// Gives the path of a directory that does not exist yet; a test that needs it on disk must create
// it. The process id keeps parallel runs apart, the serial keeps calls within one run apart, and
// remove_all clears what an earlier process with the same id left.
inline std::string freshRoot()
{
    // The function is inline, so every source file of the program shares this one counter.
    static int serial = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kv-services-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir);
    return dir.string();
}

// No bundle: every suite is served, nothing is loaded.
inline khost::HostConfig hostOnly()
{
    khost::HostConfig config;
    config.root = freshRoot();
    config.bundle.clear();
    return config;
}

// Suites are acquired in the constructor, not in SetUp, so a derived fixture can use them in its
// own constructor and destructor.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() : host(hostOnly())
    {
        // The body runs after all members are initialised, so acquire can already append to held
        // although it is declared last.
        strings = acquire<AIUnicodeStringSuite>(kAIUnicodeStringSuite);
        user = acquire<AIUserSuite>(kAIUserSuite);
        paths = acquire<AIFilePathSuite>(kAIFilePathSuite);
        encoding = acquire<AICharacterEncodingSuite>(kAICharacterEncodingSuite);
        format = acquire<AIStringFormatUtilsSuite>(kAIStringFormatUtilsSuite);
        runtime = acquire<AIRuntimeSuite>(kAIRuntimeSuite);
        random = acquire<AIRandomSuite>(kAIRandomSuite);
        memory = acquire<AIMdMemorySuite>(kAIMdMemorySuite);
        math = acquire<AIRealMathSuite>(kAIRealMathSuite);
        bezier = acquire<AIRealBezierSuite>(kAIRealBezierSuite);
        url = acquire<AIURLSuite>(kAIURLSuite);
    }

    ~ServicesTest() override
    {
        // Strings go first, because they are disposed through a suite table that the next loop
        // releases.
        for (AIUStr s : made)
            strings->DisposeString(s);
        for (const char* name : held)
            host.basicSuite()->ReleaseSuite(name, versionOf(name));
    }

    template <class S>
    const S* acquire(const char* name)
    {
        const void* table = nullptr;
        const SPErr e = host.basicSuite()->AcquireSuite(name, versionOf(name), &table);
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void. A
        // failed suite is reported by name and left out of held, so the destructor releases only
        // what was acquired.
        EXPECT_EQ(e, 0) << name;
        if (e == 0)
            held.push_back(name);
        return static_cast<const S*>(table);
    }

    // A string holding utf8, disposed when the test ends.
    AIUStr str(std::string_view utf8 = {})
    {
        AIUStr s = nullptr;
        EXPECT_EQ(strings->NewString(&s), 0);
        EXPECT_EQ(strings->SetFromBytes(s, utf8.data(), utf8.size(), kAIUTF8CharacterEncoding), 0);
        // From here the fixture owns the string. A test that disposes it by hand would make the
        // destructor dispose it a second time.
        made.push_back(s);
        return s;
    }

    // Reads a host string back as UTF-8. If the host refuses the handle, the placeholder text
    // makes the caller's comparison fail with something readable.
    std::string text(AIUStr s)
    {
        std::size_t units = 0;
        if (strings->Length(s, &units) != 0)
            return "<bad string>";
        // Four bytes per UTF-16 unit is more than UTF-8 needs, and the extra one keeps the buffer
        // from being empty. Three units holding a, é and 日 get 13 bytes and use 6.
        std::string out(units * 4 + 1, '\0');
        std::size_t written = 0;
        EXPECT_EQ(strings->GetAsBytes(s, kAIUTF8CharacterEncoding, out.data(), out.size(), &written), 0);
        // The host writes no terminator, so the count alone says where the text ends.
        out.resize(written);
        return out;
    }

    khost::Host host;
    const AIUnicodeStringSuite* strings = nullptr;
    const AIUserSuite* user = nullptr;
    const AIFilePathSuite* paths = nullptr;
    const AICharacterEncodingSuite* encoding = nullptr;
    const AIStringFormatUtilsSuite* format = nullptr;
    const AIRuntimeSuite* runtime = nullptr;
    const AIRandomSuite* random = nullptr;
    const AIMdMemorySuite* memory = nullptr;
    const AIRealMathSuite* math = nullptr;
    const AIRealBezierSuite* bezier = nullptr;
    const AIURLSuite* url = nullptr;

private:
    // Holds the name pointers, not copies, so a name passed to acquire must outlive the fixture.
    std::vector<const char*> held;
    std::vector<AIUStr> made;
};

} // namespace svctest
