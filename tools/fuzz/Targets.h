#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <functional>
#include <vector>

namespace vzt::fuzz {

/// One reader of outside bytes, and what a fuzzer needs to feed it well.
struct Target {
    QString name;
    QString description;
    /// Reads the bytes as the application would, and drops the result. It must not keep state between calls.
    std::function<void(const QByteArray&)> read;
    /// Words of the format, which a mutation may put anywhere.
    QByteArrayList dictionary;
    /// Small documents that reach the corners which the newsroom's documents do not.
    QByteArrayList seeds;
    /// Whether a document the newsroom serves, by its start, belongs to this target.
    std::function<bool(const QByteArray&)> takesSeed;
};

const std::vector<Target>& targets();
const Target* targetNamed(const QString& name);

/// What every target needs before its first input: a headless application with a home of its own, and then
/// `prepareTargets`.
void prepareProcess(int& argc, char** argv);
/// A signed-in radio account, for a process that has its application and home already.
void prepareTargets();

} // namespace vzt::fuzz
