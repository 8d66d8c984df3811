#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <random>

namespace vzt::fuzz {

/// Makes new inputs from seeds by stacking small damages: flipped bits, bytes put in or taken out, boundary numbers,
/// words from the format's own vocabulary, and the halves of two seeds joined. The same seed number gives the same
/// inputs, so a run can be repeated.
class Mutator {
public:
    Mutator(QByteArrayList seeds, QByteArrayList dictionary, quint64 seed, qsizetype maximumSize);

    QByteArray next();
    /// One damage of a random kind, never growing `input` past the maximum size.
    void mutate(QByteArray& input);

    const QByteArrayList& seeds() const { return m_seeds; }

private:
    enum class Kind {
        FlipBit,
        SetByte,
        InsertBytes,
        EraseBytes,
        DuplicateRange,
        InterestingValue,
        InsertToken,
        Splice
    };
    static constexpr int kKinds = 8;

    qsizetype below(qsizetype bound);
    qsizetype positionIn(const QByteArray& input) { return below(input.size() + 1); }
    QByteArray interestingValue();
    void splice(QByteArray& input);

    QByteArrayList m_seeds;
    QByteArrayList m_dictionary;
    std::mt19937_64 m_random;
    qsizetype m_maximumSize;
};

} // namespace vzt::fuzz
