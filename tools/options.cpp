// SPDX-License-Identifier: MIT
#include "options.h"

#include <algorithm>
#include <string>

#include "usage_error.h"

namespace {

// Splits a command's arguments into options and operands in one pass from first. An option is
// matched against the command's table, checked for repetition and stored with its argv positions,
// which later errors can name; the first other argument ends the options. The result holds views
// into argv and into the table's names, so the text behind both must outlive it.
bool looks_like_option(std::string_view arg) {
    return arg.size() > 1 && arg.front() == '-';
}

std::string where(std::string_view context, std::string_view token, int index) {
    const std::string prefix = context.empty() ? "" : std::string(context) + ": ";
    return prefix + quote_token(token) + " (argument " + std::to_string(index) + ")";
}

const option_spec* lookup(std::span<const option_spec> known, std::string_view name) {
    const auto it = std::ranges::find(known, name, &option_spec::name);
    return it == known.end() ? nullptr : &*it;
}

}  // namespace

bool parsed_args::has(std::string_view name) const {
    return find(name) != nullptr;
}

// The pointer goes into options and is lost when that vector grows. Null means the option was not
// given.
const option_value* parsed_args::find(std::string_view name) const {
    const auto it = std::ranges::find(options, name, &option_value::name);
    return it == options.end() ? nullptr : &*it;
}

parsed_args parse_args(std::span<char* const> argv, int first, std::span<const option_spec> known,
                       std::string_view context) {
    parsed_args parsed;
    const int count = static_cast<int>(argv.size());
    int i = first;
    for (; i < count; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (!looks_like_option(arg)) break;

        // Without '=' the position is npos, and substr then returns the whole argument as the
        // name.
        const auto equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const option_spec* option = lookup(known, name);
        if (option == nullptr) {
            throw usage_error(where(context, arg, i) + " is not a known option");
        }
        if (parsed.has(option->name)) {
            throw usage_error(where(context, arg, i) + " repeats an option already given");
        }
        option_value value{option->name, {}, i, i};
        if (equals != std::string_view::npos) {
            if (!option->takes_value) {
                throw usage_error(where(context, arg, i) + ": " + std::string(name) +
                                  " takes no value");
            }
            value.value = arg.substr(equals + 1);
        } else if (option->takes_value) {
            if (i + 1 >= count) {
                throw usage_error(where(context, arg, i) + " needs a value after it");
            }
            // The next argument is taken as it stands, even when it starts with a dash, so a
            // negative number can follow its option. Moving i here keeps the value from being read
            // as an option itself.
            value.value = argv[++i];
            value.value_index = i;
        }
        parsed.options.push_back(value);
    }
    parsed.first_operand = i;
    for (; i < count; ++i)
        parsed.operands.emplace_back(argv[i]);
    return parsed;
}
