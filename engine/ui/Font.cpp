/*
 * Turns a string with optional colour tags into an RGBA bitmap through SDL_ttf. RasterizeText
 * drives the work: Parse makes coloured glyphs, one font is chosen for the whole text, BreakLines
 * splits the glyphs into ranges, and each run of one colour is rendered and blended in by Blit.
 * Font paths and opened fonts are cached in a single FontState, which nothing here locks, so calls
 * must not overlap between threads.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string FindFont(const char* envVar, const std::vector<std::string>& candidates, const std::string& fileName) {
  // The variable wins over the known paths and the directory walk, and is not checked for
  // existence; a bad path shows up as an error in OpenFont.
  if (const char* env = std::getenv(envVar); env && *env) return env;
  std::error_code ec;
  for (const auto& c : candidates)
    if (fs::exists(c, ec)) return c;
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    if (!fs::is_directory(root, ec)) continue;
    // The error-code forms are used so that an unreadable directory does not throw.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (it->path().filename() == fileName) return it->path().string();
    }
  }
  return {};
}

struct FontState {
  // Unset means not looked up yet. A failed search also fills the value, so the disk is not walked
  // again for each text.
  std::optional<std::string> latin, cjk;
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  bool warned = false;
  ~FontState() {
    // Fonts have to be closed before SDL_ttf shuts down.
    for (auto& [key, font] : open) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
  }
};

FontState& State() {
  static FontState state;
  return state;
}

TTF_Font* OpenFont(const std::string& file, int size) {
  if (file.empty()) return nullptr;
  FontState& s = State();
  // SDL_ttf opens a font at one size, so each size of a file has its own entry.
  auto key = std::make_pair(file, size);
  if (auto it = s.open.find(key); it != s.open.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
    return s.open[key] = nullptr;
  }
  TTF_Font* font = TTF_OpenFont(file.c_str(), size);
  if (!font) Log::Error("text: font \"" + file + "\" does not open: " + TTF_GetError());
  // A failure is stored as null, so later requests for that file and size return at once and log
  // nothing more.
  return s.open[key] = font;
}

struct Glyph {
  std::string utf8;
  char32_t code;
  Color color;
  bool colored;
};

// One UTF-8 sequence starting at text[i]; advances i. Bad bytes read as U+FFFD.
char32_t Decode(const std::string& text, std::size_t& i, std::string& bytes) {
  const auto c = static_cast<unsigned char>(text[i]);
  // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. Zero marks a
  // byte that cannot start a sequence.
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > text.size()) {
    // Only one byte is skipped, so decoding picks up again at the very next one.
    ++i;
    bytes = "\xEF\xBF\xBD";
    return 0xFFFD;
  }
  // The mask keeps the first byte's payload bits, 0x1F for two bytes. For C3 A9 that leaves 3, and
  // the loop makes (3 << 6) | 0x29 = 0xE9.
  char32_t code = len == 1 ? c : c & (0xFF >> (len + 1));
  for (int k = 1; k < len; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  bytes = text.substr(i, len);
  i += len;
  return code;
}

std::optional<Color> NamedColor(const std::string& name) {
  static const std::map<std::string, Color> names = {
      {"red", {1, 0, 0, 1}},      {"green", {0, 0.5f, 0, 1}}, {"lime", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},    {"black", {0, 0, 0, 1}},    {"yellow", {1, 1, 0, 1}}, {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},  {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  // The match is exact and in lower case; an unknown name makes ParseTag refuse the tag, which
  // then stays in the text.
  auto it = names.find(name);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// Reads a tag at text[i] ('<'); returns its length, or 0 when it is not one we know.
std::size_t ParseTag(const std::string& text, std::size_t i, std::vector<Color>& colors, bool apply) {
  std::size_t end = text.find('>', i);
  if (end == std::string::npos) return 0;
  std::string tag = text.substr(i + 1, end - i - 1);
  std::size_t len = end - i + 1;
  // Bold, italic and size tags are swallowed without effect. The length counts both brackets, so
  // "<b>" gives 3.
  if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || tag.rfind("size=", 0) == 0) return len;
  if (tag == "/color") {
    // `colors` is a stack, so closing a tag returns to the enclosing colour. A stray closing tag
    // is swallowed as well.
    if (apply && !colors.empty()) colors.pop_back();
    return len;
  }
  if (tag.rfind("color=", 0) == 0) {
    std::string value = tag.substr(6);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    auto c = value.rfind('#', 0) == 0 ? Color::FromHex(value) : NamedColor(value);
    if (!c) return 0;
    if (apply) colors.push_back(*c);
    return len;
  }
  return 0;
}

std::vector<Glyph> Parse(const std::string& text, bool rich, const Color& base) {
  std::vector<Glyph> out;
  std::vector<Color> colors;
  for (std::size_t i = 0; i < text.size();) {
    // A '<' that starts no known tag falls through and is drawn as an ordinary character.
    if (rich && text[i] == '<') {
      if (std::size_t n = ParseTag(text, i, colors, true)) {
        i += n;
        continue;
      }
    }
    Glyph g;
    g.code = Decode(text, i, g.utf8);
    g.colored = !colors.empty();
    g.color = colors.empty() ? base : colors.back();
    out.push_back(std::move(g));
  }
  return out;
}

bool IsCjk(char32_t c) {
  // Characters after which a line may break without a space. Kana, Hangul syllables and full-width
  // forms count along with the ideographs.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

std::string Join(const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) s += glyphs[i].utf8;
  return s;
}

int Width(TTF_Font* font, const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to) {
  if (from >= to) return 0;
  int w = 0, h = 0;
  // The run is measured as one string rather than glyph by glyph, so kerning is included.
  TTF_SizeUTF8(font, Join(glyphs, from, to).c_str(), &w, &h);
  return w;
}

using Line = std::pair<std::size_t, std::size_t>;  // glyph range

std::vector<Line> BreakLines(TTF_Font* font, const std::vector<Glyph>& g, bool wrap, float maxWidth) {
  std::vector<Line> lines;
  std::size_t start = 0;
  // The loop goes one past the last glyph so that the end of the text closes a line as a newline
  // does. Empty text thus gives one empty line, and "a\n" gives two lines.
  for (std::size_t i = 0; i <= g.size(); ++i) {
    if (i < g.size() && g[i].code != '\n') continue;
    std::size_t end = i;
    if (!wrap) {
      lines.emplace_back(start, end);
    } else {
      std::size_t lineStart = start;
      std::size_t p = start;
      while (p < end) {
        // The next token: a word, a space, or one CJK character.
        std::size_t q = p + 1;
        if (g[p].code != ' ' && !IsCjk(g[p].code))
          while (q < end && g[q].code != ' ' && !IsCjk(g[q].code)) ++q;
        // The first token on a line is let in even when it is too wide, since moving it to a new
        // line would not help.
        if (Width(font, g, lineStart, q) <= maxWidth || lineStart == p) {
          if (lineStart == p && Width(font, g, p, q) > maxWidth) {
            // A word wider than the box breaks between characters.
            std::size_t k = p + 1;
            while (k < q && Width(font, g, lineStart, k + 1) <= maxWidth) ++k;
            // At least one character is taken, so the loop advances even in a box narrower than a
            // glyph. With room for four equal characters, "abcdefghij" becomes "abcd", "efgh" and
            // "ij".
            if (k < q) {
              lines.emplace_back(lineStart, k);
              lineStart = p = k;
              continue;
            }
          }
          p = q;
          continue;
        }
        // Spaces around the break belong to neither line. With room for three equal characters,
        // "ab cd" gives the ranges 0..2 and 3..5.
        std::size_t lineEnd = p;
        while (lineEnd > lineStart && g[lineEnd - 1].code == ' ') --lineEnd;
        lines.emplace_back(lineStart, lineEnd);
        while (p < end && g[p].code == ' ') ++p;
        lineStart = p;
      }
      // The second test keeps an empty paragraph as a line; a paragraph whose remaining spaces
      // were just skipped adds none.
      if (lineStart < end || lineStart == start) lines.emplace_back(lineStart, end);
    }
    start = i + 1;
  }
  return lines;
}

void Blit(SDL_Surface* src, const Color& tint, int x0, int y0, Texture2D& dst) {
  // This format has its bytes in the order R, G, B, A on any machine, so the alpha is byte 3
  // below.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    int dy = y0 + y;
    if (dy < 0 || dy >= dst.height) continue;
    // Rows are stepped by pitch because a surface may pad them.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      int dx = x0 + x;
      if (dx < 0 || dx >= dst.width) continue;
      // Only the source's alpha is used, as coverage; the colour comes from the tint.
      float a = row[x * 4 + 3] / 255.0f * tint.a;
      // Besides saving work, this keeps `oa` above zero for the division below.
      if (a <= 0) continue;
      std::uint8_t* d = &dst.pixels[(static_cast<std::size_t>(dy) * dst.width + dx) * 4];
      float da = d[3] / 255.0f;
      float oa = a + da * (1 - a);
      // Source-over blending on colours not multiplied by alpha. Over an empty pixel `da` is 0, so
      // the tint is stored unchanged and only the alpha carries the coverage.
      auto mixc = [&](int i, float c) { d[i] = static_cast<std::uint8_t>(std::clamp((c * a + d[i] / 255.0f * da * (1 - a)) / oa, 0.0f, 1.0f) * 255.0f + 0.5f); };
      mixc(0, tint.r);
      mixc(1, tint.g);
      mixc(2, tint.b);
      d[3] = static_cast<std::uint8_t>(oa * 255.0f + 0.5f);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
}

}  // namespace

namespace Fonts {
void SetFontFiles(const std::string& latin, const std::string& cjk) {
  // Setting the paths here keeps the environment and the disk from being searched. Fonts already
  // open stay cached under their old paths.
  State().latin = latin;
  State().cjk = cjk;
}
std::string LatinFile() {
  auto& s = State();
  if (!s.latin)
    s.latin = FindFont("QB_FONT", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, "DejaVuSans.ttf");
  return *s.latin;
}
std::string CjkFile() {
  auto& s = State();
  if (!s.cjk) s.cjk = FindFont("QB_FONT_CJK", {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}, "wqy-microhei.ttc");
  return *s.cjk;
}
}  // namespace Fonts

bool HasColorMarkup(const std::string& text) { return text.find("<color=") != std::string::npos; }

std::string StripMarkup(const std::string& text) {
  std::string out;
  std::vector<Color> colors;
  // Works byte by byte, which leaves UTF-8 intact because '<' never occurs inside a longer
  // sequence.
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<')
      if (std::size_t n = ParseTag(text, i, colors, false)) {
        i += n;
        continue;
      }
    out += text[i++];
  }
  return out;
}

bool RasterizeText(const TextRequest& req, TextBitmap& out) {
  const int size = std::clamp(req.pixelSize, 1, 512);
  std::vector<Glyph> glyphs = Parse(req.text, req.richText, req.baseColor);
  TTF_Font* latin = OpenFont(Fonts::LatinFile(), size);
  TTF_Font* font = latin;
  bool needsCjk = false;
  // One visible character lacking from the Latin font moves the whole text to the CJK font, so a
  // line never mixes two fonts. If that font does not open, the Latin one is kept.
  for (const Glyph& g : glyphs)
    if (g.code > 0x20 && (!latin || !TTF_GlyphIsProvided32(latin, static_cast<Uint32>(g.code)))) needsCjk = true;
  if (needsCjk || !latin)
    if (TTF_Font* cjk = OpenFont(Fonts::CjkFile(), size)) font = cjk;
  if (!font) {
    if (!State().warned) {
      State().warned = true;
      Log::Error("text: no font found (DejaVuSans.ttf, wqy-microhei.ttc); set QB_FONT and QB_FONT_CJK");
    }
    return false;
  }

  const float boxW = std::max(req.box.x, 1.0f), boxH = std::max(req.box.y, 1.0f);
  std::vector<Line> lines = BreakLines(font, glyphs, req.wrap, boxW);
  const float lineSkip = TTF_FontLineSkip(font) * req.lineSpacing;
  if (req.truncate && !lines.empty()) {
    // The half pixel forgives rounding: a box 59.6 high with a skip of 20 holds three lines. One
    // line is kept however low the box is.
    std::size_t fits = std::max<std::size_t>(1, static_cast<std::size_t>(std::floor((boxH + 0.5f) / lineSkip)));
    if (lines.size() > fits) lines.resize(fits);
  }
  std::vector<int> widths;
  int blockW = 0;
  for (const Line& l : lines) {
    widths.push_back(Width(font, glyphs, l.first, l.second));
    blockW = std::max(blockW, widths.back());
  }
  // The last line adds the font's height, not a skip: three lines with skip 20 and height 18 take
  // 58.
  const float blockH = lines.empty() ? 0 : (lines.size() - 1) * lineSkip + TTF_FontHeight(font);
  // Alignments are numbered row by row from the top left, so 5 is column 2, row 1: right, middle.
  const int col = static_cast<int>(req.alignment) % 3, row = static_cast<int>(req.alignment) / 3;
  const float w = std::ceil(req.wrap ? boxW : std::max(boxW, static_cast<float>(blockW)));
  const float h = std::ceil(req.truncate ? std::max(boxH, static_cast<float>(TTF_FontHeight(font))) : std::max(boxH, blockH));

  if (!out.texture) out.texture = std::make_shared<Texture2D>();
  Texture2D& tex = *out.texture;
  tex.name = "Text";
  tex.width = static_cast<int>(w);
  tex.height = static_cast<int>(h);
  // Cleared to transparent even when the texture is reused, because Blit blends over what is
  // there.
  tex.pixels.assign(static_cast<std::size_t>(tex.width) * tex.height * 4, 0);
  tex.gpuDirty = true;

  const float top = row == 0 ? 0.0f : row == 1 ? (h - blockH) * 0.5f : h - blockH;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const auto [from, to] = lines[li];
    float x = col == 0 ? 0.0f : col == 1 ? (w - widths[li]) * 0.5f : w - widths[li];
    const int y = static_cast<int>(std::lround(top + li * lineSkip));
    std::size_t runStart = from;
    int penX = static_cast<int>(std::lround(x));
    // Runs one past the end so that the last run is drawn too; `i < to` is tested first and guards
    // the glyph lookup.
    for (std::size_t i = from; i <= to; ++i) {
      if (i < to && glyphs[i].color == glyphs[runStart].color) continue;
      if (i > runStart) {
        std::string run = Join(glyphs, runStart, i);
        // Drawn in white, as Blit takes only the coverage and applies the run's colour.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.c_str(), SDL_Color{255, 255, 255, 255})) {
          Blit(s, glyphs[runStart].color, penX, y, tex);
          SDL_FreeSurface(s);
        }
        penX += Width(font, glyphs, runStart, i);
      }
      runStart = i;
    }
  }
  out.size = {w, h};
  // A bitmap larger than the box spills away from the aligned edge: 140 wide in a box of 100 gives
  // x = 0, -20 or -40 for left, centre and right. Vertically, top alignment takes the whole
  // difference and bottom alignment none.
  out.offset = {col == 0 ? 0.0f : col == 1 ? (boxW - w) * 0.5f : boxW - w, row == 0 ? boxH - h : row == 1 ? (boxH - h) * 0.5f : 0.0f};
  out.lineCount = static_cast<int>(lines.size());
  return true;
}

}  // namespace eng
