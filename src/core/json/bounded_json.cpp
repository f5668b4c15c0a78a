#include "core/json/bounded_json.h"

namespace korvi::core {

using Json = nlohmann::ordered_json;

std::optional<Json> parseBoundedJson(std::string_view text)
{
    // The parser itself keeps its own stack on the heap, but the callback sees each
    // array or object as it opens, with its depth: past the bound it is discarded, so
    // nothing deep is ever built, and the flag turns the whole text into a refusal.
    bool tooDeep = false;
    const Json::parser_callback_t bound = [&tooDeep](int depth, Json::parse_event_t event, Json &) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)
            && depth >= kMaxJsonDepth) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    Json value = Json::parse(text.begin(), text.end(), bound, /*allow_exceptions=*/false);
    if (tooDeep || value.is_discarded())
        return std::nullopt;
    return value;
}

std::optional<Json> parseBoundedJson(const QByteArray &utf8)
{
    return parseBoundedJson(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

std::optional<Json> parseBoundedJson(const QString &text)
{
    return parseBoundedJson(text.toUtf8());
}

} // namespace korvi::core
