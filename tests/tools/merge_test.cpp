// SPDX-License-Identifier: MIT
// jt65lab merge on standard input, pooling runs of different seeds, and result files made to
// hurt: too large, numbers out of range or overflowing, and control characters in their text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "run_lab.h"

namespace {

using json = nlohmann::json;

// The "#" lines of a table from the command's own line on, the program's path left out.
std::string after_program(const std::string& table) {
    // The space before the word keeps a program path that merely contains "merge" from matching. A
    // table without the command is returned whole, so the caller's comparison fails and prints
    // what was there.
    const std::size_t at = table.find(" merge ");
    return at == std::string::npos ? table : table.substr(at);
}

// The one line a refused merge writes: exit status 2, nothing on standard output.
void expect_refused(const testproc::Result& run, const std::string& error,
                    const std::string& what) {
    // These are EXPECT checks, so one wrong run shows its status, output and error together, each
    // labelled with the case. The error is compared whole, so a second line fails the test too.
    EXPECT_EQ(run.status, 2) << what;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_EQ(run.err, "jt65lab: merge: " + error + "; try 'jt65lab merge --help'\n") << what;
}

// A scratch directory for result files, with helpers that fill it. The helpers that write a file
// return its path, so a call can stand directly in a list of merge arguments, and the same path
// can be put into the expected error text.
class Merge : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the name, which works because they run in turn and TearDown empties it
        // between them.
        dir_ = std::filesystem::temp_directory_path() / ("jt65merge_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::string write(const std::string& name, const std::string& text) const {
        // Binary mode keeps the bytes as given, which matters for the tests of size and control
        // characters. The temporary stream is closed at the end of this statement, so the file is
        // complete before its path is handed to a run. A file of the same name is overwritten.
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    // Runs jt65lab and saves what it printed.
    std::string save(const std::string& name, const std::vector<std::string>& args) const {
        // A failed run is reported with its command line but still saved, because ASSERT macros
        // cannot be used in a function that returns a value. Later failures of the same test may
        // then only follow from this one.
        const auto run = run_jt65lab(args);
        EXPECT_EQ(run.status, 0) << command_line(args) << ": " << run.err;
        return write(name, run.out);
    }

    // The file's text with every `from` replaced, saved under name.
    std::string edited(const std::string& file, const std::string& name, const std::string& from,
                       const std::string& to) const {
        std::string text = testproc::slurp(file);
        // An edit that matches nothing would leave a valid file, and the test using it would fail
        // for a misleading reason. This names the missing text instead.
        EXPECT_NE(text.find(from), std::string::npos) << from << " in " << text;
        // The search goes on behind the inserted text, because several replacements contain what
        // they replace. Turning "seed":5 into "seed":5,"seeds":[5,6] would otherwise match its own
        // result again and never end.
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return write(name, text);
    }

    // Protected rather than private, since the test bodies are derived classes and one of them
    // passes the directory itself to merge as a file.
    std::filesystem::path dir_;
};

TEST_F(Merge, StandardInputIsOneOfTheFiles) {
    const auto whole = run_jt65lab(ser_run);
    // The two shards split the trials of the run above between them, so merging both must give the
    // counts of the whole run. The second argument of run_jt65lab is the text the command finds on
    // standard input.
    const std::string s0 = save("s0", with(ser_run, {"--shard", "0/2"}));
    const std::string s1 = save("s1", with(ser_run, {"--shard", "1/2"}));
    const auto merged = run_jt65lab({"merge", "--json", s0, "-"}, testproc::slurp(s1));
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(without_run_details(merged.out), without_run_details(whole.out));

    // A single whole result is accepted without a partner and comes out unchanged.
    const auto alone = run_jt65lab({"merge", "--json", "-"}, whole.out);
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(without_run_details(alone.out), without_run_details(whole.out));

    // Here the first shard comes from standard input and the second from a file, the reverse of
    // the merge above. The table's first line must repeat the arguments as given, with "-" and not
    // some name for the stream.
    const auto table = run_jt65lab({"merge", "-", s1}, testproc::slurp(s0));
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(after_program(table.out).rfind(" merge - " + s1 + "\n", 0), 0u) << table.out;

    // Arguments are counted from the command word: merge is 1, the first "-" is 2, the file is 3
    // and the second "-" is 4.
    expect_refused(run_jt65lab({"merge", "-", s0, "-"}, whole.out),
                   "'-' (argument 4) reads standard input a second time", "- twice");
    // The text is 11 characters long and stops where a value must follow, so the parser reports
    // column 12, just past the end.
    expect_refused(run_jt65lab({"merge", s0, "-"}, "{\"channel\":"),
                   "standard input is not a simulate --json result: not JSON: "
                   "[json.exception.parse_error.101] parse error at line 1, column 12: syntax "
                   "error while parsing value - unexpected end of input; expected '[', '{', or "
                   "a literal",
                   "broken JSON on standard input");
}

// The words on which maximum likelihood fails too are counted for each decoder that reports its
// best word, whatever the threads, and add up over shards like the other counts.
TEST_F(Merge, MaximumLikelihoodBoundAddsUpOverShards) {
    const std::vector<std::string> run = {"simulate",      "--snr",    "-27", "--decoder",
                                          "hard,soft:200", "--trials", "256", "--json"};
    // The whole run uses two threads and each shard one, so the comparison after the merge checks
    // both that the count does not depend on threads and that it adds up.
    const auto whole = run_jt65lab(with(run, {"--threads", "2"}));
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string s0 = save("s0", with(run, {"--shard", "0/2", "--threads", "1"}));
    const std::string s1 = save("s1", with(run, {"--shard", "1/2", "--threads", "1"}));
    const auto merged = run_jt65lab({"merge", "--json", s0, s1});
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(without_run_details(merged.out), without_run_details(whole.out));

    // One signal level with two decoders gives two points, in the order the decoders were named: 0
    // is hard, which carries no such count, and 1 is soft:200.
    const json points = json::parse(whole.out).at("points");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_FALSE(points[0].contains("ml_lower")) << points[0];
    const long words = points[1].at("ml_lower_words");
    // At -27 dB, two hundred decodes find a wrong word likelier than the sent one on about one
    // word in twenty-five (about ten of 256, so that none at all would be far out), and never
    // on more words than were not decoded.
    EXPECT_GT(words, 0);
    EXPECT_LE(words, points[1].at("failed").get<long>() + points[1].at("wrong").get<long>());
    // The rate is the word count over all 256 trials, not over the words that failed: 10 words
    // would give 10 / 256 = 0.0390625.
    EXPECT_DOUBLE_EQ(points[1].at("ml_lower").get<double>(), static_cast<double>(words) / 256);
}

// Seed and trials are left out because each test appends its own. The two error rates give every
// result two points, in the same order, which pooling and the sum below depend on.
const std::vector<std::string> pool_run = {"simulate", "--ser", "0.3,0.4", "--json"};

// The counts of every point, for comparing sums.
struct counts {
    long trials, decoded, failed, wrong;
    bool operator==(const counts&) const = default;
};

std::vector<counts> counts_of(const std::string& text) {
    std::vector<counts> out;
    // The parsed value needs a name: at() returns a reference into it, and a temporary would be
    // gone before the loop reads its points. A missing key throws and so fails the test.
    const json result = json::parse(text);
    for (const json& p : result.at("points"))
        out.push_back({p.at("trials"), p.at("decoded"), p.at("failed"), p.at("wrong")});
    return out;
}

// Adds point by point, by position and not by error rate, so both runs must list the same points.
// Should the lengths differ, the result keeps the length of the first, and points without a
// partner keep their counts.
std::vector<counts> sum(const std::vector<counts>& a, const std::vector<counts>& b) {
    std::vector<counts> out = a;
    for (std::size_t i = 0; i < out.size() && i < b.size(); ++i) {
        out[i].trials += b[i].trials;
        out[i].decoded += b[i].decoded;
        out[i].failed += b[i].failed;
        out[i].wrong += b[i].wrong;
    }
    return out;
}

TEST_F(Merge, PoolAddsRunsOfDifferentSeeds) {
    const std::string r2 = save("r2", with(pool_run, {"--seed", "2", "--trials", "200"}));
    const std::string r3 = save("r3", with(pool_run, {"--seed", "3", "--trials", "300"}));
    const std::string r4 = save("r4", with(pool_run, {"--seed", "4", "--trials", "100"}));

    // The files are given as seed 3, then seed 2, but the seeds must come out as 2, 3. The runs
    // also differ in length, which pooling allows: 200 + 300 = 500 trials at each point.
    const auto pooled = run_jt65lab({"merge", "--pool", "--json", r3, r2});
    ASSERT_EQ(pooled.status, 0) << pooled.err;
    const json j = json::parse(pooled.out);
    // With more than one seed the single "seed" is null and "seeds" lists them.
    EXPECT_EQ(j.at("seed"), nullptr);
    EXPECT_EQ(j.at("seeds"), json({2, 3}));
    EXPECT_EQ(j.at("trials"), 500);
    EXPECT_EQ(counts_of(pooled.out),
              sum(counts_of(testproc::slurp(r2)), counts_of(testproc::slurp(r3))));
    EXPECT_EQ(counts_of(pooled.out).front().trials, 500);

    // A pool is pooled again as the runs it holds.
    const std::string p23 = write("p23", pooled.out);
    // The pool brings seeds 2 and 3 with 500 trials, the new run seed 4 with 100, hence three
    // seeds and 600 trials.
    const auto again = run_jt65lab({"merge", "--pool", "--json", p23, r4});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(json::parse(again.out).at("seeds"), json({2, 3, 4}));
    EXPECT_EQ(json::parse(again.out).at("trials"), 600);
    EXPECT_EQ(counts_of(again.out), sum(counts_of(pooled.out), counts_of(testproc::slurp(r4))));
    // Without --pool, a pooled result given alone passes through unchanged.
    const auto alone = run_jt65lab({"merge", "--json", p23});
    EXPECT_EQ(without_run_details(alone.out), without_run_details(pooled.out));

    const auto table = run_jt65lab({"merge", "--pool", r2, r3});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(after_program(table.out).rfind(
                  " merge --pool " + r2 + " " + r3 +
                      "\n# channel ser, erasures 0, seeds 2,3, trials 500, failures "
                      "none, shard none\n",
                  0),
              0u)
        << table.out;
}

TEST_F(Merge, PoolRefusesWhatIsNoIndependentSample) {
    const std::string r2 = save("r2", with(pool_run, {"--seed", "2", "--trials", "200"}));
    const std::string r3 = save("r3", with(pool_run, {"--seed", "3", "--trials", "300"}));
    // The seed of r2 with another number of trials. Runs of different length may be pooled, so
    // only the shared seed can be the reason for the refusal.
    const std::string again2 = save("again2", with(pool_run, {"--seed", "2", "--trials", "100"}));
    const std::string p23 = save("p23", {"merge", "--pool", "--json", r2, r3});
    const std::string shard = save("shard", with(pool_run, {"--seed", "7", "--shard", "0/2"}));
    const std::string stopped =
        save("stopped", with(pool_run, {"--seed", "8", "--trials", "1000", "--failures", "5"}));
    // This and the next three results use seed 9, and each is paired with a run of another seed,
    // so the difference under test is what merge reports and not a repeated seed.
    const std::string points =
        save("points", {"simulate", "--ser", "0.3", "--seed", "9", "--json"});
    const std::string channel =
        save("channel", {"simulate", "--errors", "20", "--seed", "9", "--json"});
    const std::string message =
        save("message",
             with(pool_run, {"--seed", "9", "--trials", "64", "--message", "Q5ZKV QX2VM JO40"}));
    const std::string decoders =
        save("decoders", {"simulate", "--snr", "-20", "--decoder", "hard,sweep", "--trials", "64",
                          "--seed", "9", "--json", "--quiet"});
    // No --decoder is given, so its point is labelled -20 alone, while the points of the result
    // above read -20/hard and -20/sweep.
    const std::string hard =
        save("hard", {"simulate", "--snr", "-20", "--trials", "64", "--seed", "10", "--json"});
    // Each within what a result may hold, together beyond it.
    const std::string big =
        edited(r2, "big", "\"trials\":200,\"failures\"", "\"trials\":600000000000000,\"failures\"");
    const std::string bigger = edited(r3, "bigger", "\"trials\":300,\"failures\"",
                                      "\"trials\":600000000000000,\"failures\"");
    struct row {
        std::string name;
        std::vector<std::string> files;
        std::string error;
    };
    const std::vector<row> rows = {
        {"same seed",
         {r2, again2},
         "seed 2 is in both " + r2 + " and " + again2 + ": pooled runs need different seeds"},
        {"seed in a pool",
         {p23, again2},
         "seed 2 is in both " + p23 + " and " + again2 + ": pooled runs need different seeds"},
        {"same file",
         {r3, r3},
         "seed 3 is in both " + r3 + " and " + r3 + ": pooled runs need different seeds"},
        {"shard",
         {r2, shard},
         shard + " is shard 0/2 of a run: merge the shards first, then pool the whole run"},
        {"failures",
         {stopped, r2},
         stopped +
             " stops its points at 5 failures: runs that stop on a failure count cannot be pooled"},
        {"points", {r2, points}, "points 0.3,0.4 in " + r2 + " but 0.3 in " + points},
        {"channel", {r2, channel}, "channel ser in " + r2 + " but errors in " + channel},
        {"message",
         {r2, message},
         "message none in " + r2 + " but 62 4 16 50 62 53 60 31 15 51 49 16 in " + message},
        {"decoders",
         {hard, decoders},
         "points -20 in " + hard + " but -20/hard,-20/sweep in " + decoders},
        {"sum of trials", {big, bigger}, "the runs' trials add up to more than 1000000000000000"},
    };
    for (const row& r : rows)
        expect_refused(run_jt65lab(with({"merge", "--pool"}, r.files)), r.error, r.name);
}

// Every point's words per second set to rate.
std::string with_rate(const std::string& text, const std::string& rate) {
    // The character set covers signs and exponents, so a rate printed as 1.5e+06 is replaced
    // whole. The new rate is put in as text, which lets a test write values no run would print,
    // such as -5 or 1e300.
    return std::regex_replace(text, std::regex("\"words_per_second\":[0-9.e+-]+"),
                              "\"words_per_second\":" + rate);
}

std::vector<long> rates_of(const std::string& text) {
    // Converting to long cuts off decimals. The expected 667 for 500 words in 0.75 s (666.67)
    // therefore also requires that merge rounds the rate it prints; a printed 666.67 would be read
    // as 666 here.
    std::vector<long> out;
    const json result = json::parse(text);
    for (const json& p : result.at("points"))
        out.push_back(p.at("words_per_second"));
    return out;
}

// A shard whose time is unknown (rate 0) is taken to have run as fast as the timed ones; the
// time of timed shards adds up.
TEST_F(Merge, UntimedShardsDoNotMakeTheRateEndless) {
    // Held as text and not as paths, since each row below writes both shards anew with its own
    // pair of rates.
    const std::string s0 = testproc::slurp(save("s0", with(ser_run, {"--shard", "0/2"})));
    const std::string s1 = testproc::slurp(save("s1", with(ser_run, {"--shard", "1/2"})));
    struct row {
        std::string rate0, rate1;
        long merged;
    };
    const std::vector<row> rows = {
        {"0", "1000", 1000},   // 250 words in 0.25 s, and 250 more at that rate
        {"0", "0", 0},         // no time known: no rate
        {"500", "1000", 667},  // 500 words in 0.5 s + 0.25 s
    };
    for (const row& r : rows) {
        const auto run = run_jt65lab({"merge", "--json", write("a", with_rate(s0, r.rate0)),
                                      write("b", with_rate(s1, r.rate1))});
        ASSERT_EQ(run.status, 0) << run.err;
        // Both points of a shard were given the same rate and the same number of words, so the
        // merged result must show the same rate twice.
        EXPECT_EQ(rates_of(run.out), std::vector<long>(2, r.merged)) << r.rate0 << " " << r.rate1;
    }
}

// 999 965 failures in 10^6 are not "1": a rate near 1 keeps the digits that tell it from 1.
TEST_F(Merge, RatesNearOneKeepTheirDigits) {
    // Written by hand, since a run of a million trials would take long. The counts have to add up
    // or merge refuses the file: 35 + 999965 = 1000000.
    const std::string result =
        R"({"channel":"ser","erasures":0,"seed":5,"trials":1000000,"failures":null,)"
        R"("shard":null,"points":[{"x":0.5,"trials":1000000,"decoded":35,"failed":999965,)"
        R"("wrong":0,"words_per_second":1}]})";
    const auto run = run_jt65lab({"merge", "-"}, result);
    ASSERT_EQ(run.status, 0) << run.err;
    // The output ends in a line break, so the search starts one character before it and finds the
    // break that precedes the last row. That row is the only point of the result.
    const std::string last = run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
    std::istringstream fields(last);
    std::string x, trials, decoded, failed, wrong, wer, low, high;
    fields >> x >> trials >> decoded >> failed >> wrong >> wer >> low >> high;
    EXPECT_EQ(wer, "0.999965") << run.out;
    // The 95 % interval lies around it, each bound shown apart from 1 and from the rate.
    EXPECT_LT(std::stod(low), 0.999965) << run.out;
    // With 35 decoded words the spread is about the square root of 35, or 6 in a million. A 95 %
    // interval thus reaches some 12 in a million to either side, near 0.99995 and 0.99998, well
    // within the limits tested here.
    EXPECT_GT(std::stod(low), 0.9999) << run.out;
    EXPECT_GT(std::stod(high), 0.999965) << run.out;
    EXPECT_LT(std::stod(high), 1.0) << run.out;
}

std::string crafted_shard(int k, const std::string& trials) {
    // The same number serves as trials of the run, trials of the point and decoded words, so the
    // file is consistent by itself whatever is passed. Two such shards of 10^15 trials are each
    // accepted, and only their sum goes over the limit.
    return R"({"channel":"ser","erasures":0,"seed":5,"trials":)" + trials +
           R"(,"failures":null,"shard":[)" + std::to_string(k) +
           R"(,2],"points":[{"x":0.3,"trials":)" + trials + R"(,"decoded":)" + trials +
           R"(,"failed":0,"wrong":0,"words_per_second":1}]})";
}

// Each file is checked as it is read: the first that does not belong ends the merge, and the
// files after it are never opened.
TEST_F(Merge, StopsAtTheFirstFileThatDoesNotBelong) {
    const std::string whole = save("whole", ser_run);
    const std::string s0 = save("s0", with(ser_run, {"--shard", "0/2"}));
    const std::string s1 = save("s1", with(ser_run, {"--shard", "1/2"}));
    // No file of this name is created. It stands last in each case, so an attempt to open it would
    // put its name into the error, which the loop below rules out.
    const std::string absent = path("absent");
    const struct {
        std::vector<std::string> files;
        std::string error;
    } cases[] = {
        {{whole, s1, absent}, whole + " is not a shard"},
        {{s0, whole, absent}, whole + " is not a shard"},
        {{s0, s0, absent}, "shard 0/2 is given twice"},
        {{"--pool", s0, absent}, "is shard 0/2 of a run"},
        {{"--pool", whole, whole, absent}, "seed 5 is in both"},
    };
    // The options of a case stand among its files, so the same call covers plain merges and pools.
    // Only a part of the message is compared, as the full wording is checked in other tests.
    for (const auto& c : cases) {
        const auto run = run_jt65lab(with({"merge"}, c.files));
        EXPECT_EQ(run.status, 2) << command_line(c.files);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("absent"), std::string::npos) << run.err;
    }
}

TEST_F(Merge, HostileFilesAreRefusedWithOneLine) {
    // Kept as text because it is padded and wrapped in a list below, while the shards are needed
    // as paths.
    const std::string whole = testproc::slurp(save("whole", ser_run));
    const std::string s0 = save("s0", with(ser_run, {"--shard", "0/2"}));
    const std::string s1 = save("s1", with(ser_run, {"--shard", "1/2"}));
    // Edits the second shard only. The intact first one is given before it, so the damage is met
    // while reading the second file, whose path the error must name.
    const auto bad = [&](const std::string& name, const std::string& from, const std::string& to) {
        return edited(s1, name, from, to);
    };
    constexpr std::size_t limit = std::size_t{128} << 20;
    // White space after a JSON value is allowed, so the padded text is still a valid result and
    // its size is the only thing wrong with it. It is one byte over the limit; without the last
    // space it is exactly at the limit and must be accepted.
    const std::string over = whole + std::string(limit + 1 - whole.size(), ' ');
    const std::string at_limit = write("at_limit", over.substr(0, limit));
    ASSERT_EQ(run_jt65lab({"merge", at_limit}).status, 0) << "a file of just the limit";
    const std::string not_result = "' is not a simulate --json result: ";
    const std::string big = "1000000000000000";

    // The files of all rows are written while the list is built, before the first merge runs. Each
    // row therefore needs file names of its own, or a later row would overwrite the file of an
    // earlier one.
    struct row {
        std::string name;
        std::vector<std::string> files;  // "-" reads `input`
        std::string error;
        std::string input = "";
    };
    // The numbers sit at the edges of their types. 2^64 - 1 turns into -1 when forced into a
    // signed 64-bit number and would pass as less than N; 2^63 is one more than such a number
    // holds. At 1e-320 words per second, 250 words take 2.5e322 seconds, beyond the largest double
    // of about 1.8e308. An edit of "wrong" changes both points, and the error names the first,
    // 0.3. A point of the shard has 250 trials, more than the 100 its run is made to claim.
    const std::vector<row> rows = {
        {"over the limit",
         {write("over", over)},
         "'" + path("over") + "' is larger than 128 MiB, more than any result"},
        {"over the limit on standard input",
         {"-"},
         "standard input is larger than 128 MiB, more than any result",
         over},
        {"directory", {s0, dir_.string()}, "cannot read '" + dir_.string() + "': Is a directory"},
        {"absent",
         {s0, path("absent")},
         "cannot read '" + path("absent") + "': No such file or directory"},
        {"K = 2^64 - 1",
         {s0, bad("k", "[1,2]", "[18446744073709551615,2]")},
         "'" + path("k") + not_result + "\"shard\" is not [K,N] with 0 <= K < N"},
        {"N beyond long",
         {s0, bad("n", "[1,2]", "[1,9223372036854775808]")},
         "'" + path("n") + not_result + "\"shard\" is not [K,N] with 0 <= K < N"},
        {"K = N",
         {s0, bad("kn", "[1,2]", "[2,2]")},
         "'" + path("kn") + not_result + "\"shard\" is not [K,N] with 0 <= K < N"},
        {"negative count",
         {s0, bad("neg", "\"wrong\":0", "\"wrong\":-1")},
         "'" + path("neg") + not_result + "\"wrong\" is not a count 0.." + big},
        {"count beyond any run",
         {s0, bad("huge", "\"wrong\":0", "\"wrong\":1000000000000001")},
         "'" + path("huge") + not_result + "\"wrong\" is not a count 0.." + big},
        {"counts not adding up",
         {s0, bad("sum", "\"wrong\":0", "\"wrong\":1")},
         "'" + path("sum") + not_result + "the outcomes of point 0.3 do not add up to its trials"},
        {"more trials than the run",
         {s0, bad("more", "\"trials\":500,", "\"trials\":100,")},
         "'" + path("more") + not_result + "point 0.3 has more trials than the 100 of the run"},
        {"negative rate",
         {s0, write("slow", with_rate(testproc::slurp(s1), "-5"))},
         "'" + path("slow") + not_result + "\"words_per_second\" is not a rate 0..1000000000000"},
        {"rate beyond any machine",
         {s0, write("fast", with_rate(testproc::slurp(s1), "1e300"))},
         "'" + path("fast") + not_result + "\"words_per_second\" is not a rate 0..1000000000000"},
        {"endless time",
         {s0, write("endless", with_rate(testproc::slurp(s1), "1e-320"))},
         "'" + path("endless") + not_result +
             "\"words_per_second\" 1e-320 makes the time of 250 words endless"},
        {"trials overflowing",
         {write("c0", crafted_shard(0, big)), write("c1", crafted_shard(1, big))},
         "point 0.3: the trials add up to more than " + big},
        {"message",
         {s0, bad("message", "\"points\":[", "\"message\":[1,2,3],\"points\":[")},
         "'" + path("message") + not_result + "\"message\" is not 12 symbols 0..63"},
        {"a list",
         {s0, write("list", "[" + whole + "]")},
         "'" + path("list") + not_result + "a list, not a result"},
        {"nested impairment",
         {s0, bad("nested", "\"offset\":null", "\"offset\":[0.1]")},
         "'" + path("nested") + not_result + "\"impairments\" nests deeper than in any result"},
        {"nested point",
         {s0, bad("deep", "\"wrong\":0", "\"wrong\":{\"n\":0}")},
         "'" + path("deep") + not_result + "a point nests deeper than in any result"},
        {"points twice",
         {s0, bad("points", "\"points\":[", "\"points\":[],\"points\":[")},
         "'" + path("points") + not_result + "\"points\" is given twice"},
        {"seed and seeds",
         {s0, bad("seeds", "\"seed\":5", "\"seed\":5,\"seeds\":[5,6]")},
         "'" + path("seeds") + not_result + "\"seeds\" with a \"seed\""},
        {"a seed twice",
         {s0, bad("twice", "\"seed\":5", "\"seed\":null,\"seeds\":[6,6]")},
         "'" + path("twice") + not_result + "\"seeds\" holds 6 twice"},
        {"a pooled shard",
         {s0, bad("pooled", "\"seed\":5", "\"seed\":null,\"seeds\":[5,6]")},
         "'" + path("pooled") + not_result + "a pooled result is no shard"},
    };
    // The input is empty except in the row that reads standard input.
    for (const row& r : rows)
        expect_refused(run_jt65lab(with({"merge"}, r.files), r.input), r.error, r.name);
}

// What a decoder or file name holds reaches the terminal escaped, a CSV field quoted, and the
// JSON as the same string.
TEST_F(Merge, ControlCharactersAreShownEscaped) {
    const std::vector<std::string> named = {"simulate", "--snr",    "-20",    "--decoder",
                                            "hard",     "--trials", "64",     "--seed",
                                            "3",        "--json",   "--quiet"};
    const std::string h0 = save("h0", with(named, {"--shard", "0/2"}));
    const std::string h1 = save("h1", with(named, {"--shard", "1/2"}));
    // Raw strings, so the backslashes reach the file as JSON escapes. The parser turns them into
    // the real escape character and line break that the variable name holds; shown is how that
    // same text must appear on a terminal.
    const std::string from = R"("decoder":"hard")";
    const std::string to = R"("decoder":"\u001b[31m<b>\nx,\"y\"")";
    const std::string name = "\x1b[31m<b>\nx,\"y\"";
    const std::string shown = R"(\x1B[31m<b>\x0Ax,"y")";
    // Both shards get the same new name, since shards whose points differ would be refused.
    const std::string e0 = edited(h0, "e0", from, to);
    const std::string e1 = edited(h1, "e1", from, to);

    const auto table = run_jt65lab({"merge", e0, e1});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.find('\x1b'), std::string::npos) << table.out;
    // A line break from the name that got through would make this six and split the row of the
    // point in two.
    EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 5) << table.out;
    EXPECT_NE(table.out.find("     -20 " + shown + "       64"), std::string::npos) << table.out;

    const auto csv = run_jt65lab({"merge", "--csv", e0, e1});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The name holds a comma and double quotes, so the field is enclosed in quotes and each quote
    // inside is doubled. Control characters are escaped as in the table.
    EXPECT_NE(csv.out.find("\n-20,\"" + std::string(R"(\x1B[31m<b>\x0Ax,""y"")") + "\",64,"),
              std::string::npos)
        << csv.out;

    const auto merged = run_jt65lab({"merge", "--json", e0, e1});
    ASSERT_EQ(merged.status, 0) << merged.err;
    // Parsing gives back the original name with its control characters, so nothing is lost for a
    // later merge. The next check shows that the escape character itself is not in the printed
    // text.
    EXPECT_EQ(json::parse(merged.out).at("points").at(0).at("decoder"), name);
    EXPECT_EQ(merged.out.find('\x1b'), std::string::npos);

    const std::string svg = path("plot.svg");
    ASSERT_EQ(run_jt65lab({"merge", "--plot", svg, e0, e1}).status, 0);
    const std::string plot = testproc::slurp(svg);
    // XML adds its own layer: < and > become entities after the control characters are written
    // out. A raw escape character is not allowed in XML 1.0 at all.
    EXPECT_NE(plot.find(R"(\x1B[31m&lt;b&gt;\x0Ax,"y": measured)"), std::string::npos) << plot;
    EXPECT_EQ(plot.find('\x1b'), std::string::npos);

    // File names, and names in errors.
    const std::string odd = path("s\n\x1b[31m1");
    std::filesystem::copy_file(h1, odd);
    const std::string odd_shown = path(R"(s\x0A\x1B[31m1)");
    const auto header = run_jt65lab({"merge", h0, odd});
    ASSERT_EQ(header.status, 0) << header.err;
    // The ordinary path is printed bare, the one with escaped characters between single quotes.
    EXPECT_EQ(
        after_program(header.out).rfind(" merge " + h0 + " '" + odd_shown + "'\n# channel", 0), 0u)
        << header.out;
    expect_refused(run_jt65lab({"merge", h0, e1}),
                   "points -20/hard in " + h0 + " but -20/" + shown + " in " + e1,
                   "decoder name in an error");
    // Another odd name, for a shard whose seed was changed from 3 to 6, so that the file name has
    // to be printed in a refusal.
    const std::string other_seed = path("t\n\x1b[31m1");
    std::filesystem::copy_file(edited(h1, "seed6", "\"seed\":3", "\"seed\":6"), other_seed);
    expect_refused(run_jt65lab({"merge", h0, other_seed}),
                   "seed 3 in " + h0 + " but 6 in " + path(R"(t\x0A\x1B[31m1)"),
                   "file name in an error");
    // This file does not exist, so here the name comes from the command line alone and is still
    // escaped, which keeps the error to one line.
    expect_refused(run_jt65lab({"merge", path("n\no")}),
                   "cannot read '" + path(R"(n\x0Ao)") + "': No such file or directory",
                   "absent file name");
}

}  // namespace
