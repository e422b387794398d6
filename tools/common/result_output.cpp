// SPDX-License-Identifier: MIT
#include "common/result_output.h"

#include "common/usage_error.h"

namespace {

// Checks the output options, opens the files they name and later fills them with the finished
// result. Callers should keep that order: check_output_options and open_result_files throw
// usage_error and belong before the work, while write_result reports a failed write on io.err and
// returns false. The report text comes from jt65::sim; the code here picks the format and where it
// goes.
std::string report_text(const jt65::sim::simulation_result& result, const parsed_args& args,
                        const jt65::sim::run_header& header) {
    if (args.has("--json")) return jt65::sim::json_report(result, header);
    if (args.has("--csv")) return jt65::sim::csv_report(result);
    return jt65::sim::table_report(result, header);
}

bool write_file(output_file& file, const std::string& text, const std::string& what,
                const lab_io& io, const std::string& context) {
    // The error is empty on success; otherwise it is the reason that ends the message.
    const std::string error = file.write_and_close(text);
    if (error.empty()) return true;
    io.err << "jt65lab: " << context << ": cannot write " << what << " to "
           << quote_token(file.path()) << ": " << error << '\n';
    return false;
}

}  // namespace

void check_output_options(const parsed_args& args, const std::string& context) {
    const option_value* csv = args.find("--csv");
    const option_value* json = args.find("--json");
    if (csv == nullptr || json == nullptr) return;
    // The option given later gets the blame: with --csv as argument 3 and --json as argument 5,
    // the message names --json and argument 5.
    const option_value* later = csv->index > json->index ? csv : json;
    throw usage_error(context + ": " + quote_token(later->name) + " (argument " +
                      std::to_string(later->index) + ") cannot be combined with " +
                      (later == csv ? "--json" : "--csv"));
}

result_files open_result_files(const parsed_args& args, const std::string& context) {
    result_files files;
    if (const option_value* o = args.find("--output"))
        files.output.emplace(o->value, o->name, context);
    if (const option_value* o = args.find("--plot")) files.plot.emplace(o->value, o->name, context);
    // One would be written over the other.
    if (files.output && files.plot && files.output->same_file(*files.plot)) {
        const option_value* plot = args.find("--plot");
        throw usage_error(context + ": --plot (argument " + std::to_string(plot->index) + ") " +
                          quote_token(plot->value) + " is the file of --output " +
                          quote_token(files.output->path()) + "; give each its own file");
    }
    return files;
}

bool write_result(const jt65::sim::simulation_result& result, const parsed_args& args,
                  const jt65::sim::run_header& header, result_files& files, const lab_io& io,
                  const std::string& context) {
    // Stays true when no plot was asked for, so that only a failed write makes the result false.
    bool written = true;
    if (files.plot)
        written = write_file(*files.plot, jt65::sim::svg_plot(result), "the plot", io, context);
    const std::string text = report_text(result, args, header);
    // write_file stands before "&& written" so that the result is still written after the plot has
    // failed; the other way round, a false written would skip it.
    if (files.output) return write_file(*files.output, text, "the result", io, context) && written;
    io.out << text;
    return written;
}
