#pragma once
// Drawing surface and pen of the generator. Recipes draw in unit coordinates of a frame (0..1 on
// both axes, y down) so the same shape fits any manifest size; outlines are stroked in pixels so they
// stay even however a frame is stretched.

#include "tools/assetgen/Color.h"

#include <cairo.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

struct Pt {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    Rect sub(double fx, double fy, double fw, double fh) const {
        return {x + fx * w, y + fy * h, fw * w, fh * h};
    }
    // The largest rectangle of the given aspect (width / height), centred in this one.
    Rect fit(double aspect) const;
};

// An ARGB picture in memory.
class Picture {
public:
    Picture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_.get(); }
    cairo_surface_t* surface() const { return surface_.get(); }
    bool write_png(const std::string& path) const;
    std::vector<unsigned char> png_bytes() const;

private:
    int width_, height_;
    SurfacePtr surface_;
    ContextPtr cr_;
};

class Pen {
public:
    Pen(cairo_t* cr, Rect frame);

    // Transform stack: push() saves the frame mapping and the outline width, pop() restores them.
    void push();
    void pop();
    void frame(Rect pixels);                          // unit square → these pixels
    void sub(double u, double v, double w, double h); // narrow the frame to a part of itself
    void rotate(double u, double v, double degrees);  // turn clockwise on screen about a unit point
    void mirror_x();                                  // flip the frame left to right
    void mirror_y();

    Pt at(double u, double v) const;       // unit → pixels
    double px_w() const;                   // pixels per unit along u
    double px_h() const;                   // pixels per unit along v
    Rect pixel_frame() const;              // bounding box of the frame in pixels
    double ol() const { return outline_; } // outline width in pixels
    void set_ol(double pixels) { outline_ = pixels; }
    cairo_t* cr() const { return cr_; }

    // Path building in unit coordinates; painting consumes the path.
    void move(double u, double v);
    void line(double u, double v);
    void curve(double u1, double v1, double u2, double v2, double u3, double v3);
    void close();
    void ellipse(double cu, double cv, double ru, double rv);
    void rect(double u, double v, double w, double h);
    void round_rect(double u, double v, double w, double h, double radius_px);
    void poly(std::initializer_list<Pt> points, bool closed = true);
    void poly(const std::vector<Pt>& points, bool closed = true);

    void fill(const Color& c);                      // fill only
    void paint(const Color& c, double outline = 1); // fill, then the dark outline (scale of ol())
    void stroke(const Color& c, double width_px, bool round = true);
    void outline(double scale = 1); // dark outline only
    void fill_linear(const Color& top, const Color& bottom, double v0 = 0,
                     double v1 = 1); // vertical gradient
    void fill_radial(const Color& inner, const Color& outer, double cu, double cv, double r_u);

    // Compound shapes used everywhere.
    void capsule(Pt a, Pt b, double width_u, const Color& c, double outline = 1); // thick round-capped bar
    void dot(double cu, double cv, double r_px, const Color& c); // plain round dot, no outline
    void shine(double cu, double cv, double ru, double rv, double alpha = 0.55); // white highlight
    void text(double cu, double cv, double size_px, const std::string& s, const Color& fill,
              double outline_px);

private:
    void apply_matrix() const;
    struct State {
        cairo_matrix_t m;
        double outline;
    };
    cairo_t* cr_;
    cairo_matrix_t m_{};
    double outline_ = 3;
    std::vector<State> stack_;
};

double default_outline(Rect pixels);

} // namespace assetgen
