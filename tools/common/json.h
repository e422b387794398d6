// SPDX-License-Identifier: MIT
// JSON output: one object on one line, keys in the order they are added. The commands build
// their values here; only json.cpp includes the JSON library, which is slow to compile.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class json_object {
  public:
    json_object(std::nullptr_t = nullptr) {}
    json_object(bool value) : kind_(kind::boolean), boolean_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) json_object(T value) {
        if constexpr (std::signed_integral<T>) {
            kind_ = kind::integer;
            integer_ = value;
        } else {
            kind_ = kind::natural;
            natural_ = value;
        }
    }
    json_object(double value) : kind_(kind::real), real_(value) {}
    json_object(std::string value) : kind_(kind::string), text_(std::move(value)) {}
    json_object(std::string_view value) : json_object(std::string(value)) {}
    json_object(const char* value) : json_object(std::string(value)) {}
    template <class T>
    json_object(const std::vector<T>& values)
        : kind_(kind::array), items_(values.begin(), values.end()) {}
    template <class T, std::size_t N>
    json_object(const std::array<T, N>& values)
        : kind_(kind::array), items_(values.begin(), values.end()) {}
    // An object of these members, in this order.
    json_object(std::initializer_list<std::pair<std::string, json_object>> members);

    static json_object array() { return json_object(std::vector<json_object>{}); }

    // The member of that key, added as null if there is none; null becomes an empty object.
    json_object& operator[](std::string_view key);
    // Appends to an array; null becomes an empty array.
    void push_back(json_object value);
    // Sets every member of the other object here, keeping the place of those already present.
    void update(const json_object& other);

  private:
    enum class kind { null, boolean, integer, natural, real, string, array, object };
    kind kind_ = kind::null;
    bool boolean_ = false;
    long long integer_ = 0;
    unsigned long long natural_ = 0;
    double real_ = 0;
    std::string text_;
    std::vector<std::string> keys_;   // an object's keys, beside their values in items_
    std::vector<json_object> items_;  // an array's values or an object's

    friend class json_writer;
};

// The object and a line break. A non-ASCII character is written as the \u escape of its code
// point, a byte sequence that is not valid UTF-8 as U+FFFD; so the line is plain ASCII.
std::string json_line(const json_object& object);
