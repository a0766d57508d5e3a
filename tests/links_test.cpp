/*
 * Checks which URLs may be opened and how an accepted one reaches an external program. The first
 * tests put a table of URLs through isOpenableUrl and one string through printableUrl, with no
 * process involved. The process tests write a small shell script into a fresh temporary folder,
 * give its path to XdgOpenLinks and read the record the script leaves there. Child processes
 * belong to the whole test program, so the fixture waits for leftovers before and after each test;
 * only then does a check for remaining children speak for the current test alone.
 */
#include "platform/links/fake_links.h"
#include "platform/links/url_policy.h"
#include "platform/links/xdg_open_links.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <ostream>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tessera {
namespace {

namespace fs = std::filesystem;
using testing::waitUntil;

struct UrlCase {
    const char* url;
    bool openable;

    // GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it
    // the struct would be shown as raw bytes, pointer value included.
    friend void PrintTo(const UrlCase& self, std::ostream* out) { *out << '"' << self.url << '"'; }
};

class UrlPolicy : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlPolicy, OpensOnlyWebPagesAndFiles) { EXPECT_EQ(isOpenableUrl(GetParam().url), GetParam().openable); }

// The scheme is matched without regard to case, so HTTPS passes, but as a whole, so httpx fails
// although it starts with http. It must also stand at the very start, which rules out the leading
// dash. A good scheme is not enough either: the last two URLs fail for a newline and an escape
// character further on.
INSTANTIATE_TEST_SUITE_P(
    Urls, UrlPolicy,
    ::testing::Values(UrlCase{"https://example.com/walkthrough", true}, UrlCase{"http://example.com", true},
                      UrlCase{"HTTPS://example.com", true}, UrlCase{"file:///home/player/notes.html", true},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{"mailto:someone@example.com", false},
                      UrlCase{"ftp://example.com", false}, UrlCase{"httpx://example.com", false},
                      UrlCase{"-https://example.com", false}, UrlCase{"--help", false}, UrlCase{"/etc/passwd", false},
                      UrlCase{"", false}, UrlCase{"https://example.com/\n--new-window", false},
                      UrlCase{"https://example.com/\x1b[2J", false}));

// One question mark replaces each control character, so the length stays at seven: the escape and
// the newline change, while the printable rest of the sequence, [2J, is kept.
TEST(UrlPolicy, PrintableUrlHidesControlCharacters) { EXPECT_EQ(printableUrl("a\x1b[2J\nb"), "a?[2J?b"); }

// A stand-in for xdg-open that writes its process id, its argument count and
// each argument in brackets to a file, then exits.
class StandInOpener : public ::testing::Test {
protected:
    void SetUp() override {
        reapEveryChild();
        std::string pattern = (fs::temp_directory_path() / "tessera-links-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
        // real folder name can be copied to dir_ only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The stream is a temporary and closes at the end of this statement, which matters because
        // Linux refuses to execute a file that is still open for writing. The script writes to a
        // .tmp name and then renames it, so a test that sees the record file sees all of it.
        std::ofstream(program()) << "#!/bin/sh\n"
                                    "out='"
                                 << record().string()
                                 << "'\n"
                                    "{ echo $$; echo $#; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; }"
                                    " > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
        // A file made by ofstream has no execute permission, and the script could not be started
        // without it.
        fs::permissions(program(), fs::perms::owner_all);
    }
    void TearDown() override {
        reapEveryChild();
        fs::remove_all(dir_);
    }

    // Stand-ins from earlier tests exit at once; waiting for them here leaves
    // this test's children the only ones.
    static void reapEveryChild() {
        // Blocks until a child exits, then tries again; with no children left waitpid returns -1
        // and the loop ends.
        while (::waitpid(-1, nullptr, 0) > 0) {}
    }

    // With WNOHANG waitpid returns 0 while children run, a pid when it has just collected a
    // finished one, and -1 with ECHILD when there are none. An uncollected finished child
    // therefore still counts as a child here, though asking also collects it.
    static bool hasChildren() { return ::waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD; }

    fs::path program() const { return dir_ / "opener"; }
    fs::path record() const { return dir_ / "record"; }

    // The stand-in's record once it has run: pid, then argument count and arguments.
    std::string waitForRecord() const {
        // On a timeout the result is an empty string, which callers check before they take the
        // record apart.
        if (!waitUntil([this] { return fs::exists(record()); })) return {};
        std::ifstream in(record());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // stol stops at the newline after the pid, so "4242\n1\n[x]\n" gives 4242. It throws on an
    // empty record, so check for that first.
    static pid_t pidOf(const std::string& record) { return static_cast<pid_t>(std::stol(record)); }
    static std::string argumentsOf(const std::string& record) { return record.substr(record.find('\n') + 1); }

    fs::path dir_;
};

class HostileUrl : public StandInOpener, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostileUrl, ReachesTheProgramAsOneLiteralArgument) {
    XdgOpenLinks links(program().string());
    links.open(GetParam());
    const auto record = waitForRecord();
    ASSERT_FALSE(record.empty()) << "the stand-in did not run";
    // Both the count and the text matter: a split at spaces would raise the count above 1, and a
    // shell in between would expand $(id) or $HOME before the brackets are printed.
    EXPECT_EQ(argumentsOf(record), "1\n[" + std::string(GetParam()) + "]\n");
}

INSTANTIATE_TEST_SUITE_P(Urls, HostileUrl,
                         ::testing::Values("https://example.com/?q=; rm -rf ~", "https://example.com/$(id)`id`",
                                           "https://example.com/a b \"quoted\" 'single' \\ | & > x",
                                           "file:///tmp/$HOME/*"));

TEST_F(StandInOpener, FinishedChildIsReapedAtTheNextCall) {
    XdgOpenLinks links(program().string());
    links.open("https://example.com");
    const auto record = waitForRecord();
    ASSERT_FALSE(record.empty());
    const pid_t child = pidOf(record);
    siginfo_t info{};
    // The record appears before the script has exited, so the test has to wait for the exit
    // itself. WNOWAIT leaves the finished child uncollected, for the next open() to find. With
    // WNOHANG the call also succeeds while the child still runs, hence the comparison with si_pid.
    ASSERT_TRUE(waitUntil([&] {
        info = {};
        return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == child;
    }));
    // A refused URL starts no new process, so any child found afterwards could only be the first
    // one, left uncollected by this call.
    links.open("mailto:refused@example.com");
    EXPECT_FALSE(hasChildren());
}

TEST_F(StandInOpener, RefusedSchemeIsLoggedAndNotStarted) {
    XdgOpenLinks links(program().string());
    ::testing::internal::CaptureStderr();
    links.open("javascript:alert(1)");
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("refused"), std::string::npos) << log;
    EXPECT_NE(log.find("javascript:alert(1)"), std::string::npos) << log;
    EXPECT_FALSE(hasChildren());
}

TEST_F(StandInOpener, MissingProgramIsLoggedAndLaterLinksStillOpen) {
    XdgOpenLinks missing((dir_ / "no-such-opener").string());
    ::testing::internal::CaptureStderr();
    missing.open("https://example.com");
    const auto log = ::testing::internal::GetCapturedStderr();
    // The log is taken as soon as open() returns, so the failed start has to be reported within
    // the call and not at some later one.
    EXPECT_NE(log.find("could not start"), std::string::npos) << log;

    XdgOpenLinks links(program().string());
    links.open("https://example.com/after");
    EXPECT_EQ(argumentsOf(waitForRecord()), "1\n[https://example.com/after]\n");
}

TEST(FakeLinks, RecordsEveryUrlInOrder) {
    FakeLinks links;
    links.open("https://example.com/walkthrough");
    links.open("javascript:alert(1)");
    // The fake applies no URL policy: it records even the javascript URL that XdgOpenLinks
    // refuses.
    EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://example.com/walkthrough", "javascript:alert(1)"}));
}

}  // namespace
}  // namespace tessera
