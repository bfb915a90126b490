/*
 * Emits a sprite or plain colour as one quad, up to nine quads, or a partial fill. Populate picks
 * the path after dropping empty rectangles and invisible colours. Every path works in fractions of
 * the rectangle or sprite, y up, which UvMap turns into texture coordinates, so position and
 * texture stay in step.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Maps a point of the unit square (y up) to the sprite's texture coordinates.
struct UvMap {
  glm::vec4 uv{0, 0, 1, 1};  // u0, vTop, u1, vBottom
  // The vertical axis is flipped here: f.y = 0 reads vBottom and f.y = 1 reads vTop.
  glm::vec2 operator()(glm::vec2 f) const { return {uv.x + f.x * (uv.z - uv.x), uv.w + f.y * (uv.y - uv.w)}; }
};

UvMap MapFor(const Sprite* sprite) {
  UvMap m;
  if (sprite) m.uv = sprite->uv();
  return m;
}

// Where a ray from `c` inside (or on the edge of) the unit square leaves it.
glm::vec2 ExitPoint(glm::vec2 c, float angle) {
  // The direction has unit length, so t is a distance and the nearest side crossed ends the ray.
  // From the centre at angle 0, x gives t = 0.5 and the exit is (1, 0.5). An axis the ray hardly
  // moves along is skipped to avoid dividing by almost zero.
  glm::vec2 d(std::cos(angle), std::sin(angle));
  float t = 1e9f;
  for (int i = 0; i < 2; ++i) {
    if (std::abs(d[i]) < 1e-6f) continue;
    float ti = ((d[i] > 0 ? 1.0f : 0.0f) - c[i]) / d[i];
    if (ti >= 0) t = std::min(t, ti);
  }
  if (t > 1e8f) t = 0;
  return glm::clamp(c + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

}  // namespace

void Image::set_fillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  if (!sprite) return;
  if (RectTransform* rt = rectTransform()) {
    // Collapsing the anchors first makes the size delta the actual size, with no stretch from the
    // parent added.
    rt->anchorMax = rt->anchorMin;
    rt->set_sizeDelta(sprite->size());
  }
}

void Image::Populate(const UiDrawContext& ctx, QuadBatch& batch) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  glm::vec4 color = DrawColor(ctx.alpha);
  if (color.a <= 0.0f) return;
  // A sliced image without a sprite or border falls through to the single quad below, where
  // preserveAspect applies; the sliced and filled paths ignore that flag.
  if (type == ImageType::Sliced && sprite && sprite->border != glm::vec4(0.0f)) {
    PopulateSliced(ctx, r, color, batch);
    return;
  }
  if (type == ImageType::Filled) {
    PopulateFilled(ctx, r, color, batch);
    return;
  }
  if (preserveAspect && sprite && sprite->rect.z > 0 && sprite->rect.w > 0) {
    float aspect = sprite->rect.z / sprite->rect.w;
    // The longer side is trimmed and the rest centred: a square sprite in a 200 by 100 rectangle
    // becomes 100 wide, moved 50 to the right.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  glm::vec3 corners[4];
  Corners(ctx, r, corners);
  UvMap uv = MapFor(sprite.get());
  const glm::vec2 uvs[4] = {uv({0, 0}), uv({0, 1}), uv({1, 1}), uv({1, 0})};
  batch.AddQuad({sprite ? sprite->texture : nullptr, nullptr}, corners, uvs, color, ctx.clip);
}

void Image::PopulateSliced(const UiDrawContext& ctx, const Rect& r, const glm::vec4& color, QuadBatch& batch) const {
  const glm::vec4 b = sprite->border;  // left, bottom, right, top
  float left = b.x, right = b.z, bottom = b.y, top = b.w;
  // Borders wider than the rectangle shrink together so they meet without crossing: 20 and 40 in a
  // width of 30 give k = 0.5, hence 10 and 20.
  if (left + right > r.width && left + right > 0) {
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  const glm::vec2 sz = sprite->size();
  // The texture cuts use the unshrunk borders, so a squeezed corner still shows its whole piece of
  // the sprite.
  const float fx[4] = {0, sz.x > 0 ? b.x / sz.x : 0, sz.x > 0 ? 1 - b.z / sz.x : 1, 1};
  const float fy[4] = {0, sz.y > 0 ? b.y / sz.y : 0, sz.y > 0 ? 1 - b.w / sz.y : 1, 1};
  UvMap uv = MapFor(sprite.get());
  TextureSource source{sprite->texture, nullptr};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // Strips with no extent, such as a zero border or a middle squeezed out by the shrinking
      // above, emit nothing.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      glm::vec3 corners[4];
      Corners(ctx, Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}), corners);
      const glm::vec2 uvs[4] = {uv({fx[i], fy[j]}), uv({fx[i], fy[j + 1]}), uv({fx[i + 1], fy[j + 1]}), uv({fx[i + 1], fy[j]})};
      batch.AddQuad(source, corners, uvs, color, ctx.clip);
    }
}

void Image::PopulateFilled(const UiDrawContext& ctx, const Rect& r, const glm::vec4& color, QuadBatch& batch) const {
  const float fill = fillAmount_;
  if (fill <= 0.0f) return;
  UvMap uv = MapFor(sprite.get());
  TextureSource source{sprite ? sprite->texture : nullptr, nullptr};
  auto world = [&](glm::vec2 f) {
    return glm::vec3(ctx.world * glm::vec4(r.xMin() + f.x * r.width, r.yMin() + f.y * r.height, 0.0f, 1.0f));
  };
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    glm::vec2 lo(0.0f), hi(1.0f);
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // The fill crops the sprite and does not squash it, since uv and world read the same
    // fractions. With fill 0.25, origin 0 covers 0 to 0.25 and any other origin covers 0.75 to 1.
    if (fillOrigin == 0)
      hi[axis] = fill;
    else
      lo[axis] = 1.0f - fill;
    const glm::vec2 f[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    const glm::vec3 corners[4] = {world(f[0]), world(f[1]), world(f[2]), world(f[3])};
    const glm::vec2 uvs[4] = {uv(f[0]), uv(f[1]), uv(f[2]), uv(f[3])};
    batch.AddQuad(source, corners, uvs, color, ctx.clip);
    return;
  }
  // Radial fills: a fan around the centre, corner or edge midpoint, swept by
  // the fill from the origin's starting direction.
  const float deg = glm::pi<float>() / 180.0f;
  glm::vec2 centre(0.5f);
  // Angles are in degrees, counter-clockwise from +x. For the 90 and 180 fills, inward points into
  // the square and half is the angle from there to either end of the sweep; for the full circle,
  // inward is the starting angle itself.
  float inward = 0, sweepTotal = 360, half = 0;
  const int o = std::clamp(fillOrigin, 0, 3);
  if (fillMethod == FillMethod::Radial90) {
    static const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const float inwards[4] = {45, -45, -135, 135};
    centre = corners[o];
    inward = inwards[o];
    sweepTotal = 90;
    half = 45;
  } else if (fillMethod == FillMethod::Radial180) {
    static const glm::vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static const float inwards[4] = {90, 0, -90, 180};
    centre = edges[o];
    inward = inwards[o];
    sweepTotal = 180;
    half = 90;
  } else {
    static const float starts[4] = {-90, 0, 90, 180};
    inward = starts[o];
  }
  const float dir = fillClockwise ? -1.0f : 1.0f;
  // Backs off from the inward direction by half the sweep, against the turn. Radial90 from the
  // bottom-left, clockwise, starts at 45 + 45 = 90 (straight up) and turns down to 0.
  const float start = fillMethod == FillMethod::Radial360 ? inward : inward - dir * half;
  const float sweep = sweepTotal * fill;
  std::vector<float> steps = {0.0f};
  const glm::vec2 squareCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // Square corners inside the sweep become extra steps; otherwise a triangle's outer edge would
  // cut straight across them. A full-circle fill from the top, clockwise at 0.5, gets steps 0, 45,
  // 135 and 180, so three triangles.
  for (const glm::vec2& c : squareCorners) {
    // A corner that is itself the centre has no direction to measure.
    if (glm::distance(c, centre) < 1e-5f) continue;
    float a = std::atan2(c.y - centre.y, c.x - centre.x) / deg;
    float t = std::fmod((a - start) * dir, 360.0f);
    if (t < 0) t += 360.0f;
    // Corners almost at either end are left out, as they would only add sliver triangles.
    if (t > 1e-4f && t < sweep - 1e-4f) steps.push_back(t);
  }
  steps.push_back(sweep);
  // Corners were collected in square order, but the fan needs them in sweep order.
  std::sort(steps.begin(), steps.end());
  const QuadVertex c{world(centre), uv(centre), color};
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    glm::vec2 p0 = ExitPoint(centre, (start + dir * steps[i]) * deg);
    glm::vec2 p1 = ExitPoint(centre, (start + dir * steps[i + 1]) * deg);
    batch.AddTriangle(source, c, {world(p0), uv(p0), color}, {world(p1), uv(p1), color}, ctx.clip);
  }
}

}  // namespace eng
