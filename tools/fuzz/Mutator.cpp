#include "tools/fuzz/Mutator.h"

#include <QtEndian>

namespace vzt::fuzz {

namespace {

constexpr int kMostStackedDamages = 8;
constexpr qsizetype kLongestInsertion = 16;

} // namespace

Mutator::Mutator(QByteArrayList seeds, QByteArrayList dictionary, quint64 seed, qsizetype maximumSize)
    : m_seeds(std::move(seeds))
    , m_dictionary(std::move(dictionary))
    , m_random(seed)
    , m_maximumSize(maximumSize)
{
    if (m_seeds.isEmpty())
        m_seeds.append(QByteArray());
}

qsizetype Mutator::below(qsizetype bound)
{
    return bound <= 1 ? 0 : qsizetype(m_random() % quint64(bound));
}

QByteArray Mutator::next()
{
    QByteArray input = m_seeds.at(below(m_seeds.size()));
    // Mostly few damages, so that most inputs still get past the first checks of a parser.
    const int damages = 1 + int(below(1 + below(kMostStackedDamages)));
    for (int damage = 0; damage < damages; ++damage)
        mutate(input);
    return input;
}

QByteArray Mutator::interestingValue()
{
    static const qint64 values[] = {0, 1, -1, 16, 32, 64, 100, 127, 128, 255, 256, 512, 1000, 1024, 4096, 32767, 32768,
        65535, 65536, INT32_MAX, qint64(INT32_MAX) + 1, INT32_MIN, INT64_MAX, INT64_MIN};
    const qint64 value = values[below(std::size(values))];
    switch (below(4)) {
    case 0: return QByteArray::number(value);
    case 1: return QByteArray(1, char(value));
    case 2: {
        QByteArray bytes(4, Qt::Uninitialized);
        qToBigEndian(qint32(value), bytes.data());
        return bytes;
    }
    default: {
        QByteArray bytes(8, Qt::Uninitialized);
        qToBigEndian(value, bytes.data());
        return bytes;
    }
    }
}

void Mutator::splice(QByteArray& input)
{
    const QByteArray& other = m_seeds.at(below(m_seeds.size()));
    input = input.left(positionIn(input)) + other.mid(positionIn(other));
}

void Mutator::mutate(QByteArray& input)
{
    const auto kind = Kind(below(kKinds));
    const bool empty = input.isEmpty();
    switch (kind) {
    case Kind::FlipBit:
        if (!empty)
            input[below(input.size())] ^= char(1 << below(8));
        break;
    case Kind::SetByte:
        if (!empty)
            input[below(input.size())] = char(below(256));
        break;
    case Kind::InsertBytes: {
        QByteArray bytes(1 + below(kLongestInsertion), Qt::Uninitialized);
        const char fill = char(below(256));
        for (char& byte : bytes)
            byte = below(2) ? fill : char(below(256));
        input.insert(positionIn(input), bytes);
        break;
    }
    case Kind::EraseBytes:
        if (!empty) {
            const qsizetype from = below(input.size());
            input.remove(from, 1 + below(std::min(input.size() - from, qsizetype(64))));
        }
        break;
    case Kind::DuplicateRange:
        if (!empty) {
            const qsizetype from = below(input.size());
            input.insert(positionIn(input), input.mid(from, 1 + below(256)));
        }
        break;
    case Kind::InterestingValue: {
        const QByteArray value = interestingValue();
        const qsizetype at = positionIn(input);
        // Overwrite in place as often as put in, so that lengths and counts in binary formats change too.
        if (below(2))
            input.replace(at, value.size(), value);
        else
            input.insert(at, value);
        break;
    }
    case Kind::InsertToken:
        if (!m_dictionary.isEmpty())
            input.insert(positionIn(input), m_dictionary.at(below(m_dictionary.size())));
        break;
    case Kind::Splice: splice(input); break;
    }
    if (input.size() > m_maximumSize)
        input.truncate(m_maximumSize);
}

} // namespace vzt::fuzz
