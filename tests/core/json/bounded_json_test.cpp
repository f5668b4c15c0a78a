/*
 * Checks that parseBoundedJson accepts well-formed JSON nested up to kMaxJsonDepth and refuses
 * everything else in the table. That includes deeper nesting, numbers out of double range, invalid
 * UTF-8, unpaired surrogates, empty text and anything after the first value. It also checks that a
 * parsed object keeps its key order and its full 64-bit integers.
 */
#include "core/json/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

namespace korvi::core {
namespace {

// Wraps the number 1 in `levels` arrays or single-key objects and then closes them all: nested(2)
// gives "[[1]]" and nested(2, false) gives {"k":{"k":1}}.
std::string nested(int levels, bool arrays = true)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += arrays ? "[" : "{\"k\":";
    text += "1";
    text += std::string(std::size_t(levels), arrays ? ']' : '}');
    return text;
}

struct ReadCase
{
    const char *name;
    std::string text;
    bool reads;
};

TEST(BoundedJsonTest, ReadsJsonWithinTheBoundAndRefusesTheRest)
{
    // The bound cases sit at kMaxJsonDepth and one level past it, so moving the limit by one fails
    // a case on one side or the other.
    const ReadCase cases[] = {
        {"an object", R"({"a":[1,2.5,"é",null,true],"b":{}})", true},
        {"arrays at the bound", nested(kMaxJsonDepth), true},
        {"objects at the bound", nested(kMaxJsonDepth, false), true},
        {"one array past the bound", nested(kMaxJsonDepth + 1), false},
        {"one object past the bound", nested(kMaxJsonDepth + 1, false), false},
        {"100 000 nested arrays", nested(100000), false},
        {"100 000 nested objects", nested(100000, false), false},
        {"deep nesting left open", std::string(200000, '['), false},
        {"a number too large for a double", "1e309", false},
        {"one inside a list", "[1,-1e400]", false},
        {"a 64-bit integer", "9223372036854775807", true},
        {"invalid UTF-8 in a string", "[\"\xc3\x28\"]", false},
        {"an unpaired surrogate", R"(["\ud800"])", false},
        {"empty text", "", false},
        {"trailing text", "[1] x", false},
        {"two values", "1 2", false},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseBoundedJson(std::string_view(c.text)).has_value(), c.reads);
    }
}

TEST(BoundedJsonTest, KeepsKeyOrderAndExactIntegers)
{
    // Reads through the QString overload. The smallest 64-bit value must come back as an integer,
    // not a double, and dump must write the keys in the order they were read.
    const auto value = parseBoundedJson(QStringLiteral(R"({"z":1,"a":-9223372036854775808,"m":"Ariary é"})"));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->dump(), R"({"z":1,"a":-9223372036854775808,"m":"Ariary é"})");
    EXPECT_TRUE((*value)["a"].is_number_integer());
}

} // namespace
} // namespace korvi::core
