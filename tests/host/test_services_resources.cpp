// File paths, memory handles, random numbers and URLs, and the versions the service suites are
// served at in this generation.
#include "host/test_services_fixture.h"

#include "platform/host/src/services/Memory.h"
#include "platform/host/src/services/ServiceControls.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

namespace {

using svctest::ServicesTest;

TEST_F(ServicesTest, ServedAtThisGenerationsVersions)
{
    // Each entry is one text of name, space and version, so the search below matches both parts at
    // once. Other suites or versions in the list do no harm.
    const std::vector<std::string> served = host.suitesServed();
    for (const svctest::SuiteVersion& v : svctest::kServiceSuites) {
        const std::string want = std::string(v.name) + " " + std::to_string(v.current());
        EXPECT_NE(std::find(served.begin(), served.end(), want), served.end()) << want;
    }
#if KV_HOST_GEN == KV_GEN_CC
    // The CC build retries a withheld 1005 at 1004.
    const void* table = nullptr;
    // The older version is served beside the current one that the fixture already holds. It is
    // released under the number it was acquired with.
    EXPECT_EQ(host.basicSuite()->AcquireSuite(kAIFilePathSuite, 1004, &table), 0);
    EXPECT_EQ(host.basicSuite()->ReleaseSuite(kAIFilePathSuite, 1004), 0);
#endif
}

// Adds one path handle per test. It is made after the base constructor has acquired the suites,
// and disposed before the base destructor releases them.
class FilePathTest : public ServicesTest {
protected:
    FilePathTest() { EXPECT_EQ(paths->NewFilePath(&path), 0); }
    ~FilePathTest() override { paths->DisposeFilePath(path); }

    // Reads the path back from the host, so a test sees what an edit really left there. The
    // receiving string belongs to the fixture and goes at the end of the test.
    std::string full()
    {
        AIUStr s = str();
        EXPECT_EQ(paths->GetFullPath(path, s), 0);
        return text(s);
    }
    std::string name(bool withExtension)
    {
        AIUStr s = str();
        EXPECT_EQ(paths->GetFileName(path, withExtension, s), 0);
        return text(s);
    }

    AIFilePathRef path = nullptr;
};

TEST_F(FilePathTest, EditsKeepAPlainPosixPath)
{
    enum Op { Set, Remove, Add, Extend };
    struct Case {
        const char* name;
        const char* start;
        Op op;
        const char* arg;
        AIErr answer;
        const char* after;
    };
    // An edit works on whole components or is refused, and a refused row expects its start path
    // back unchanged. Extend with .html drops the given dot and adds one, giving /a/file.html;
    // with a lone dot nothing remains, so that is refused. Remove stops at the root, which is not
    // the same as the empty path.
    const Case cases[] = {
        {"repeated and trailing slashes go", "/a//b/", Set, "/a//b/", 0, "/a/b"},
        {"the root stays", "/", Set, "///", 0, "/"},
        {"remove the last component", "/a/b", Remove, nullptr, 0, "/a"},
        {"remove down to the root", "/a", Remove, nullptr, 0, "/"},
        {"not past the root", "/", Remove, nullptr, kBadParameterErr, "/"},
        {"not from nothing", "", Remove, nullptr, kBadParameterErr, ""},
        {"add a component", "/a", Add, "b c", 0, "/a/b c"},
        {"add at the root", "/", Add, "tmp", 0, "/tmp"},
        {"no slash in a component", "/a", Add, "b/c", kBadParameterErr, "/a"},
        {"no empty component", "/a", Add, "", kBadParameterErr, "/a"},
        {"no null component", "/a", Add, nullptr, kBadParameterErr, "/a"},
        {"an extension", "/a/file", Extend, "txt", 0, "/a/file.txt"},
        {"an extension's dot is not doubled", "/a/file", Extend, ".html", 0, "/a/file.html"},
        {"no extension at the root", "/", Extend, "txt", kBadParameterErr, "/"},
        {"no empty extension", "/a/f", Extend, ".", kBadParameterErr, "/a/f"},
        {"no slash in an extension", "/a/f", Extend, "x/y", kBadParameterErr, "/a/f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own start, so no row depends on what the row before left. The empty
        // path is a valid start too.
        ASSERT_EQ(paths->SetFromUTF8(path, c.start), 0);
        AIErr e = 0;
        switch (c.op) {
        case Set: e = paths->SetFromUTF8(path, c.arg); break;
        case Remove: e = paths->RemoveComponent(path); break;
        case Add: e = paths->AddComponent(path, c.arg); break;
        case Extend: e = paths->AddExtension(path, c.arg); break;
        }
        EXPECT_EQ(e, c.answer);
        // Checked after refusals as well: an error code alone would not show a path that was half
        // changed.
        EXPECT_EQ(full(), c.after);
    }
}

TEST_F(FilePathTest, NamesAndURLs)
{
    struct Case {
        const char* path;
        const char* withExtension;
        const char* without;
        const char* url;
    };
    // Only the last dot starts an extension, so b.tar.gz loses just .gz, and a leading dot does
    // not count. In the URL each byte outside the plain set is escaped on its own: the space
    // becomes %20, the two bytes of é become %C3%A9, # becomes %23, and the slashes stay.
    const Case cases[] = {
        {"/a/b.tar.gz", "b.tar.gz", "b.tar", "file:///a/b.tar.gz"},
        {"/a/.hidden", ".hidden", ".hidden", "file:///a/.hidden"},
        {"/tmp/a b/\xc3\xa9#1.html", "\xc3\xa9#1.html", "\xc3\xa9#1", "file:///tmp/a%20b/%C3%A9%231.html"},
        {"/", "", "", "file:///"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(paths->SetFromUTF8(path, c.path), 0);
        EXPECT_EQ(name(true), c.withExtension);
        EXPECT_EQ(name(false), c.without);
        AIUStr u = str();
        ASSERT_EQ(paths->GetAsURL(path, false, u), 0);
        EXPECT_EQ(text(u), c.url);
    }
}

TEST_F(FilePathTest, ExistsLooksAtTheDiskNow)
{
    const std::filesystem::path dir = svctest::freshRoot();
    // freshRoot only names a directory, so it has to be created before a file can be written into
    // it.
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "f.txt").string();
    // Nine counts as true, so the EXPECT_FALSE checks also show that the host wrote the answers.
    AIBoolean exists = 9, folder = 9;

    ASSERT_EQ(paths->SetFromUTF8(path, file.c_str()), 0);
    ASSERT_EQ(paths->Exists(path, &exists, &folder), 0);
    EXPECT_FALSE(exists);
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // next question. The path handle is not touched in between: an answer remembered from the
    // first call would be wrong.
    std::ofstream(file) << "x";
    ASSERT_EQ(paths->Exists(path, &exists, &folder), 0);
    EXPECT_TRUE(exists);
    EXPECT_FALSE(folder);

    ASSERT_EQ(paths->SetFromUTF8(path, dir.string().c_str()), 0);
    // A caller that does not care whether it is a folder may pass null for that answer.
    ASSERT_EQ(paths->Exists(path, &exists, nullptr), 0);
    EXPECT_TRUE(exists);
    ASSERT_EQ(paths->Exists(path, &exists, &folder), 0);
    EXPECT_TRUE(folder);
    std::filesystem::remove_all(dir);
}

TEST_F(FilePathTest, SpecsCopiesAndStaleHandles)
{
    SPPlatformFileSpec spec{};
    std::strcpy(spec.path, "/bundle/Kelvara2-CC.bundle/");
    ASSERT_EQ(paths->SetFromPlatformSpec(path, &spec), 0);
    // A path from a file spec loses its trailing slash just as one from UTF-8 does.
    EXPECT_EQ(full(), "/bundle/Kelvara2-CC.bundle");
    EXPECT_EQ(name(false), "Kelvara2-CC");

    std::memset(spec.path, 'x', sizeof spec.path); // no terminator inside the record
    // The host must look for the end of the text within the record. Reading on until a zero byte
    // would run past it. The refusal keeps the path set before.
    EXPECT_EQ(paths->SetFromPlatformSpec(path, &spec), kBadParameterErr);
    EXPECT_EQ(full(), "/bundle/Kelvara2-CC.bundle");

    AIFilePathRef other = nullptr;
    ASSERT_EQ(paths->NewFilePath(&other), 0);
    // The destination comes first: other receives what path holds.
    ASSERT_EQ(paths->Copy(other, path), 0);
    ASSERT_EQ(paths->AddComponent(other, "Contents"), 0);
    EXPECT_EQ(full(), "/bundle/Kelvara2-CC.bundle") << "a copy is independent";
    ASSERT_EQ(paths->DisposeFilePath(other), 0);
    // A disposed handle is recognised and answered with an error, both for a second dispose and
    // for an edit.
    EXPECT_EQ(paths->DisposeFilePath(other), kBadHandleErr);
    EXPECT_EQ(paths->AddComponent(other, "x"), kBadHandleErr);
    AIUStr s = str();
    EXPECT_EQ(paths->GetFullPath(reinterpret_cast<AIFilePathRef>(s), s), kBadHandleErr) << "a string is no path";
}

TEST_F(ServicesTest, MemoryHandlesStayPutAndAreCounted)
{
    // Marked after the fixture has acquired its suites, so the counts below are those of this test
    // alone.
    const khost::Counts before = host.mark();
    AIMdMemoryHandle a = nullptr, empty = nullptr, other = nullptr;
    ASSERT_EQ(memory->MdMemoryNewHandle(16, &a), 0);
    ASSERT_EQ(memory->MdMemoryNewHandle(0, &empty), 0);
    ASSERT_EQ(memory->MdMemoryNewHandle(0, &other), 0);
    // A handle points to a pointer to its bytes. Even with no bytes that inner pointer must be
    // unique, so a request for zero still needs an address of its own.
    EXPECT_NE(*empty, *other) << "empty handles are still distinct";
    const unsigned char* bytes = static_cast<unsigned char*>(*a);
    // New memory comes filled with one known byte, so a caller has to write its own values before
    // reading any.
    EXPECT_TRUE(std::all_of(bytes, bytes + 16, [](unsigned char b) { return b == khost::kFreshMemoryByte; }));
    // Remembers where the bytes are. The hundred allocations that follow would give the host a
    // reason to move them, and code that keeps the inner pointer relies on it not doing so.
    void* master = *a;
    std::vector<AIMdMemoryHandle> more(100);
    for (AIMdMemoryHandle& h : more)
        ASSERT_EQ(memory->MdMemoryNewHandle(64, &h), 0);
    EXPECT_EQ(*a, master) << "the bytes never move";
    // The 16-byte handle, the two empty ones and the hundred in more.
    EXPECT_EQ(host.delta(before).at("memoryHandles"), 103);

    for (AIMdMemoryHandle h : more)
        ASSERT_EQ(memory->MdMemoryDisposeHandle(h), 0);
    ASSERT_EQ(memory->MdMemoryDisposeHandle(a), 0);
    ASSERT_EQ(memory->MdMemoryDisposeHandle(empty), 0);
    ASSERT_EQ(memory->MdMemoryDisposeHandle(other), 0);
    EXPECT_TRUE(host.delta(before).empty());
}

TEST_F(ServicesTest, MemoryRefusalsChangeNothing)
{
    AIMdMemoryHandle h = nullptr;
    // One byte over the limit. The refused call must leave h null, so a caller cannot mistake it
    // for a handle.
    EXPECT_EQ(memory->MdMemoryNewHandle(khost::kMaxMemoryHandleBytes + 1, &h), kOutOfMemoryErr);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(memory->MdMemoryNewHandle(8, nullptr), kBadParameterErr);
    EXPECT_EQ(memory->MdMemoryDisposeHandle(nullptr), kBadParameterErr);
    // Makes the next new handle fail although the size is fine. It applies to one call: the same
    // request succeeds further down.
    host.failCall("AIMdMemory.MdMemoryNewHandle", kOutOfMemoryErr);
    EXPECT_EQ(memory->MdMemoryNewHandle(8, &h), kOutOfMemoryErr);
    // None of the refusals may leave a handle behind, including the one that had nowhere to return
    // it.
    EXPECT_EQ(khost::liveMemoryHandles(), 0u);

    ASSERT_EQ(memory->MdMemoryNewHandle(8, &h), 0);
    ASSERT_EQ(memory->MdMemoryDisposeHandle(h), 0);
    // Measured as a difference, so errors recorded earlier do not matter. The stale dispose must
    // both return a code and be recorded.
    const std::size_t errors = host.errors().size();
    EXPECT_EQ(memory->MdMemoryDisposeHandle(h), kBadHandleErr);
    EXPECT_EQ(host.errors().size(), errors + 1) << "a second dispose is a host error";
}

// Uses a host of its own and no fixture, because it needs a leak and has to shut the host down in
// the middle of the test.
TEST(MemoryLeaks, AHandleLeftAtShutdownIsReported)
{
    khost::Host host(svctest::hostOnly());
    const void* table = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kAIMdMemorySuite, svctest::versionOf(kAIMdMemorySuite), &table), 0);
    AIMdMemoryHandle h = nullptr;
    ASSERT_EQ(static_cast<const AIMdMemorySuite*>(table)->MdMemoryNewHandle(24, &h), 0);
    // The suite is given back first, so what stays behind on purpose is the handle.
    host.basicSuite()->ReleaseSuite(kAIMdMemorySuite, svctest::versionOf(kAIMdMemorySuite));
    // The report is made here, so the errors are read afterwards. The size of 24 in the message
    // ties it to this handle.
    host.shutdown();
    const auto& errors = host.errors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("memory handle of 24 bytes") != std::string::npos; }));
}

TEST_F(ServicesTest, RandomIsTheStandardMersenneTwister)
{
    constexpr ai::uint32 kSeed = 20240;
    constexpr double kTwoTo32 = 4294967296.0;
    // The C++ standard fixes the sequence of mt19937 for a given seed, so this reference is the
    // same with every library.
    std::mt19937 reference(kSeed);
    // Read beforehand and compared as a difference, since the counter may already have moved.
    const std::uint64_t drawsBefore = khost::randomDraws();
    ASSERT_EQ(random->SetRandomSeed(kSeed), 0);
    for (int i = 0; i < 1000; ++i) {
        AIReal v = -1;
        ASSERT_EQ(random->NextRandomReal(&v), 0);
        ASSERT_GE(v, AIReal(0));
        ASSERT_LT(v, AIReal(1));
        // One draw per number, scaled by 2^32: a draw of 2147483648 becomes 0.5. The division is
        // exact in double, so the only rounding is the conversion to AIReal, and the values can be
        // compared exactly.
        EXPECT_EQ(v, AIReal(double(reference()) / kTwoTo32)) << i;
    }
    // Exactly a thousand: setting the seed must not use up a draw.
    EXPECT_EQ(khost::randomDraws(), drawsBefore + 1000);
    EXPECT_EQ(random->NextRandomReal(nullptr), kBadParameterErr);

    AIReal first = 0, again = 0;
    // Setting the same seed again restarts the sequence, so the first number comes back.
    ASSERT_EQ(random->SetRandomSeed(7), 0);
    ASSERT_EQ(random->NextRandomReal(&first), 0);
    ASSERT_EQ(random->SetRandomSeed(7), 0);
    ASSERT_EQ(random->NextRandomReal(&again), 0);
    EXPECT_EQ(first, again);
}

TEST_F(ServicesTest, URLsAreRecordedAndTheBrowserCanBeAbsent)
{
    AIBoolean available = 0;
    ASSERT_EQ(url->IsBrowserAvailable(&available), 0);
    EXPECT_TRUE(available);
    ASSERT_EQ(url->OpenURL("https://example.invalid/help"), 0);
    // The whole list is compared, so the address must be recorded once, unchanged, with nothing
    // beside it.
    EXPECT_EQ(khost::openedURLs(), std::vector<std::string>{"https://example.invalid/help"});
    EXPECT_EQ(url->OpenURL(nullptr), kBadParameterErr);
    // Switches the answer after the first check, so availability has to be asked for each time and
    // not remembered.
    khost::setBrowserAvailable(false);
    ASSERT_EQ(url->IsBrowserAvailable(&available), 0);
    EXPECT_FALSE(available);
}

} // namespace
