// SPDX-License-Identifier: MIT
#include "common/options.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/suggest.h"
#include "common/usage_error.h"

namespace {

// Splits a command line into options and operands against a command's table of known options.
// parse_args walks the options first, storing them under their long names, and stops at "--" or
// the first argument that does not look like an option. Unless "--" ended the options, what
// follows is then checked for text left unquoted and for options placed too late, before it is
// taken as operands. The results are views into argv and the option table, which must outlive
// them.
bool looks_like_option(std::string_view arg) {
    return arg.size() > 1 && arg.front() == '-';
}

std::string where(std::string_view context, std::string_view token, int index) {
    const std::string prefix = context.empty() ? "" : std::string(context) + ": ";
    return prefix + quote_token(token) + " (argument " + std::to_string(index) + ")";
}

const option_spec* lookup(std::span<const option_spec> known, std::string_view name) {
    const auto it = std::find_if(known.begin(), known.end(), [name](const option_spec& option) {
        return option.name == name || (!option.short_name.empty() && option.short_name == name);
    });
    return it == known.end() ? nullptr : &*it;
}

std::string_view name_of(std::string_view arg) {
    return arg.substr(0, arg.find('='));
}

std::string unknown_option(const command_syntax& syntax, std::string_view arg, int index) {
    std::string message = where(syntax.context, arg, index) + " is not a known option";
    std::vector<std::string_view> names;
    for (const option_spec& option : syntax.known) {
        names.push_back(option.name);
        if (!option.short_name.empty()) names.push_back(option.short_name);
    }
    // Only the part before '=' is compared, so a value attached to a misspelt name does not spoil
    // the suggestion.
    if (const auto meant = closest_word(name_of(arg), names))
        message += " (did you mean " + quote_token(*meant) + "?)";
    if (syntax.operands_may_begin_with_minus && !arg.starts_with("--")) {
        message += " (to begin " + std::string(syntax.operands) + " with '-', put '--' first)";
    }
    return message;
}

// Options come first; one further on was most likely meant as an option, not as an operand.
void reject_late_options(std::span<char* const> argv, int first_operand,
                         const command_syntax& syntax) {
    for (int i = first_operand; i < static_cast<int>(argv.size()); ++i) {
        const std::string_view arg = argv[i];
        // Only known options are refused here: an operand such as "-5" passes unless the table
        // holds that name. Cutting at '=' catches "--name=value" as well.
        if (looks_like_option(arg) && lookup(syntax.known, name_of(arg)) != nullptr) {
            throw usage_error(where(syntax.context, arg, i) + " follows " +
                              std::string(syntax.operands) + "; options come first");
        }
    }
}

// "--message CQ K1ABC FN42" unquoted: the shell hands over three words, of which the option
// takes one.
void reject_unquoted_text(std::span<char* const> argv, int first_operand, const parsed_args& parsed,
                          const command_syntax& syntax) {
    if (syntax.text_option.empty() || first_operand >= static_cast<int>(argv.size()) ||
        parsed.options.empty()) {
        return;
    }
    const option_value& last = parsed.options.back();
    // The option's value must be the argument directly before the first operand. With "--message
    // CQ K1ABC FN42" starting at argument 2, the value is argument 3 and the first operand 4, so
    // the check holds; "--message=CQ K1ABC" passes it too, as the value then counts as argument 2
    // and the operand is 3.
    if (last.name != syntax.text_option || last.value_index != first_operand - 1) return;
    std::string text(last.value);
    // Gathers the words up to the next option-like argument, so that the error can show the whole
    // text in quotes, ready to be typed.
    for (int i = first_operand; i < static_cast<int>(argv.size()) && !looks_like_option(argv[i]);
         ++i) {
        text += ' ';
        text += argv[i];
    }
    throw usage_error(where(syntax.context, argv[first_operand], first_operand) +
                      " continues the value of " + std::string(syntax.text_option) +
                      "; text of several words needs quotes: " + std::string(syntax.text_option) +
                      " " + quote_token(text));
}

}  // namespace

bool parsed_args::has(std::string_view name) const {
    return find(name) != nullptr;
}

const option_value* parsed_args::find(std::string_view name) const {
    const auto it = std::find_if(options.begin(), options.end(),
                                 [name](const option_value& o) { return o.name == name; });
    return it == options.end() ? nullptr : &*it;
}

parsed_args parse_args(std::span<char* const> argv, int first, const command_syntax& syntax) {
    parsed_args parsed;
    const int count = static_cast<int>(argv.size());
    bool ended_by_dashes = false;
    int i = first;
    for (; i < count; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ended_by_dashes = true;
            ++i;
            break;
        }
        if (!looks_like_option(arg)) break;

        const auto equals = arg.find('=');
        const std::string_view name = name_of(arg);
        const option_spec* option = lookup(syntax.known, name);
        if (option == nullptr) throw usage_error(unknown_option(syntax, arg, i));
        // Looked up by the long name from the table, so a short form and its long form count as
        // the same option.
        if (parsed.has(option->name)) {
            throw usage_error(where(syntax.context, arg, i) + " repeats an option already given");
        }
        option_value value{option->name, {}, i, i};
        if (equals != std::string_view::npos) {
            if (!option->takes_value) {
                throw usage_error(where(syntax.context, arg, i) + ": " + std::string(name) +
                                  " takes no value");
            }
            // An empty value after '=' is accepted here and left for the command to judge.
            value.value = arg.substr(equals + 1);
        } else if (option->takes_value) {
            if (i + 1 >= count) {
                throw usage_error(where(syntax.context, arg, i) + " needs a value after it");
            }
            // The next argument is taken as it stands, even when it begins with '-', so a negative
            // number can be a value. Moving i past it keeps the loop from reading it as an option.
            value.value = argv[++i];
            value.value_index = i;
        }
        parsed.options.push_back(value);
    }
    parsed.first_operand = i;
    // This check comes before the one for late options: in "--message CQ K1ABC --json" the missing
    // quotes are the error reported, not the place of --json.
    if (!ended_by_dashes) reject_unquoted_text(argv, i, parsed, syntax);
    if (!ended_by_dashes && !syntax.operands_are_a_command) reject_late_options(argv, i, syntax);
    for (; i < count; ++i)
        parsed.operands.emplace_back(argv[i]);
    return parsed;
}
