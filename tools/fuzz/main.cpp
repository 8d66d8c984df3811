/*
 * Parses the fuzzer's command line and runs one of four modes: list the targets, write stored
 * seeds, replay one file, or run a campaign on one target. The first three are chosen by the first
 * argument and leave `main` early, so what remains is a target's name with its options. Bad usage
 * ends in `refuse` with exit status 2, while 1 means that a campaign had findings or that no
 * stored file was written.
 */
#include "tools/fuzz/Campaign.h"
#include "tools/fuzz/StoredSeeds.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

using namespace vzt::fuzz;

namespace {

[[noreturn]] void refuse(const char* complaint)
{
    std::fprintf(stderr, "vztnews-fuzz: %s\n", complaint);
    std::fputs(R"(usage: vztnews-fuzz TARGET [--seconds N] [--findings DIR] [--seeds DIR]... [--random-seed N]
       vztnews-fuzz --replay TARGET FILE
       vztnews-fuzz --list
       vztnews-fuzz --write-seeds DIR
Feeds TARGET damaged documents for N seconds (300), and keeps what crashes it, hangs it or trips a sanitizer.
--write-seeds makes DIR/stored: archives and cache files that the application's own writers make of the documents
in DIR.
)",
        stderr);
    std::exit(2);
}

// Has no null result: an unknown name ends the process in `refuse`, so callers may use the
// reference at once.
const Target& targetOrRefuse(const char* name)
{
    const Target* target = targetNamed(QString::fromLocal8Bit(name));
    if (!target)
        refuse("there is no such target; --list names them");
    return *target;
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList arguments = [&] {
        QStringList list;
        for (int index = 1; index < argc; ++index)
            list.append(QString::fromLocal8Bit(argv[index]));
        return list;
    }();
    if (arguments.value(0) == "--list") {
        for (const Target& target : targets())
            std::printf("%-10s %s\n", qUtf8Printable(target.name), qUtf8Printable(target.description));
        return 0;
    }
    if (arguments.value(0) == "--write-seeds") {
        if (arguments.size() != 2)
            refuse("--write-seeds takes a folder");
        // A Qt application goes on referring to argc and argv, so both are static and outlive the
        // call. The mode's own arguments are left out.
        static char name[] = "vztnews-fuzz";
        static char* programArguments[] = {name, nullptr};
        static int count = 1;
        prepareProcess(count, programArguments);
        const int written = writeStoredSeeds(arguments[1], arguments[1] + "/stored");
        std::fprintf(stderr, "%d stored files written\n", written);
        // `_exit` skips the flushing that `exit` does, so buffered output has to go out first.
        std::fflush(nullptr);
        _exit(written ? 0 : 1);
    }
    if (arguments.value(0) == "--replay") {
        if (arguments.size() != 3)
            refuse("--replay takes a target and a file");
        QFile file(arguments[2]);
        if (!file.open(QIODevice::ReadOnly))
            refuse("the file cannot be read");
        // `arguments` starts after the program's name, so `arguments[1]` and `argv[2]` are the
        // same word.
        replay(targetOrRefuse(argv[2]), file.readAll());
        std::puts("read without fault");
        std::fflush(stdout);
        _exit(0);
    }
    if (arguments.isEmpty() || arguments[0].startsWith('-'))
        refuse("name a target");

    const Target& target = targetOrRefuse(argv[1]);
    CampaignOptions options{.findingsDirectory = QStringLiteral("fuzz-findings")};
    // Options come in pairs of name and value: in `TARGET --seconds 60 --seeds a` the pairs start
    // at 1 and 3. `value` gives an empty string past the end, so a trailing name is refused.
    for (int index = 1; index < arguments.size(); index += 2) {
        const QString value = arguments.value(index + 1);
        if (value.isEmpty())
            refuse("an option lacks its value");
        if (arguments[index] == "--seconds")
            options.duration = std::chrono::seconds(value.toLongLong());
        else if (arguments[index] == "--findings")
            options.findingsDirectory = value;
        else if (arguments[index] == "--seeds")
            options.seedDirectories.append(value);
        else if (arguments[index] == "--random-seed")
            options.randomSeed = value.toULongLong();
        else
            refuse("unknown option");
    }

    const CampaignResult result = runCampaign(target, options);
    std::printf("%s: %lld s, %llu executions from %d seeds, %d findings\n", qUtf8Printable(target.name),
        qlonglong(options.duration.count()), qulonglong(result.executions), result.seeds, result.findings);
    return result.findings ? 1 : 0;
}
