/*
 * Turns a rule's text into four edge rules, then places each edge of a control independently from
 * the parent's extent at design and now. Parsing is all or nothing: one bad field empties the
 * whole result.
 */
#include "forms/resize_rule.h"

#include <QString>
#include <QStringList>

#include <cmath>

namespace {
// Per edge: the code that keeps it to the parent's near edge and the one to its far edge.
struct Edge_Codes {
    const char* near_edge;
    const char* far_edge;
};
constexpr std::array<Edge_Codes, 4> Edges{{{"FL", "FR"}, {"FT", "FB"}, {"FL", "FR"}, {"FT", "FB"}}};
constexpr const char* Scaled_Code = "S";

// One edge's coordinate in the new parent: design is the coordinate at design, from and to the
// parent's extent then and now.
int Place_Edge(Edge_Rule rule, int design, int from, int to) {
    switch (rule) {
    case Edge_Rule::Far:
        return design + to - from;
    case Edge_Rule::Scaled:
        // Design 30 in a parent grown from 200 to 300 gives 45. The product is taken in double, so
        // it cannot overflow int; a zero design extent leaves the coordinate as it was.
        return from > 0 ? static_cast<int>(std::lround(double(design) * to / from)) : design;
    case Edge_Rule::Near:
        break;
    }
    return design;
}
} // namespace

std::optional<Resize_Rule> Parse_Resize_Rule(const char* text) {
    if (!text || !*text)
        return std::nullopt;
    const QStringList fields = QString::fromLatin1(text).split(QLatin1Char(','));
    if (fields.size() != static_cast<qsizetype>(Edges.size()))
        return std::nullopt;
    Resize_Rule rule;
    for (std::size_t i = 0; i < Edges.size(); ++i) {
        // Spaces around a code and lower case are accepted; a code of the other axis, such as FT
        // in the left field, is not.
        const QString field = fields.at(static_cast<qsizetype>(i)).trimmed().toUpper();
        if (field == QLatin1String(Edges[i].far_edge))
            rule.edges[i] = Edge_Rule::Far;
        else if (field == QLatin1String(Scaled_Code))
            rule.edges[i] = Edge_Rule::Scaled;
        else if (field == QLatin1String(Edges[i].near_edge))
            rule.edges[i] = Edge_Rule::Near;
        else
            return std::nullopt;
    }
    return rule;
}

QRect Apply_Resize_Rule(const Resize_Rule& rule, const QRect& design, const QSize& design_size,
                        const QSize& size) {
    const int left = Place_Edge(rule.edges[0], design.left(), design_size.width(), size.width());
    const int top = Place_Edge(rule.edges[1], design.top(), design_size.height(), size.height());
    // QRect::right() is one less than x + width, so the sum is used to keep the width exact.
    const int right =
        Place_Edge(rule.edges[2], design.x() + design.width(), design_size.width(), size.width());
    const int bottom = Place_Edge(rule.edges[3], design.y() + design.height(), design_size.height(),
                                  size.height());
    // Edges that cross in a shrunken parent give size 0, not a negative one.
    return QRect(left, top, qMax(0, right - left), qMax(0, bottom - top));
}
