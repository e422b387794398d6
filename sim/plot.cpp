// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "concat.h"
#include "escape.h"
#include "jt65/sim/report.h"
#include "jt65/sim/theory.h"

namespace jt65::sim {

namespace {

// Draws a simulation result as one SVG text, built by joining strings. svg_plot lets axes_of
// choose the range of both axes from the points and hands that axes object to the helpers for
// grid, theory, series and legend, which turn values into pixels through px and py. Later elements
// paint over earlier ones, so the order in which the pieces are appended decides what stays
// visible. A series is known by its index in series_names, which ties its lines, markers and
// legend entries to one style.
constexpr double WIDTH = 760, HEIGHT = 520;
// The margins leave a frame of 650 by 392 pixels, from x = 80 to 730 and from y = 64 to 456;
// titles, tick labels and axis titles lie outside it.
constexpr double LEFT = 80, RIGHT = 30, TOP = 64, BOTTOM = 64;
constexpr double LEGEND_LINE = 18;
constexpr double CONFIDENCE = 0.95;

// Each series differs in three ways, so that it reads in black and white too.
struct series_style {
    const char* colour;
    const char* dashes;  // "" for a solid line
    // One of the shape names marker() compares with; a name it does not know is drawn as a circle.
    const char* marker;
};
// The index wraps round, so a seventh series looks like the first.
constexpr std::array<series_style, 6> STYLES{{
    {"#1f5fa8", "", "circle"},
    {"#c0392b", "7 3", "square"},
    {"#2e8b57", "2 2.5", "triangle"},
    {"#8e44ad", "9 3 2 3", "diamond"},
    {"#d35400", "13 4", "pentagon"},
    {"#333333", "4 2 1 2", "cross"},
}};
// Round caps turn the short dashes into dots. The curve and its legend sample share this string,
// so they cannot drift apart.
constexpr const char* THEORY_STYLE =
    "fill=\"none\" stroke=\"#777\" stroke-width=\"2\" stroke-dasharray=\"1 3.5\" "
    "stroke-linecap=\"round\"";
// Refers to the clipPath that svg_plot defines under the same id. The leading blank lets it follow
// another attribute directly.
constexpr const char* CLIPPED = " clip-path=\"url(#plot-area)\"";

std::string fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Linear x, logarithmic y from 10^low_decade to 1.
struct axes {
    // axes_of keeps x_min below x_max and low_decade at -1 or less; px divides by the first
    // difference and py by low_decade.
    double x_min, x_max;
    int low_decade;

    double px(double x) const {
        return LEFT + (x - x_min) / (x_max - x_min) * (WIDTH - LEFT - RIGHT);
    }
    // Rates below the axis land below it, where the clip path cuts them off; 0 lands far below.
    double py(double rate) const {
        // The floor, three decades under the axis, keeps the logarithm finite for a rate of 0.
        // With low_decade -4 a rate of 0.01 lands at y = 64 + 2/4 * 392 = 260, and a rate of 0 is
        // taken as 1e-7 and lands at 750, well below the frame's edge at 456.
        const double floor = std::pow(10.0, low_decade - 3);
        const double lg = std::min(std::log10(std::max(rate, floor)), 0.0);
        return TOP + lg / low_decade * (HEIGHT - TOP - BOTTOM);
    }
};

// Divides the points into two kinds throughout the plot: those with failures get a rate and an
// interval, the others an upper bound. A point without trials falls among the others, with a bound
// of 1.
bool any_failure(const point_result& p) {
    return p.not_decoded() > 0;
}

// For 1000 trials without a failure this is about 0.003.
double upper_bound(const point_result& p) {
    return no_failure_upper_bound(p.trials, CONFIDENCE);
}

// Needs at least one point, since it starts from the first; svg_plot checks that.
axes axes_of(const simulation_result& r) {
    double lo = r.points.front().x, hi = lo;
    double smallest = 1.0;
    for (const point_result& p : r.points) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
        if (!any_failure(p)) {
            smallest = std::min(smallest, upper_bound(p));
            continue;
        }
        const interval i = wilson_interval(p.not_decoded(), p.trials, Z95);
        // The interval's lower end counts too, so that the error bars fit on the axis. A lower end
        // of 0 has no logarithm and is replaced by 1, which cannot win the minimum.
        smallest = std::min({smallest, p.word_error_rate(), i.low > 0 ? i.low : 1.0});
    }
    // The bound on maximum likelihood can lie below the measured rates, so it may lower the axis
    // further. Unknown and zero bounds are passed over, having no place on a logarithmic scale.
    for (const point_result& p : r.points) {
        const double ml = p.ml_lower_rate().value_or(0.0);
        if (ml > 0) smallest = std::min(smallest, ml);
    }
    // With a single x value the range would be empty and px would divide by zero.
    if (hi == lo) {
        lo -= 1;
        hi += 1;
    }
    // Four per cent on each side keeps the outermost markers off the frame.
    const double pad = (hi - lo) * 0.04;
    // A smallest rate of 0.0005 has the logarithm -3.3 and gives decade -4. The clamp to -1 leaves
    // at least one decade even when each rate is 1, and no axis goes below 1e-12.
    const int decade = std::clamp(static_cast<int>(std::floor(std::log10(smallest))), -12, -1);
    return {lo - pad, hi + pad, decade};
}

// Tick step 1, 2 or 5 times a power of ten, for about six ticks.
double tick_step(double span) {
    // A span of 10.8 gives raw = 1.8 and power = 1, so the step is 2. The span must be positive
    // for the logarithm.
    const double raw = span / 6;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    // Reached when raw lies between 5 and 10 times the power: a span of 48 gives raw = 8 and a
    // step of 10.
    return 10 * power;
}

// A tick's label with the decimals of the step, so that 0.2 steps read -22.2, not
// -22.200000000000003.
std::string tick_label(double t, double step) {
    // A step of 0.2 has the logarithm -0.7, whose floor of -1 gives one decimal; a step of 5 gives
    // none. The 1e-9 keeps a power of ten whose logarithm comes out a hair too low from gaining a
    // decimal.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, t);
    // The tick counter can be a negative zero, as ceil returns for values between -1 and 0, and
    // printf would show its sign.
    return std::string(text) == "-0" ? "0" : text;
}

// The body goes in as markup, unescaped, because y_grid passes a tspan; outside text such as a
// decoder name must be escaped by the caller. extra has to begin with a blank.
std::string text(double x, double y, std::string_view anchor, std::string_view body,
                 std::string_view extra = "") {
    return concat("<text x=\"", fixed(x), "\" y=\"", fixed(y), "\" text-anchor=\"", anchor, "\"",
                  extra, ">", body, "</text>\n");
}

std::string line(double x1, double y1, double x2, double y2, std::string_view style) {
    return concat("<line x1=\"", fixed(x1), "\" y1=\"", fixed(y1), "\" x2=\"", fixed(x2),
                  "\" y2=\"", fixed(y2), "\" ", style, "/>\n");
}

// Gives "x,y x,y", the form of a points attribute. No points give an empty string, and a polyline
// with that draws nothing.
std::string points_text(const std::vector<std::array<double, 2>>& points) {
    std::string out;
    for (const auto& [x, y] : points)
        append(out, out.empty() ? "" : " ", fixed(x), ",", fixed(y));
    return out;
}

// The marker of a series at (x, y), filled, or hollow where it stands for a bound.
std::string marker(const series_style& style, double x, double y, bool filled) {
    // Holds the closing of the tag as well, so each shape below writes its geometry and ends with
    // look.
    const std::string look =
        concat(" class=\"marker ", style.marker, "\" fill=\"", filled ? style.colour : "white",
               "\" stroke=\"", style.colour, "\" stroke-width=\"1.3\"/>\n");
    const std::string_view shape = style.marker;
    // The corners are offsets from the centre, with negative y upwards. They are taken by value so
    // that they can be shifted in place.
    const auto polygon = [&](std::vector<std::array<double, 2>> corners) {
        for (auto& [cx, cy] : corners) {
            cx += x;
            cy += y;
        }
        return concat("<polygon points=\"", points_text(corners), "\"", look);
    };
    if (shape == "square") {
        return concat("<rect x=\"", fixed(x - 3.6), "\" y=\"", fixed(y - 3.6),
                      "\" width=\"7.2\" height=\"7.2\"", look);
    }
    if (shape == "triangle") return polygon({{0, -5}, {4.6, 3}, {-4.6, 3}});
    if (shape == "diamond") return polygon({{0, -5.2}, {4.4, 0}, {0, 5.2}, {-4.4, 0}});
    if (shape == "pentagon") {
        return polygon({{0, -4.8}, {4.6, -1.5}, {2.8, 3.9}, {-2.8, 3.9}, {-4.6, -1.5}});
    }
    if (shape == "cross") {
        return polygon({{-4.6, -2.2},
                        {-2.2, -4.6},
                        {0, -2.4},
                        {2.2, -4.6},
                        {4.6, -2.2},
                        {2.4, 0},
                        {4.6, 2.2},
                        {2.2, 4.6},
                        {0, 2.4},
                        {-2.2, 4.6},
                        {-4.6, 2.2},
                        {-2.4, 0}});
    }
    // Also the shape for a style name that matched none of the above.
    return concat("<circle cx=\"", fixed(x), "\" cy=\"", fixed(y), "\" r=\"4\"", look);
}

// A bound: the hollow marker with an arrow pointing down from it.
std::string bound_marker(const series_style& style, double x, double y) {
    // The arrow reaches from 5 to 13.5 pixels below the centre; occupied() reserves 14 for it, so
    // a longer arrow needs a larger box there. The marker is written after the arrow and lies on
    // top of it.
    return concat("<path class=\"upper-bound\" d=\"M", fixed(x), " ", fixed(y + 5), " V",
                  fixed(y + 13), " M", fixed(x - 3), " ", fixed(y + 9.5), " L", fixed(x), " ",
                  fixed(y + 13.5), " L", fixed(x + 3), " ", fixed(y + 9.5),
                  "\" fill=\"none\" stroke=\"", style.colour, "\" stroke-width=\"1.3\"/>\n",
                  marker(style, x, y, false));
}

std::string x_grid(const axes& a) {
    std::string out;
    const double step = tick_step(a.x_max - a.x_min);
    // k counts whole steps and each position is k * step, so rounding errors do not add up along
    // the axis. With x_min = -25.4 and a step of 2 the first k is -12 and the first tick is at
    // -24.
    for (double k = std::ceil(a.x_min / step); k * step <= a.x_max; ++k) {
        const double x = a.px(k * step);
        out += line(x, TOP, x, HEIGHT - BOTTOM, "stroke=\"#e6e6e6\"");
        out += line(x, HEIGHT - BOTTOM, x, HEIGHT - BOTTOM - 6, "stroke=\"black\"");
        out += text(x, HEIGHT - BOTTOM + 18, "middle", tick_label(k * step, step));
    }
    return out;
}

// Decades with a grid line and a label; 2..9 times each with a short tick on both sides.
std::string y_grid(const axes& a) {
    std::string out;
    for (int d = a.low_decade; d <= 0; ++d) {
        const double y = a.py(std::pow(10.0, d));
        out += line(LEFT, y, WIDTH - RIGHT, y, "stroke=\"#d8d8d8\"");
        out += line(LEFT, y, LEFT + 7, y, "stroke=\"black\"");
        out += line(WIDTH - RIGHT - 7, y, WIDTH - RIGHT, y, "stroke=\"black\"");
        // SVG 1.1 text has no superscript element, so the exponent is a smaller tspan raised by 7
        // pixels.
        const std::string label =
            d == 0 ? "1"
                   : concat("10<tspan dy=\"-7\" font-size=\"10\">", std::to_string(d), "</tspan>");
        out += text(LEFT - 8, y + 4, "end", label);
        // Multiples of 1 would be rates above 1, which py presses onto the top edge.
        if (d == 0) break;
        for (int m = 2; m <= 9; ++m) {
            const double minor = a.py(m * std::pow(10.0, d));
            out += line(LEFT, minor, LEFT + 4, minor, "class=\"minor-tick\" stroke=\"black\"");
            out += line(WIDTH - RIGHT - 4, minor, WIDTH - RIGHT, minor,
                        "class=\"minor-tick\" stroke=\"black\"");
        }
    }
    return out;
}

// The theory between the points where it is a smooth function of x; at the points otherwise.
// Empty where there is none.
std::vector<std::array<double, 2>> theory_points(const simulation_result& r, const axes& a) {
    std::vector<double> xs;
    if (r.setup.channel == channel_kind::errors) {
        for (const point_result& p : r.points)
            xs.push_back(p.x);
        // The points may be listed decoder by decoder, so their x values can start again from the
        // beginning; unsorted, the line would run back across the plot.
        std::sort(xs.begin(), xs.end());
    } else {
        // 241 samples over the whole padded axis, so the curve reaches both sides of the frame and
        // not just the outermost points.
        for (int i = 0; i <= 240; ++i)
            xs.push_back(a.x_min + (a.x_max - a.x_min) * i / 240);
    }
    std::vector<std::array<double, 2>> points;
    for (const double x : xs) {
        // The padding of the axis can reach below 0 or above 1, where a symbol error rate has no
        // meaning.
        if (r.setup.channel == channel_kind::ser && (x < 0 || x > 1)) continue;
        const auto t = theory_at(r.setup, x);
        // One x without theory drops the whole curve, so that no fragment of a line is drawn.
        if (!t) return {};
        points.push_back({a.px(x), a.py(*t)});
    }
    return points;
}

// Where it falls below the axis the clip path ends it at the axis.
std::string theory_line(const simulation_result& r, const axes& a) {
    const auto points = theory_points(r, a);
    if (points.empty()) return "";
    return concat("<polyline class=\"theory\" ", THEORY_STYLE, CLIPPED, " points=\"",
                  points_text(points), "\"/>\n");
}

// Keeps the order of first appearance. The position in this list is the series' index for style,
// group class and legend, so callers must take it from the same result.
std::vector<std::string> series_names(const simulation_result& r) {
    std::vector<std::string> names;
    for (const point_result& p : r.points)
        if (std::find(names.begin(), names.end(), p.decoder) == names.end())
            names.push_back(p.decoder);
    return names;
}

// The measured points with failures joined in x order, their intervals as error bars; the
// points without a failure as upper bounds, not joined.
// Bounds of several series at one point coincide, so each series' bounds are moved aside by
// its own few pixels.
std::string one_series(const std::vector<const point_result*>& points, const series_style& style,
                       const axes& a, double bound_shift) {
    // Bars and markers are collected apart, so that the markers end up over the joining line and
    // the error bars.
    std::string bars, markers;
    std::vector<std::array<double, 2>> joined;
    for (const point_result* p : points) {
        const double x = a.px(p->x);
        if (!any_failure(*p)) {
            // Only x is shifted; the height still shows the true bound.
            markers += bound_marker(style, x + bound_shift, a.py(upper_bound(*p)));
            continue;
        }
        const interval i = wilson_interval(p->not_decoded(), p->trials, Z95);
        const std::string stroke = concat("stroke=\"", style.colour, "\" stroke-width=\"1.2\"");
        bars += line(x, a.py(i.low), x, a.py(i.high), stroke);
        bars += line(x - 3, a.py(i.high), x + 3, a.py(i.high), stroke);
        // The lower cap is left out when the interval reaches down to 0; the bar itself then runs
        // out of the frame and is clipped.
        if (i.low > 0) bars += line(x - 3, a.py(i.low), x + 3, a.py(i.low), stroke);
        const double y = a.py(p->word_error_rate());
        joined.push_back({x, y});
        markers += marker(style, x, y, true);
    }
    std::string out =
        concat("<polyline fill=\"none\" stroke=\"", style.colour, "\" stroke-width=\"1.5\"");
    if (*style.dashes != '\0') append(out, " stroke-dasharray=\"", style.dashes, "\"");
    append(out, CLIPPED, " points=\"", points_text(joined), "\"/>\n");
    // The bars are clipped as a group, but the markers are not: one close to the frame's edge
    // stays whole.
    return concat(out, "<g", CLIPPED, ">\n", bars, "</g>\n", markers);
}

// The lower bound on maximum likelihood's word error rate, where the run measured it: a thin
// dotted line in the series' colour through the points above zero, without markers, so that it
// reads as a reference rather than a decoder.
constexpr const char* ML_DASHES = "1.5 3";

// Drawn only where it says something: a bound of zero everywhere would run below the axis.
bool has_ml_lower(const std::vector<const point_result*>& points) {
    // An unknown bound counts as 0, so a decoder that reports no candidates gets neither line nor
    // legend entry.
    return std::any_of(points.begin(), points.end(),
                       [](const point_result* p) { return p->ml_lower_rate().value_or(0.0) > 0; });
}

std::string ml_lower_line(const std::vector<const point_result*>& points, const series_style& style,
                          const axes& a) {
    std::vector<std::array<double, 2>> joined;
    for (const point_result* p : points) {
        const double rate = p->ml_lower_rate().value_or(0.0);
        // Points at zero are left out, and the line joins their neighbours straight across them.
        if (rate > 0) joined.push_back({a.px(p->x), a.py(rate)});
    }
    return concat("<polyline class=\"ml-lower\" fill=\"none\" stroke=\"", style.colour,
                  "\" stroke-width=\"1.2\" stroke-dasharray=\"", ML_DASHES, "\"", CLIPPED,
                  " points=\"", points_text(joined), "\"/>\n");
}

// The pointers lead into r.points, so r must outlive them and keep its points unchanged. A name
// that does not occur gives an empty list.
std::vector<const point_result*> points_of(const simulation_result& r, const std::string& name) {
    std::vector<const point_result*> points;
    for (const point_result& p : r.points)
        if (p.decoder == name) points.push_back(&p);
    // The lines are drawn in the order of this list, whatever order the result has its points in.
    std::sort(points.begin(), points.end(),
              [](const point_result* a, const point_result* b) { return a->x < b->x; });
    return points;
}

// Pixels between neighbouring bounds of different series: at most 5, and all of them within
// the gap between two points.
double bound_step(const simulation_result& r, const axes& a, std::size_t series_count) {
    std::vector<double> xs;
    for (const point_result& p : r.points)
        xs.push_back(a.px(p.x));
    std::sort(xs.begin(), xs.end());
    // Stays at the full width when there is just one distinct x, and the step is then 5.
    double gap = WIDTH;
    // Several decoders share the same x; those zero distances are skipped, or the step would
    // shrink to nothing.
    for (std::size_t i = 1; i < xs.size(); ++i)
        if (xs[i] > xs[i - 1]) gap = std::min(gap, xs[i] - xs[i - 1]);
    // Dividing by one more than the number of series keeps the outermost bounds less than one gap
    // apart: three series in a gap of 12 pixels get a step of 3 and shifts of -3, 0 and 3.
    return std::min(5.0, gap / static_cast<double>(series_count + 1));
}

std::string series(const simulation_result& r, const axes& a) {
    const std::vector<std::string> names = series_names(r);
    const double step = bound_step(r, a, names.size());
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::vector<const point_result*> points = points_of(r, names[k]);
        // Centres the shifts on the true x: four series at a step of 5 are moved by -7.5, -2.5,
        // 2.5 and 7.5 pixels.
        const double shift =
            (static_cast<double>(k) - static_cast<double>(names.size() - 1) / 2) * step;
        const series_style& style = STYLES[k % STYLES.size()];
        append(out, "<g class=\"series-", std::to_string(k), "\">\n",
               one_series(points, style, a, shift),
               has_ml_lower(points) ? ml_lower_line(points, style, a) : "", "</g>\n");
    }
    return out;
}

// Impairments other than fading alone have no theory, and then no line to name.
bool legend_shows_theory(const simulation_result& r) {
    // Asks theory_at itself, at the first point, so the legend follows the same rule as the curve.
    // This needs a result with points.
    if (r.setup.impairments.any()) return theory_at(r.setup, r.points.front().x).has_value();
    return r.setup.channel != channel_kind::zeros && r.setup.channel != channel_kind::noise;
}

// The legend's sample of a line: a short stretch of it, with a marker in the middle.
std::string line_sample(double x, double y, const series_style& style) {
    // The same colour, width and dashes as the joining line in one_series; a change there belongs
    // here too.
    std::string look = concat("stroke=\"", style.colour, "\" stroke-width=\"1.5\"");
    if (*style.dashes != '\0') append(look, " stroke-dasharray=\"", style.dashes, "\"");
    return concat(line(x, y, x + 30, y, look), marker(style, x + 15, y, true));
}

// The 95 % and the 25 are written out in these labels, so they must follow CONFIDENCE and
// CORRECTABLE if those change.
constexpr const char* BOUND_LABEL = "no failure: 95 % upper bound, 3/n";
constexpr const char* THEORY_LABEL = "theory, bounded distance t = 25";

enum class sample_kind { series, ml_lower, bound, theory };

struct legend_label {
    std::string text;
    sample_kind kind;
    std::size_t series = 0;  // the style's index, for the series and their bounds on ML
};

std::vector<legend_label> legend_labels(const simulation_result& r, bool bounds, bool theory) {
    std::vector<legend_label> labels;
    const std::vector<std::string> names = series_names(r);
    const auto prefix = [&](const std::string& name) {
        // The name is escaped here, because text() puts the label into the markup as it is.
        return r.named_decoders ? concat(xml_text(name), ": ") : std::string();
    };
    for (std::size_t k = 0; k < names.size(); ++k)
        labels.push_back(
            {concat(prefix(names[k]), "measured, 95 % interval"), sample_kind::series, k});
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The same test as in series(), so the legend names this line exactly where it is drawn.
        if (has_ml_lower(points_of(r, names[k]))) {
            labels.push_back({concat(prefix(names[k]), "maximum likelihood fails at least"),
                              sample_kind::ml_lower, k});
        }
    }
    // Bounds and theory get one entry each, whatever the number of series.
    if (bounds) labels.push_back({BOUND_LABEL, sample_kind::bound});
    if (theory) labels.push_back({THEORY_LABEL, sample_kind::theory});
    return labels;
}

// Wide enough for its longest label, at about 6.7 px per character of the 12 px font.
double legend_width(const std::vector<legend_label>& labels) {
    // Counts the bytes of the escaped label, so an entity such as &amp; makes the box somewhat
    // wider than its text needs.
    std::size_t longest = 0;
    for (const legend_label& label : labels)
        longest = std::max(longest, label.text.size());
    // The 50 is made of 6 pixels before the sample, 38 from there to the text and 6 after it, as
    // legend() places them; a label of 30 characters gives 251.
    return 50 + 6.7 * static_cast<double>(longest);
}

// In pixels, with y growing downwards, so top is the smaller number.
struct box {
    double left, top, right, bottom;

    // Strict comparisons: boxes that merely touch do not overlap.
    bool overlaps(const box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// What the plot shows inside its frame: markers, bounds with their arrows, intervals and the
// theory, each as the box it covers.
std::vector<box> occupied(const simulation_result& r, const axes& a) {
    const double frame_bottom = HEIGHT - BOTTOM;
    std::vector<box> boxes;
    for (const point_result& p : r.points) {
        const double x = a.px(p.x);
        if (!any_failure(p)) {
            const double y = a.py(upper_bound(p));
            // Covers the hollow marker and the arrow below it, at the true x without the small
            // shift one_series adds.
            boxes.push_back({x - 6, y - 6, x + 6, y + 14});
            continue;
        }
        const interval i = wilson_interval(p.not_decoded(), p.trials, Z95);
        // An interval reaching far below the axis is cut at the frame, as the clip path cuts its
        // bar.
        boxes.push_back({x - 5, a.py(i.high) - 5, x + 5, std::min(a.py(i.low), frame_bottom)});
    }
    // Each visible sample of the curve is a box of its own, so a corner crossed by a long stretch
    // of theory counts as more crowded than one that it barely enters.
    for (const auto& [x, y] : theory_points(r, a))
        if (y <= frame_bottom) boxes.push_back({x - 1, y - 1, x + 1, y + 1});
    for (const point_result& p : r.points) {
        const double rate = p.ml_lower_rate().value_or(0.0);
        if (rate > 0)
            boxes.push_back({a.px(p.x) - 1, a.py(rate) - 1, a.px(p.x) + 1, a.py(rate) + 1});
    }
    return boxes;
}

// The corner of the frame where the legend hides the fewest of them; on a tie the lower corner
// the curve leaves empty: bottom left when the rate falls to the right (SNR), bottom right when
// it rises (errors, ser).
box legend_place(const simulation_result& r, const axes& a, double width, double height) {
    const double left = LEFT + 6, right = WIDTH - RIGHT - 6 - width;
    const double top = TOP + 6, bottom = HEIGHT - BOTTOM - 6 - height;
    // Compares the first and the last point as listed; equal rates count as not rising.
    const bool rising = r.points.back().word_error_rate() > r.points.front().word_error_rate();
    // The order of the corners is the order of preference, since a later corner replaces an
    // earlier one only if it hides fewer boxes.
    const std::array<std::array<double, 2>, 4> corners =
        rising ? std::array<std::array<double, 2>, 4>{{{right, bottom},
                                                       {left, bottom},
                                                       {left, top},
                                                       {right, top}}}
               : std::array<std::array<double, 2>, 4>{
                     {{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
    const std::vector<box> boxes = occupied(r, a);
    box best{};
    // One more than can be hidden, so the first corner is always accepted and best is set even
    // when each corner is crowded.
    std::size_t fewest = boxes.size() + 1;
    for (const auto& [x, y] : corners) {
        const box place{x, y, x + width, y + height};
        const auto hidden = static_cast<std::size_t>(std::count_if(
            boxes.begin(), boxes.end(), [&](const box& b) { return b.overlaps(place); }));
        if (hidden < fewest) {
            fewest = hidden;
            best = place;
        }
    }
    return best;
}

std::string legend(const simulation_result& r, const axes& a) {
    const bool theory = legend_shows_theory(r);
    const bool bounds = std::any_of(r.points.begin(), r.points.end(),
                                    [](const auto& p) { return !any_failure(p); });
    const std::vector<legend_label> labels = legend_labels(r, bounds, theory);
    // The size must be known before the corner is chosen. Three labels take 3 * 18 + 10 = 64
    // pixels in height.
    const box place = legend_place(r, a, legend_width(labels),
                                   LEGEND_LINE * static_cast<double>(labels.size()) + 10);
    std::string out =
        concat("<rect x=\"", fixed(place.left), "\" y=\"", fixed(place.top), "\" width=\"",
               fixed(place.right - place.left), "\" height=\"", fixed(place.bottom - place.top),
               "\" fill=\"white\" stroke=\"#999\"/>\n");
    const double x = place.left + 6;
    double y = place.top + 14;  // the first line's baseline
    for (const legend_label& label : labels) {
        // Bounds and theory carry the default index 0, but their cases below do not use the style.
        const series_style& style = STYLES[label.series % STYLES.size()];
        switch (label.kind) {
            case sample_kind::series:
                // Four pixels above the baseline is about the middle of the letters.
                out += line_sample(x, y - 4, style);
                break;
            case sample_kind::ml_lower:
                out += line(x, y - 4, x + 30, y - 4,
                            concat("stroke=\"", style.colour,
                                   "\" stroke-width=\"1.2\" stroke-dasharray=\"", ML_DASHES, "\""));
                break;
            case sample_kind::bound:
                // Raised by 9 and not 4, because the arrow hangs below the marker: the two
                // together reach from y - 13 to y + 4.5 and so sit level with the text. Black, as
                // the entry stands for the bounds of each series.
                out += bound_marker({"black", "", "circle"}, x + 15, y - 9);
                break;
            case sample_kind::theory:
                out += concat("<polyline ", THEORY_STYLE, " points=\"", fixed(x), ",", fixed(y - 4),
                              " ", fixed(x + 30), ",", fixed(y - 4), "\"/>\n");
                break;
        }
        out += text(x + 38, y, "start", label.text);
        y += LEGEND_LINE;
    }
    return out;
}

std::string title(const simulation_result& r) {
    const std::string impairments = describe_impairments(r.setup.impairments);
    // There is no default case, so a compiler can warn when a new channel kind has no title; the
    // return after the switch covers any other value.
    switch (r.setup.channel) {
        case channel_kind::errors:
            return "Word error rate with random symbol errors";
        case channel_kind::zeros:
            return "Word error rate with the last symbols set to 0";
        case channel_kind::ser:
            return "Word error rate with independent symbol errors";
        case channel_kind::snr:
            return concat("Word error rate of 64-FSK in white Gaussian noise",
                          impairments.empty() ? "" : concat(" (", impairments, ")"));
        case channel_kind::noise:
            return concat("Word error rate on noise alone",
                          impairments.empty() ? "" : concat(" (", impairments, ")"));
    }
    return "Word error rate";
}

std::string subtitle(const simulation_result& r) {
    // trials is the most a point may take; where a failure count is set, a point may have ended
    // sooner, which the next part of the line tells.
    std::string t = concat(r.setup.pooled_seeds.empty() ? "seed " : "seeds ", seed_text(r.setup),
                           ", ", std::to_string(r.setup.trials), " trials per point");
    if (r.setup.failures) append(t, " (to ", std::to_string(*r.setup.failures), " failures)");
    if (r.setup.shard) {
        append(t, ", shard ", std::to_string(r.setup.shard->index), "/",
               std::to_string(r.setup.shard->count));
    }
    return t;
}

std::string frame_and_titles(const simulation_result& r) {
    // The middle of the frame, (64 + 520 - 64) / 2 = 260. The vertical title is placed at this
    // height and also rotated about it, so it stays centred.
    const double middle = (TOP + HEIGHT - BOTTOM) / 2;
    const std::string x_title = r.setup.channel == channel_kind::noise
                                    ? "No signal"
                                    : axis_title(r.setup.channel, r.setup.axis, r.setup.erasures);
    return concat(
        "<rect x=\"", fixed(LEFT), "\" y=\"", fixed(TOP), "\" width=\"",
        fixed(WIDTH - LEFT - RIGHT), "\" height=\"", fixed(HEIGHT - TOP - BOTTOM),
        "\" fill=\"none\" stroke=\"black\"/>\n",
        text((LEFT + WIDTH - RIGHT) / 2, HEIGHT - 18, "middle", x_title, " font-size=\"13\""),
        text(22, middle, "middle", "Word error rate",
             concat(" font-size=\"13\" transform=\"rotate(-90 22 ", fixed(middle), ")\"")));
}

}  // namespace

std::string svg_plot(const simulation_result& r) {
    std::string out = concat(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"",
        fixed(WIDTH), "\" height=\"", fixed(HEIGHT), "\" viewBox=\"0 0 ", fixed(WIDTH), " ",
        fixed(HEIGHT), "\" font-family=\"sans-serif\" font-size=\"12\">\n");
    // The clip region is exactly the frame. Curves and error bars may therefore be given with
    // coordinates below the axis and still end at its edge.
    append(out, "<defs><clipPath id=\"plot-area\"><rect x=\"", fixed(LEFT), "\" y=\"", fixed(TOP),
           "\" width=\"", fixed(WIDTH - LEFT - RIGHT), "\" height=\"", fixed(HEIGHT - TOP - BOTTOM),
           "\"/></clipPath></defs>\n");
    append(out, "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
           text(WIDTH / 2, 26, "middle", title(r), " font-size=\"15\""),
           text(WIDTH / 2, 45, "middle", subtitle(r), " fill=\"#444\""));
    // Without points there is no range to choose, and axes_of and the legend read the first point;
    // the picture then has its titles and an empty frame.
    if (!r.points.empty()) {
        const axes a = axes_of(r);
        // The order is the painting order: the grid at the bottom, then the theory, the series,
        // and the legend's white box over whatever lies in its corner.
        append(out, x_grid(a), y_grid(a), theory_line(r, a), series(r, a), legend(r, a));
    }
    // The frame comes last, so its black edge covers the ends of the pale grid lines.
    return concat(out, frame_and_titles(r), "</svg>\n");
}

}  // namespace jt65::sim
