#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <stdexcept>
#include <string>

// A plain mutating fuzzer for the readers of outside JSON: each program hands it a few
// valid inputs and a check; it feeds the check mutated copies (bytes flipped, cut,
// repeated, values swapped for extreme numbers, deep nesting, broken UTF-8) and stops at
// the first input that makes the check fail or throw something it did not expect.
//
// Arguments: --iterations N (default 2000, what ctest runs) and --seed S; a long run is
// `fuzz_<reader> --iterations 10000000`.
namespace korvi::test::fuzz {

// What a check throws when a property does not hold.
class FuzzFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Throws FuzzFailure(what) unless `holds`.
void require(bool holds, const std::string &what);

// Runs the loop; returns the exit code of the program (0 when no input failed), after
// printing the failing input.
int runFuzz(int argc, char **argv, const QList<QByteArray> &seeds,
            const std::function<void(const QByteArray &input)> &check);

} // namespace korvi::test::fuzz
