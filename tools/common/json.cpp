// SPDX-License-Identifier: MIT
#include "common/json.h"

#include <algorithm>
#include <nlohmann/json.hpp>

// Holds a JSON value as a tree of json_object and writes it as one line. Members are added through
// operator[], which keeps the order of first insertion; json_line then has json_writer copy the
// tree into the library's ordered type and dumps that. A key given twice keeps its first place and
// takes the later value.
json_object::json_object(std::initializer_list<std::pair<std::string, json_object>> members)
    : kind_(kind::object) {
    for (const auto& [key, value] : members)
        (*this)[key] = value;
}

json_object& json_object::operator[](std::string_view key) {
    if (kind_ == kind::null) kind_ = kind::object;
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found != keys_.end()) return items_[found - keys_.begin()];
    // A key and its value share one index in keys_ and items_, so both grow together. The returned
    // reference points into items_ and stops being valid when a later new key makes the vector
    // reallocate.
    keys_.emplace_back(key);
    return items_.emplace_back();
}

void json_object::push_back(json_object value) {
    if (kind_ == kind::null) kind_ = kind::array;
    items_.push_back(std::move(value));
}

void json_object::update(const json_object& other) {
    for (std::size_t i = 0; i < other.keys_.size(); ++i)
        (*this)[other.keys_[i]] = other.items_[i];
}

// The library does the writing: its escapes and its shortest round-trip form of a real.
class json_writer {
  public:
    static nlohmann::ordered_json value(const json_object& from) {
        using kind = json_object::kind;
        switch (from.kind_) {
            case kind::null:
                return nullptr;
            case kind::boolean:
                return from.boolean_;
            case kind::integer:
                return from.integer_;
            case kind::natural:
                return from.natural_;
            case kind::real:
                return from.real_;
            case kind::string:
                return from.text_;
            case kind::array: {
                nlohmann::ordered_json list = nlohmann::ordered_json::array();
                for (const json_object& item : from.items_)
                    list.push_back(value(item));
                return list;
            }
            case kind::object: {
                // The ordered type is needed here: the library's default object would sort the
                // keys by name.
                nlohmann::ordered_json object = nlohmann::ordered_json::object();
                for (std::size_t i = 0; i < from.keys_.size(); ++i)
                    object[from.keys_[i]] = value(from.items_[i]);
                return object;
            }
        }
        return nullptr;
    }
};

std::string json_line(const json_object& object) {
    // An indent of -1 keeps the output on one line, and true asks for ASCII only. The replace
    // handler matters because the default one throws on invalid UTF-8.
    return json_writer::value(object).dump(-1, ' ', true,
                                           nlohmann::ordered_json::error_handler_t::replace) +
           "\n";
}
