// The glyph table maker, a native program: in place of running the program, it
// writes the source of the page's glyph table (glyph_table.h), rendered by the device's own
// FreeType glyph source from every character the program's resources can show, both languages
// alike, and every character the page lets a user type (printable ASCII and Latin-1).
//   tanvorell-glyph-table OUTPUT.cpp
#include <cstdio>
#include <set>
#include <string>

#include "platform/base/output_file.h"
#include "platform/base/program_entry.h"
#include "platform/base/resources.h"
#include "platform/drawing/glyph_source.h"

namespace platform {

namespace {

constexpr int kBadUse = 2;
// Not a character: no font has a glyph for it, so it shows what the font draws for none.
constexpr char32_t kNoCharacter = 0x10FFFF;

void AddText(const WideChar* text, std::set<char32_t>& characters) {
  for (const WideChar* at = text; at != nullptr && *at != 0; ++at) {
    const char32_t first = *at;
    if (first >= 0xD800 && first <= 0xDBFF && at[1] >= 0xDC00 && at[1] <= 0xDFFF) {
      characters.insert(0x10000 + ((first - 0xD800) << 10) + (at[1] - 0xDC00));
      ++at;
    } else if (first >= 0xD800 && first <= 0xDFFF) {
      characters.insert(0xFFFD);  // what the text drawing reads a lone surrogate as
    } else {
      characters.insert(first);
    }
  }
}

std::set<char32_t> CharactersToShow(const ResourceTable& resources) {
  std::set<char32_t> characters;
  for (char32_t c = 0x20; c <= 0x7E; ++c) characters.insert(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) characters.insert(c);
  characters.insert(0xFFFD);
  for (int i = 0; i < resources.stringCount; ++i) AddText(resources.strings[i].text, characters);
  for (int i = 0; i < resources.menuBarCount; ++i) {
    const MenuBarResource& bar = resources.menuBars[i];
    for (int item = 0; item < bar.popupItemCount; ++item)
      AddText(bar.popupItems[item].text, characters);
  }
  for (int i = 0; i < resources.dialogCount; ++i) {
    const DialogTemplateResource& dialog = resources.dialogs[i];
    AddText(dialog.caption, characters);
    for (int control = 0; control < dialog.controlCount; ++control)
      AddText(dialog.controls[control].text, characters);
  }
  // Line breaks and carriage returns are laid out, never drawn.
  characters.erase(U'\n');
  characters.erase(U'\r');
  return characters;
}

void AppendGlyph(std::string& source, const Glyph& glyph) {
  char number[16];
  std::snprintf(number, sizeof number, "{%d, {", static_cast<int>(glyph.advance));
  source += number;
  for (int row = 0; row < kLineHeight; ++row) {
    std::snprintf(number, sizeof number, row == 0 ? "0x%04X" : ", 0x%04X",
                  static_cast<unsigned>(glyph.cellRows[row]));
    source += number;
  }
  source += "}}";
}

std::string TableSource(const std::set<char32_t>& characters) {
  std::string source =
      "// The page's glyph table, written by tanvorell-glyph-table from the default font.\n"
      "#include \"platform/drawing/glyph_table.h\"\n\n"
      "namespace platform {\n\n"
      "const GlyphTableEntry kGlyphTable[] = {\n";
  for (char32_t codePoint : characters) {
    char head[48];
    std::snprintf(head, sizeof head, "    {0x%04X, %s, ", static_cast<unsigned>(codePoint),
                  HasGlyph(codePoint) ? "true" : "false");
    source += head;
    AppendGlyph(source, RenderGlyph(codePoint));
    source += "},\n";
  }
  source += "};\nconst int kGlyphTableSize = " + std::to_string(characters.size()) + ";\n";
  source += "const Glyph kGlyphOfMissing = ";
  AppendGlyph(source, RenderGlyph(kNoCharacter));
  source += ";\n\n}  // namespace platform\n";
  return source;
}

}  // namespace

int MakeGlyphTable(int argc, char** argv, const ProgramImage& program) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: tanvorell-glyph-table OUTPUT.cpp\n");
    return kBadUse;
  }
  if (program.resources == nullptr || !LoadDefaultFont()) return kBadUse;
  if (HasGlyph(kNoCharacter)) {
    std::fprintf(stderr,
                 "tanvorell-glyph-table: the font draws U+10FFFF; its missing glyph is"
                 " unknown\n");
    return kBadUse;
  }
  const std::string source = TableSource(CharactersToShow(*program.resources));
  UnloadDefaultFont();
  // Replaced whole, so that a build never compiles half a table.
  char problem[256];
  if (!WriteWholeOutputFile(argv[1], source.data(), source.size(), problem, sizeof problem)) {
    std::fprintf(stderr, "tanvorell-glyph-table: cannot write '%s': %s\n", argv[1], problem);
    return kBadUse;
  }
  return 0;
}

}  // namespace platform
