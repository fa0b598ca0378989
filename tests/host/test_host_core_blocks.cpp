// The host's named blocks and its basic suite: counting, the leak report, refusals and faults.
#include "test_kit_fake_plugin.h"

#include "SPSuites.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// These tests drive the host's block suite through the function table a plug-in would acquire,
// then compare the returned codes and pointers with what the host itself counted and logged. The
// fixture gives each test a fresh host with the suite acquired once, and gives that acquire back
// afterwards. The last test builds its own host instead, because it must set a withheld suite
// before construction and leave something unreturned when shutdown() runs.
class HostBlocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        khost::HostConfig c;
        c.root = kvtest::kitTempRoot();
        c.bundle = "";
        host = std::make_unique<khost::Host>(c);
        const void* t = nullptr;
        // A failed assertion here skips the test body, so no test runs with a null table.
        ASSERT_EQ(host->basicSuite()->AcquireSuite(kSPBlocksSuite, 2, &t), 0);
        blocks = static_cast<const SPBlocksSuite*>(t);
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp failed, so only an acquire that succeeded is released.
        if (blocks)
            host->basicSuite()->ReleaseSuite(kSPBlocksSuite, 2);
    }
    std::unique_ptr<khost::Host> host;
    const SPBlocksSuite* blocks = nullptr;
};

TEST_F(HostBlocks, BlocksAreCountedByNameAndStartFilledWithA5)
{
    void* a = nullptr;
    void* b = nullptr;
    void* empty = nullptr;
    ASSERT_EQ(blocks->AllocateBlock(16, "segs buffer", &a), 0);
    ASSERT_EQ(blocks->AllocateBlock(8, "segs buffer", &b), 0);
    // A zero-size request still yields a distinct, non-null block that counts as live until freed:
    // two "segs buffer" blocks plus this one make three.
    ASSERT_EQ(blocks->AllocateBlock(0, "empty", &empty), 0);
    EXPECT_NE(empty, nullptr);
    EXPECT_NE(empty, a);
    EXPECT_EQ(host->liveBlocks("segs buffer"), 2u);
    EXPECT_EQ(host->liveBlocks(), 3u);
    // The bytes are read as unsigned char because 0xA5 is 165, which a signed char would turn into
    // -91.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(static_cast<unsigned char*>(a)[i], 0xA5) << i;

    const khost::Counts before = host->mark();
    ASSERT_EQ(blocks->FreeBlock(b), 0);
    // The delta lists only names whose count changed: "segs buffer" went from 2 to 1, while
    // "empty" stayed at 1 and does not appear.
    EXPECT_EQ(host->delta(before), (khost::Counts{{"blocks:segs buffer", -1}}));
    EXPECT_EQ(blocks->FreeBlock(a), 0);
    EXPECT_EQ(blocks->FreeBlock(empty), 0);
    EXPECT_EQ(host->liveBlocks(), 0u);
}

TEST_F(HostBlocks, GrowingKeepsTheHeadAndFillsTheTail)
{
    void* p = nullptr;
    ASSERT_EQ(blocks->AllocateBlock(4, "grow", &p), 0);
    // Four bytes without a terminator fill the block exactly, so bytes 4 to 11 of the grown block
    // are the new ones.
    std::memcpy(p, "abcd", 4);
    void* q = nullptr;
    ASSERT_EQ(blocks->ReallocateBlock(p, 12, "grow", &q), 0);
    EXPECT_EQ(std::memcmp(q, "abcd", 4), 0);
    for (int i = 4; i < 12; ++i)
        EXPECT_EQ(static_cast<unsigned char*>(q)[i], 0xA5) << i;
    // Growing replaces the block rather than adding one. From here on only q is valid and only q
    // is freed.
    EXPECT_EQ(host->liveBlocks("grow"), 1u);
    EXPECT_EQ(blocks->FreeBlock(q), 0);
}

TEST_F(HostBlocks, RefusalsAnswerTheirCodesAndChangeNothing)
{
    int notABlock = 0;
    // The local's address serves twice: as a pointer the host never handed out, and as a marker
    // showing whether a refused call wrote its output.
    void* out = &notABlock;
    struct Case {
        const char* name;
        std::function<AIErr()> call;
        AIErr code;
        bool logged;
    };
    const Case cases[] = {
        {"free null", [&] { return blocks->FreeBlock(nullptr); }, 0, false},
        {"free a stranger", [&] { return blocks->FreeBlock(&notABlock); }, 'PARM', true},
        {"above 1 GiB", [&] { return blocks->AllocateBlock((std::size_t{1} << 30) + 1, "huge", &out); }, '!MEM', false},
        {"null output", [&] { return blocks->AllocateBlock(4, "x", nullptr); }, 'PARM', false},
        {"realloc a stranger", [&] { return blocks->ReallocateBlock(&notABlock, 4, "x", &out); }, 'PARM', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log grows across the cases, so each one is measured from its own start: the last
        // begins with one error and must end with two.
        const std::size_t errors = host->errors().size();
        EXPECT_EQ(c.call(), c.code);
        EXPECT_EQ(host->errors().size(), errors + (c.logged ? 1 : 0));
        EXPECT_EQ(out, &notABlock);
        EXPECT_EQ(host->liveBlocks(), 0u);
    }
}

TEST_F(HostBlocks, AnInjectedFaultHitsTheNthCallOnly)
{
    // The last argument picks the call that fails, counted from here: the second is refused, the
    // first and third succeed, and two blocks stay live.
    host->failCall("SPBlocks.AllocateBlock", '!MEM', 2);
    void* a = nullptr;
    void* b = nullptr;
    void* c = nullptr;
    EXPECT_EQ(blocks->AllocateBlock(1, "f", &a), 0);
    EXPECT_EQ(blocks->AllocateBlock(1, "f", &b), '!MEM');
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(blocks->AllocateBlock(1, "f", &c), 0);
    EXPECT_EQ(host->liveBlocks("f"), 2u);
    blocks->FreeBlock(a);
    blocks->FreeBlock(c);
}

TEST(HostBasicSuite, AcquiresAreCountedWithheldSuitesRefusedAndLeftoversReported)
{
    khost::HostConfig c;
    c.root = kvtest::kitTempRoot();
    c.bundle = "";
    c.withheld = {{"AI Menu Suite"}};
    khost::Host host(c);
    SPBasicSuite* basic = host.basicSuite();
    const void* a = nullptr;
    const void* b = nullptr;
    ASSERT_EQ(basic->AcquireSuite(kSPBlocksSuite, 2, &a), 0);
    ASSERT_EQ(basic->AcquireSuite(kSPBlocksSuite, 2, &b), 0);
    EXPECT_EQ(a, b);
    // Both acquires return the same table, yet each is listed separately and needs its own
    // release.
    EXPECT_EQ(host.suitesHeld(), (std::vector<std::string>{"SP Blocks Suite 2", "SP Blocks Suite 2"}));

    const void* none = &a;
    EXPECT_EQ(basic->AcquireSuite(kSPBlocksSuite, 3, &none), 'SUI?'); // a version this host lacks
    EXPECT_EQ(basic->AcquireSuite("AI Menu Suite", kvtest::kMenuVersion, &none), 'SUI?');
    EXPECT_EQ(none, &a);

    void* leaked = nullptr;
    static_cast<const SPBlocksSuite*>(a)->AllocateBlock(3, "forgotten", &leaked);
    // This returns one of the two acquires, so one acquire and the 3-byte block are still out at
    // shutdown.
    EXPECT_EQ(basic->ReleaseSuite(kSPBlocksSuite, 2), 0);
    host.shutdown();
    // One acquire and one block were not given back: each is one error.
    ASSERT_EQ(host.errors().size(), 2u);
    // Blocks are reported before suites, so the order of these two checks matters.
    EXPECT_NE(host.errors()[0].find("\"forgotten\""), std::string::npos);
    EXPECT_NE(host.errors()[1].find("SP Blocks Suite 2"), std::string::npos);
}

} // namespace
