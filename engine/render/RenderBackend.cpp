/*
 * Builds the vertex, index and command lists that a backend later draws. Both Add methods let
 * CommandFor pick the command to grow, then append vertices and indices and raise its indexCount.
 * Triangles keep the order they were added, so alternating two textures starts a new command at
 * each switch.
 */
#include "engine/render/RenderBackend.h"

namespace eng {

QuadBatch::Command& QuadBatch::CommandFor(const TextureSource& source, const Rect* clip, BlendMode blend) {
  if (!commands.empty()) {
    Command& last = commands.back();
    bool sameClip = last.clipped == (clip != nullptr) && (!clip || last.clip == *clip);
    if (last.source == source && sameClip && last.blend == blend) return last;
  }
  Command c;
  c.source = source;
  // Taken before the caller appends its indices, so the run starts at its own first one: after two
  // quads (12 indices) a new command starts at 12.
  c.firstIndex = static_cast<std::uint32_t>(indices.size());
  c.clipped = clip != nullptr;
  if (clip) c.clip = *clip;
  c.blend = blend;
  commands.push_back(std::move(c));
  return commands.back();
}

void QuadBatch::AddQuad(const TextureSource& source, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4],
                        const glm::vec4& color, const Rect* clip, BlendMode blend) {
  Command& c = CommandFor(source, clip, blend);
  auto base = static_cast<std::uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  c.indexCount += 6;
}

void QuadBatch::AddTriangle(const TextureSource& source, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c,
                            const Rect* clip, BlendMode blend) {
  Command& cmd = CommandFor(source, clip, blend);
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.insert(indices.end(), {base, base + 1, base + 2});
  cmd.indexCount += 3;
}

}  // namespace eng
