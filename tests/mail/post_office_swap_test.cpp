// The other player shares the post office folder and can write in every
// mailbox of it, so he can swap a folder of Bob's mailbox (the mailbox
// itself, its new/, cur/ or tmp/) with a link to another folder of the
// victim's, again and again, hoping that a pass or a delivery checks the
// real folder and then works through the link. Whatever the timing, no
// file outside the post office is opened, created or deleted, and what the
// swap does not disturb goes on as ever.
#include "platform/mail_maildir.h"
#include "platform/mail_post_office.h"
#include "tests/mail/transport_scenario.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace MailTesting {
namespace {

// Every event of the folders watched: an open, a listing, a read, a file
// made, changed or removed.
class FolderWatch {
public:
    explicit FolderWatch(const std::vector<fs::path>& folders) : fd_(inotify_init1(IN_NONBLOCK))
    {
        for (const fs::path& folder : folders)
            watched_[inotify_add_watch(fd_, folder.c_str(), IN_ALL_EVENTS)] = folder;
    }
    ~FolderWatch() { close(fd_); }
    bool Ready() const { return fd_ >= 0 && watched_.count(-1) == 0; }

    // What happened since the watch began, one line an event.
    std::vector<std::string> Events()
    {
        std::vector<std::string> events;
        alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                char mask[16];
                std::snprintf(mask, sizeof mask, "%#x", event->mask);
                events.push_back((watched_[event->wd] / (event->len ? event->name : "")).string() + " "
                                 + mask);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return events;
    }

private:
    int fd_;
    std::map<int, fs::path> watched_;
};

// The other player's script: exchanges the folder `name` in `parent` with
// the link `name`.swap beside it, as fast as it can, each exchange atomic
// so that the name is never missing.
class Swapper {
public:
    Swapper(const fs::path& parent, const std::string& name)
        : parent_(open(parent.c_str(), O_RDONLY | O_DIRECTORY)), name_(name), link_(name + ".swap")
    {
        thread_ = std::thread([this] {
            while (!stop_) {
                if (renameat2(parent_, name_.c_str(), parent_, link_.c_str(), RENAME_EXCHANGE) == 0)
                    ++swaps_;
            }
        });
    }
    // Stops, leaving the folder at its name and the link beside it.
    long Stop()
    {
        stop_ = true;
        thread_.join();
        if (swaps_ % 2 == 1)
            renameat2(parent_, name_.c_str(), parent_, link_.c_str(), RENAME_EXCHANGE);
        close(parent_);
        return swaps_;
    }

private:
    int parent_;
    std::string name_;
    std::string link_;
    std::atomic<bool> stop_{false};
    std::atomic<long> swaps_{0};
    std::thread thread_;
};

// A file of the victim's own, named as the mail the other player renamed.
void WriteOwnFile(const fs::path& file)
{
    std::ofstream(file, std::ios::binary) << "The victim's own file.\n";
}

std::string Content(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether `name` is a file in the folder held by `folder`.
bool FileIn(int folder, const std::string& name)
{
    struct stat info { };
    return fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

// Puts `text` into the folder held by `folder` as `name`, as the other
// player renamed an honest mail.
bool PlaceIn(int folder, const std::string& name, const std::string& text)
{
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0660);
    if (fd < 0)
        return false;
    const bool whole = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(fd) == 0 && whole;
}

// At least this many passes or sends, and more until the swaps have both
// disturbed one and left one alone (however the threads are scheduled),
// up to ten times as many.
constexpr int Passes = 300;
constexpr int MostPasses = 10 * Passes;

class SwappedPostOffice : public TransportScenario {
protected:
    fs::path PostOffice() const { return BobsBox().parent_path(); }
    fs::path BobsBox() const
    {
        return dynamic_cast<MailSupport::PostOfficeMailService&>(*bob->mail)
            .MaildirOf(world->Address(1));
    }

    // Alice's first move of game 1, as a mail in Bob's mailbox.
    std::string HonestMail()
    {
        alice->Store(NewMailGame(1, world->Name(1), world->Address(1), Datestamp),
                     {Move(1, "5254", "e4", "Good luck")});
        return MailSupport::Maildir::Compose({world->Name(0), world->Address(0), world->Name(1),
                                              world->Address(1), "Marrowdale : e4, Good luck",
                                              AlicesMoveText()});
    }

    // A folder of `who`'s outside the post office holding a file named
    // `file`; with a maildir's three folders, the file in new/, when
    // `maildir`. The folders to watch into *watched.
    static fs::path Elsewhere(Player& who, const std::string& file, bool maildir,
                              std::vector<fs::path>* watched)
    {
        const fs::path folder = who.temp.Path() / "elsewhere";
        fs::create_directory(folder);
        watched->push_back(folder);
        if (maildir)
            for (const char* sub : {"tmp", "new", "cur"}) {
                fs::create_directory(folder / sub);
                watched->push_back(folder / sub);
            }
        WriteOwnFile((maildir ? folder / "new" : folder) / file);
        return folder;
    }

    // Bob's program makes its passes, each over one honest mail named
    // `mail` in the real folder, while `swapped` ("new", "cur", or "" for
    // the mailbox itself) is swapped with a link to a folder of Bob's that
    // holds a file of that name. A pass either meets the link and is
    // refused, or works wholly in the real folder.
    void SwapDuringPasses(const std::string& swapped, const std::string& mail)
    {
        const bool wholeMailbox = swapped.empty();
        std::string error;
        ASSERT_TRUE(MailSupport::Maildir::Ensure(BobsBox(), error)) << error;
        const std::string text = HonestMail();

        std::vector<fs::path> watched;
        const fs::path elsewhere = Elsewhere(*bob, mail, wholeMailbox, &watched);
        const fs::path ownFile = (wholeMailbox ? elsewhere / "new" : elsewhere) / mail;
        const fs::path parent = wholeMailbox ? PostOffice() : BobsBox();
        const std::string name = wholeMailbox ? BobsBox().filename().string() : swapped;
        fs::create_directory_symlink(elsewhere, parent / (name + ".swap"));
        // The real folder the mail is put into, held: the swaps do not
        // move it out of the test's reach.
        const fs::path mailFolder = BobsBox() / (wholeMailbox ? "new" : swapped);
        const int real = open(mailFolder.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(real, 0);

        FolderWatch watch(watched);
        ASSERT_TRUE(watch.Ready());
        int stored = 0;
        int refused = 0;
        Swapper swapper(parent, name);
        for (int pass = 0; pass < MostPasses && (pass < Passes || !stored || !refused); ++pass) {
            if (!FileIn(real, mail)) {
                ASSERT_TRUE(PlaceIn(real, mail, text)) << std::strerror(errno);
            }
            // The program's start: signed on afresh, every mail.
            MailSupport::ConnectAndRetrieve(bob->transport, false, false, true);
            // The mail is deleted only once stored.
            ++(FileIn(real, mail) ? refused : stored);
        }
        const long swaps = swapper.Stop();

        EXPECT_EQ(watch.Events(), std::vector<std::string>()) << "nothing outside is even opened";
        EXPECT_EQ(Content(ownFile), "The victim's own file.\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(ownFile.parent_path()), fs::directory_iterator()),
                  1);
        std::cout << swaps << " swaps; of " << stored + refused << " passes " << stored
                  << " stored the mail, " << refused << " met the link\n";
        EXPECT_GT(swaps, Passes);
        EXPECT_GT(stored, 0);
        EXPECT_GT(refused, 0) << "the swaps raced the passes";
        // Never read as a mail, a file of Bob's is never told as a broken one.
        EXPECT_TRUE(bob->sink.calls.empty()) << bob->sink.calls.front().text;
        ASSERT_EQ(bob->Games().size(), 2u);
        EXPECT_EQ(bob->Moves(2), (MoveList{Move(1, "5254", "e4", "Good luck")}));

        // Left alone, the mailbox serves at once.
        if (!FileIn(real, mail)) {
            ASSERT_TRUE(PlaceIn(real, mail, text));
        }
        close(real);
        MailSupport::ConnectAndRetrieve(bob->transport, false, false, true);
        EXPECT_FALSE(bob->state.MailOffline);
        EXPECT_FALSE(fs::exists(mailFolder / mail));
    }

    // Alice sends her move again and again while Bob swaps his `swapped`
    // ("tmp" or "new") with a link to a folder of Alice's: delivery writes
    // under tmp/ and then names the mail in new/, both in folders that the
    // recipient can change under the sender.
    void SwapDuringDelivery(const std::string& swapped)
    {
        std::string error;
        ASSERT_TRUE(MailSupport::Maildir::Ensure(BobsBox(), error)) << error;
        HonestMail();
        MailSupport::SignOn(alice->transport, false);
        ASSERT_FALSE(alice->state.MailOffline);

        std::vector<fs::path> watched;
        const fs::path elsewhere = Elsewhere(*alice, "Mdgdb.dat", false, &watched);
        fs::create_directory_symlink(elsewhere, BobsBox() / (swapped + ".swap"));
        const int arrivals = open((BobsBox() / "new").c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(arrivals, 0);

        FolderWatch watch(watched);
        ASSERT_TRUE(watch.Ready());
        int sent = 0;
        int sends = 0;
        Swapper swapper(BobsBox(), swapped);
        for (; sends < MostPasses && (sends < Passes || !sent || sent == sends); ++sends)
            sent += MailSupport::SendMoveMail(alice->transport, 1) ? 1 : 0;
        const long swaps = swapper.Stop();

        EXPECT_EQ(watch.Events(), std::vector<std::string>()) << "nothing is made or opened there";
        EXPECT_EQ(Content(elsewhere / "Mdgdb.dat"), "The victim's own file.\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
        std::cout << swaps << " swaps; of " << sends << " sends " << sent << " delivered\n";
        EXPECT_GT(swaps, Passes);
        EXPECT_GT(sent, 0);
        EXPECT_LT(sent, sends) << "the swaps raced the deliveries";
        // Every send that succeeded is one mail in Bob's real new/, and
        // nothing is left under tmp/.
        EXPECT_EQ(MailSupport::Maildir::Scan(BobsBox()).size(), static_cast<std::size_t>(sent));
        close(arrivals);
        EXPECT_TRUE(fs::is_empty(BobsBox() / "tmp"));
        // A refused send is told as any failed send is.
        EXPECT_EQ(alice->sink.calls.size(), static_cast<std::size_t>(sends - sent));
    }
};

TEST_P(SwappedPostOffice, NewSwappedWithALinkDuringPasses)
{
    SwapDuringPasses("new", "victim.txt");
}

TEST_P(SwappedPostOffice, CurSwappedWithALinkDuringPasses)
{
    SwapDuringPasses("cur", "victim.txt:2,");
}

TEST_P(SwappedPostOffice, TheMailboxSwappedWithALinkDuringPasses)
{
    SwapDuringPasses("", "victim.txt");
}

TEST_P(SwappedPostOffice, TmpSwappedWithALinkDuringDelivery)
{
    SwapDuringDelivery("tmp");
}

TEST_P(SwappedPostOffice, NewSwappedWithALinkDuringDelivery)
{
    SwapDuringDelivery("new");
}

INSTANTIATE_TEST_SUITE_P(Local, SwappedPostOffice, ::testing::Values(PostOfficeWorld()), WorldName);

} // namespace
} // namespace MailTesting
