// The document suites inside a real host run (host-only mode): injected faults answer their code
// and change nothing, and ordinary document work leaves no host error behind.
#include "test_doc_support.h"

#include "khost/Testing.h"

#include <cstdlib>
#include <filesystem>

namespace doctest {
namespace {

class DocFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array is needed, because mkdtemp replaces the X's in place with the name of
        // the directory it makes.
        char dir[] = "/tmp/kv-docfaults-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        root_ = dir;
        khost::HostConfig config;
        config.root = root_;
        config.bundle = "";
        host_ = std::make_unique<khost::Host>(config);
        ASSERT_EQ(host_->start(), kNoErr);
        // Opened only once the host has started, so the suite calls of the tests run inside that
        // host.
        td::open();
    }
    void TearDown() override
    {
        // The order matters: the document closes while the host still runs, errors are read after
        // shutdown so that those from closing and stopping count too, and the directory is removed
        // once the host object is gone.
        td::close();
        host_->shutdown();
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(host_->errors().empty()) << host_->errors().front();
        host_.reset();
        std::filesystem::remove_all(root_);
    }
    std::string root_;
    std::unique_ptr<khost::Host> host_;
};

TEST_F(DocFaults, AnInjectedFaultAnswersItsCodeAndChangesNothing)
{
    struct FaultCase {
        const char* operation;
        std::function<AIErr(AIArtHandle path)> call;
    };
    constexpr AIErr kInjected = 'TEST';
    // The cases share one path. That works even for DisposeArt, because a call that faults must
    // leave the path valid for the next case.
    const FaultCase cases[] = {
        {"AIArt.NewArt",
         [](AIArtHandle) {
             AIArtHandle a = nullptr;
             return S().art->NewArt(kPathArt, kPlaceInsideOnTop, nullptr, &a);
         }},
        {"AIArt.SetArtUserAttr", [](AIArtHandle p) { return S().art->SetArtUserAttr(p, 1, 1); }},
        {"AIPath.SetPathSegments",
         [](AIArtHandle p) {
             const AIPathSegment s = Corner(7, 7);
             return S().path->SetPathSegments(p, 0, 1, &s);
         }},
        {"AIArt.DisposeArt", [](AIArtHandle p) { return S().art->DisposeArt(p); }},
        {"AITransformArt.TransformArt",
         [](AIArtHandle p) {
             const AIRealMatrix m{1, 0, 0, 1, 5, 5};
             return S().transform->TransformArt(p, &m, 1, 15);
         }},
        {"AIUndo.UndoChanges", [](AIArtHandle) { return S().undo->UndoChanges(); }},
    };
    AIArtHandle path = td::addPath({P(0, 0), P(10, 0)});
    for (const FaultCase& c : cases) {
        const std::string before = td::describe();
        // Armed after the snapshot and directly before the call it names, so the fault meets that
        // operation.
        host_->failCall(c.operation, kInjected);
        EXPECT_EQ(code(c.call(path)), code(kInjected)) << c.operation;
        EXPECT_EQ(td::describe(), before) << c.operation;
        EXPECT_TRUE(valid(path)) << c.operation;
    }
}

TEST_F(DocFaults, DocumentWorkLogsNoHostErrors)
{
    AIArtHandle g = td::addGroup();
    AIArtHandle p = td::addPath({P(0, 0), P(10, 0), P(10, 10)}, true, g);
    td::openContext();
    // Only the group is given the selected attribute, yet the list has three entries, so selecting
    // a group brings other art into the result.
    ASSERT_EQ(S().art->SetArtUserAttr(g, kArtSelected, kArtSelected), kNoErr);
    AIArtHandle** list = nullptr;
    ai::int32 count = 0;
    ASSERT_EQ(S().matching->GetSelectedArt(&list, &count), kNoErr);
    EXPECT_EQ(td::takeList(list, count).size(), 3u);
    ASSERT_EQ(S().art->DisposeArt(p), kNoErr);
    // Takes back the disposal made inside the open context. The old handle p must work again
    // afterwards, not merely an equal path under a new handle.
    S().undo->UndoChanges();
    td::closeContext();
    EXPECT_TRUE(valid(p));
    // Checked here for the work itself; TearDown checks again after closing and shutdown.
    EXPECT_TRUE(host_->errors().empty());
}

} // namespace
} // namespace doctest
