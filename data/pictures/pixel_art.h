/*
 * Reads one picture from the text format: a 'picture' header, then 'fill', 'colour' and 'grid'
 * directives, one per line, with blank lines and lines whose first word starts with '#' skipped.
 * The nextLine lambda walks the text and counts lines so that every error names the line at fault.
 * 'colour' lines fill a 128-entry table from key character to colour or transparent. Each 'grid'
 * block is checked whole, from its header to its 'end' line, before any of it is painted, using
 * the keys defined so far. An optional mask area receives black for opaque keys and white for
 * transparent ones.
 */
#pragma once
// Reader of the text pixel-art format of data/pictures (described in README.md there). Kept in a
// header so the generator and the tests share it without a library of their own.
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/surface.h"

namespace orun::picgen {

// `name` comes from the 'picture' line; `image` is WIDTH x HEIGHT and starts black.
struct PixelArt {
  std::string name;
  Surface image;
};

namespace pixel_art_detail {

// Only spaces and tabs separate words, and runs of them collapse, so "  grid 3\t4 " gives {"grid",
// "3", "4"}. The views point into `line`, so they are valid only while the text they came from
// lives.
inline std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be a number: "12x" fails because parsing stops before the end, and an
// overflowing value fails through `ec`. Negative numbers pass here, so callers check the range.
inline bool Number(std::string_view word, int& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// The value must be exactly six hex digits, so it is at most 0xFFFFFF, and a "0x" prefix is
// refused. The number read is stored as it is: "ff8000" gives 0xFF8000.
inline bool HexColour(std::string_view word, Pixel& colour) {
  if (word.size() != 6) return false;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
  if (ec != std::errc() || end != word.data() + word.size()) return false;
  colour = value;
  return true;
}

// A name has 1 to 32 characters, each an ASCII letter, a digit or '_'.
inline bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace pixel_art_detail

// Reads one picture. On a fault returns false with `error` naming the line ("line 12: ...").
inline bool ParsePixelArt(std::string_view text, PixelArt& out, std::string& error) {
  using namespace pixel_art_detail;
  // Unset is the first enumerator, so `kind{}` starts every key as undefined, which keeps it apart
  // from a key defined as transparent.
  enum class Key { Unset, Colour, Transparent };
  std::array<Key, 128> kind{};
  std::array<Pixel, 128> colour{};
  // The picture is built locally and moved into `out` only on success, so `out` is left untouched
  // when parsing fails.
  PixelArt art;
  bool havePicture = false;
  int lineNo = 0;
  size_t pos = 0;

  // The message uses the current lineNo, which is why grid errors reset it to the grid's header
  // line before calling.
  auto fail = [&](const std::string& message) {
    error = "line " + std::to_string(lineNo) + ": " + message;
    return false;
  };
  // The text is split on '\n' and one trailing '\r' is dropped, so CRLF text reads the same. A
  // final line with no newline is still returned. A trailing newline adds no empty line, because
  // `pos` then reaches the end of the text.
  auto nextLine = [&](std::string_view& line) {
    if (pos >= text.size()) return false;
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    ++lineNo;
    return true;
  };

  std::string_view line;
  while (nextLine(line)) {
    std::vector<std::string_view> w = Words(line);
    // `w[0][0]` always exists because Words never returns an empty word.
    if (w.empty() || w[0][0] == '#') continue;
    const std::string_view cmd = w[0];
    if (cmd == "picture") {
      int width = 0, height = 0;
      if (havePicture) return fail("a second 'picture' line");
      if (w.size() != 4 || !Number(w[2], width) || !Number(w[3], height)) {
        return fail("expected 'picture NAME WIDTH HEIGHT'");
      }
      if (!ValidName(w[1])) return fail("picture name must be letters, digits or '_'");
      // Each side must be between 1 and 4096.
      if (width < 1 || height < 1 || width > 4096 || height > 4096) return fail("picture size out of range");
      art.name = std::string(w[1]);
      art.image = Surface(width, height, kBlack);
      havePicture = true;
      continue;
    }
    if (!havePicture) return fail("the first line must be 'picture NAME WIDTH HEIGHT'");
    if (cmd == "fill") {
      Pixel c = 0;
      if (w.size() != 2 || !HexColour(w[1], c)) return fail("expected 'fill RRGGBB'");
      // This clears the whole image, so a 'fill' after a grid erases that grid.
      art.image.Clear(c);
    } else if (cmd == "colour") {
      Pixel c = 0;
      if (w.size() != 3 || w[1].size() != 1) return fail("expected 'colour CHAR RRGGBB' or 'colour CHAR transparent'");
      const unsigned char key = static_cast<unsigned char>(w[1][0]);
      // Space and control characters (up to ' ') and DEL or higher are refused as keys. Because of
      // this, kind[' '] stays Unset and a grid row containing a space fails.
      if (key <= ' ' || key >= 127) return fail("a colour key must be one visible ASCII character");
      // A key may be defined again. Because grids are painted when their 'end' line is read, the
      // new meaning applies only to later grids.
      if (w[2] == "transparent") {
        kind[key] = Key::Transparent;
      } else if (HexColour(w[2], c)) {
        kind[key] = Key::Colour;
        colour[key] = c;
      } else {
        return fail("bad colour '" + std::string(w[2]) + "' (expected RRGGBB or transparent)");
      }
    } else if (cmd == "grid") {
      int gx = 0, gy = 0, mx = 0, my = 0;
      // A grid is masked only with exactly six words and "mask" as the fourth one.
      const bool masked = w.size() == 6 && w[3] == "mask";
      if (!((w.size() == 3 || masked) && Number(w[1], gx) && Number(w[2], gy) &&
            (!masked || (Number(w[4], mx) && Number(w[5], my))))) {
        return fail("expected 'grid X Y' or 'grid X Y mask MX MY'");
      }
      const int gridLine = lineNo;
      std::vector<std::string_view> rows;
      bool ended = false;
      // Rows are taken raw rather than split into words, so every character counts as a key, and a
      // row starting with '#' is not a comment here.
      while (nextLine(line)) {
        if (Words(line).size() == 1 && Words(line)[0] == "end") {
          ended = true;
          break;
        }
        // A row whose length differs from the first row is caught here. An empty row therefore
        // only reaches the empty-row check when it is the first row.
        if (!rows.empty() && line.size() != rows[0].size()) {
          return fail("row is " + std::to_string(line.size()) + " characters, the grid's first row " +
                      std::to_string(rows[0].size()));
        }
        if (line.empty()) return fail("empty row inside a grid");
        for (char ch : line) {
          const unsigned char key = static_cast<unsigned char>(ch);
          // Checking `key >= 128` first keeps the index inside the 128-entry table.
          if (key >= 128 || kind[key] == Key::Unset) return fail(std::string("unknown colour key '") + ch + "'");
        }
        rows.push_back(line);
      }
      if (!ended) {
        lineNo = gridLine;
        return fail("grid has no 'end' line");
      }
      if (rows.empty()) return fail("empty grid");
      const int gw = static_cast<int>(rows[0].size()), gh = static_cast<int>(rows.size());
      // Both the image area and, for masked grids, the mask area must fit. For example, in a 40x80
      // picture, 'grid 0 0 mask 0 40' with 40x40 rows fits because 0+40 <= 40 and 40+40 <= 80.
      auto fits = [&](int x, int y) {
        return x >= 0 && y >= 0 && x + gw <= art.image.Width() && y + gh <= art.image.Height();
      };
      if (!fits(gx, gy) || (masked && !fits(mx, my))) {
        lineNo = gridLine;
        return fail("grid of " + std::to_string(gw) + " x " + std::to_string(gh) + " does not fit in the picture");
      }
      for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < gw; ++x) {
          const unsigned char key = static_cast<unsigned char>(rows[y][x]);
          const bool clear = kind[key] == Key::Transparent;
          if (masked) {
            // Sprite convention: the image is black where it is transparent, the mask black where opaque.
            art.image.Set(gx + x, gy + y, clear ? kBlack : colour[key]);
            art.image.Set(mx + x, my + y, clear ? kWhite : kBlack);
          } else if (!clear) {
            art.image.Set(gx + x, gy + y, colour[key]);
          }
        }
      }
    } else {
      return fail("unknown directive '" + std::string(cmd) + "'");
    }
  }
  // Text that is empty or holds only comments ends up here.
  if (!havePicture) return fail("no 'picture' line");
  out = std::move(art);
  return true;
}

}  // namespace orun::picgen
