// SPDX-License-Identifier: MIT
// jt65lab simulate and merge as commands: reproducible output, shards, formats and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "run_lab.h"
#include "usage_errors.h"

namespace {

using json = nlohmann::json;

// The Wilson interval of n failures in n trials starts at n / (n + z^2), z = 1.959964.
double wilson_low_all_failed(double n) {
    // The factor z is the two-sided 95 % quantile of the normal distribution. For n = 10 the bound
    // is 10 / (10 + 3.8415) = 0.7225, the number in the table test; for n = 64 it is about 0.9434.
    // When every trial fails the upper end is 1, so the lower end alone needs a formula.
    const double z = 1.959963984540054;
    return n / (n + z * z);
}

// The range gives three points, -23, -22.5 and -22 dB. The seed is left at its default, so a test
// that wants another one has to add --seed itself.
const std::vector<std::string> snr_run = {"simulate", "--snr",  "-23..-22:0.5", "--trials",
                                          "300",      "--json", "--quiet"};

// Raw outputs of two such runs can't be equal: the command array holds the thread count and
// words_per_second is a timing. Both sides therefore go through without_run_details, and whatever
// remains has to agree as text, down to the last digit and the order of members.
TEST(Simulate, JsonIsTheSameForAnyThreadCount) {
    const auto one = run_jt65lab(with(snr_run, {"--threads", "1"}));
    ASSERT_EQ(one.status, 0) << one.err;
    // 300 trials divide evenly among 2 threads but not among 7, so the second case covers threads
    // that end up with unequal shares.
    for (const std::string threads : {"2", "7"}) {
        const auto many = run_jt65lab(with(snr_run, {"--threads", threads}));
        EXPECT_EQ(many.status, 0) << threads;
        EXPECT_EQ(without_run_details(many.out), without_run_details(one.out))
            << threads << " threads";
    }
    // An early stop is the harder case for reproducibility: with several threads the words finish
    // in varying order, yet the point at which 70 failures are reached must come out the same. The
    // seed differs from the first half of the test, so another set of trials is compared.
    const auto stopped = with(snr_run, {"--failures", "70", "--seed", "9"});
    EXPECT_EQ(without_run_details(run_jt65lab(with(stopped, {"--threads", "1"})).out),
              without_run_details(run_jt65lab(with(stopped, {"--threads", "7"})).out));
}

// On the errors channel the symbol errors are exactly e per word: 25 * 64 = 1600 and
// 26 * 64 = 1664, rates 25/63 and 26/63; within the code no bit comes back wrong.
TEST(Simulate, JsonHasTheDocumentedShape) {
    // The two points lie on either side of the guaranteed correction limit of 25 symbols. At 25
    // all 64 words must decode and the theory is 0; at 26 the theory is 1, but a word may still
    // decode, so the pattern leaves decoded and failed open there.
    const auto run = run_jt65lab({"simulate", "--errors", "25,26", "--trials", "64", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The text is matched as well as parsed because a parsed object no longer shows the order in
    // which members were written. regex_match has to cover the whole output, and the line break
    // before the closing delimiter belongs to the pattern, so the output must end in exactly one
    // newline.
    const std::regex shape(
        R"(\{"version":"[0-9.]+","command":\[".*jt65lab","simulate","--errors","25,26",)"
        R"("--trials","64","--json"\],"channel":"errors","axis":null,"erasures":0,)"
        R"("impairments":\{"fading":null,"offset":null,"carrier":null,"noise_spread":null\},)"
        R"("seed":1,"trials":64,"failures":null,"shard":null,)"
        R"("points":\[\{"x":25,"trials":64,"decoded":64,"failed":0,"wrong":0,"wer":0,"wer_low":0,)"
        R"("wer_high":[0-9.e-]+,"theory":0,"symbol_errors":1600,"ser":0\.3968[0-9]+,)"
        R"("bit_errors":0,"ber":0,"words_per_second":[0-9]+\},)"
        R"(\{"x":26,"trials":64,"decoded":[0-9]+,"failed":[0-9]+,"wrong":0,"wer":[0-9.e-]+,)"
        R"("wer_low":[0-9.e-]+,"wer_high":[0-9.e-]+,"theory":1,"symbol_errors":1664,)"
        R"("ser":0\.4126[0-9]+,"bit_errors":[0-9]+,"ber":[0-9.e-]+,"words_per_second":[0-9]+\}\]\}
)");
    EXPECT_TRUE(std::regex_match(run.out, shape)) << run.out;
    const json j = json::parse(run.out);
    EXPECT_EQ(j["version"], JT65_PROJECT_VERSION);
    // Exact comparison of doubles works because 1600 / (64 * 63) and 25 / 63 are the same fraction
    // and division rounds both alike. It also requires the JSON to carry enough digits to read
    // back the same double; a rate cut to six digits would fail here.
    EXPECT_EQ(j["points"][0]["ser"].get<double>(), 25.0 / 63);
    EXPECT_EQ(j["points"][1]["ser"].get<double>(), 26.0 / 63);
}

// The command as run, one string per argument, the program first; outside text is escaped as
// everywhere in jt65lab's JSON.
TEST(Simulate, JsonCarriesTheCommandAsRun) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directories.
    const auto dir =
        std::filesystem::temp_directory_path() / ("jt65cmd_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The name combines the three kinds of character an escaper must treat differently: quotes, a
    // two-byte UTF-8 letter and a control byte. The plot is really written under this name, so the
    // directory has to exist before the run.
    const std::string plot = (dir / "a \"b\" \xc3\xa9\x01.svg").string();
    const std::vector<std::string> args = {"simulate", "--ser",  "0.3",    "--trials",
                                           "10",       "--json", "--plot", plot};
    const auto run = run_jt65lab(args);
    // The directory goes before the first ASSERT, which would leave the function on failure and
    // skip the removal. The checks below need just the captured output.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const json j = json::parse(run.out);
    std::vector<std::string> expected = {JT65LAB};
    expected.insert(expected.end(), args.begin(), args.end());
    EXPECT_EQ(j["command"].get<std::vector<std::string>>(), expected);
    EXPECT_NE(run.out.find("a \\\"b\\\" \\u00e9\\u0001.svg\""), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x01'), std::string::npos);
}

// The SNR channel's points given as Es/N0 or Eb/N0 run the same trials as the SNR they stand
// for: Es/N0 = SNR + 10 log10(2500 Hz * 4096 / 11025 baud^-1), Eb/N0 = Es/N0 + 10 log10(63/72).
TEST(Simulate, EsN0AndEbN0NameTheSameChannel) {
    // In numbers: 2500 * 4096 / 11025 is about 928.8, or 29.68 dB, so -22.5 dB of SNR is an Es/N0
    // of about 7.18 dB. The second term is -0.58 dB, which gives an Eb/N0 of about 6.60 dB.
    const double snr = -22.5;
    const double es = snr + 10 * std::log10(2500 * 4096 / 11025.0);
    const double eb = es + 10 * std::log10(63 / 72.0);
    // Seventeen significant digits are enough to read any double back unchanged. With the stream's
    // default of six the three runs would simulate slightly different channels and their counts
    // could drift apart.
    const auto text = [](double v) {
        std::ostringstream out;
        out.precision(17);
        out << v;
        return out.str();
    };
    // One row per way of naming the channel: the option and its value, then the name expected in
    // the JSON axis, the first CSV column and the title in the table's heading.
    struct row {
        std::string option, value, axis, column, title;
    };
    const std::vector<row> rows = {
        {"--snr", text(snr), "snr", "snr_db", "SNR in 2500 Hz (dB)"},
        {"--esn0", text(es), "esn0", "esn0_db", "Es/N0 (dB)"},
        {"--ebn0", text(eb), "ebn0", "ebn0_db", "Eb/N0 (dB)"},
    };
    // Holds the points array of each run in the order of rows. Element 0, the run given as SNR, is
    // the reference for the other two.
    std::vector<json> points;
    for (const row& r : rows) {
        const std::vector<std::string> args = {"simulate", r.option,    r.value,      "--trials",
                                               "200",      "--decoder", "hard,sweep", "--quiet"};
        const auto run = run_jt65lab(with(args, {"--json"}));
        ASSERT_EQ(run.status, 0) << r.option << ": " << run.err;
        const json j = json::parse(run.out);
        EXPECT_EQ(j["channel"], "snr") << r.option;
        EXPECT_EQ(j["axis"], r.axis) << r.option;
        points.push_back(j["points"]);
        const auto csv = run_jt65lab(with(args, {"--csv"}));
        EXPECT_EQ(csv.out.substr(0, csv.out.find(',')), r.column) << r.option;
        const auto table = run_jt65lab(args);
        EXPECT_NE(table.out.find("# channel snr, axis " + r.title + ", erasures 0"),
                  std::string::npos)
            << table.out;
    }
    // Starts at 1 because run 0 is the reference. The sizes are asserted before the inner loop,
    // which indexes both arrays with the same i.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(points[r].size(), points[0].size()) << rows[r].option;
        for (std::size_t i = 0; i < points[0].size(); ++i) {
            json a = points[0][i], b = points[r][i];
            // The x of a point stays on the axis the user chose and must read back as exactly the
            // value passed in. It is not converted to SNR.
            EXPECT_EQ(b["x"].get<double>(), std::stod(rows[r].value)) << rows[r].option;
            // The theory is allowed a tiny difference, since converting Es/N0 or Eb/N0 back to an
            // SNR may round in the last bits.
            EXPECT_NEAR(b["theory"].get<double>(), a["theory"].get<double>(), 1e-12)
                << rows[r].option;
            // These members may differ: x is on another axis, theory was compared with a tolerance
            // and words_per_second is a timing. Everything left, such as the counts and intervals,
            // must be identical, which shows that the same random trials were decoded.
            for (const char* key : {"x", "theory", "words_per_second"}) {
                a.erase(key);
                b.erase(key);
            }
            EXPECT_EQ(b, a) << rows[r].option;
        }
    }
}

// Gives each test a fresh directory for result files and removes it afterwards, also when an
// assertion ended the test early. The tests save shards as files because merge reads its input
// from files.
class Shards : public testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("jt65shards_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs one shard (or the whole run for an empty shard) and saves its JSON.
    std::string save(const std::string& name, const std::vector<std::string>& args) {
        // A failed run is reported with EXPECT, not ASSERT, because ASSERT needs a function that
        // returns void. The caller therefore still gets a path, and a later merge of that file can
        // add further failures to the same test.
        const auto run = run_jt65lab(args);
        EXPECT_EQ(run.status, 0) << command_line(args) << ": " << run.err;
        const std::string path = (dir_ / name).string();
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is complete before its path reaches a merge.
        std::ofstream(path) << run.out;
        return path;
    }

    // Set in SetUp; valid until TearDown deletes it with everything below it.
    std::filesystem::path dir_;
};

// The 500 trials of a point do not divide by three, so the shards cannot all be the same size and
// the merge has to add real counts. Rates and intervals must be recomputed from the sums to equal
// those of the whole run.
TEST_F(Shards, ThreeShardsMergeIntoTheWholeRun) {
    const auto whole = run_jt65lab(ser_run);
    std::vector<std::string> files;
    for (const std::string k : {"2", "0", "1"})  // any order
        files.push_back(save("s" + k, with(ser_run, {"--shard", k + "/3"})));
    const auto merged = run_jt65lab(with({"merge", "--json"}, files));
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(without_run_details(merged.out), without_run_details(whole.out));

    // The merged result describes itself as a complete run: its heading says shard none although
    // each input was a shard.
    const auto table = run_jt65lab(with({"merge"}, files));
    EXPECT_EQ(table.status, 0);
    EXPECT_NE(table.out.find("# channel ser, erasures 0, seed 5, trials 500, failures none, "
                             "shard none\n"),
              std::string::npos)
        << table.out;
}

// All four impairments at once. The carrier of 0 dB is a setting of its own and differs from
// having no carrier, which the JSON shows as null; code that treated 0 as unset would lose it in
// the merge.
const std::vector<std::string> impaired_run = {
    "simulate", "--snr",          "-19", "--fading", "rayleigh", "--offset", "0.2",    "--carrier",
    "0",        "--noise-spread", "1",   "--trials", "300",      "--json",   "--quiet"};

// The middle shard runs on one thread and the others on two, so the merged result must depend
// neither on the split into shards nor on the threads used for each.
TEST_F(Shards, ImpairedShardsMergeIntoTheWholeRun) {
    const auto whole = run_jt65lab(impaired_run);
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::vector<std::string> files;
    for (const std::string k : {"0", "1", "2"})
        files.push_back(save(
            "i" + k, with(impaired_run, {"--shard", k + "/3", "--threads", k == "1" ? "1" : "2"})));
    const auto merged = run_jt65lab(with({"merge", "--json"}, files));
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(without_run_details(merged.out), without_run_details(whole.out));
}

// Results of an older jt65lab have no "impairments": they read as runs without any.
TEST_F(Shards, ImpairmentsMustAgreeAndMayBeAbsent) {
    // The baseline without impairments. In the files below p stands for this plain run, c3 and c4
    // for a carrier of 3 and 4 dB, and c3f for the 3 dB carrier with fading. Each pair merged
    // later has one shard 0/2 and one 1/2, so the shards themselves fit together and the
    // impairments are what is left to object to.
    const std::vector<std::string> plain = {"simulate", "--snr",  "-20",    "--trials",
                                            "128",      "--json", "--quiet"};
    const std::string p0 = save("p0", with(plain, {"--shard", "0/2"}));
    const std::string p1 = save("p1", with(plain, {"--shard", "1/2"}));
    const std::string c3 = save("c3", with(plain, {"--carrier", "3", "--shard", "1/2"}));
    const std::string c3f =
        save("c3f", with(plain, {"--carrier", "3", "--fading", "rayleigh", "--shard", "0/2"}));
    const std::string c4 = save("c4", with(plain, {"--carrier", "4", "--shard", "1/2"}));
    // Replaces the first occurrence of a piece of JSON text and saves the result under a new name.
    // Editing the text keeps all other bytes and the order of members as the program wrote them,
    // whereas parsing and writing the file again would sort the members by name.
    const auto edited = [&](const std::string& from, const std::string& name,
                            const std::string& member, const std::string& replacement) {
        std::string text = testproc::slurp(from);
        const std::size_t at = text.find(member);
        EXPECT_NE(at, std::string::npos) << member;
        text.replace(at, member.size(), replacement);
        const std::string path = (dir_ / name).string();
        std::ofstream(path) << text;
        return path;
    };
    // Has to match the output byte for byte, including the trailing comma, so that cutting it out
    // leaves valid JSON.
    const std::string none =
        "\"impairments\":{\"fading\":null,\"offset\":null,\"carrier\":null,"
        "\"noise_spread\":null},";
    const std::string old = edited(p1, "old", none, "");
    // A current shard and one without the member merge into exactly the unsplit run, so a missing
    // "impairments" means the same as four nulls.
    const auto merged = run_jt65lab({"merge", "--json", p0, old});
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(without_run_details(merged.out), without_run_details(run_jt65lab(plain).out));

    // The four edits below each break one rule for a single file: a value out of range, a number
    // given as a string, an unknown model, and impairments on a channel that takes none. Such a
    // file is refused on its own account, before it is compared with p0, so its message names one
    // file and not two.
    const std::string far = edited(c4, "far", "\"offset\":null", "\"offset\":0.7");
    const std::string wrong_type = edited(c4, "type", "\"carrier\":4", "\"carrier\":\"4\"");
    const std::string fading = edited(c4, "fading", "\"fading\":null", "\"fading\":\"rician\"");
    const std::string ser = edited(c4, "ser", "\"channel\":\"snr\"", "\"channel\":\"ser\"");
    // The error is the middle of the message; the loop adds the fixed beginning and the hint at
    // the end.
    struct row {
        std::vector<std::string> files;
        std::string error;
    };
    const std::vector<row> rows = {
        {{p0, c3}, "impairments none in " + p0 + " but carrier 3 dB in " + c3},
        {{c3f, c4},
         "impairments fading rayleigh, carrier 3 dB in " + c3f + " but carrier 4 dB in " + c4},
        {{p0, far},
         "'" + far +
             "' is not a simulate --json result: \"offset\" is not a number of bins 0..0.5"},
        {{p0, wrong_type},
         "'" + wrong_type +
             "' is not a simulate --json result: \"carrier\" is not a number of dB -1000..1000"},
        {{p0, fading},
         "'" + fading + "' is not a simulate --json result: \"fading\" is not a fading model"},
        {{p0, ser},
         "'" + ser +
             "' is not a simulate --json result: the impairments do not apply to the ser channel"},
    };
    // Standard error is compared in full and standard output must be empty, so a script that
    // redirects the merged result gets no half-written data along with exit status 2.
    for (const row& r : rows) {
        const auto run = run_jt65lab(with({"merge"}, r.files));
        EXPECT_EQ(run.status, 2) << r.error;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "jt65lab: merge: " + r.error + "; try 'jt65lab merge --help'\n");
    }
}

// The counts of symbol and bit errors add up like the others (the merge above compares them);
// a shard from before they were counted leaves them unknown in the merge, shown as null, empty
// or '-'.
TEST_F(Shards, ErrorCountsMayBeAbsentAndMustFitTheTrials) {
    const std::string s0 = save("s0", with(ser_run, {"--shard", "0/2"}));
    const std::string s1 = save("s1", with(ser_run, {"--shard", "1/2"}));
    // Derives every variant from the second shard. regex_replace changes each match, so both
    // points of the file are edited, not just the first.
    const auto edited = [&](const std::string& name, const std::string& pattern,
                            const std::string& replacement) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path) << std::regex_replace(testproc::slurp(s1), std::regex(pattern),
                                                  replacement);
        return path;
    };
    // The four members stand next to each other and the pattern includes the last comma, so the
    // remaining text is still valid JSON.
    const std::string old = edited(
        "old", R"("symbol_errors":[0-9]+,"ser":[0-9.e-]+,"bit_errors":[0-9]+,"ber":[0-9.e-]+,)",
        "");
    const auto merged = run_jt65lab({"merge", "--json", s0, old});
    ASSERT_EQ(merged.status, 0) << merged.err;
    const json j = json::parse(merged.out);
    ASSERT_EQ(j["points"].size(), 2u);
    // The trials of the two shards still add up to 500, while one shard with unknown error counts
    // makes the sums unknown. Reporting the count of the other shard alone would understate the
    // errors.
    for (const json& p : j["points"]) {
        EXPECT_EQ(p["trials"], 500);
        for (const char* key : {"symbol_errors", "ser", "bit_errors", "ber"})
            EXPECT_TRUE(p[key].is_null()) << key << " in " << merged.out;
    }
    const auto csv = run_jt65lab({"merge", "--csv", s0, old});
    EXPECT_NE(csv.out.find(",,,"), std::string::npos) << csv.out;  // theory, ser, ber: none
    // The pattern is two neighbouring columns of width ten, each with a right-aligned dash: the
    // columns ser and ber.
    const auto table = run_jt65lab({"merge", s0, old});
    EXPECT_NE(table.out.find("         -         -"), std::string::npos) << table.out;

    // Shard 1/2 holds 250 of the 500 trials and a word has 63 symbols, so at most 250 * 63 = 15750
    // symbol errors are possible. The value used is one above that limit.
    const std::string too_many =
        edited("many", R"("symbol_errors":[0-9]+)", "\"symbol_errors\":15751");
    // The run is on the ser channel, which has no choice of axis, so even a known axis name is an
    // error there.
    const std::string axis = edited("axis", R"("axis":null)", "\"axis\":\"esn0\"");
    struct row {
        std::string file, error;
    };
    for (const row& r : {row{too_many, "\"symbol_errors\" is not a count 0..15750"},
                         row{axis, "\"axis\" is not snr, esn0 or ebn0 of the snr channel"}}) {
        const auto run = run_jt65lab({"merge", s0, r.file});
        EXPECT_EQ(run.status, 2) << r.error;
        EXPECT_EQ(run.err, "jt65lab: merge: '" + r.file + "' is not a simulate --json result: " +
                               r.error + "; try 'jt65lab merge --help'\n");
    }
}

TEST_F(Shards, MergeNamesTheDifference) {
    // Two matching halves to combine with files that don't fit. The seed, points and trials files
    // below each depart from these in one setting and are all shard 1/2, so with s0 they would
    // form a complete set if that setting were ignored.
    const std::string s0 = save("s0", with(ser_run, {"--shard", "0/2"}));
    const std::string s1 = save("s1", with(ser_run, {"--shard", "1/2"}));
    const std::string seed = save("seed", {"simulate", "--ser", "0.3,0.4", "--trials", "500",
                                           "--seed", "6", "--json", "--shard", "1/2"});
    const std::string points = save("points", {"simulate", "--ser", "0.3", "--trials", "500",
                                               "--seed", "5", "--json", "--shard", "1/2"});
    const std::string trials = save("trials", {"simulate", "--ser", "0.3,0.4", "--trials", "400",
                                               "--seed", "5", "--json", "--shard", "1/2"});
    // A complete run without --shard. Its trials already include those of s0, so adding the two
    // would count trials twice.
    const std::string whole = save("whole", ser_run);
    // The two axis files use the same number, -20, for different quantities, so their x values
    // agree and the axis name is what tells them apart. Both are also shard 1/2: the error
    // expected for them shows that the settings are compared before duplicate shards are looked
    // for.
    const std::vector<std::string> snr = {"simulate", "--trials", "500", "--seed", "5",
                                          "--json",   "--shard",  "1/2", "--quiet"};
    const std::string snr_axis = save("snr", with(snr, {"--snr", "-20"}));
    const std::string esn0_axis = save("esn0", with(snr, {"--esn0", "-20"}));
    // A shard count no run could have must not make the merge reserve room for it.
    const std::string huge = (dir_ / "huge").string();
    // The shard member is written as a pair of index and count. Only the count is changed, so the
    // file stays a valid shard 0 and the merge must report the first one it lacks, shard 1.
    std::string text = testproc::slurp(s0);
    text.replace(text.find("[0,2]"), 5, "[0,999999999999999]");
    std::ofstream(huge) << text;
    const std::string junk = (dir_ / "junk").string();
    // Valid JSON that names a channel and nothing else. The error is expected to name one missing
    // member, not to list all of them.
    std::ofstream(junk) << "{\"channel\":\"ser\"}";
    struct row {
        std::vector<std::string> files;
        std::string error;
    };
    const std::vector<row> rows = {
        {{s0, seed}, "seed 5 in " + s0 + " but 6 in " + seed},
        {{snr_axis, esn0_axis}, "axis snr in " + snr_axis + " but esn0 in " + esn0_axis},
        {{s0, points}, "points 0.3,0.4 in " + s0 + " but 0.3 in " + points},
        {{s0, trials}, "trials 500 in " + s0 + " but 400 in " + trials},
        {{s0}, "shard 1/2 is missing"},
        {{huge}, "shard 1/999999999999999 is missing"},
        {{s0, s1, s1}, "shard 1/2 is given twice: " + s1 + " and " + s1},
        {{s0, whole}, whole + " is not a shard"},
        {{s0, junk}, "'" + junk + "' is not a simulate --json result: no \"erasures\""},
        {{s0, (dir_ / "absent").string()},
         "cannot read '" + (dir_ / "absent").string() + "': No such file or directory"},
    };
    // The whole error line is compared, so the order of the files in a message counts too: the
    // value of the first file comes before that of the second.
    for (const row& r : rows) {
        const auto run = run_jt65lab(with({"merge"}, r.files));
        EXPECT_EQ(run.status, 2) << r.error;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "jt65lab: merge: " + r.error + "; try 'jt65lab merge --help'\n");
    }
}

// Impairments show in every format, in the order of the options' description; the theory
// stays only with fading alone.
TEST(Simulate, ImpairmentsInEveryFormat) {
    // No setting is zero and each has a different value, so a mix-up of two impairments in any
    // format would show in the text.
    const std::vector<std::string> all = {"simulate", "--snr",    "-20",       "--fading",
                                          "rayleigh", "--offset", "0.25",      "--carrier",
                                          "-3",       "--trials", "64",        "--noise-spread",
                                          "1.5",      "--quiet",  "--threads", "2"};
    // In this test the name json is the result of a run and hides the type alias, so the output is
    // searched as text. That also checks the order of the members.
    const auto json = run_jt65lab(with(all, {"--json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(
        json.out.find(
            ",\"channel\":\"snr\",\"axis\":\"snr\",\"erasures\":0,\"impairments\":{\"fading\":"
            "\"rayleigh\",\"offset\":0.25,\"carrier\":-3,\"noise_spread\":1.5},"
            "\"seed\":1,"),
        std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"theory\":null"), std::string::npos) << json.out;

    // One wording for both the table heading and the CSV. The JSON above keeps the bare values
    // without units.
    const std::string described =
        "fading rayleigh, offset 0.25 bins, carrier -3 dB, noise spread 1.5 dB";
    const auto table = run_jt65lab(all);
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("\n# channel snr, axis SNR in 2500 Hz (dB), erasures 0, " + described +
                             ", seed 1, trials 64, failures none, shard none\n"),
              std::string::npos)
        << table.out;
    // The CSV gets a comment line ahead of its header when there are impairments. A run without
    // any starts directly with the column names, as the column test further down expects, so a
    // reader of these files has to skip lines that begin with #.
    const auto csv = run_jt65lab(with(all, {"--csv"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.rfind("# " + described + "\nsnr_db,trials,", 0), 0u) << csv.out;

    // Fading alone is the counterpart to the run above: the other three impairments are null and
    // the theory must be a number.
    const auto fading = run_jt65lab(
        {"simulate", "--snr", "-20", "--fading", "rayleigh", "--trials", "64", "--json"});
    ASSERT_EQ(fading.status, 0) << fading.err;
    EXPECT_NE(fading.out.find("\"impairments\":{\"fading\":\"rayleigh\",\"offset\":null,"
                              "\"carrier\":null,\"noise_spread\":null}"),
              std::string::npos)
        << fading.out;
    EXPECT_EQ(fading.out.find("\"theory\":null"), std::string::npos) << fading.out;

    // A carrier 20 dB over the noise alone is the strongest bin of all 63 symbols: a constant
    // word, which the code contains (its roots are alpha^3..alpha^53, never alpha^0). No
    // decoder may take it, or anything else, for a message.
    const auto carrier =
        run_jt65lab({"simulate", "--noise", "--carrier", "20", "--decoder",
                     "hard,erasures:40,sweep,soft:100", "--trials", "64", "--json"});
    ASSERT_EQ(carrier.status, 0) << carrier.err;
    EXPECT_NE(carrier.out.find("\"impairments\":{\"fading\":null,\"offset\":null,"
                               "\"carrier\":20,\"noise_spread\":null}"),
              std::string::npos)
        << carrier.out;
    // Counts the points found, so that the loop cannot pass by finding nothing. The search text
    // includes "decoded" to skip the trials member of the run itself, which is followed by
    // "failures".
    std::size_t rows = 0;
    for (std::size_t at = carrier.out.find("\"trials\":64,\"decoded\""); at != std::string::npos;
         at = carrier.out.find("\"trials\":64,\"decoded\"", at + 1)) {
        // The 46 characters are the full length of the expected text. It ends in a comma, so the
        // last number must be exactly 0 and not merely start with that digit. All 64 words of
        // noise must be refused, none decoded and none wrong.
        EXPECT_EQ(
            carrier.out.compare(at, 46, "\"trials\":64,\"decoded\":0,\"failed\":64,\"wrong\":0,"),
            0)
            << carrier.out.substr(at, 60);
        ++rows;
    }
    // One point for each of the four decoders in the list.
    EXPECT_EQ(rows, 4u) << carrier.out;
}

// Half a bin off, the sent word plus the constant 1 has every tone on a neighbour of the sent
// one, and on the bins as received it fits half the symbols as well as the sent word does: this
// word of the seeded run came back as that neighbour before the search weighed the translates
// of what it found.
TEST(Simulate, HalfABinOffTheNeighbouringWordIsNotTaken) {
    // Shard 17 of 1000 in a run of 1000 trials is a single word, so the test repeats one
    // particular trial without the cost of the rest. This relies on a shard drawing the same
    // random numbers as its part of the whole run.
    const auto r = run_jt65lab({"simulate", "--snr", "-20", "--offset", "0.5", "--decoder",
                                "soft:1000,soft:10000", "--trials", "1000", "--shard", "17/1000",
                                "--quiet", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The four numbers after the decoder are trials, decoded, failed and wrong: the one word must
    // be decoded correctly at both search depths. A wrong word would read 1,0,0,1.
    EXPECT_NE(r.out.find("-20,soft:1000,1,1,0,0,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("-20,soft:10000,1,1,0,0,"), std::string::npos) << r.out;
}

TEST(Simulate, TableAndCsvColumns) {
    // The thread count is fixed because the heading prints it; left to the machine the expected
    // text could not be written down.
    const auto table = run_jt65lab(
        {"simulate", "--errors", "27", "--trials", "10", "--seed", "3", "--threads", "2"});
    ASSERT_EQ(table.status, 0);
    // The heading is compared up to the text "jt65lab 2", and what follows is left out of the
    // comparison. The command line itself doesn't cut the text short, since its jt65lab is
    // followed by simulate.
    EXPECT_EQ(table.out.substr(0, table.out.find("jt65lab 2")),
              "# " + std::string(JT65LAB) +
                  " simulate --errors 27 --trials 10 --seed 3 --threads 2\n"
                  "# channel errors, erasures 0, seed 3, trials 10, failures none, shard none\n"
                  "# threads 2, ");
    // ser = 27/63 exactly on the errors channel.
    EXPECT_NE(table.out.find("  errors   trials  decoded   failed    wrong        wer    wer_low"
                             "   wer_high     theory       ser       ber   words/s\n"
                             "      27       10        0       10        0          1     0.7225"
                             "          1          1    0.4286"),
              std::string::npos)
        << table.out;

    // The seed is left out here, unlike in the table run. The counts are the same all the same,
    // since with 27 errors every one of these words fails.
    const auto csv = run_jt65lab({"simulate", "--errors", "27", "--trials", "10", "--csv"});
    ASSERT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n') + 1),
              "errors,trials,decoded,failed,wrong,wer,wer_low,wer_high,theory,ser,ber,"
              "words_per_second\n");
    // Splits the first data row at its commas. The last field keeps the line break, which does no
    // harm as its value is a timing and is not checked.
    std::vector<std::string> fields;
    std::istringstream row(csv.out.substr(csv.out.find('\n') + 1));
    for (std::string field; std::getline(row, field, ',');)
        fields.push_back(field);
    ASSERT_EQ(fields.size(), 12u) << csv.out;
    EXPECT_EQ(std::vector(fields.begin(), fields.begin() + 6),
              (std::vector<std::string>{"27", "10", "0", "10", "0", "1"}));
    EXPECT_NEAR(std::stod(fields[6]), wilson_low_all_failed(10), 1e-12);
    EXPECT_EQ(fields[7], "1");
    EXPECT_EQ(fields[8], "1");
    // The CSV must carry full precision: the table rounds this rate to 0.4286, but here it has to
    // read back as the same double.
    EXPECT_EQ(std::stod(fields[9]), 27.0 / 63);
    // Every word fails and hands on its received message symbols, some of them wrong.
    EXPECT_GT(std::stod(fields[10]), 0);
    // A symbol has 6 bits, and of the 63 wrong values a symbol can take 32 differ in any given
    // bit. A rate of 32/63, about 0.508, would thus be expected if every symbol were wrong. With
    // 27 of 63 wrong the expected rate is about 27/63 * 32/63 = 0.22.
    EXPECT_LT(std::stod(fields[10]), 32.0 / 63);
}

// The demo's damage on a fixed message: 26 zeros are beyond the code for this one (as in the
// README's decode example), 25 never are.
TEST(Simulate, FixedMessageOnTheZerosChannel) {
    const auto run = run_jt65lab({"simulate", "--zeros", "25,26", "--message", "Q5ZKV QX2VM JO40",
                                  "--trials", "5", "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    // One header and one row per point, in the order of the list.
    std::istringstream lines(run.out);
    std::string header, at25, at26;
    std::getline(lines, header);
    std::getline(lines, at25);
    std::getline(lines, at26);
    // Cuts the row before failed, wrong and wer, all 0 here, which leaves x, trials and decoded.
    // If the cut text is missing, find returns npos, the whole line is compared and the check
    // fails. The next row is cut before its wer of 1 in the same way.
    EXPECT_EQ(at25.substr(0, at25.find(",0,0,0,")), "25,5,5");
    EXPECT_EQ(at26.substr(0, at26.find(",1,")), "26,5,0,5,0");
}

// The plot of a run; its JSON in json when asked for.
std::string plot_of(const std::vector<std::string>& args, json* result = nullptr) {
    // One name per process is enough because the file is read and removed before the function
    // returns.
    const auto path = std::filesystem::temp_directory_path() /
                      ("jt65plot_" + std::to_string(::getpid()) + ".svg");
    // The helper adds --json itself, so the arguments passed in must not contain --csv, which the
    // program refuses to combine with it.
    const auto run = run_jt65lab(with(args, {"--quiet", "--json", "--plot", path.string()}));
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string svg = testproc::slurp(path);
    std::filesystem::remove(path);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // The last seven characters are the closing tag and a newline, which shows that the file was
    // written to its end.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    if (result != nullptr) *result = json::parse(run.out);
    return svg;
}

// Returns the text of the first group of each match, not the whole match, so a pattern needs at
// least one group.
std::vector<std::string> all_matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    // The regex needs a name of its own: the iterators keep a pointer to it and would dangle if it
    // were a temporary.
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1]);
    return found;
}

// The search resumes one character after each hit, so overlapping occurrences would count too. The
// texts searched for in these tests cannot overlap themselves.
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Three series, each with a marker shape and a dash pattern of its own. At -21 dB the theory of
// hard is 4e-5, so none of 100 words is likely to fail: a point without failures is drawn as
// an upper bound, one for each such point of the result.
TEST(Simulate, PlotIsReadyForAPaper) {
    json result;
    const std::string svg = plot_of({"simulate", "--snr", "-26..-21:1", "--decoder",
                                     "hard,sweep,soft:100", "--trials", "100", "--seed", "8"},
                                    &result);
    // Adds 1 for each point of a decoder with neither failed nor wrong words, and 0 otherwise. The
    // entry is created even if it stays 0. A wrong word counts as a word error, so both counts
    // have to be zero for a point to be drawn as a bound.
    std::map<std::string, std::size_t> without_failure;
    for (const json& p : result["points"])
        without_failure[p["decoder"]] += p["failed"] == 0 && p["wrong"] == 0;
    // The enclosing > and < make each text match a complete label and not part of a longer one.
    for (const std::string words :
         {">Word error rate of 64-FSK in white Gaussian noise<", ">seed 8, 100 trials per point<",
          ">SNR in 2500 Hz (dB)<", ">Word error rate<", ">hard: measured, 95 % interval<",
          ">no failure: 95 % upper bound, 3/n<", ">theory, bounded distance t = 25<"})
        EXPECT_NE(svg.find(words), std::string::npos) << words;

    // The theory ends at the axis instead of running along it.
    EXPECT_NE(svg.find("<clipPath id=\"plot-area\"><rect "), std::string::npos);
    // The list must have exactly one entry: the plot has one theory line for all three decoders,
    // and it carries the clip path. A line without the clip would leave the list empty.
    EXPECT_EQ(
        all_matches(svg, R"re(<polyline class="theory"[^>]*( clip-path="url\(#plot-area\)"))re"),
        std::vector<std::string>{" clip-path=\"url(#plot-area)\""});

    // Collect one entry per series; if two series shared a shape or a dash pattern, the set would
    // end up smaller than three.
    std::set<std::string> shapes, dashes;
    for (int k = 0; k < 3; ++k) {
        // Series are numbered in the order of the --decoder list: 0 is hard, 1 is sweep and 2 is
        // soft:100.
        const std::size_t begin = svg.find("<g class=\"series-" + std::to_string(k) + "\">");
        ASSERT_NE(begin, std::string::npos) << "series " << k;
        // A series ends where the next one begins, and the last one at the next rectangle after
        // it. Without that end the symbols of the legend would be counted as points of the third
        // series.
        const std::size_t end = svg.find(k < 2 ? "<g class=\"series-" : "<rect x=", begin + 1);
        const std::string part = svg.substr(begin, end - begin);
        const auto marked = all_matches(part, R"re(class="marker ([a-z]+)")re");
        ASSERT_FALSE(marked.empty()) << "series " << k;
        EXPECT_EQ(std::set(marked.begin(), marked.end()).size(), 1u) << "series " << k;
        shapes.insert(marked.front());
        // The measured line is the one whose tag begins with its fill attribute. The lines for
        // theory and for maximum likelihood begin with a class attribute and are not matched.
        const auto line = all_matches(part, R"((<polyline fill[^>]*>))");
        ASSERT_EQ(line.size(), 1u) << "series " << k;
        // No word of this run shows maximum likelihood failing: no line for that bound.
        EXPECT_EQ(count_of(part, "ml-lower"), 0u) << "series " << k;
        // A line without a dash attribute is solid and counts as a pattern of its own, so one of
        // the three series may be drawn that way.
        const auto dash = all_matches(line[0], R"re(stroke-dasharray="([^"]*)")re");
        dashes.insert(dash.empty() ? "solid" : dash[0]);
        // A bound is an arrow down from a hollow marker.
        const std::string name = k == 0 ? "hard" : k == 1 ? "sweep" : "soft:100";
        // Makes sure there is a bound to draw; otherwise the two counts below could agree at zero
        // and prove nothing.
        EXPECT_GE(without_failure[name], 1u) << name;
        EXPECT_EQ(count_of(part, "class=\"upper-bound\""), without_failure[name]) << name;
        EXPECT_EQ(count_of(part, "fill=\"white\""), without_failure[name]) << name;
    }
    EXPECT_EQ(shapes.size(), 3u);
    EXPECT_EQ(dashes.size(), 3u);
    // The legend's bound too.
    EXPECT_EQ(count_of(svg, "class=\"upper-bound\""),
              without_failure["hard"] + without_failure["sweep"] + without_failure["soft:100"] + 1);
    // Eight minor ticks on each side per decade of the rate axis.
    const auto decades = all_matches(svg, R"re(10<tspan dy="-7" font-size="10">(-[0-9]+)<)re");
    // The ticks are those at 2 to 9 times a power of ten, eight per decade, on the left and the
    // right edge. Each decade is counted by the label at its lower end, whose exponent is
    // negative; three such labels would mean 48 ticks.
    EXPECT_EQ(count_of(svg, "class=\"minor-tick\""), 16 * decades.size());
}

// Far below the limit the search finds wrong words likelier than the sent one: the searching
// decoder gets a dotted line in its colour through those points, named in the legend; hard,
// which reports no candidate, gets none.
TEST(Simulate, PlotDrawsWhereMaximumLikelihoodFailsToo) {
    json result;
    const std::string svg = plot_of(
        {"simulate", "--snr", "-28,-27", "--decoder", "hard,soft:200", "--trials", "128"}, &result);
    // The rates the plot can show. Points where the count is 0 are skipped, since the logarithmic
    // rate axis has no place for a zero.
    std::vector<std::string> rates;
    for (const json& p : result["points"]) {
        if (p["decoder"] == "hard") {
            EXPECT_FALSE(p.contains("ml_lower")) << p;
        } else if (p["ml_lower_words"].get<long>() > 0) {
            rates.push_back(p["ml_lower"].dump());
        }
    }
    // Without a single such point there would be no line to look for, and the checks below would
    // fail for a misleading reason.
    ASSERT_FALSE(rates.empty()) << result.dump();
    const auto lines = all_matches(svg, R"re(<polyline class="ml-lower"[^>]* points="([^"]*)")re");
    ASSERT_EQ(lines.size(), 1u) << svg;
    // An SVG polyline lists its points as x,y pairs, so the number of commas is the number of
    // points.
    EXPECT_EQ(count_of(lines[0], ","), rates.size()) << lines[0];
    // Series 1 is the searching decoder, second in the list. The line has to come after the start
    // of its group, and therefore cannot be part of the group of hard.
    const std::size_t soft = svg.find("<g class=\"series-1\">");
    EXPECT_GT(svg.find("class=\"ml-lower\""), soft);
    EXPECT_NE(svg.find(">soft:200: maximum likelihood fails at least<"), std::string::npos);
    EXPECT_EQ(svg.find(">hard: maximum likelihood"), std::string::npos);
}

TEST(Simulate, PlotAxisTitlesFollowTheChannel) {
    struct row {
        std::vector<std::string> args;
        std::string title, axis;
    };
    // Es/N0 and Eb/N0 share the title and differ in the axis. The last two rows add a detail that
    // must show up in the labels: an impairment goes into the title, the erasures into the axis
    // label.
    const std::vector<row> rows = {
        {{"--ser", "0.35,0.4"},
         "Word error rate with independent symbol errors",
         "Symbol error probability"},
        {{"--esn0", "7,8"}, "Word error rate of 64-FSK in white Gaussian noise", "Es/N0 (dB)"},
        {{"--ebn0", "7", "--fading", "rayleigh"},
         "Word error rate of 64-FSK in white Gaussian noise (fading rayleigh)",
         "Eb/N0 (dB)"},
        {{"--errors", "20..30:5", "--erasures", "2"},
         "Word error rate with random symbol errors",
         "Symbol errors per word (plus 2 erasures)"},
    };
    for (const row& r : rows) {
        const std::string svg = plot_of(with(with({"simulate"}, r.args), {"--trials", "64"}));
        EXPECT_NE(svg.find(">" + r.title + "<"), std::string::npos) << r.title;
        EXPECT_NE(svg.find(">" + r.axis + "<"), std::string::npos) << r.axis;
    }
}

// Ctrl+C: the first point (stopped early by --failures) is printed whole, the endless second
// with the trials it finished, marked partial.
TEST(Simulate, InterruptPrintsFinishedPointsAndExits130) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("jt65int_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Started in the foreground by timeout, which sends the SIGINT after a second: a shell
    // starts a background job with SIGINT ignored, and the lab keeps an ignored SIGINT ignored.
    const std::string script =
        "timeout --preserve-status -s INT 1 " + testproc::quote(JT65LAB) +
        " simulate --errors 30,0 --failures 10 --trials 1000000000000 --threads 2 --csv >" +
        testproc::quote((dir / "out").string()) + "; echo $? >" +
        testproc::quote((dir / "status").string());
    // The inner quotes protect the paths and the outer ones pass the script to sh as one word. The
    // script ends with an echo, so the 0 expected here only says that it ran; the exit status of
    // the lab is in the status file. With --preserve-status timeout passes that status on instead
    // of its own 124.
    ASSERT_EQ(std::system(("sh -c " + testproc::quote(script)).c_str()), 0);
    const std::string out = testproc::slurp(dir / "out");
    const std::string status = testproc::slurp(dir / "status");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(status, "130\n");
    std::istringstream lines(out);
    std::string note, header, row, partial, more;
    // Exactly four lines are expected: the note, the header and two rows. The note comes first
    // although it states the final trial count, so the output cannot have been written while the
    // trials were still running.
    std::getline(lines, note);
    std::getline(lines, header);
    std::getline(lines, row);
    std::getline(lines, partial);
    EXPECT_FALSE(std::getline(lines, more)) << out;
    // All words with 30 errors fail, and the point ends after 64 trials although 10 failures were
    // asked for. The row is cut before the lower bound of the interval, about 0.943, which is the
    // first field to start with 0. and is checked on its own in the next line.
    EXPECT_EQ(row.substr(0, row.find(",0.")), "30,64,0,64,0,1") << out;
    EXPECT_NEAR(std::stod(row.substr(row.find(",0.") + 1)), wilson_low_all_failed(64), 1e-12);
    // With no errors every word decodes.
    const std::string trials = partial.substr(2, partial.find(',', 2) - 2);
    // How many words finish within the second depends on the machine, so the count is read from
    // the row itself. It must then appear twice, as trials and as decoded, followed by zeros for
    // failed, wrong and wer.
    EXPECT_EQ(partial.substr(0, partial.find(",0,0,0,")), "0," + trials + "," + trials) << out;
    EXPECT_EQ(note, "# interrupted: the points finished so far, the last one partial after " +
                        trials + " trials")
        << out;
}

TEST(Simulate, UsageErrors) {
    // Argument numbers count simulate as 1, so in "--snr -20 --esn0 5" the second option is
    // argument 4. Conflicts between channels or output formats name the option's own position, the
    // other errors mostly that of its value; with --offset=-0.1 both are argument 4. Several cases
    // sit just past a limit: 13 + 51 = 64 exceeds the 63 symbols, and the huge seed is 2^64, one
    // more than 64 bits can hold.
    const std::vector<usage_case> cases = {
        {"no channel",
         {"--trials", "5"},
         "",
         "no channel given; use one of --errors, --zeros, --ser, --snr, --esn0, --ebn0, --noise"},
        {"two axes",
         {"--snr", "-20", "--esn0", "5"},
         "",
         "'--esn0' (argument 4) cannot be combined with --snr; one channel per run"},
        {"Es/N0 beyond",
         {"--esn0", "5,-1001"},
         "",
         "--esn0 (argument 3): '-1001' dB is out of range -1000..1000"},
        {"erasures on Eb/N0",
         {"--ebn0", "5", "--erasures", "2"},
         "",
         "--erasures (argument 5) applies to --errors only"},
        {"two channels",
         {"--errors", "3", "--ser", "0.1"},
         "",
         "'--ser' (argument 4) cannot be combined with --errors; one channel per run"},
        {"e > 63",
         {"--errors", "60..64"},
         "",
         "--errors (argument 3): '64' is not a symbol count 0..63"},
        {"fraction",
         {"--zeros", "2.5"},
         "",
         "--zeros (argument 3): '2.5' is not a symbol count 0..63"},
        {"e + F > 63",
         {"--errors", "13", "--erasures", "51"},
         "",
         "--errors (argument 3): '13' errors and 51 erasures exceed the 63 symbols"},
        {"F > 51",
         {"--errors", "1", "--erasures", "52"},
         "",
         "--erasures (argument 5): '52' is not a whole number 0..51"},
        {"erasures elsewhere",
         {"--ser", "0.1", "--erasures", "2"},
         "",
         "--erasures (argument 5) applies to --errors only"},
        {"p > 1", {"--ser", "0.5,1.5"}, "", "--ser (argument 3): '1.5' is not a probability 0..1"},
        {"bad item", {"--snr", "-25..x"}, "", "--snr (argument 3): 'x' is not a number"},
        {"empty range", {"--snr", "3..1"}, "", "--snr (argument 3): the range '3..1' is empty"},
        {"zero step",
         {"--snr", "1..3:0"},
         "",
         "--snr (argument 3): the step of '1..3:0' is not positive"},
        {"empty item", {"--errors", "1,,2"}, "", "--errors (argument 3): '' is not a number"},
        {"failures and shard",
         {"--errors", "1", "--failures", "3", "--shard", "0/2"},
         "",
         "--shard (argument 7) cannot be combined with --failures: a shard cannot know where the "
         "whole run stops"},
        {"shard K >= N",
         {"--errors", "1", "--shard", "2/2"},
         "",
         "--shard (argument 5): shard '2/2' does not exist; K counts from 0 to N-1"},
        {"shard form",
         {"--errors", "1", "--shard", "2"},
         "",
         "--shard (argument 5): '2' is not K/N"},
        {"zero trials",
         {"--errors", "1", "--trials", "0"},
         "",
         "--trials (argument 5): '0' is not a whole number 1..1000000000000"},
        {"negative seed",
         {"--errors", "1", "--seed", "-1"},
         "",
         "--seed (argument 5): '-1' is not a whole number 0..18446744073709551615"},
        {"huge seed",
         {"--errors", "1", "--seed", "18446744073709551616"},
         "",
         "--seed (argument 5): '18446744073709551616' is not a whole number "
         "0..18446744073709551615"},
        {"zero threads",
         {"--errors", "1", "--threads", "0"},
         "",
         "--threads (argument 5): '0' is not a whole number 1..1024"},
        {"csv and json",
         {"--errors", "1", "--csv", "--json"},
         "",
         "'--json' (argument 5) cannot be combined with --csv"},
        {"operand", {"--errors", "1", "extra"}, "", "'extra' (argument 4) is not an option"},
        {"fading on noise",
         {"--noise", "--fading", "rayleigh"},
         "",
         "--fading (argument 4) applies to --snr only"},
        {"offset on noise",
         {"--noise", "--offset", "0.1"},
         "",
         "--offset (argument 4) applies to --snr only"},
        {"carrier on errors",
         {"--errors", "3", "--carrier", "0"},
         "",
         "--carrier (argument 5) applies to --snr and --noise only"},
        {"spread on ser",
         {"--ser", "0.1", "--noise-spread", "1"},
         "",
         "--noise-spread (argument 5) applies to --snr and --noise only"},
        {"fading on zeros",
         {"--zeros", "3", "--fading", "rayleigh"},
         "",
         "--fading (argument 5) applies to --snr only"},
        {"unknown fading",
         {"--snr", "-20", "--fading", "rician"},
         "",
         "--fading (argument 5): 'rician' is not a fading model (only rayleigh is known)"},
        {"offset beyond half a bin",
         {"--snr", "-20", "--offset", "0.51"},
         "",
         "--offset (argument 5): '0.51' is not a number of bins 0..0.5"},
        {"negative offset",
         {"--snr", "-20", "--offset=-0.1"},
         "",
         "--offset (argument 4): '-0.1' is not a number of bins 0..0.5"},
        {"carrier word",
         {"--snr", "-20", "--carrier", "loud"},
         "",
         "--carrier (argument 5): 'loud' is not a number of dB -1000..1000"},
        {"carrier too strong",
         {"--noise", "--carrier", "1e4"},
         "",
         "--carrier (argument 4): '1e4' is not a number of dB -1000..1000"},
        {"negative spread",
         {"--noise", "--noise-spread", "-1"},
         "",
         "--noise-spread (argument 4): '-1' is not a number of dB 0..1000"},
        {"infinite spread",
         {"--snr", "-20", "--noise-spread", "inf"},
         "",
         "--noise-spread (argument 5): 'inf' is not a number of dB 0..1000"},
    };
    // The cases leave out the command name; of_command supplies simulate for all of them before
    // each is checked.
    for (const usage_case& c : of_command("simulate", cases))
        expect_usage_error(c);
}

TEST(Simulate, HelpAndPointLists) {
    // Asking for help is a success, with status 0 and the text on standard output, unlike the
    // usage errors above.
    const auto help = run_jt65lab({"simulate", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: jt65lab simulate", 0), 0u);
    for (const std::string named : {"--esn0 LIST", "--ebn0 LIST", "ser:", "ber:"})
        EXPECT_NE(help.out.find(named), std::string::npos) << named;
    // Ranges keep the decimals as typed: 0.3 + 2 * 0.05 is 0.4, not 0.40000000000000002.
    const auto run =
        run_jt65lab({"simulate", "--ser", "0.3..0.4:0.05,0.5", "--trials", "1", "--csv"});
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> xs;
    std::istringstream lines(run.out);
    std::string line;
    // Drops the header, so that the loop collects the first field of the data rows alone.
    std::getline(lines, line);
    while (std::getline(lines, line))
        xs.push_back(line.substr(0, line.find(',')));
    // The fields are compared as text, because 0.4 and 0.40000000000000002 read back as the same
    // double. The list also shows that a range includes its end and that a range and a single
    // value can share one list.
    EXPECT_EQ(xs, (std::vector<std::string>{"0.3", "0.35", "0.4", "0.5"}));
}

}  // namespace
