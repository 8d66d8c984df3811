// usage: vztnews-tether PARENT PROGRAM [ARGUMENT...]
//
// Runs a program that a test starts, tied to the test's process, whose id is PARENT: when that process ends, however it
// ends, a kill that it cannot catch included, the program ends too, and so does everything that the program started,
// daemons that left its process group or session among them. They ended with it too when the program ends by itself.
// The tether ends as the program did: with its exit status, or by the same signal.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

/// What the processes have to tidy up, such as a display server's lock file, before they are killed.
constexpr auto kGrace = std::chrono::seconds(2);
/// How long killing may go on: a process stuck in the kernel cannot be waited for.
constexpr auto kKillingLimit = std::chrono::seconds(5);
constexpr auto kPause = std::chrono::milliseconds(10);

/// Every live process below this one. Orphans come to the tether, so this is all that the program started.
std::vector<pid_t> descendants()
{
    std::multimap<pid_t, pid_t> children;
    if (DIR* folder = opendir("/proc")) {
        while (const dirent* entry = readdir(folder)) {
            const pid_t process = pid_t(std::atoi(entry->d_name));
            std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
            std::string text;
            if (process <= 0 || !std::getline(stat, text))
                continue;
            // The state and the parent follow the name, which is in brackets and may hold anything.
            const std::size_t close = text.rfind(')');
            if (close == std::string::npos || close + 4 > text.size())
                continue;
            const char state = text[close + 2];
            if (state != 'Z' && state != 'X')
                children.emplace(pid_t(std::atoi(text.c_str() + close + 4)), process);
        }
        closedir(folder);
    }
    std::vector<pid_t> found;
    std::vector<pid_t> next{getpid()};
    while (!next.empty()) {
        const pid_t parent = next.back();
        next.pop_back();
        const auto [first, last] = children.equal_range(parent);
        for (auto child = first; child != last; ++child) {
            found.push_back(child->second);
            next.push_back(child->second);
        }
    }
    return found;
}

bool signalAll(int signal)
{
    const std::vector<pid_t> all = descendants();
    for (const pid_t process : all)
        kill(process, signal);
    return !all.empty();
}

struct Program {
    pid_t id = 0;
    int status = 0;
    bool hasEnded = false;

    /// Takes the status of every child that has ended, the program's among them.
    void reap()
    {
        int status = 0;
        pid_t child = 0;
        while ((child = waitpid(-1, &status, WNOHANG)) > 0) {
            if (child == id) {
                this->status = status;
                hasEnded = true;
            }
        }
    }

    /// Asks everything that is left to end, and kills what has not after the grace.
    void endEverything()
    {
        signalAll(SIGTERM);
        for (const auto grace = Clock::now() + kGrace; Clock::now() < grace; std::this_thread::sleep_for(kPause)) {
            reap();
            if (descendants().empty())
                break;
        }
        for (const auto limit = Clock::now() + kKillingLimit; signalAll(SIGKILL) && Clock::now() < limit;) {
            std::this_thread::sleep_for(kPause);
            reap();
        }
        reap();
    }

    [[noreturn]] void endAsItDid() const
    {
        if (hasEnded && WIFSIGNALED(status)) {
            const int signal = WTERMSIG(status);
            std::signal(signal, SIG_DFL);
            sigset_t only;
            sigemptyset(&only);
            sigaddset(&only, signal);
            sigprocmask(SIG_UNBLOCK, &only, nullptr);
            raise(signal);
        }
        std::exit(hasEnded && WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PARENT PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    // Told when the thread that started the tether ends, and the test's main thread starts it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != pid_t(std::atoi(argv[1])))
        return EXIT_FAILURE;
    prctl(PR_SET_CHILD_SUBREAPER, 1);

    sigset_t watched;
    sigset_t original;
    sigemptyset(&watched);
    // Ignored ones would never come, and the program is to take them as a program usually does.
    for (const int signal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) {
        std::signal(signal, SIG_DFL);
        sigaddset(&watched, signal);
    }
    sigprocmask(SIG_BLOCK, &watched, &original);

    Program program;
    program.id = fork();
    if (program.id == 0) {
        sigprocmask(SIG_SETMASK, &original, nullptr);
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    if (program.id < 0)
        return 127;

    // Until the program ends, or the tether is told to end.
    for (int signal = SIGCHLD; signal == SIGCHLD && !program.hasEnded;) {
        sigwait(&watched, &signal);
        program.reap();
    }
    program.endEverything();
    program.endAsItDid();
}
