#pragma once

#include "tools/fuzz/Targets.h"

#include <QString>

#include <chrono>

namespace vzt::fuzz {

struct CampaignOptions {
    std::chrono::seconds duration{300};
    /// Where the inputs that broke something go, each with the report of what broke.
    QString findingsDirectory;
    /// Documents to start from, besides the target's own small seeds. Those the target does not take are passed over.
    QStringList seedDirectories;
    quint64 randomSeed = 1;
    qsizetype maximumSize = 256 * 1024;
};

struct CampaignResult {
    quint64 executions = 0;
    int seeds = 0;
    /// Distinct faults, each saved once.
    int findings = 0;
};

/// Feeds a target mutated inputs for the options' duration, in a child process that is started again after each
/// crash, hang or sanitizer report. Each new fault's input is shrunk while it still fails the same way, and saved.
CampaignResult runCampaign(const Target& target, const CampaignOptions& options);

/// Runs one saved input in this process, so that a debugger or the sanitizer's report shows what it does.
void replay(const Target& target, const QByteArray& input);

} // namespace vzt::fuzz
