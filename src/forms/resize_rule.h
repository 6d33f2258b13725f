#pragma once

// Resize rules: each edge of a control keeps its distance to one edge of its parent, or keeps its
// place in proportion to the parent's size. "FL,FT,FR,FB" stretches a control with its parent,
// "FL,FT,FL,FT" keeps its place and size, "S,S,S,S" scales every edge by the ratio of the
// parent's size to its size at design; the fields are the control's left, top, right and bottom
// edges in that order.

#include <QRect>
#include <QSize>

#include <array>
#include <optional>

enum class Edge_Rule {
    Near,  // keeps its distance to the parent's left or top edge
    Far,   // to its right or bottom edge
    Scaled // stands at the same fraction of the parent's width or height
};

struct Resize_Rule {
    std::array<Edge_Rule, 4> edges{}; // left, top, right, bottom
};

// Empty for a missing or unreadable rule.
std::optional<Resize_Rule> Parse_Resize_Rule(const char* text);

// Where a control placed at design within a parent of design_size stands in a parent of size.
QRect Apply_Resize_Rule(const Resize_Rule& rule, const QRect& design, const QSize& design_size,
                        const QSize& size);
