/*
 * Checks a clipboard that processes share through files in one private folder. A put takes the
 * lock file, replaces the text file and records the text in a journal. GetText returns the text
 * that stands now, while ReadChanges follows the journal from a cursor the caller keeps, so puts
 * that were overwritten in between can still be read. Watch reports changes through the message
 * pump as a hint to read, not as a count of puts. Several tests open more than one store on a
 * folder or fork a child, because the files are the state the stores share.
 */
#include "platform/clipboard/ClipboardStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/headless/HeadlessHost.h"
#include "tests/support/HangMargin.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempFolder.h"

namespace {

// A failed read marks the test as failed but does not stop it, so the caller still gets whatever
// text GetText left.
std::string Get(ClipboardStore& store) {
    std::string text;
    std::error_code error;
    EXPECT_TRUE(store.GetText(text, error)) << error.message();
    return text;
}

void Put(ClipboardStore& store, std::string_view text) {
    std::error_code error;
    EXPECT_TRUE(store.PutText(text, error)) << error.message();
}

// Pumps until the condition holds or two seconds passed.
template <typename Condition>
bool PumpUntil(Condition condition) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        // Notices are delivered from this call, so sleeping alone would not let the condition come
        // true.
        ui::PumpWaitingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(ClipboardStore, EachPutReplacesTheTextAndBothSidesReadIt) {
    test::TempFolder folder;
    // The "clip" folder does not exist yet; the store has to create it, and its mode is checked
    // below. Both stores use the same path, so what one puts the other must read from disk.
    ClipboardStore ours(folder.path() / "clip");
    ClipboardStore theirs(folder.path() / "clip");
    EXPECT_EQ(Get(ours), "");  // nothing put yet: no text, no error
    Put(ours, "Jtq - Init");
    EXPECT_EQ(Get(theirs), "Jtq - Init");
    Put(theirs, "jtq - ready for next cycle");
    EXPECT_EQ(Get(ours), "jtq - ready for next cycle");
    std::error_code error;
    ASSERT_TRUE(ours.Empty(error));
    EXPECT_EQ(Get(theirs), "");
    // The folder was made private, and no temporary file stays behind.
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() / "clip").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "clip")) {
        // The text file is missing from the allowed names because Empty ran last: an emptied
        // clipboard has no clipboard.txt, while the lock and the journal stay.
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "clipboard.lock" || name == "clipboard.journal") << name;
    }
}

TEST(ClipboardStore, ReadsAnyBytesUpToTheLimit) {
    test::TempFolder folder;
    ClipboardStore store(folder.path());
    struct Case {
        std::string fileBytes;
        std::string text;
    };
    // The first row is 19 characters of text, a NUL and 7 more bytes, 27 in all, and reads back as
    // the 19 before the NUL. The second shows that bytes which are not valid UTF-8 pass unchanged.
    // The last two stand on either side of the limit: exactly kMaxTextBytes is read whole, one
    // byte more reads as empty without an error.
    const Case cases[] = {
        {std::string("jtq - sheet present\0garbage", 27), "jtq - sheet present"},
        {std::string("\xff\x01\x80 binary", 10), std::string("\xff\x01\x80 binary", 10)},
        {std::string(ClipboardStore::kMaxTextBytes, 'x'),
         std::string(ClipboardStore::kMaxTextBytes, 'x')},
        {std::string(ClipboardStore::kMaxTextBytes + 1, 'x'), ""},  // too long: no text
    };
    for (const Case& one : cases) {
        // Writing the file directly goes round PutText, which would cut the text at its NUL or
        // refuse the long one before GetText could be tested on it.
        folder.write("clipboard.txt", one.fileBytes);
        EXPECT_EQ(Get(store), one.text) << one.fileBytes.size() << " bytes";
    }
    // A put keeps the text only up to its first NUL, as a C text would.
    Put(store, std::string_view("Hide Jtq\0Close Jtq", 18));
    EXPECT_EQ(Get(store), "Hide Jtq");
    std::error_code error;
    // A text over the limit is refused, not shortened, and the text put before it stays.
    EXPECT_FALSE(store.PutText(std::string(ClipboardStore::kMaxTextBytes + 1, 'x'), error));
    EXPECT_EQ(Get(store), "Hide Jtq");
}

TEST(ClipboardStore, RefusesAFolderThatIsNotTheUsersOwn) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder.path() / "real");
    std::filesystem::create_directory_symlink(folder.path() / "real", folder.path() / "link");
    // The mode given at creation is narrowed by the umask, so the chmod that follows is what makes
    // the folder open to everyone.
    std::filesystem::create_directory(folder.path() / "shared");
    ::chmod((folder.path() / "shared").c_str(), 0777);
    folder.write("file", "not a folder");
    for (const char* name : {"link", "shared", "file"}) {
        ClipboardStore store(folder.path() / name);
        std::error_code error;
        EXPECT_FALSE(store.PutText("Jtq - Load Sheet", error)) << name;
        EXPECT_TRUE(error) << name;
        // The old content shows that a failed GetText clears its output, so a caller cannot
        // mistake a stale text for the clipboard's.
        std::string text = "left";
        EXPECT_FALSE(store.GetText(text, error)) << name;
        EXPECT_EQ(text, "");
    }
    // The refusal must come before anything is created: no lock or journal may appear behind the
    // link or in the shared folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "real"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "shared"));
}

// A named pipe, a folder or a link in place of one of the store's files is refused at once and
// named; a pipe used to hold every reader in its open for good. A put renames its text file over
// a pipe there, so the clipboard works again after it.
TEST(ClipboardStore, AFileThatIsNoPlainFileIsRefusedWithoutWaiting) {
    struct Case {
        const char* name;
        const char* kind;
        std::errc refusal;
        // These three say whether GetText, ReadChanges and PutText are expected to succeed with
        // the odd file in place. Where one is false, the call must fail with the refusal code.
        bool getWorks;
        bool readWorks;
        bool putWorks;
    };
    // The rows show which call depends on which file. GetText needs the text file and the lock but
    // not the journal; ReadChanges needs the journal and the lock but not the text file; PutText
    // needs all but an old text file it can rename over. A folder cannot be replaced by that
    // rename, so the put fails there, unlike over a pipe.
    const Case cases[] = {
        {"clipboard.txt", "pipe", std::errc::invalid_argument, false, true, true},
        {"clipboard.journal", "pipe", std::errc::invalid_argument, true, false, false},
        {"clipboard.lock", "pipe", std::errc::invalid_argument, false, false, false},
        {"clipboard.txt", "folder", std::errc::is_a_directory, false, true, false},
        {"clipboard.journal", "link", std::errc::too_many_symbolic_link_levels, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " as a " + c.kind);
        test::TempFolder folder;
        ClipboardStore store(folder.path());
        const std::filesystem::path path = folder.path() / c.name;
        std::unique_ptr<test::NamedPipe> pipe;
        if (std::string(c.kind) == "pipe") {
            pipe = std::make_unique<test::NamedPipe>(path);
        } else if (std::string(c.kind) == "folder") {
            std::filesystem::create_directory(path);
        } else {
            // The link points to an existing plain file, so the refusal is due to the link itself
            // and not to a missing target.
            folder.write("elsewhere", "1\n");
            std::filesystem::create_symlink(folder.path() / "elsewhere", path);
        }
        auto expectOutcome = [&c](bool worked, bool works, const std::error_code& error) {
            EXPECT_EQ(worked, works);
            if (!works) {
                EXPECT_EQ(error, c.refusal) << error.message();
            }
        };
        std::error_code error;
        std::string text;
        // The order matters: the put comes last because a successful one replaces the pipe at
        // clipboard.txt, and the reads before it would then have nothing to refuse.
        expectOutcome(store.GetText(text, error), c.getWorks, error);
        std::vector<ClipboardChange> changes;
        ClipboardCursor cursor;
        expectOutcome(store.ReadChanges(cursor, changes, error), c.readWorks, error);
        expectOutcome(store.PutText("Jtq - Init", error), c.putWorks, error);
        // The refused path is still remembered after the put, even in the row where that put
        // succeeded.
        EXPECT_EQ(store.RefusedFile(), path);
        if (c.putWorks) {
            EXPECT_EQ(Get(store), "Jtq - Init");
        }
        // The calls could also return after a wait, so the pipe is asked whether a reader was held
        // in its open.
        EXPECT_TRUE(pipe == nullptr || !pipe->ReaderWaited());
    }
}

TEST(ClipboardStore, ALockHeldElsewhereForMoreThanASecondFailsThePut) {
    test::TempFolder folder;
    ClipboardStore store(folder.path());
    Put(store, "before");
    // Another process holds the clipboard open.
    const int lock = ::open((folder.path() / "clipboard.lock").c_str(), O_RDWR);
    ASSERT_GE(lock, 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::flock(lock, LOCK_EX);
        ::sleep(600);  // until the test ends it
        ::_exit(0);
    }
    // The pause gives the child time to take the lock before the put is timed.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    std::error_code error;
    EXPECT_FALSE(store.PutText("after", error));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(error, std::errc::timed_out);
    // The put is expected to keep trying for about one second; 950ms leaves some slack for timing,
    // and the upper bound adds the margin for a slow machine.
    EXPECT_GE(waited, std::chrono::milliseconds(950));
    EXPECT_LT(waited, std::chrono::seconds(1) + test::kHangMargin);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(lock);
    EXPECT_EQ(Get(store), "before");
}

TEST(ClipboardStore, EveryChangeByAnyProcessIsNoticedOnThePump) {
    ui::HeadlessHost host;
    test::TempFolder folder;
    ClipboardStore watched(folder.path());
    // The callback counts on this thread while the pump runs, so the counter needs no lock.
    int notices = 0;
    std::error_code error;
    ASSERT_TRUE(watched.Watch([&] { ++notices; }, error)) << error.message();

    // A put by another process.
    const pid_t other = ::fork();
    // The child reports its put through the exit status and leaves by _exit, so it neither runs on
    // into the rest of the test nor calls the exit handlers copied from the parent.
    if (other == 0) {
        ClipboardStore theirs(folder.path());
        std::error_code ignored;
        ::_exit(theirs.PutText("jtq - sheet present", ignored) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(other, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // One put may cause more than one notice, so the tests wait for the count to rise and do not
    // compare it with an exact number.
    EXPECT_TRUE(PumpUntil([&] { return notices >= 1; }));
    EXPECT_EQ(Get(watched), "jtq - sheet present");

    // Our own put and an empty are changes too; nothing else in the folder is.
    const int before = notices;
    Put(watched, "Jtq - Load Sheet");
    EXPECT_TRUE(PumpUntil([&] { return notices > before; }));
    const int afterPut = notices;
    ASSERT_TRUE(watched.Empty(error));
    EXPECT_TRUE(PumpUntil([&] { return notices > afterPut; }));
    const int afterEmpty = notices;
    folder.write("other.txt", "x");
    // There is no event to wait for when nothing should happen, so the pump runs a fixed number of
    // times and the count must stay the same.
    for (int i = 0; i < 20; ++i) {
        ui::PumpWaitingMessages();
    }
    EXPECT_EQ(notices, afterEmpty);

    watched.StopWatching();
    // The put itself still succeeds after StopWatching; only the notice is gone.
    Put(watched, "unheard");
    for (int i = 0; i < 20; ++i) {
        ui::PumpWaitingMessages();
    }
    EXPECT_EQ(notices, afterEmpty);
}

// Reads what was put since the cursor and moves the cursor past it, so a second call without a new
// put returns an empty list. If a vector is passed for ours, one flag per text is appended in the
// same order, without clearing what it held.
std::vector<std::string> Changes(ClipboardStore& store, ClipboardCursor& cursor,
                                 std::vector<bool>* ours = nullptr) {
    std::vector<ClipboardChange> changes;
    std::error_code error;
    EXPECT_TRUE(store.ReadChanges(cursor, changes, error)) << error.message();
    std::vector<std::string> texts;
    for (const ClipboardChange& change : changes) {
        texts.push_back(change.text);
        if (ours != nullptr) {
            ours->push_back(change.ours);
        }
    }
    return texts;
}

TEST(ClipboardStore, EveryPutIsReadOnceAndInOrderHoweverCloseTheyCame) {
    ui::HeadlessHost host;
    test::TempFolder folder;
    ClipboardStore reader(folder.path());
    ClipboardCursor cursor;
    std::error_code error;
    Put(reader, "before the reader began");
    // With false the cursor starts behind the latest put, so "before the reader began" must not
    // show up in the changes below.
    ASSERT_TRUE(reader.CursorAtEnd(cursor, false, error));
    int notices = 0;
    ASSERT_TRUE(reader.Watch([&] { ++notices; }, error));

    // Another process puts two texts a millisecond apart, then a burst of twenty and an empty:
    // the notices may merge, the texts do not.
    const pid_t other = ::fork();
    if (other == 0) {
        ClipboardStore theirs(folder.path());
        std::error_code ignored;
        // The results are chained with &&, so after a failed put the later ones are skipped and
        // the child exits with 1.
        bool ok = theirs.PutText("jtq - sheet present", ignored);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ok = ok && theirs.PutText("jtq - dropped sheet", ignored);
        for (int i = 0; i < 20; ++i) {
            ok = ok && theirs.PutText("burst " + std::to_string(i), ignored);
        }
        ::_exit(ok && theirs.Empty(ignored) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(other, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // One notice is enough to go on, because the child has already ended and its puts are all in
    // the journal.
    EXPECT_TRUE(PumpUntil([&] { return notices >= 1; }));
    std::vector<std::string> expected = {"jtq - sheet present", "jtq - dropped sheet"};
    for (int i = 0; i < 20; ++i) {
        expected.push_back("burst " + std::to_string(i));
    }
    // Emptying is recorded as a change with an empty text, which makes 2 + 20 + 1 = 23 entries.
    expected.push_back("");
    EXPECT_EQ(Changes(reader, cursor), expected);
    EXPECT_EQ(Changes(reader, cursor), std::vector<std::string>{});  // each once

    // A reader tells its own puts from the others'.
    ClipboardStore other2(folder.path());
    Put(reader, "Jtq - Load Sheet");
    Put(other2, "jtq - load sheet received");
    std::vector<bool> ours;
    EXPECT_EQ(Changes(reader, cursor, &ours),
              (std::vector<std::string>{"Jtq - Load Sheet", "jtq - load sheet received"}));
    // Both stores live in this process, so the flag tells store objects apart, not just processes.
    EXPECT_EQ(ours, (std::vector<bool>{true, false}));
    // A reader that begins just before the latest put reads the text that stands.
    ClipboardCursor late;
    // With true the cursor starts one put earlier, so a late reader gets the current text as its
    // first change.
    ASSERT_TRUE(other2.CursorAtEnd(late, true, error));
    EXPECT_EQ(Changes(other2, late), std::vector<std::string>{"jtq - load sheet received"});
}

TEST(ClipboardStore, APutAfterChangesReadsUnderTheSameLockWhatCameBeforeIt) {
    test::TempFolder folder;
    ClipboardStore feeder(folder.path());
    ClipboardStore production(folder.path());
    ClipboardCursor cursor;
    std::error_code error;
    ASSERT_TRUE(feeder.CursorAtEnd(cursor, false, error));
    Put(production, "Jtq - Load Sheet");
    std::vector<ClipboardChange> unread;
    // Reading the unread changes and putting the new text happen under one lock, so no other put
    // can slip in between and be overwritten unseen. The one change returned is the production
    // text; the feeder's own put is not among them.
    ASSERT_TRUE(feeder.PutTextAfterChanges("jtq - ready for next cycle", cursor, unread, error));
    ASSERT_EQ(unread.size(), 1u);
    EXPECT_EQ(unread[0].text, "Jtq - Load Sheet");
    EXPECT_EQ(Get(production), "jtq - ready for next cycle");
    // The cursor stands behind the put itself.
    EXPECT_EQ(Changes(feeder, cursor), std::vector<std::string>{});
}

TEST(ClipboardStore, TheJournalKeepsTheLatestPutsAndBeginsAgainWhenDamaged) {
    test::TempFolder folder;
    ClipboardStore writer(folder.path());
    ClipboardStore reader(folder.path());
    ClipboardCursor cursor;
    std::error_code error;
    ASSERT_TRUE(reader.CursorAtEnd(cursor, false, error));
    // A reader that lags far behind loses the oldest puts, never the newest.
    const size_t puts = ClipboardJournal::kMaxPuts + 6;
    for (size_t i = 0; i < puts; ++i) {
        Put(writer, std::to_string(i));
    }
    std::vector<std::string> texts = Changes(reader, cursor);
    ASSERT_EQ(texts.size(), ClipboardJournal::kMaxPuts);
    EXPECT_EQ(texts.front(), "6");
    EXPECT_EQ(texts.back(), std::to_string(puts - 1));

    // Damage of every kind reads as no change; the next put begins a new journal, which the
    // reader of the old one reads whole.
    const std::string good = test::readFile(folder.path() / "clipboard.journal");
    // In turn: four bytes and nothing more, the last byte missing, the first four bytes changed,
    // three surplus bytes at the end, and a file one byte over the size limit.
    for (const std::string& damaged :
         {std::string("VCJ1"), good.substr(0, good.size() - 1), "XXXX" + good.substr(4),
          good + std::string(3, '\0'), std::string(ClipboardJournal::kMaxFileBytes + 1, 'x')}) {
        folder.write("clipboard.journal", damaged);
        // Changes also expects ReadChanges to succeed, so a damaged journal gives an empty list
        // and not an error.
        EXPECT_EQ(Changes(reader, cursor), std::vector<std::string>{}) << damaged.size();
        EXPECT_EQ(Get(reader), std::to_string(puts - 1));  // the text itself stays readable
    }
    Put(writer, "after the damage");
    // The cursor still comes from the old journal, with a position far into it. It must not be
    // applied to the new one, or this first entry would be skipped.
    EXPECT_EQ(Changes(reader, cursor), std::vector<std::string>{"after the damage"});
}

}  // namespace
