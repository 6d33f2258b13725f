#pragma once

// Resize rules: each edge of a control keeps its distance to one edge of its parent. "FL,FT,FR,FB"
// stretches a control with its parent, "FL,FT,FL,FT" keeps its place and size; the fields are
// the control's left, top, right and bottom edges in that order.

#include <QRect>
#include <QSize>
#include <optional>

struct Resize_Rule {
    bool left_follows_right = false;
    bool top_follows_bottom = false;
    bool right_follows_right = false;
    bool bottom_follows_bottom = false;
};

// Empty for a missing or unreadable rule.
std::optional<Resize_Rule> Parse_Resize_Rule(const char* text);

// Where a control placed at design within a parent of design_size stands in a parent of size.
QRect Apply_Resize_Rule(const Resize_Rule& rule, const QRect& design, const QSize& design_size,
                        const QSize& size);
