// The message catalogues: every translatable text of the sources is translated in each one,
// and the compiled catalogues load from the program folder without any system locale.
#include "run_program.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include <string>

namespace {

const char* const kLanguages[] = {"de", "es", "fr"};

std::string SourceFolder() {
  return QUIVERLY_SOURCE_DIR;
}

// The program folder of the build (where data/ and Languages/ are).
std::string ProgramFolder() {
  const std::string model = testpaths::Model();
  return model.substr(0, model.rfind("/data/"));
}

TEST(Catalogues, TranslateEveryTextOfTheSources) {
  const std::string pot = testpaths::ScratchDir() + "/fresh.pot";
  const auto extracted =
      testsupport::RunProgram({"sh", SourceFolder() + "/po/extract_texts.sh", pot});
  ASSERT_EQ(extracted.exitCode, 0) << "xgettext over the sources";
  for (const char* lang : kLanguages) {
    // msgcmp counts untranslated and fuzzy entries as missing.
    const auto compared =
        testsupport::RunProgram({"msgcmp", SourceFolder() + "/po/" + lang + ".po", pot}, false);
    EXPECT_EQ(compared.exitCode, 0) << lang << ".po lacks translations (see msgcmp above); "
                                    << "run po/update_catalogues.sh and translate";
    const auto checked = testsupport::RunProgram(
        {"msgfmt", "--check", "--output-file=/dev/null", SourceFolder() + "/po/" + lang + ".po"},
        false);
    EXPECT_EQ(checked.exitCode, 0) << lang << ".po: formats or header";
  }
}

class CompiledCatalogues : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(ProgramFolder() + "/Languages");
  }
  // The translation of `text` in `language`, read from the program's own catalogue.
  static wxString Translate(wxLanguage language, const char* text) {
    wxTranslations translations;
    translations.SetLanguage(language);
    EXPECT_TRUE(translations.AddCatalog("quiverly")) << language;
    const wxString* found = translations.GetTranslatedString(wxString::FromUTF8(text), "quiverly");
    return found != nullptr ? *found : wxString();
  }
  wxInitializer toolkit;
};

TEST_F(CompiledCatalogues, LoadFromTheProgramFolderWithoutSystemLocales) {
  struct Case {
    wxLanguage language;
    const char* text;
    const char* translation;  // UTF-8
  };
  const Case cases[] = {
      {wxLANGUAGE_FRENCH, "Cancel", "Annuler"},
      {wxLANGUAGE_FRENCH, "Settings", "Param\xc3\xa8tres"},
      {wxLANGUAGE_GERMAN, "Cancel", "Abbrechen"},
      {wxLANGUAGE_GERMAN, "Open image...",
       "Bild \xc3\xb6"
       "ffnen..."},
      {wxLANGUAGE_SPANISH, "Cancel", "Cancelar"},
      {wxLANGUAGE_SPANISH, "Yes", "S\xc3\xad"},
      {wxLANGUAGE_FRENCH, "A more recent version (%s) is available.\nDo you want to download it?",
       "Une version plus r\xc3\xa9"
       "cente (%s) est disponible.\n"
       "Voulez-vous la t\xc3\xa9l\xc3\xa9"
       "charger\xc2\xa0?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Translate(c.language, c.text), wxString::FromUTF8(c.translation)) << c.text;
  }
}

}  // namespace
