/*
 * Checks the shape of a support ticket and keeps the accepted ones in memory. Add works through
 * the request from the outside in and stops at the first thing that does not fit, with the reason
 * in its error text; Snapshot gives back what Add stored, in the order it came.
 */
#include "tools/devbackend/DevSupportTickets.h"

namespace devbackend {

using json = nlohmann::json;

long long DevSupportTickets::Add(const std::string& brand, const json& body, std::string& error) {
    const auto request = body.find("request");
    if (!body.is_object() || request == body.end() || !request->is_object()) {
        error = "no \"request\" object";
        return 0;
    }
    // Gives null for a missing member and for one that is not a string, so one test covers both.
    const auto text = [&](const json& object, const char* name) -> const json* {
        auto it = object.find(name);
        return it != object.end() && it->is_string() ? &*it : nullptr;
    };
    const auto comment = request->find("comment");
    const auto requester = request->find("requester");
    if (!text(*request, "subject") || comment == request->end() || !comment->is_object() || !text(*comment, "body") ||
        requester == request->end() || !requester->is_object() || !text(*requester, "email")) {
        error = "a ticket needs a subject, a comment body and a requester's e-mail";
        return 0;
    }
    json fields = json::object();
    if (auto list = request->find("custom_fields"); list != request->end()) {
        if (!list->is_array()) {
            error = "\"custom_fields\" is not a list";
            return 0;
        }
        for (const auto& field : *list) {
            if (!field.is_object() || !field.contains("id") || !field["id"].is_number_integer() ||
                !field.contains("value")) {
                error = "a custom field needs an integer \"id\" and a \"value\"";
                return 0;
            }
            // The id becomes a text key, 360 giving "360"; when an id comes twice, the later value
            // stays.
            fields[std::to_string(field["id"].get<long long>())] = field["value"];
        }
    }
    // Taken only after every check, so a refused ticket uses up no number. Numbering starts at
    // 1001, which keeps 0 free to mean refusal.
    const long long id = nextId_++;
    tickets_.push_back({{"id", id},
                        {"brand", brand},
                        {"subject", (*request)["subject"]},
                        {"comment", (*comment)["body"]},
                        {"requester", *requester},
                        {"custom_fields", std::move(fields)}});
    return id;
}

json DevSupportTickets::Snapshot() const { return tickets_; }

}  // namespace devbackend
