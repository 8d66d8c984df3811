#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vzt {

/// A URL that keeps its text byte for byte, because cache keys and signatures depend on it.
///
/// Text that is empty or holds a character that needs escaping (a blank, a lone "%", anything outside ASCII) makes no
/// URL: the value is then invalid and all its parts are empty. Parts stay escaped unless they say otherwise.
class Url {
public:
    Url() = default;
    explicit Url(const QString& text);
    static Url fromLocalFile(const QString& path);

    bool isValid() const { return !m_text.isEmpty(); }
    explicit operator bool() const { return isValid(); }
    const QString& toString() const { return m_text; }

    /// As written: compare it without regard to case.
    QString scheme() const;
    QString host() const;
    std::optional<int> port() const;
    /// Decoded, and without a trailing slash unless it is the root.
    QString path() const;
    QString encodedPath() const;
    /// The decoded segments of the path, without empty ones.
    QStringList pathSegments() const;
    QString lastPathComponent() const;
    QString pathExtension() const;
    std::optional<QString> query() const;
    /// The first decoded value of a query parameter.
    std::optional<QString> queryValue(const QString& name) const;
    std::optional<QString> fragment() const;

    /// Whether it is an http or https address with a host.
    bool isWeb() const;
    bool isLocalFile() const;
    /// `reference` read relative to this URL.
    Url resolved(const QString& reference) const;

    bool operator==(const Url&) const = default;

private:
    QString m_text;
};

inline size_t qHash(const Url& url, size_t seed = 0)
{
    return qHash(url.toString(), seed);
}

/// Escapes what may not stand in a URL, as UTF-8. Reserved characters and valid %XX are left alone, so escaping twice
/// changes nothing. The characters in `alsoEscape` are escaped as well.
QString percentEscape(const QString& text, const QString& alsoEscape = {});
/// Nothing when an escape is malformed or the result is not UTF-8. "+" stays "+".
std::optional<QString> percentUnescape(const QString& text);

} // namespace vzt
