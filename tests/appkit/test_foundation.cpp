// Foundation: number text both ways, strings, the formatter, URLs, collections, archives,
// notifications and file handles.
#include "appkit_fixture.h"

#include <climits>
#include <cmath>
#include <cstring>

// A notification observer that records what it sees.
class AKTObserver : public NSObject {
    // The class name given here is what the selector table below is registered under.
    NS_CLASS(AKTObserver, NSObject)
    void note(NSNotification* n) { seen.push_back(tag + ":" + n->name()->str()); }
    // Records first and then unregisters from inside the delivery, so the centre's list changes
    // while a post is still being handed out. The order test relies on this to show that later
    // observers are not skipped.
    void leave(NSNotification*)
    {
        seen.push_back(tag + ":leave");
        NSNotificationCenter::defaultCenter()->removeObserver(this);
    }
    // Set by the test on each instance, so entries in the shared list can be told apart.
    std::string tag;
    // One list for all observers: it keeps the order across objects and outlives an observer that
    // is freed. Being static, it also carries over between posts, so a test clears it before
    // recording.
    static inline std::vector<std::string> seen;
};

// Binds selector text to the handlers. The trailing colon is part of the name, and addObserver
// refers to the handlers by exactly these strings.
NS_IMPLEMENT_CLASS(AKTObserver).action("note:", &AKTObserver::note).action("leave:", &AKTObserver::leave);

namespace akt {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class AppKitFoundation : public AppKitTest {};

// Converts each value to text and back and compares exactly, so a text that is merely close fails
// the second check.
TEST_F(AppKitFoundation, NumbersBecomeTheShortestTextThatReadsBackEqual)
{
    struct Case {
        const char* name;
        double value;
        const char* text;
    };
    // The digits stop as soon as the text identifies the double: 0.1 needs one, while 0.1 + 0.2 is
    // a different double from 0.3 and needs all of 0.30000000000000004. Plain or exponent form
    // goes by length: -300 is shorter than -3e+02, but 1e+20 is shorter than 21 digits.
    const Case cases[] = {
        {"fraction", 13.5, "13.5"},         {"integer", 13, "13"},           {"large", 1e20, "1e+20"},
        {"round tens", 20, "20"},           {"hundreds", -300, "-300"},
        {"negative", -2.5, "-2.5"},         {"tenth", 0.1, "0.1"},           {"third", 1.0 / 3, "0.3333333333333333"}, {"sum", 0.1 + 0.2, "0.30000000000000004"},
        {"tiny", 1e-7, "1e-07"},            {"zero", 0, "0"},                {"stepper limit", 1.7976931348623158e307, "1.7976931348623158e+307"},
    };
    for (const Case& c : cases) {
        Ref<NSString> text = NSNumber::numberWithDouble(c.value)->stringValue();
        EXPECT_EQ(text->str(), c.text) << c.name;
        EXPECT_EQ(text->doubleValue(), c.value) << c.name << ": the text must read back equal";
    }
}

// Both readers take the longest number at the start of the text and ignore the rest; text with no
// number there gives 0 and no error.
TEST_F(AppKitFoundation, LeadingNumbersOfText)
{
    struct Case {
        const char* text;
        double value;
        int integer;
    };
    // The integer is read from the text and not cut down from the double: "  -3e2x" is -300 as a
    // double but -3 as an int, because the integer reader stops at the e. An exponent without
    // digits is dropped ("1e" is 1), a comma is no decimal point ("1,5" is 1), and a value outside
    // int is clamped to INT_MAX or INT_MIN.
    const Case cases[] = {
        {"12.50 mm", 12.5, 12}, {"  -3e2x", -300, -3}, {".5", 0.5, 0},    {"5.", 5, 5},       {"abc", 0, 0},
        {"+7 pt", 7, 7},        {"1e", 1, 1},          {"--1", 0, 0},     {"1,5", 1, 1},      {"12.7", 12.7, 12},
        {"99999999999", 99999999999.0, INT_MAX},       {"-99999999999", -99999999999.0, INT_MIN}, {"", 0, 0},
    };
    // The comparison of doubles is exact, which works because the expected literals are parsed to
    // the nearest double too.
    for (const Case& c : cases) {
        Ref<NSString> s = NSString::stringWithUTF8String(c.text);
        EXPECT_EQ(s->doubleValue(), c.value) << '"' << c.text << '"';
        EXPECT_EQ(s->intValue(), c.integer) << '"' << c.text << '"';
    }
}

TEST_F(AppKitFoundation, StringsAreValidUtf8CountedInUtf16Units)
{
    // Taken before the first string is made, so the comparison at the end covers accepted and
    // refused strings alike.
    NSInteger before = t::liveObjects("NSString");
    // The entries are malformed in different ways, and each must give null instead of a repaired
    // string.
    const char* invalid[] = {"\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xFF", "\xF4\x90\x80\x80"};
    for (const char* text : invalid) EXPECT_FALSE(NSString::stringWithUTF8String(text)) << "accepted invalid UTF-8";
    EXPECT_FALSE(NSString::stringWithUTF8String(nullptr));
    // The length counts UTF-16 units, neither bytes nor characters: three bytes give 3 here and 1
    // on the next line, and a single character of four bytes gives 2.
    EXPECT_EQ(NSString::stringWithUTF8String("abc")->length(), 3u);
    EXPECT_EQ(NSString::stringWithUTF8String("\xE2\x82\xAC")->length(), 1u);      // €
    EXPECT_EQ(NSString::stringWithUTF8String("\xF0\x9D\x84\x9E")->length(), 2u);  // a surrogate pair
    // The second way in: here the string object already exists when its bytes are found to be bad.
    // The initializer returns null, so the caller has nothing left to release and the initializer
    // must free the allocated object itself.
    Ref<NSData> bad = NSData::dataWithBytes("\xC3", 1);
    EXPECT_FALSE(adopt(NSString::alloc()->initWithData(bad, NSUTF8StringEncoding)));
    EXPECT_EQ(t::liveObjects("NSString"), before) << "a refused string must be freed";
}

// Covers the good conversions first, then the two faults, which leave a mark in the text and
// report one error instead of reading a wrong argument.
TEST_F(AppKitFoundation, FormatterTakesObjectsSelectorsAndPrintfConversions)
{
    Ref<NSString> name = NSString::stringWithUTF8String("Ctrl");
    EXPECT_EQ(NSString::stringWithFormat("%@ received %@", name, SEL("webView:windowScriptObjectAvailable:"))->str(),
              "Ctrl received webView:windowScriptObjectAvailable:");
    // A null object prints as (null), the width 5 pads 3.14 with one space on the left, and the
    // doubled percent sign takes no argument.
    EXPECT_EQ(NSString::stringWithFormat("%@|%5.2f|%ld|%s|%%", nullptr, 3.14159, NSInteger(-4), "x")->str(), "(null)| 3.14|-4|x|%");
    EXPECT_TRUE(t::errors().empty());

    // The argument's real type is checked against the conversion. A mismatch replaces that
    // conversion alone, and the text after it is still written.
    EXPECT_EQ(NSString::stringWithFormat("%d items", 2.5)->str(), "<bad-arg> items");
    expectOneError("argument 1 (%d) is a floating-point number");
    // Arguments are counted from 1, so the second %@ without a value is reported as argument 2.
    EXPECT_EQ(NSString::stringWithFormat("%@ and %@", name)->str(), "Ctrl and <bad-arg>");
    expectOneError("argument 2 (%@) is missing");

    // Starts from an empty log, so the size check counts just what NSLog adds.
    t::clearLog();
    NSLog("Unhandled table column identifier %@"_ns, "Other"_ns);
    ASSERT_EQ(t::log().size(), 1u);
    // The expected line comes from the same formatter, so this checks that NSLog logs the bare
    // text with no prefix of its own.
    EXPECT_EQ(t::log()[0], appkit::format("Unhandled table column identifier %@", "Other"_ns));
}

// Three parts: parsing and refusing text, building a file URL from a path, and resolving links
// against a base.
TEST_F(AppKitFoundation, URLsAreCheckedAndResolved)
{
    struct Case {
        const char* text;
        bool valid;
        const char* path;
        bool file;
    };
    // The scheme is matched without regard to case, and path() decodes escapes and leaves out the
    // query and fragment: "/p/q.html?x=1#top" gives "/p/q.html". A space, an escape cut short and
    // an escape with non-hex digits each refuse the whole text. In refused rows the path and file
    // columns are not used.
    const Case cases[] = {
        {"file:///a/b%20c.html", true, "/a/b c.html", true},
        {"FILE:///x", true, "/x", true},
        {"http://host/p/q.html?x=1#top", true, "/p/q.html", false},
        {"http://x y", false, "", false},
        {"file:///a%2", false, "", false},
        {"file:///a%zz", false, "", false},
        {"", false, "", false},
    };
    for (const Case& c : cases) {
        Ref<NSURL> url = NSURL::URLWithString(NSString::stringWithUTF8String(c.text));
        // An assertion and not an expectation: if a URL is unexpectedly null or present, the
        // checks below make no sense for the row.
        ASSERT_EQ(url != nullptr, c.valid) << c.text;
        if (!url) continue;
        EXPECT_EQ(url->path()->str(), c.path) << c.text;
        EXPECT_EQ(url->isFileURL(), c.file) << c.text;
    }

    // Takes a plain path, not URL text, so escaping happens here. The space becomes %20, the two
    // UTF-8 bytes of the last name are escaped one by one, and the slashes stay. path() must undo
    // all of it.
    Ref<NSURL> file = NSURL::fileURLWithPath(NSString::stringWithUTF8String("/tmp/a b/\xC3\xBC.html"));
    EXPECT_EQ(file->absoluteString()->str(), "file:///tmp/a%20b/%C3%BC.html");
    EXPECT_EQ(file->path()->str(), "/tmp/a b/\xC3\xBC.html");

    // The last component of the base is a document, so it is dropped before a relative link is
    // joined: "b.html" lands in /h/a/, and "../c.html" goes one folder up to /h/. A bare fragment
    // keeps the document, a leading slash replaces the whole path, and a link with its own scheme
    // ignores the base.
    Ref<NSURL> base = NSURL::URLWithString("file:///h/a/index.html"_ns);
    const std::pair<const char*, const char*> links[] = {
        {"b.html", "file:///h/a/b.html"},   {"../c.html", "file:///h/c.html"},       {"#x", "file:///h/a/index.html#x"},
        {"/z.html", "file:///z.html"},      {"http://o/p", "http://o/p"},            {"./d/e.html?q", "file:///h/a/d/e.html?q"},
    };
    for (auto [link, expected] : links)
        EXPECT_EQ(NSURL::URLWithString(NSString::stringWithUTF8String(link), base)->absoluteString()->str(), expected) << link;
}

// A bad index reports one error and leaves the collection as it was; a search in an index set that
// finds nothing returns NSNotFound and is no error.
TEST_F(AppKitFoundation, OutOfRangeIndexesAreErrorsNotCrashes)
{
    Ref<NSMutableArray> a = NSMutableArray::array();
    a->addObject("one"_ns);
    // With one element the valid index is 0, so 1 is the first one beyond the end.
    EXPECT_EQ(a->objectAtIndex(1), nullptr);
    expectOneError("objectAtIndex 1 beyond count 1");
    a->insertObject("two"_ns, 3);
    expectOneError("insertObject at 3");
    a->removeObjectAtIndex(5);
    expectOneError("removeObjectAtIndex 5");
    // Still 1 after the refused insertion and the refused removal, so neither changed the array.
    EXPECT_EQ(a->count(), 1u);

    Ref<NSIndexSet> empty = NSIndexSet::indexSet();
    EXPECT_EQ(empty->firstIndex(), NSUInteger(NSNotFound));
    Ref<NSMutableIndexSet> s = NSMutableIndexSet::indexSet();
    for (NSUInteger i : {2u, 4u, 7u, 9u}) s->addIndex(i);
    NSUInteger buffer[2];
    // Covers the indexes 3 to 12. The buffer holds two, so the call stores 4 and 7 and then moves
    // the range past the last one: location 8, length 13 - 8 = 5. A caller can pass the same range
    // again to go on, and would get 9 next.
    NSRange range = NSMakeRange(3, 10);
    ASSERT_EQ(s->getIndexes(buffer, 2, &range), 2u);
    EXPECT_EQ(buffer[0], 4u);
    EXPECT_EQ(buffer[1], 7u);
    EXPECT_EQ(range.location, 8u);
    EXPECT_EQ(range.length, 5u);
    // Strictly greater: 7 is in the set but is not returned for itself, and after the last index,
    // 9, there is nothing.
    EXPECT_EQ(s->indexGreaterThanIndex(7), 9u);
    EXPECT_EQ(s->indexGreaterThanIndex(9), NSUInteger(NSNotFound));
}

// Archives nested containers and compares what comes back by content, then feeds the reader
// foreign text and the writer an object it cannot store.
TEST_F(AppKitFoundation, ArchivesRoundTripTheirKindsAndRefuseTheRest)
{
    Ref<NSMutableIndexSet> rows = NSMutableIndexSet::indexSet();
    // Added out of order; the comparison after the round trip is by membership, so the order of
    // adding does not matter.
    rows->addIndex(3);
    rows->addIndex(1);
    Ref<NSMutableDictionary> d = NSMutableDictionary::dictionary();
    d->setObject("Wide"_ns, "Name"_ns);
    d->setObject(NSNumber::numberWithDouble(2.5), "Size"_ns);
    Ref<NSArray> root = NSArray::arrayWithObjects({rows.get(), d.get()});

    // The archive data is a temporary that is gone after this line, so the result must not depend
    // on it.
    Ref<NSObject> back = NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(root));
    auto* list = appkit::cast<NSArray>(back.get());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2u);
    auto* set = appkit::cast<NSIndexSet>(list->objectAtIndex(0));
    ASSERT_TRUE(set);
    // The set that comes back is a new object, so it is compared by its indexes and not by
    // address.
    EXPECT_TRUE(set->isEqualToIndexSet(rows));
    auto* dict = appkit::cast<NSDictionary>(list->objectAtIndex(1));
    ASSERT_TRUE(dict);
    EXPECT_EQ(appkit::cast<NSString>(dict->objectForKey("Name"_ns))->str(), "Wide");
    EXPECT_EQ(appkit::cast<NSNumber>(dict->objectForKey("Size"_ns))->doubleValue(), 2.5);

    // In turn: no text, no keys, an array at the top, another version number, a negative index, an
    // unknown kind of object, and no root. The reader gives null for each of them and stays
    // silent.
    const char* notArchives[] = {"", "{}", "[1]", "{\"archive\":2,\"root\":\"x\"}", "{\"archive\":1,\"root\":{\"indexes\":[-1]}}",
                                 "{\"archive\":1,\"root\":{\"other\":1}}", "{\"archive\":1"};
    for (const char* text : notArchives)
        EXPECT_FALSE(NSKeyedUnarchiver::unarchiveObjectWithData(NSData::dataWithBytes(text, std::strlen(text)))) << text;
    EXPECT_TRUE(t::errors().empty()) << "foreign data is not an error";

    // The view sits inside an array, so this also shows that one element of an unsupported class
    // fails the whole archive instead of being left out.
    Ref<NSView> view = adopt(NSView::alloc()->initWithFrame(NSZeroRect));
    EXPECT_FALSE(NSKeyedArchiver::archivedDataWithRootObject(NSArray::arrayWithObject(view)));
    expectOneError("cannot archive a NSView");
}

}  // namespace
}  // namespace akt

namespace akt {
namespace {

// Covers delivery order, the filters for name and sender, removal during a post, and registrations
// whose observer or sender has been freed.
TEST_F(AppKitFoundation, NotificationsGoInRegistrationOrderAndFreedObserversLeave)
{
    NSNotificationCenter* center = NSNotificationCenter::defaultCenter();
    // The list is static and may still hold entries of an earlier post.
    AKTObserver::seen.clear();
    Ref<AKTObserver> a = adopt(AKTObserver::alloc());
    Ref<AKTObserver> b = adopt(AKTObserver::alloc());
    Ref<AKTObserver> c = adopt(AKTObserver::alloc());
    a->tag = "a";
    b->tag = "b";
    c->tag = "c";
    Ref<NSObject> sender = adopt(NSObject::alloc());
    // A null name or sender is a wildcard. b and c listen for "Ping" from anyone, while a listens
    // for any name but only from this sender. b comes first so that its removal happens before the
    // others are reached.
    center->addObserver(b, SEL("leave:"), "Ping"_ns, nullptr);
    center->addObserver(a, SEL("note:"), nullptr, sender);
    center->addObserver(c, SEL("note:"), "Ping"_ns, nullptr);

    // Reaches b, a and c in the order they registered, although b unregisters itself on the way.
    center->postNotificationName("Ping"_ns, sender);
    // Without a sender it does not match a's filter, and b has already left, so c alone records
    // it. That makes four entries in all.
    center->postNotificationName("Ping"_ns, nullptr);
    EXPECT_EQ(AKTObserver::seen, (std::vector<std::string>{"b:leave", "a:Ping", "c:Ping", "c:Ping"}));

    AKTObserver::seen.clear();
    c = nullptr;  // freed: it must leave the centre
    // a is still registered for this sender. Once the sender is freed, the registration must not
    // turn into a wildcard, or the post with a null sender below would reach a.
    sender = nullptr;
    center->postNotificationName("Ping"_ns, nullptr);
    EXPECT_TRUE(AKTObserver::seen.empty());
    // The default centre is shared by the program, so the last registration is taken out by hand.
    center->removeObserver(a);
}

// Follows one file from missing to created, overwritten, closed and removed. Opening for writing
// needs an existing file and does not create one.
TEST_F(AppKitFoundation, FileHandlesWriteInPlaceAndReportFaults)
{
    // The process id keeps test processes that run at the same time off each other's file.
    std::string path = (std::filesystem::temp_directory_path() / ("akt-handle-" + std::to_string(::getpid()))).string();
    Ref<NSString> p = NSString::fromStd(path);
    EXPECT_FALSE(NSFileHandle::fileHandleForWritingAtPath(p)) << "no file yet";
    ASSERT_TRUE(NSFileManager::defaultManager()->createFileAtPath(p, NSData::dataWithBytes("abcdef", 6), nullptr));
    Ref<NSFileHandle> h = NSFileHandle::fileHandleForWritingAtPath(p);
    ASSERT_TRUE(h);
    // Two bytes over a file of six: the first two change and the other four must stay.
    h->writeData(NSData::dataWithBytes("XY", 2));
    h->synchronizeFile();
    // Closed before the file is read back through a separate path, so the check sees what reached
    // the file and not the handle's own state.
    h->closeFile();
    EXPECT_EQ(NSData::dataWithContentsOfURL(NSURL::fileURLWithPath(p))->str(), "XYcdef") << "opened at 0, not truncated";
    // The handle object is still alive after closing; a write through it is reported and does
    // nothing else that the test can see.
    h->writeData(NSData::dataWithBytes("Z", 1));
    expectOneError("writeData on a closed file handle");
    std::filesystem::remove(path);
    EXPECT_FALSE(NSFileManager::defaultManager()->fileExistsAtPath(p));
}

}  // namespace
}  // namespace akt
