// SPDX-License-Identifier: MIT
#include "result_output.h"

#include <cstdio>

#include "usage_error.h"

// Settles the output options of a command in two steps: check_output_options refuses --csv
// together with --json, blaming the one typed later, and render_result writes the plot, if asked
// for, before it returns the report text.
void check_output_options(const parsed_args& args, const std::string& context) {
    const option_value* csv = args.find("--csv");
    const option_value* json = args.find("--json");
    if (csv == nullptr || json == nullptr) return;
    const option_value* later = csv->index > json->index ? csv : json;
    throw usage_error(context + ": " + quote_token(later->name) + " (argument " +
                      std::to_string(later->index) + ") cannot be combined with " +
                      (later == csv ? "--json" : "--csv"));
}

std::string render_result(const jt65::sim::simulation_result& result, const parsed_args& args,
                          const jt65::sim::run_header& header, const std::string& context) {
    if (const option_value* plot = args.find("--plot")) {
        const std::string path(plot->value);
        const std::string svg = jt65::sim::svg_plot(result);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const bool written =
            file != nullptr && std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
        // The order matters: a null file must not reach fclose, and an opened one is closed even
        // after a short write. A failing fclose counts too, as buffered data may be written only
        // then.
        if (file == nullptr || std::fclose(file) != 0 || !written) {
            throw usage_error(context + ": cannot write the plot to " + quote_token(path));
        }
    }
    if (args.has("--json")) return jt65::sim::json_report(result, header);
    if (args.has("--csv")) return jt65::sim::csv_report(result);
    return jt65::sim::table_report(result, header);
}
