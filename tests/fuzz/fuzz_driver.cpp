#include "fuzz_driver.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>

namespace korvi::test::fuzz {

namespace {

// Values that readers of amounts, quantities and texts tend to get wrong.
const char *const kTokens[] = {
    "9223372036854775807", "-9223372036854775808", "9223372036854775808", "18446744073709551615",
    "1e309", "-1e309", "1e-400", "0.5", "-0", "-1", "0", "1e18", "null", "true", "\"\"", "[]", "{}",
    "\"\\ud800\"", "\"\\u0000\"", "\"é\"", "\"\xc3\"", "\"\xff\xfe\"", "\"\xed\xa0\x80\"", ",", ":", "\"", "[", "{",
};

class Mutator
{
public:
    explicit Mutator(quint64 seed)
        : m_random(seed)
    {
    }

    QByteArray mutate(QByteArray input)
    {
        const int steps = 1 + int(below(4));
        for (int i = 0; i < steps; ++i)
            step(input);
        return input;
    }

    std::size_t below(std::size_t bound) { return bound == 0 ? 0 : std::size_t(m_random() % bound); }

private:
    void step(QByteArray &input)
    {
        const qsizetype at = qsizetype(below(std::size_t(input.size()) + 1));
        switch (below(8)) {
        case 0: // flip a byte
            if (!input.isEmpty())
                input[at % input.size()] = char(m_random());
            break;
        case 1: // cut a span
            input.remove(at, qsizetype(below(16)));
            break;
        case 2: // repeat a span
            input.insert(at, input.mid(at, qsizetype(below(32))));
            break;
        case 3: // swap a number or a token for an extreme value
            replaceToken(input, at);
            break;
        case 4: // insert a token
            input.insert(at, kTokens[below(std::size(kTokens))]);
            break;
        case 5: { // wrap a value in deep nesting
            const qsizetype levels = below(2) ? qsizetype(below(100)) : qsizetype(20000 + below(100000));
            const bool array = below(2);
            input.insert(at, QByteArray(array ? "[" : "{\"k\":").repeated(levels) + "1"
                                 + QByteArray(levels, array ? ']' : '}'));
            break;
        }
        case 6: // negate a number
            input.insert(at, '-');
            break;
        default: // splice in a part of the input elsewhere
            input.insert(qsizetype(below(std::size_t(input.size()) + 1)), input.mid(at, qsizetype(below(64))));
            break;
        }
    }

    void replaceToken(QByteArray &input, qsizetype at)
    {
        // The run of digits (or of a word) around `at`, replaced by one of the tokens.
        qsizetype begin = at;
        while (begin > 0 && std::isalnum(static_cast<unsigned char>(input[begin - 1])))
            --begin;
        qsizetype end = at;
        while (end < input.size() && std::isalnum(static_cast<unsigned char>(input[end])))
            ++end;
        input.replace(begin, end - begin, kTokens[below(std::size(kTokens))]);
    }

    std::mt19937_64 m_random;
};

QByteArray escaped(const QByteArray &input)
{
    // Long inputs (deep nesting) are shown by their start and their size.
    QByteArray shown = input.left(2000).toPercentEncoding(" {}[]:,\"-+.");
    if (input.size() > 2000)
        shown += "... (" + QByteArray::number(input.size()) + " bytes)";
    return shown;
}

} // namespace

void require(bool holds, const std::string &what)
{
    if (!holds)
        throw FuzzFailure(what);
}

int runFuzz(int argc, char **argv, const QList<QByteArray> &seeds,
            const std::function<void(const QByteArray &input)> &check)
{
    long long iterations = 2000;
    quint64 seed = 20240501;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--iterations") == 0)
            iterations = std::atoll(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    Mutator mutator(seed);
    // The seeds themselves first, then mutations of them, and at times of the previous
    // input, so that damage accumulates.
    QByteArray previous;
    for (long long i = 0; i < iterations; ++i) {
        QByteArray input;
        if (i < seeds.size())
            input = seeds.at(i);
        else if (!previous.isEmpty() && previous.size() < 1000000 && mutator.below(3) == 0)
            input = mutator.mutate(previous);
        else
            input = mutator.mutate(seeds.at(qsizetype(mutator.below(std::size_t(seeds.size())))));
        previous = input;
        try {
            check(input);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "iteration %lld (seed %llu): %s\ninput: %s\n", i, seed, error.what(),
                         escaped(input).constData());
            return 1;
        }
    }
    std::printf("%lld inputs, no failure\n", iterations);
    return 0;
}

} // namespace korvi::test::fuzz
