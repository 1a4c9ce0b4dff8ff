/*
 * Draws vector shapes through cairo. A Pen turns unit coordinates into pixels with its own matrix
 * and hands cairo points already in pixels, so stroke widths stay even in stretched or turned
 * frames. Frame calls change that matrix and the outline width, path calls add to cairo's current
 * path, and a painting call then consumes it. The path, source colour and line settings live in
 * the shared cairo context, which push and pop do not save. A Picture owns the surface and
 * context, and writes the result as PNG.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rect Rect::fit(double aspect) const {
    // Too wide a rectangle keeps its height, otherwise the width is kept. A 200 by 100 rectangle
    // with aspect 1 gives a width of 100, moved 50 to the right. Height and aspect must not be
    // zero, as both are divisors.
    if (w / h > aspect) {
        double nw = h * aspect;
        return {x + (w - nw) / 2, y, nw, h};
    }
    double nh = w / aspect;
    return {x, y + (h - nh) / 2, w, nh};
}

Picture::Picture(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {
    cairo_set_line_join(cr_.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_.get(), CAIRO_LINE_CAP_ROUND);
}

bool Picture::write_png(const std::string& path) const {
    // Pending drawing has to reach the surface before its pixels are read.
    cairo_surface_flush(surface_.get());
    return cairo_surface_write_to_png(surface_.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::vector<unsigned char> Picture::png_bytes() const {
    std::vector<unsigned char> bytes;
    cairo_surface_flush(surface_.get());
    cairo_surface_write_to_png_stream(
        surface_.get(),
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo delivers the PNG in pieces, so each one is appended to the vector passed as
            // closure.
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

double default_outline(Rect pixels) {
    // Three percent of the shorter side, within limits: 100 pixels give 3, 20 are raised to 1.2,
    // and 150 or more stay at 4.5.
    return std::clamp(std::min(pixels.w, pixels.h) * 0.03, 1.2, 4.5);
}

Pen::Pen(cairo_t* cr, Rect frame_px) : cr_(cr) {
    frame(frame_px);
}

void Pen::push() {
    stack_.push_back({m_, outline_});
}

void Pen::pop() {
    // A pop without a matching push leaves the frame as it is.
    if (stack_.empty()) return;
    m_ = stack_.back().m;
    outline_ = stack_.back().outline;
    stack_.pop_back();
}

void Pen::frame(Rect r) {
    // Replaces the whole mapping, so earlier turns and mirrors are dropped too.
    cairo_matrix_init(&m_, r.w, 0, 0, r.h, r.x, r.y);
    outline_ = default_outline(r);
}

void Pen::sub(double u, double v, double w, double h) {
    cairo_matrix_t local;
    cairo_matrix_init(&local, w, 0, 0, h, u, v);
    cairo_matrix_t result;
    // Cairo applies the first factor first: a point goes from the part to the current frame, then
    // to pixels. In a frame 200 pixels wide at x 0, sub(0.5, 0, 0.5, 1) puts u = 0 at pixel 100.
    cairo_matrix_multiply(&result, &local, &m_);
    m_ = result;
    Rect f = pixel_frame();
    // The outline can shrink here but never grow. Halving both sides of a 100 pixel square takes
    // it from 3 to 50 * 0.03 * 1.15 = 1.725.
    outline_ = std::min(outline_, default_outline(f) * 1.15);
}

void Pen::rotate(double u, double v, double degrees) {
    // Turned in pixel space, so a stretched frame turns without shearing.
    Pt c = at(u, v);
    cairo_matrix_t rot;
    // Cairo's matrix calls put each new step before the earlier ones, so a point is moved by -c,
    // turned, then moved back.
    cairo_matrix_init_translate(&rot, c.x, c.y);
    cairo_matrix_rotate(&rot, degrees * M_PI / 180.0);
    cairo_matrix_translate(&rot, -c.x, -c.y);
    cairo_matrix_t result;
    // The turn comes after m_, the reverse of the order in sub, because it works on pixels.
    cairo_matrix_multiply(&result, &m_, &rot);
    m_ = result;
}

void Pen::mirror_x() {
    cairo_matrix_t flip;
    // Maps u to 1 - u, so 0.25 becomes 0.75 and the frame keeps its place.
    cairo_matrix_init(&flip, -1, 0, 0, 1, 1, 0);
    cairo_matrix_t result;
    cairo_matrix_multiply(&result, &flip, &m_);
    m_ = result;
}

void Pen::mirror_y() {
    cairo_matrix_t flip;
    cairo_matrix_init(&flip, 1, 0, 0, -1, 0, 1);
    cairo_matrix_t result;
    cairo_matrix_multiply(&result, &flip, &m_);
    m_ = result;
}

Pt Pen::at(double u, double v) const {
    double x = u, y = v;
    cairo_matrix_transform_point(&m_, &x, &y);
    return {x, y};
}

double Pen::px_w() const {
    // The length of the transformed u axis, which turning or mirroring does not change.
    return std::hypot(m_.xx, m_.yx);
}
double Pen::px_h() const {
    return std::hypot(m_.xy, m_.yy);
}

Rect Pen::pixel_frame() const {
    // All four corners are needed because a turned frame can have any of them outermost. A 100
    // pixel square turned by 45 degrees has a box about 141 wide.
    Pt a = at(0, 0), b = at(1, 0), c = at(0, 1), d = at(1, 1);
    double x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    double y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

void Pen::apply_matrix() const {
    // Sets cairo's matrix outright, so callers wrap this in save and restore to keep later strokes
    // in pixels.
    cairo_set_matrix(cr_, &m_);
}

void Pen::move(double u, double v) {
    Pt p = at(u, v);
    cairo_move_to(cr_, p.x, p.y);
}

void Pen::line(double u, double v) {
    Pt p = at(u, v);
    cairo_line_to(cr_, p.x, p.y);
}

void Pen::curve(double u1, double v1, double u2, double v2, double u3, double v3) {
    Pt a = at(u1, v1), b = at(u2, v2), c = at(u3, v3);
    cairo_curve_to(cr_, a.x, a.y, b.x, b.y, c.x, c.y);
}

void Pen::close() {
    cairo_close_path(cr_);
}

void Pen::ellipse(double cu, double cv, double ru, double rv) {
    // A zero scale would put the cairo context into an error state.
    if (ru <= 0 || rv <= 0) return;
    cairo_save(cr_);
    apply_matrix();
    cairo_translate(cr_, cu, cv);
    cairo_scale(cr_, ru, rv);
    // Without a new subpath, cairo would join the previous point to the start of the arc.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr_);
    // Restoring resets the matrix but keeps the path, so the ellipse is later stroked with an even
    // width.
    cairo_restore(cr_);
}

void Pen::rect(double u, double v, double w, double h) {
    poly({{u, v}, {u + w, v}, {u + w, v + h}, {u, v + h}});
}

void Pen::round_rect(double u, double v, double w, double h, double radius_px) {
    // Converting the radius per axis keeps corners circular in a stretched frame: 10 pixels in a
    // 200 by 100 frame become 0.05 and 0.1. Half the side is the upper limit, so opposite corners
    // cannot overlap.
    double ru = std::min(radius_px / px_w(), w / 2), rv = std::min(radius_px / px_h(), h / 2);
    cairo_save(cr_);
    apply_matrix();
    cairo_new_sub_path(cr_);
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr_);
        cairo_translate(cr_, cx, cy);
        cairo_scale(cr_, ru, rv);
        cairo_arc(cr_, 0, 0, 1, a0, a0 + M_PI / 2);
        cairo_restore(cr_);
    };
    // Clockwise from the top right; cairo adds the straight sides between one arc's end and the
    // next one's start.
    corner(u + w - ru, v + rv, -M_PI / 2);
    corner(u + w - ru, v + h - rv, 0);
    corner(u + ru, v + h - rv, M_PI / 2);
    corner(u + ru, v + rv, M_PI);
    cairo_close_path(cr_);
    cairo_restore(cr_);
}

void Pen::poly(std::initializer_list<Pt> points, bool closed) {
    poly(std::vector<Pt>(points), closed);
}

void Pen::poly(const std::vector<Pt>& points, bool closed) {
    bool first = true;
    for (const Pt& p : points) {
        if (first) {
            cairo_new_sub_path(cr_);
            move(p.x, p.y);
        } else {
            line(p.x, p.y);
        }
        first = false;
    }
    if (closed) close();
}

namespace {
void source(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}
} // namespace

void Pen::fill(const Color& c) {
    source(cr_, c);
    cairo_fill(cr_);
}

void Pen::paint(const Color& c, double outline_scale) {
    source(cr_, c);
    if (outline_scale <= 0) {
        cairo_fill(cr_);
        return;
    }
    cairo_fill_preserve(cr_);
    // A translucent fill gets an equally translucent outline.
    source(cr_, palette::outline.with_alpha(c.a < 1 ? c.a : 1));
    cairo_set_line_width(cr_, outline_ * outline_scale);
    cairo_stroke(cr_);
}

void Pen::stroke(const Color& c, double width_px, bool round) {
    source(cr_, c);
    cairo_set_line_width(cr_, width_px);
    cairo_set_line_cap(cr_, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr_);
    // Round caps are put back because capsule relies on them for its ends.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

void Pen::outline(double scale) {
    stroke(palette::outline, outline_ * scale);
}

void Pen::fill_linear(const Color& top, const Color& bottom, double v0, double v1) {
    // The gradient follows the v axis of the frame, turned or mirrored with it; beyond v0 and v1
    // the end colours continue.
    Pt a = at(0, v0), b = at(0, v1);
    PatternPtr pattern(cairo_pattern_create_linear(a.x, a.y, b.x, b.y));
    cairo_pattern_add_color_stop_rgba(pattern.get(), 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, pattern.get());
    cairo_fill(cr_);
}

void Pen::fill_radial(const Color& inner, const Color& outer, double cu, double cv, double r_u) {
    Pt c = at(cu, cv);
    // Scaled by the longer side and circular in pixels: r_u 0.5 in a 200 by 100 frame reaches 100
    // pixels.
    double r = r_u * std::max(px_w(), px_h());
    PatternPtr pattern(cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r));
    cairo_pattern_add_color_stop_rgba(pattern.get(), 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern.get(), 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, pattern.get());
    cairo_fill(cr_);
}

void Pen::capsule(Pt a, Pt b, double width_u, const Color& c, double outline_scale) {
    Pt pa = at(a.x, a.y), pb = at(b.x, b.y);
    double width_px = width_u * std::min(px_w(), px_h());
    cairo_move_to(cr_, pa.x, pa.y);
    cairo_line_to(cr_, pb.x, pb.y);
    if (outline_scale > 0) {
        // A wider dark bar goes under the coloured one. With width 10, outline 3 and scale 1,
        // strokes of 16 and 10 leave 3 pixels visible on each side.
        cairo_set_line_width(cr_, width_px + 2 * outline_ * outline_scale);
        source(cr_, palette::outline);
        cairo_stroke_preserve(cr_);
    }
    cairo_set_line_width(cr_, width_px);
    source(cr_, c);
    cairo_stroke(cr_);
}

void Pen::dot(double cu, double cv, double r_px, const Color& c) {
    Pt p = at(cu, cv);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, p.x, p.y, r_px, 0, 2 * M_PI);
    fill(c);
}

void Pen::shine(double cu, double cv, double ru, double rv, double alpha) {
    ellipse(cu, cv, ru, rv);
    fill(palette::white.with_alpha(alpha));
}

void Pen::text(double cu, double cv, double size_px, const std::string& s, const Color& fill_color,
               double outline_px) {
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr_, size_px);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    Pt c = at(cu, cv);
    // Centres the inked box rather than the advance width. With centre 100, width 40 and bearing
    // 2, the origin is 78 and the ink spans 80 to 120.
    cairo_move_to(cr_, c.x - ext.width / 2 - ext.x_bearing, c.y - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr_, s.c_str());
    source(cr_, palette::outline);
    // Doubled because the fill then covers the inner half of the stroke.
    cairo_set_line_width(cr_, outline_px * 2);
    cairo_stroke_preserve(cr_);
    source(cr_, fill_color);
    cairo_fill(cr_);
}

} // namespace assetgen
