// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "escape.h"
#include "jt65/sim/report.h"
#include "jt65/sim/theory.h"

namespace jt65::sim {

namespace {

constexpr double WIDTH = 760, HEIGHT = 500;
constexpr double LEFT = 80, RIGHT = 30, TOP = 56, BOTTOM = 64;
constexpr double LEGEND_WIDTH = 250;
constexpr const char* COLOURS[] = {"#1f5fa8", "#c0392b", "#2e8b57", "#8e44ad", "#d35400"};

std::string fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Linear x, logarithmic y from 10^low_decade to 1.
struct axes {
    double x_min, x_max;
    int low_decade;

    double px(double x) const {
        return LEFT + (x - x_min) / (x_max - x_min) * (WIDTH - LEFT - RIGHT);
    }
    double py(double rate) const {
        const double lg = std::clamp(std::log10(std::max(rate, 1e-300)), double(low_decade), 0.0);
        return TOP + (-lg) / -low_decade * (HEIGHT - TOP - BOTTOM);
    }
};

axes axes_of(const simulation_result& r) {
    double lo = r.points.front().x, hi = lo;
    // A point without failures still shows its interval, which ends near 3.7 / trials.
    double smallest = 1.0;
    for (const point_result& p : r.points) {
        if (p.trials > 0) smallest = std::min(smallest, 0.5 / static_cast<double>(p.trials));
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
        const interval i = wilson_interval(p.not_decoded(), p.trials, Z95);
        for (const double v : {p.word_error_rate(), i.low, i.high})
            if (v > 0) smallest = std::min(smallest, v);
    }
    if (hi == lo) {
        lo -= 1;
        hi += 1;
    }
    const double pad = (hi - lo) * 0.04;
    const int decade = std::clamp(static_cast<int>(std::floor(std::log10(smallest))), -12, -1);
    return {lo - pad, hi + pad, decade};
}

// Tick step 1, 2 or 5 times a power of ten, for about six ticks.
double tick_step(double span) {
    const double raw = span / 6;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

std::string text(double x, double y, const std::string& anchor, const std::string& body,
                 const std::string& extra = "") {
    return "<text x=\"" + fixed(x) + "\" y=\"" + fixed(y) + "\" text-anchor=\"" + anchor + "\"" +
           extra + ">" + body + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2, const std::string& style) {
    return "<line x1=\"" + fixed(x1) + "\" y1=\"" + fixed(y1) + "\" x2=\"" + fixed(x2) +
           "\" y2=\"" + fixed(y2) + "\" " + style + "/>\n";
}

std::string x_label(const simulation_result& r) {
    switch (r.setup.channel) {
        case channel_kind::errors:
            return "symbol errors per word" +
                   (r.setup.erasures > 0
                        ? " (plus " + std::to_string(r.setup.erasures) + " erasures)"
                        : std::string());
        case channel_kind::zeros:
            return "last symbols overwritten with 0";
        case channel_kind::ser:
            return "symbol error probability";
        case channel_kind::snr:
            return "SNR in 2500 Hz (dB)";
        case channel_kind::noise:
            return "no signal";
    }
    return "";
}

std::string grid(const axes& a) {
    std::string out;
    const double step = tick_step(a.x_max - a.x_min);
    for (double t = std::ceil(a.x_min / step) * step; t <= a.x_max; t += step) {
        const double x = a.px(t);
        out += line(x, TOP, x, HEIGHT - BOTTOM, "stroke=\"#e4e4e4\"");
        out +=
            text(x, HEIGHT - BOTTOM + 18, "middle", shortest_number(std::round(t / step) * step));
    }
    for (int d = a.low_decade; d <= 0; ++d) {
        const double y = a.py(std::pow(10.0, d));
        out += line(LEFT, y, WIDTH - RIGHT, y, "stroke=\"#d0d0d0\"");
        const std::string label =
            d == 0 ? "1" : "10<tspan dy=\"-7\" font-size=\"10\">" + std::to_string(d) + "</tspan>";
        out += text(LEFT - 8, y + 4, "end", label);
    }
    return out;
}

// The theory between the points where it is a smooth function of x; at the points otherwise.
std::string theory_line(const simulation_result& r, const axes& a) {
    std::vector<double> xs;
    if (r.setup.channel == channel_kind::errors) {
        for (const point_result& p : r.points)
            xs.push_back(p.x);
        std::ranges::sort(xs);
    } else {
        const double lo = a.x_min, hi = a.x_max;
        for (int i = 0; i <= 120; ++i)
            xs.push_back(lo + (hi - lo) * i / 120);
    }
    std::string points;
    for (const double x : xs) {
        if (r.setup.channel == channel_kind::ser && (x < 0 || x > 1)) continue;
        const auto t = theory_at(r.setup, x);
        if (!t) return "";
        points += fixed(a.px(x)) + "," + fixed(a.py(*t)) + " ";
    }
    return "<polyline fill=\"none\" stroke=\"#555\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\" "
           "points=\"" +
           points + "\"/>\n";
}

std::string series(const simulation_result& r, const axes& a) {
    std::vector<std::string> names;
    std::string out;
    for (const point_result& p : r.points) {
        auto it = std::ranges::find(names, p.decoder);
        if (it == names.end()) it = names.insert(names.end(), p.decoder);
        const std::string colour = COLOURS[(it - names.begin()) % 5];
        const interval i = wilson_interval(p.not_decoded(), p.trials, Z95);
        const double x = a.px(p.x);
        const std::string stroke = "stroke=\"" + colour + "\" stroke-width=\"1.5\"";
        out += line(x, a.py(i.low), x, a.py(i.high), stroke);
        out += line(x - 4, a.py(i.high), x + 4, a.py(i.high), stroke);
        if (i.low > 0) out += line(x - 4, a.py(i.low), x + 4, a.py(i.low), stroke);
        if (p.not_decoded() > 0) {
            out += "<circle cx=\"" + fixed(x) + "\" cy=\"" + fixed(a.py(p.word_error_rate())) +
                   "\" r=\"3.5\" fill=\"" + colour + "\"/>\n";
        }
    }
    return out;
}

// Impairments other than fading alone have no theory, and then no line to name.
bool legend_shows_theory(const simulation_result& r) {
    if (r.setup.impairments.any()) return theory_at(r.setup, r.points.front().x).has_value();
    return r.setup.channel != channel_kind::zeros;
}

std::string legend(const simulation_result& r) {
    std::vector<std::string> names;
    for (const point_result& p : r.points)
        if (std::ranges::find(names, p.decoder) == names.end()) names.push_back(p.decoder);
    // The lower corner the curve leaves empty: bottom left when the rate falls to the right
    // (SNR), bottom right when it rises (errors, ser).
    const bool rising = r.points.back().word_error_rate() > r.points.front().word_error_rate();
    const bool theory = legend_shows_theory(r);
    const std::size_t lines = names.size() + (theory ? 1 : 0);
    const double x = rising ? WIDTH - RIGHT - 12 - LEGEND_WIDTH + 6 : LEFT + 12;
    double y = HEIGHT - BOTTOM - 10 - 18.0 * static_cast<double>(lines - 1);
    std::string out = "<rect x=\"" + fixed(x - 6) + "\" y=\"" + fixed(y - 16) + "\" width=\"" +
                      fixed(LEGEND_WIDTH) + "\" height=\"" +
                      fixed(18.0 * static_cast<double>(lines) + 8) +
                      "\" fill=\"white\" stroke=\"#999\"/>\n";
    for (std::size_t k = 0; k < names.size(); ++k, y += 18) {
        const std::string colour = COLOURS[k % 5];
        out += "<circle cx=\"" + fixed(x + 12) + "\" cy=\"" + fixed(y - 4) +
               "\" r=\"3.5\" fill=\"" + colour + "\"/>\n";
        const std::string who = r.named_decoders ? xml_text(names[k]) + ": " : "";
        out += text(x + 26, y, "start", who + "measured, 95 % interval");
    }
    if (theory) {
        out += line(x, y - 4, x + 24, y - 4,
                    "stroke=\"#555\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"");
        out += text(x + 26, y, "start", "theory, bounded distance t = 25");
    }
    return out;
}

std::string title(const simulation_result& r) {
    const std::string impairments = describe_impairments(r.setup.impairments);
    std::string t = "Word error rate: channel " + std::string(channel_name(r.setup.channel)) +
                    (impairments.empty() ? "" : " (" + impairments + ")") +
                    (r.setup.pooled_seeds.empty() ? ", seed " : ", seeds ") + seed_text(r.setup) +
                    ", " + std::to_string(r.setup.trials) + " trials per point";
    if (r.setup.failures) t += " (to " + std::to_string(*r.setup.failures) + " failures)";
    if (r.setup.shard) {
        t += ", shard " + std::to_string(r.setup.shard->index) + "/" +
             std::to_string(r.setup.shard->count);
    }
    return t;
}

}  // namespace

std::string svg_plot(const simulation_result& r) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        fixed(WIDTH) + "\" height=\"" + fixed(HEIGHT) + "\" viewBox=\"0 0 " + fixed(WIDTH) + " " +
        fixed(HEIGHT) + "\" font-family=\"sans-serif\" font-size=\"12\">\n" +
        "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" +
        text(WIDTH / 2, 28, "middle", title(r), " font-size=\"15\"");
    if (!r.points.empty()) {
        const axes a = axes_of(r);
        out += grid(a) + theory_line(r, a) + series(r, a) + legend(r);
    }
    out += "<rect x=\"" + fixed(LEFT) + "\" y=\"" + fixed(TOP) + "\" width=\"" +
           fixed(WIDTH - LEFT - RIGHT) + "\" height=\"" + fixed(HEIGHT - TOP - BOTTOM) +
           "\" fill=\"none\" stroke=\"black\"/>\n";
    out += text((LEFT + WIDTH - RIGHT) / 2, HEIGHT - 18, "middle", x_label(r));
    out += text(22, (TOP + HEIGHT - BOTTOM) / 2, "middle", "word error rate",
                " transform=\"rotate(-90 22 " + fixed((TOP + HEIGHT - BOTTOM) / 2) + ")\"");
    return out + "</svg>\n";
}

}  // namespace jt65::sim
