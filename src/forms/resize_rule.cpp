#include "forms/resize_rule.h"

#include <QString>
#include <QStringList>

#include <array>

namespace {
// Per edge: the code that keeps it to the parent's near edge and the one to its far edge.
struct Edge_Codes {
    const char* near_edge;
    const char* far_edge;
};
constexpr std::array<Edge_Codes, 4> Edges{{{"FL", "FR"}, {"FT", "FB"}, {"FL", "FR"}, {"FT", "FB"}}};
} // namespace

std::optional<Resize_Rule> Parse_Resize_Rule(const char* text) {
    if (!text || !*text)
        return std::nullopt;
    const QStringList fields = QString::fromLatin1(text).split(QLatin1Char(','));
    if (fields.size() != static_cast<qsizetype>(Edges.size()))
        return std::nullopt;
    std::array<bool, 4> far{};
    for (std::size_t i = 0; i < Edges.size(); ++i) {
        const QString field = fields.at(static_cast<qsizetype>(i)).trimmed().toUpper();
        if (field == QLatin1String(Edges[i].far_edge))
            far[i] = true;
        else if (field != QLatin1String(Edges[i].near_edge))
            return std::nullopt;
    }
    return Resize_Rule{far[0], far[1], far[2], far[3]};
}

QRect Apply_Resize_Rule(const Resize_Rule& rule, const QRect& design, const QSize& design_size,
                        const QSize& size) {
    const int dx = size.width() - design_size.width();
    const int dy = size.height() - design_size.height();
    const int left = design.left() + (rule.left_follows_right ? dx : 0);
    const int top = design.top() + (rule.top_follows_bottom ? dy : 0);
    const int right = design.x() + design.width() + (rule.right_follows_right ? dx : 0);
    const int bottom = design.y() + design.height() + (rule.bottom_follows_bottom ? dy : 0);
    return QRect(left, top, qMax(0, right - left), qMax(0, bottom - top));
}
